#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "form/CaptionSets.h"
#include "host/TestShape.h"

// The question file: the ten questions of a test as plain text, which --make-test turns into
// the pictures ts1.jpg … ts10.jpg and the answer key, and the test editor reads and saves.
//
// Questions are blocks separated by blank lines:
//
//   Сколько будет 7 × 8?         the question, one line or several
//   А. 54                        two to eight answers, labelled in the order of one caption
//   Б. 56                        set of the answer buttons, each label followed by "." or ")"
//   В. 48
//   РИСУНОК: circuit.png         optional: a picture beside the file, drawn with the question
//   ОТВЕТ: Б                     the label of the right answer ("ANSWER:" reads as well)
//
// Questions of GIFT read as well, as Moodle writes them: its multiple choice
// `::name:: text { =right ~wrong }`, its true/false `{TRUE}` as the two answers «Верно» and
// «Неверно», its "$CATEGORY:" lines as the sections of the questions that follow, and the texts
// marked "[html]" or "[markdown]" as they are shown (see QuestionMarkup.h). Its questions of the
// kinds that a test of answer buttons cannot take are left out and listed.
//
// A question may close with a line "РАЗДЕЛ: имя" after "ОТВЕТ:": its section, as "$CATEGORY:"
// gives it in GIFT.
//
// The file is UTF-8 (with or without a byte order mark), UTF-16 with a byte order mark, or
// Windows-1251.

// Ten questions take a few kilobytes; a file larger than this is no question file, and is
// refused unread.
inline constexpr std::size_t kLargestQuestionFile = std::size_t{1} << 20;

inline constexpr int kFewestAnswers = 2;
inline constexpr int kMostAnswers = kAnswerCount;

// The answers of a true/false question, in this order.
inline constexpr std::string_view kTrueAnswer = "Верно";
inline constexpr std::string_view kFalseAnswer = "Неверно";

struct Question {
    std::string text;                  // lines separated by "\n"; never empty
    std::vector<std::string> answers;  // 2..8, answer i labelled with caption i of the set
    int right = 0;                     // index into answers
    std::string picture;               // a bare file name (.png, .jpg, .jpeg), or empty
    int line = 0;                      // the line of the file on which the question begins
    int pictureLine = 0;               // the line of its picture, 0 when none
    std::string section;               // the section of the file it stands in, or empty
    // The answers stand in an order that has a meaning («Верно», «Неверно»): whatever mixes
    // questions or answers must never shuffle them.
    bool fixedOrder = false;

    bool operator==(const Question&) const = default;
};

// A mistake of the file: the line it is on (0 when it concerns the whole file) and what is
// wrong, in Russian, for the teacher.
struct QuestionFileError {
    int line = 0;
    std::string message;

    bool operator==(const QuestionFileError&) const = default;
};
using QuestionFileErrors = std::vector<QuestionFileError>;

struct QuestionSet {
    // The captions that label the answers of every question, and so the buttons' captions
    // when the test is taken: one of CaptionSets().
    const CaptionSet* captions = nullptr;
    std::vector<Question> questions;  // kQuestionCount when read without a mistake
    // The questions of the file that are left out, being of a kind that answer buttons cannot
    // take (GIFT's short answer, say): each its first line and what it is. Not written.
    QuestionFileErrors skipped;

    bool operator==(const QuestionSet&) const = default;
};

// Reads a question file. Every mistake found is listed, in the order of the lines.
std::variant<QuestionSet, QuestionFileErrors> ParseQuestionFile(std::string_view bytes);

// What keeps a set from being written as a file that reads back as the same set (a question
// of the editor, say): an empty text or answer, an answer of several lines, a text line that
// would read as an answer, a count out of range, a picture that is no bare .png/.jpg name.
// Each mistake names its question ("Вопрос 3: …") and has the line 0: there is no file yet.
QuestionFileErrors CheckQuestionSet(const QuestionSet& set);

// The set as a question file in the form above: UTF-8 with a byte order mark and CRLF line
// ends, which every editor of both systems opens. A set that CheckQuestionSet passes reads
// back as the same set (the line numbers and the list of questions left out apart).
std::string WriteQuestionFile(const QuestionSet& set);

// The label of answer `index` of the set ("Б" for answer 1 of the capital Cyrillic captions).
std::string_view AnswerLabel(const QuestionSet& set, int index);

// The errors one per line: "Строка 12: …", for the terminal and the message box.
std::string ErrorListText(const QuestionFileErrors& errors);
