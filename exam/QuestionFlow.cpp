#include "exam/QuestionFlow.h"

#include <string>

// Placeholder bodies: replaced by the real handlers.
void StartOrNext(Window&) {}
void AnswerPressed(Window&, const Control&) {}
void CloseQuestion(Window&) {}
void ShowRightColour(Window&) {}
std::string JudgedAnswer(std::string_view stored) {
    return std::string(stored);
}
