#pragma once

#include <string>
#include <string_view>

struct Window;
struct Control;

// The Click of Command9: sets up the exam screen and shows the next question.
void StartOrNext(Window& window);

// The Click of an answer button: judges its caption against the answer on screen.
void AnswerPressed(Window& window, const Control& button);

// Ends the question on screen: the answer buttons hidden, "Далее" or the mark button shown.
void CloseQuestion(Window& window);

// The window's background turns green.
void ShowRightColour(Window& window);

// The answer that the exam judges for a stored key entry: a wrapped digit or capital
// Cyrillic answer stands for its fourth character; any other text for itself.
std::string JudgedAnswer(std::string_view stored);
