/*
 * Decides whether a key can be used and words the complaint when it can't. The first answer picks
 * a caption set, and the answers are then tested against it in question order, so the earliest
 * fault is the one reported. Every answer goes through JudgedAnswer first, so a wrapped entry is
 * compared by the answer it carries. The resulting phrase is what BadAnswerKeyMessage puts into
 * its full text.
 */
#include "exam/AnswerKeyCheck.h"

#include <algorithm>
#include <string_view>

#include "exam/AnswerAlphabet.h"
#include "form/CaptionSets.h"
#include "host/TestShape.h"

namespace {

// The number stays on the line of its sign.
std::string Question(int question) {
    return "вопрос №\u00A0" + std::to_string(question);
}

// "А–З": the first and the last caption of the set in the order of the alphabet.
std::string SetName(const CaptionSet& set) {
    // Captions compare byte by byte, which for UTF-8 is code point order. The set must not be
    // empty, since both iterators are dereferenced.
    const auto [first, last] = std::minmax_element(set.begin(), set.end());
    return std::string(*first) + "–" + std::string(*last);
}

std::string AllSetNames() {
    std::string names;
    const auto sets = CaptionSets();
    for (size_t i = 0; i < sets.size(); ++i) {
        // Three sets read "a, b или c"; testing for the first name before the last keeps a lone
        // set free of " или ".
        names += i == 0 ? "" : i + 1 == sets.size() ? " или " : ", ";
        names += SetName(*sets[i]);
    }
    return names;
}

bool Contains(const CaptionSet& set, std::string_view answer) {
    return std::find(set.begin(), set.end(), answer) != set.end();
}

}  // namespace

std::optional<std::string> AnswerKeyFault(const AnswerList& answers, int damagedSlot) {
    // A nonzero slot doubles as the question number and is reported before any answer is looked
    // at.
    if (damagedSlot != 0) {
        return "ответ на " + Question(damagedSlot) + " не читается";
    }
    const std::string first = JudgedAnswer(answers[1]);
    const CaptionSet* set = AnswerAlphabet(first);
    for (int question = 1; question <= kQuestionCount; ++question) {
        const std::string answer = JudgedAnswer(answers[question]);
        // Tested before the missing set, so an empty first answer is reported as absent rather
        // than as one that fits no button.
        if (answer.empty()) {
            return "нет ответа на " + Question(question);
        }
        // Can only be met on the first pass, which returns here; later passes therefore always
        // have a set to dereference.
        if (set == nullptr) {
            return "ответ на " + Question(1) + " «" + first +
                   "» не подходит ни к одной кнопке (ответы бывают " + AllSetNames() + ")";
        }
        if (!Contains(*set, answer)) {
            return "ответ на " + Question(question) + " «" + answer +
                   "» не из того набора кнопок, что ответ на " + Question(1) + " «" + first +
                   "» (" + SetName(*set) + ")";
        }
    }
    return std::nullopt;
}

std::string BadAnswerKeyMessage(const std::string& fault, bool examBegun) {
    return "Ключ теста CODE.DAT испорчен: " + fault + ". " +
           (examBegun ? "Экзамен остановлен, ответы по такому ключу не проверяются; уже данные "
                        "ответы сохранены. "
                      : "Экзамен не начат. ") +
           "Учитель должен ввести ответы заново: меню «Создать новый тест», пароль и «Ok». "
           "Затем нажмите «" +
           (examBegun ? "Далее" : "Начать экзамен") + "».";
}
