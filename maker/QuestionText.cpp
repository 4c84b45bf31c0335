/*
 * Turns the raw bytes of a question file into UTF-8 text and numbered lines, and recognises the
 * lines that carry more than text. DecodeQuestionText comes first, because everything after it
 * compares UTF-8 bytes; SplitLines then trims each line, and the Read functions are tried on
 * single lines. They match from the first byte, so a line must already be trimmed at its start.
 * Nothing is shared between calls: a result is a new string or, from Trimmed, a view into the
 * caller's own text. The remaining functions build pieces of messages for the teacher.
 */
#include "maker/QuestionText.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "maker/Typeface.h"
#include "storage/Cp1251.h"

namespace {

bool StartsWith(std::string_view text, std::string_view start) {
    // The substr stops at the text's end, so a text shorter than `start` compares unequal and
    // needs no length check of its own.
    return text.substr(0, start.size()) == start;
}

// The length of the UTF-8 sequence that starts text[at], or 0 when none valid starts there.
size_t SequenceLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte alone fixes the length. C0 and C1 could only start overlong two-byte forms,
    // and F5 and above would pass U+10FFFF, so they get 0, as does a continuation byte (80–BF)
    // found where a character should start.
    size_t length = lead < 0x80                    ? 1
                    : lead >= 0xC2 && lead <= 0xDF ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    // A sequence cut off by the end of the text is refused here, before the code below reads its
    // later bytes.
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // Overlong forms and surrogates are no UTF-8.
    if ((lead == 0xE0 && byte(at + 1) < 0xA0) || (lead == 0xED && byte(at + 1) > 0x9F) ||
        (lead == 0xF0 && byte(at + 1) < 0x90) || (lead == 0xF4 && byte(at + 1) > 0x8F)) {
        return 0;
    }
    // The second byte has been checked against its lead by now: ED A0 80 would be the surrogate
    // U+D800 and E0 80 80 an overlong NUL, though the bytes of both have the right pattern.
    return length;
}

// One bad sequence anywhere makes the whole text fail. Empty and pure ASCII texts pass.
bool IsUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = SequenceLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

void AppendUtf8(std::string& out, std::uint32_t c) {
    out += Utf8(static_cast<char32_t>(c));
}

// UTF-16 after its byte order mark; a lone surrogate becomes U+FFFD.
std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    // Reads the two bytes at i and i + 1, so each caller must first make sure that i + 1 is inside
    // the text.
    const auto unit = [&](size_t i) {
        const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        return static_cast<std::uint32_t>(hi << 8 | lo);
    };
    std::string out;
    // An odd byte left at the end makes no unit and is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) <= 0xDFFF) {
            // Each half of the pair carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = U+1F600. The extra step of 2 then keeps the low half from being read again
            // as a lone surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// What a keyword line holds after "KEYWORD:", for any of the keyword's spellings.
std::optional<std::string> AfterKeyword(std::string_view line,
                                        std::initializer_list<std::string_view> spellings) {
    for (std::string_view keyword : spellings) {
        if (!StartsWith(line, keyword)) {
            continue;
        }
        // Spaces may stand before the colon as well as after it: "ОТВЕТ : Б" gives "Б". With
        // nothing after the colon the result is an empty string, which callers can tell from the
        // nothing of a line without the keyword.
        const std::string_view rest = Trimmed(line.substr(keyword.size()));
        if (StartsWith(rest, ":")) {
            return std::string(Trimmed(rest.substr(1)));
        }
    }
    return std::nullopt;
}

// Only the text's ASCII capitals are lowered, so `end` must be given in lower case.
bool EndsWithNoCase(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) {
        return false;
    }
    for (size_t i = 0; i < end.size(); ++i) {
        char c = text[text.size() - end.size() + i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != end[i]) {
            return false;
        }
    }
    return true;
}

// Letters that look alike in the Cyrillic and the Latin alphabet, as they label answers.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kLookAlikes = {{
    {"А", "A"},
    {"В", "B"},
    {"Е", "E"},
    {"а", "a"},
    {"е", "e"},
}};

}  // namespace

// Takes one space off at a time until neither end has any, so mixed runs of spaces, tabs and
// no-break spaces go too. The no-break space is compared as its two bytes C2 A0: cutting a lone A0
// would damage the letter "Р", which is D0 A0. The result points into `text` and lives no longer
// than it does. Line ends are not removed.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
    for (;;) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
            text.remove_prefix(1);
        } else if (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
            text.remove_suffix(1);
        } else if (StartsWith(text, kNoBreakSpace)) {
            text.remove_prefix(kNoBreakSpace.size());
        } else if (text.size() >= 2 && text.substr(text.size() - 2) == kNoBreakSpace) {
            text.remove_suffix(2);
        } else {
            return text;
        }
    }
}

std::string KeptText(std::string_view text) {
    std::string kept;
    size_t start = 0;
    // With `<=` a text without a final "\n" still gives its last line, and `end` is held to the
    // text's size when no "\n" is left. " a\n\nb " becomes "a\nb".
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = Trimmed(text.substr(start, end - start));
        if (!line.empty()) {
            kept.append(kept.empty() ? "" : "\n").append(line);
        }
        start = end + 1;
    }
    return kept;
}

