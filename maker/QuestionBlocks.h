#pragma once

#include <optional>
#include <vector>

#include "maker/QuestionFile.h"
#include "maker/QuestionText.h"

// The readers of one question, a block of lines between blank lines, in each of the file's
// two forms. A mistake is added to `errors`, and the question is then not given.

// The form of the answer key lines: the labels come from the file's first question, which
// sets `fileSet`; every later question must use the same captions.
std::optional<Question> ReadAikenBlock(const std::vector<TextLine>& lines,
                                       const CaptionSet*& fileSet, QuestionFileErrors& errors);

// A question of GIFT in `section`: its multiple choice `::name:: text { =right ~wrong … }`
// and its true/false `{T}`. A question of another kind is added to `skipped`, its line and its
// kind, and not given.
std::optional<Question> ReadGiftBlock(const std::vector<TextLine>& lines,
                                      const std::string& section, QuestionFileErrors& errors,
                                      QuestionFileErrors& skipped);

// A file of GIFT questions: no "ОТВЕТ:" line, and a question whose answers stand in braces.
bool IsGiftText(const std::vector<TextLine>& lines);
// A line that GIFT reads as a comment or a category, not as a part of a question.
bool IsGiftComment(const TextLine& line);
// The section that a "$CATEGORY:" line names: Moodle's path without its "$course$/top/"
// beginning. Nothing for a line of another kind.
std::optional<std::string> ReadGiftCategory(const TextLine& line);
