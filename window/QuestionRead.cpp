#include "window/QuestionRead.h"

#include <optional>
#include <string>

#include "exam/QuestionFlow.h"
#include "form/Window.h"
#include "host/TestShape.h"
#include "window/QuestionWords.h"

namespace {

// The question as its picture shows it: the text, then each answer after its label.
std::string Said(const QuestionWords& words) {
    std::string said = words.text;
    for (const std::string& answer : words.answers) {
        said += "\n" + answer;
    }
    return said;
}

}  // namespace

void NextQuestion(Window& window) {
    const int shown = window.QuestionNo;
    StartOrNext(window);
    Form& form = window.form;
    if (window.QuestionNo == shown) {
        return;  // no question could be shown: the one before keeps its words
    }
    form.QuestionSaid.clear();
    const int question = window.QuestionNo;
    if (question < 1 || question > kQuestionCount) {
        return;
    }
    const std::optional<QuestionSet> set =
        QuestionsOfKey(window.host.DataDirectory(), window.Answers);
    if (set) {
        form.QuestionSaid = Said(WordsOf(*set, set->questions[static_cast<size_t>(question - 1)]));
    }
}
