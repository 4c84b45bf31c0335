#include "window/QuestionRead.h"

#include <optional>
#include <string>
#include <variant>

#include "exam/AnswerAlphabet.h"
#include "exam/QuestionFlow.h"
#include "form/Window.h"
#include "host/FileNames.h"
#include "host/TestShape.h"
#include "maker/QuestionFile.h"
#include "storage/ClassFiles.h"

namespace {

// The class folder's question file, when it reads and is the test of the key just read: the
// label of every right answer is the answer that the exam judges.
std::optional<QuestionSet> QuestionsOfTheKey(Window& window) {
    std::string bytes;
    const auto path = ResolveNoCase(window.host.DataDirectory(), std::string(kQuestionFileName));
    if (ReadWhole(path, bytes, kLargestQuestionFile) != FileStep::Done) {
        return std::nullopt;
    }
    auto parsed = ParseQuestionFile(bytes);
    auto* set = std::get_if<QuestionSet>(&parsed);
    if (set == nullptr || set->questions.size() != kQuestionCount) {
        return std::nullopt;
    }
    for (size_t i = 0; i < set->questions.size(); ++i) {
        const Question& question = set->questions[i];
        if (JudgedAnswer(window.Answers[i + 1]) != AnswerLabel(*set, question.right)) {
            return std::nullopt;
        }
    }
    return std::move(*set);
}

// The question as its picture shows it: the text, then each answer after its label.
std::string Said(const QuestionSet& set, const Question& question) {
    std::string said = question.text;
    for (size_t i = 0; i < question.answers.size(); ++i) {
        said +=
            "\n" + std::string(AnswerLabel(set, static_cast<int>(i))) + ". " + question.answers[i];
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
    if (const std::optional<QuestionSet> set = QuestionsOfTheKey(window)) {
        form.QuestionSaid = Said(*set, set->questions[static_cast<size_t>(question - 1)]);
    }
}
