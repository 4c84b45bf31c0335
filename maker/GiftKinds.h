#pragma once

#include <cstddef>
#include <string_view>

// The kinds of GIFT's questions, told by what stands between the braces of their answers.

enum class GiftKind {
    Choice,       // { =right ~wrong ~wrong }: one right answer
    TrueFalse,    // { TRUE }, { F }
    ShortAnswer,  // { =word =other word }: every answer right, the student types one
    Numerical,    // { #3.14:0.01 }
    Matching,     // { =cat -> meow =dog -> woof }
    Weighted,     // { ~%50%right ~%50%right ~%-100%wrong }: several right answers
    Essay,        // {}
    Description,  // no braces: a text without a question
    Unknown,      // something else between the braces
};

// The kind of a question whose answers are `answers`, the text between its braces.
GiftKind KindOfAnswers(std::string_view answers);

// The key of a true/false question ("T", "TRUE", its feedback after "#") says true.
bool IsTrueKey(std::string_view answers);

// The kind as the teacher's list of questions left out names it: "вопрос на соответствие".
std::string_view KindName(GiftKind kind);

// Where the feedback of an answer begins: at its first "#" that no backslash escapes and that
// begins no numeric entity of its markup ("&#215;"); the answer's size when it has none.
std::size_t FeedbackStart(std::string_view answer);

// The place of the first of `wanted` at or after `from` that no backslash escapes.
std::size_t FindUnescaped(std::string_view text, std::string_view wanted, std::size_t from);
