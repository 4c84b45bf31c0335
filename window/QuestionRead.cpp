#include "window/QuestionRead.h"

#include <optional>
#include <string>

#include "exam/QuestionFlow.h"
#include "form/Window.h"
#include "host/TestShape.h"
#include "storage/AnswerJournal.h"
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
    // The question file is read once for each key, not at every question: the key is read
    // afresh at every «Далее», and a new test comes with a key of its own.
    const std::string keyId = KeyIdOf(window.Answers);
    if (keyId != window.saidOfKey) {
        window.saidOfKey = keyId;
        window.questionsSaid = {};
        if (const std::optional<QuestionSet> set =
                QuestionsOfKey(window.host.DataDirectory(), window.Answers)) {
            for (int n = 1; n <= kQuestionCount; ++n) {
                window.questionsSaid[static_cast<size_t>(n - 1)] =
                    Said(WordsOf(*set, set->questions[static_cast<size_t>(n - 1)]));
            }
        }
    }
    form.QuestionSaid = window.questionsSaid[static_cast<size_t>(question - 1)];
}