std::optional<std::string> DecodeQuestionText(std::string_view bytes) {
    // The UTF-16 marks must be tested before the NUL check, since UTF-16 stores each ASCII
    // character with a zero byte and would be refused as no text.
    if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) {
        return FromUtf16(bytes.substr(2), bytes[0] == '\xFE');
    }
    if (bytes.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    if (StartsWith(bytes, "\xEF\xBB\xBF")) {
        // If the mark stayed, it would stand before the first line's text, where Trimmed does not
        // remove it and a keyword or a label would no longer match.
        bytes.remove_prefix(3);
    }
    if (IsUtf8(bytes)) {
        return std::string(bytes);
    }
    // Windows-1251 comes last because UTF-8 can be checked: Russian words in it rarely form valid
    // sequences. "От" is CE F2, and F2 cannot continue CE.
    return Cp1251ToUtf8(bytes);
}

std::vector<TextLine> SplitLines(std::string_view text) {
    std::vector<TextLine> lines;
    size_t start = 0;
    int number = 1;
    while (start <= text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        const std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Blank lines are kept, so that the numbers agree with the file's own lines. An empty text
        // gives one empty line, and a text that ends in a line end gives an empty last one.
        lines.push_back({number++, std::string(Trimmed(line))});
        if (end == std::string_view::npos) {
            break;
        }
        // CRLF is stepped over as one line end; as two it would add a blank line and shift every
        // later number.
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return lines;
}

std::optional<AnswerLine> ReadAnswerLine(std::string_view line) {
    // The sets are tried in the order of CaptionSets(), and the first label that fits wins, so a
    // label found in two sets is reported with the earlier one.
    for (const CaptionSet* set : CaptionSets()) {
        for (int index = 0; index < static_cast<int>(set->size()); ++index) {
            const std::string_view label = (*set)[static_cast<size_t>(index)];
            // The size check makes sure that a byte is left to read as the mark.
            if (!StartsWith(line, label) || line.size() <= label.size()) {
                continue;
            }
            const char mark = line[label.size()];
            const std::string_view rest = line.substr(label.size() + 1);
            // "Б.56" is no answer line, because the mark must be followed by a space, a tab or the
            // end. A label that is only the beginning of a longer one fails here too, as its next
            // byte is no mark.
            if ((mark == '.' || mark == ')') &&
                (rest.empty() || rest.front() == ' ' || rest.front() == '\t')) {
                return AnswerLine{set, index, label, std::string(Trimmed(rest))};
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadAnswerKeyword(std::string_view line) {
    return AfterKeyword(line, {"ОТВЕТ", "Ответ", "ответ", "ANSWER", "Answer", "answer"});
}

std::optional<std::string> ReadPictureKeyword(std::string_view line) {
    return AfterKeyword(line, {"РИСУНОК", "Рисунок", "рисунок", "PICTURE", "Picture", "picture"});
}

std::optional<std::string> ReadSectionKeyword(std::string_view line) {
    return AfterKeyword(line, {"РАЗДЕЛ", "Раздел", "раздел", "SECTION", "Section", "section"});
}

bool IsPictureName(std::string_view name) {
    // Slashes and the colon are refused, so the name cannot lead to another folder or drive.
    const bool bare = !name.empty() && name.find_first_of("/\\:") == std::string_view::npos &&
                      name != "." && name != "..";
    return bare && (EndsWithNoCase(name, ".png") || EndsWithNoCase(name, ".jpg") ||
                    EndsWithNoCase(name, ".jpeg"));
}

// `count` must be from 1 to the set's size; both ends are read without a check. A count of 1 gives
// the same label twice.
std::string LabelRange(const CaptionSet& set, int count) {
    return std::string(set[0]) + "–" + std::string(set[static_cast<size_t>(count - 1)]);
}

std::string LookAlikeNote(std::string_view seen, std::string_view expected) {
    // The two letters of a pair look the same but differ in their bytes, the Cyrillic one first.
    // The note begins with a space, so that it can follow another sentence.
    for (const auto& [cyrillic, latin] : kLookAlikes) {
        if (seen == latin && expected == cyrillic) {
            return " Буква «" + std::string(seen) +
                   "» — латинская, а варианты подписаны русскими буквами.";
        }
        if (seen == cyrillic && expected == latin) {
            return " Буква «" + std::string(seen) +
                   "» — русская, а варианты подписаны латинскими буквами.";
        }
    }
    return {};
}

std::string Beginning(std::string_view text) {
    // Cut as UTF-32, so that the 40 counts characters and never splits one: a Russian letter takes
    // two bytes in UTF-8. Exactly 40 characters stay whole, and the 41st brings the "…".
    const std::u32string characters = Utf32(text.substr(0, text.find('\n')));
    std::string out;
    for (size_t i = 0; i < std::min<size_t>(characters.size(), 40); ++i) {
        out += Utf8(characters[i]);
    }
    return characters.size() > 40 ? out + "…" : out;
}
