/*
 * Tells which kind of GIFT question the text between the braces describes. KindOfAnswers tests the
 * simple forms first, then walks the answers from marker to marker. It shares FindUnescaped and
 * FeedbackStart with the reader of the questions, so both split the answers at the same places.
 */
#include "maker/GiftKinds.h"

#include <algorithm>
#include <string>

#include "maker/QuestionText.h"

namespace {

// Feedback is cut off and line breaks are dropped, so a key split over lines still matches. Only
// ASCII letters are raised.
std::string UpperKey(std::string_view answers) {
    std::string key(Trimmed(answers.substr(0, FeedbackStart(answers))));
    key.erase(std::remove_if(key.begin(), key.end(), [](char c) { return c == '\n'; }), key.end());
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return std::string(Trimmed(key));
}

// A weight "%50%" that gives the answer a part of the marks.
bool GivesMarks(std::string_view answer) {
    if (!answer.starts_with("%")) {
        return false;
    }
    // The text between the percent signs, or the rest when the second is absent. "%50%" gives "50"
    // and counts; "%-100%" and "%0%" do not.
    const std::string_view weight = answer.substr(1, answer.find('%', 1) - 1);
    return !weight.starts_with("-") && weight.find_first_of("123456789") != std::string_view::npos;
}

}  // namespace

// A backslash hides the character after it. `from` itself is taken as unescaped, so a search must
// not begin right behind a backslash.
size_t FindUnescaped(std::string_view text, std::string_view wanted, size_t from) {
    for (size_t at = from; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (wanted.find(text[at]) != std::string_view::npos) {
            return at;
        }
    }
    return std::string_view::npos;
}

size_t FeedbackStart(std::string_view answer) {
    for (size_t at = FindUnescaped(answer, "#", 0); at != std::string_view::npos;
         at = FindUnescaped(answer, "#", at + 1)) {
        const size_t end = answer.find(';', at);
        const std::string_view code = end == std::string_view::npos
                                          ? std::string_view{}
                                          : answer.substr(at + 1, end - at - 1);
        // In "&#215;#yes" the first "#" follows "&" and has the short code "215" before ";", so
        // the search goes on and returns 6.
        const bool entity =
            at > 0 && answer[at - 1] == '&' && !code.empty() && code.size() <= 8 &&
            code.find_first_not_of("0123456789abcdefABCDEFxX") == std::string_view::npos;
        if (!entity) {
            return at;
        }
    }
    return answer.size();
}

bool IsTrueKey(std::string_view answers) {
    const std::string key = UpperKey(answers);
    return key == "T" || key == "TRUE";
}

GiftKind KindOfAnswers(std::string_view answers) {
    const size_t first = answers.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) {
        return GiftKind::Essay;
    }
    // Tested before UpperKey, which would take this "#" for the start of feedback and leave an
    // empty key.
    if (answers[first] == '#') {
        return GiftKind::Numerical;
    }
    const std::string key = UpperKey(answers);
    if (key == "T" || key == "TRUE" || key == "F" || key == "FALSE") {
        return GiftKind::TrueFalse;
    }
    if (answers[first] != '=' && answers[first] != '~') {
        return GiftKind::Unknown;
    }
    int rights = 0;
    int wrongs = 0;
    bool marks = false;
    for (size_t at = first; at < answers.size();) {
        // The search starts behind the current marker, so each round moves forward; min turns "not
        // found" into the end of the text.
        const size_t end = std::min(FindUnescaped(answers, "=~", at + 1), answers.size());
        const std::string_view answer = answers.substr(at + 1, end - at - 1);
        const std::string_view text = answer.substr(0, FeedbackStart(answer));
        if (text.find("->") != std::string_view::npos) {
            return GiftKind::Matching;
        }
        (answers[at] == '=' ? rights : wrongs) += 1;
        marks = marks || (answers[at] == '~' && GivesMarks(text));
        at = end;
    }
    if (wrongs == 0) {
        return GiftKind::ShortAnswer;
    }
    // One "=" is enough to make a Choice, even beside weighted wrong answers. With only "~"
    // answers, a positive weight makes it Weighted; without one it stays Choice, and the reader
    // then reports the absent right answer.
    return rights == 0 && marks ? GiftKind::Weighted : GiftKind::Choice;
}

std::string_view KindName(GiftKind kind) {
    switch (kind) {
        case GiftKind::ShortAnswer:
            return "вопрос с кратким ответом, который ученик вписывает сам";
        case GiftKind::Numerical:
            return "вопрос с числовым ответом, который ученик вписывает сам";
        case GiftKind::Matching:
            return "вопрос на соответствие";
        case GiftKind::Weighted:
            return "вопрос с несколькими верными ответами";
        case GiftKind::Essay:
            return "эссе, ответ на которое пишут своими словами";
        case GiftKind::Description:
            return "описание без вариантов ответа";
        default:
            return "вопрос другого вида";
    }
}
