#include "window/TeacherCommands.h"

// Placeholder bodies: replaced by the real handlers.
void obuch_Click(Window&) {}
void Text6_Change(Window&) {}
void Command18_Click(Window&) {}
void Password_Click(Window&) {}
void Text3_Change(Window&) {}
void Command14_Click(Window&) {}
void Text4_Change(Window&) {}
void Command15_Click(Window&) {}
void New_Click(Window&) {}
void Text5_Change(Window&) {}
void Command13_Click(Window&) {}
