#pragma once

struct Window;
struct Form;
struct Control;

// The Click of Command9: sets up the exam screen and shows the next question.
void StartOrNext(Window& window);

// The Click of an answer button: judges its caption against the answer on screen.
void AnswerPressed(Window& window, const Control& button);

// Ends the question on screen: the answer buttons hidden, "Далее" or the mark button shown.
void CloseQuestion(Window& window);

// The window's background turns green.
void ShowRightColour(Window& window);

// An open protocol view is closed, its lines kept; the protocol button is shown.
void HideProtocolView(Form& form);
