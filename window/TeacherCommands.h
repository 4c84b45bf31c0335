#pragma once

#include <string>

struct Control;
struct Window;

// The teacher's password-guarded commands, each a small prompt in the top strip.

// Training mode.
void obuch_Click(Window& window);
void Text6_Change(Window& window);
void Command18_Click(Window& window);

// The password change: the old-password step, then the new-password step.
void Password_Click(Window& window);
void Text3_Change(Window& window);
void Command14_Click(Window& window);
void Text4_Change(Window& window);
void Command15_Click(Window& window);

// A new test: the password, then the ten answers of the key.
void New_Click(Window& window);
void Text5_Change(Window& window);
void Command13_Click(Window& window);

// The training hint's caption follows the question on screen; the router runs this after
// every event.
void UpdateTrainingHint(Window& window);

// True when the password box holds the stored password (as LoadPassword gave it); the box is
// emptied, right or wrong. Every check of the teacher's password is this one.
bool CheckPasswordBox(const std::string& storedPassword, Control& box);
