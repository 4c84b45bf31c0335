#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/CaptionSets.h"

// The pieces of the question file's reading that both of its forms share: the text's
// encoding, its lines, and the lines that are more than text (an answer, "ОТВЕТ:", "РИСУНОК:").

// The file's text as UTF-8: UTF-8 with or without a byte order mark, UTF-16 with one, and any
// other bytes as Windows-1251. Nothing for a file that holds NUL bytes and is no UTF-16: not
// a text at all.
std::optional<std::string> DecodeQuestionText(std::string_view bytes);

struct TextLine {
    int number = 0;    // 1 for the first line of the file
    std::string text;  // without the line end and without spaces at either end
};

// The lines of the text: CRLF, LF and CR each end a line.
std::vector<TextLine> SplitLines(std::string_view text);

// "Б. 56" or "Б) 56": the label of an answer line, the set it comes from and its place there,
// and the answer's text. The label is followed by "." or ")" and then a space or the line's end.
struct AnswerLine {
    const CaptionSet* set = nullptr;
    int index = 0;
    std::string_view label;
    std::string text;
};
std::optional<AnswerLine> ReadAnswerLine(std::string_view line);

// "ОТВЕТ: Б" (or "ANSWER: B", in any letter case): what follows the colon, trimmed.
std::optional<std::string> ReadAnswerKeyword(std::string_view line);
// "РИСУНОК: file.png" (or "PICTURE:"): what follows the colon, trimmed.
std::optional<std::string> ReadPictureKeyword(std::string_view line);

// "РАЗДЕЛ: Дроби" (or "SECTION:"): what follows the colon, trimmed.
std::optional<std::string> ReadSectionKeyword(std::string_view line);

// A picture line names a bare file beside the question file, a PNG or a JPEG.
bool IsPictureName(std::string_view name);

// "А–Г": the first and the last of `count` labels of `set`.
std::string LabelRange(const CaptionSet& set, int count);

// " Буква «A» — латинская, а варианты подписаны русскими буквами." when `seen` looks like the
// expected Cyrillic (or Latin) letter but is of the other alphabet; empty otherwise.
std::string LookAlikeNote(std::string_view seen, std::string_view expected);

// The text without spaces, tabs and no-break spaces at either end.
std::string_view Trimmed(std::string_view text);

// A question's text as the file keeps it, lines separated by "\n": each line trimmed, blank
// lines left out. The writer writes these lines, and a reader gives a text of this form only.
std::string KeptText(std::string_view text);

// The first words of a text (its first line, cut after 40 characters with "…"): to name a
// question that has no name of its own.
std::string Beginning(std::string_view text);
