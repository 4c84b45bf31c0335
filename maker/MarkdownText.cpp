/*
 * Turns Markdown into the plain text of a question, one line at a time. TextOfMarkdown cuts the
 * text at line ends, MarkdownLine deals with the mark that opens a line (bullet, number or
 * heading), and WithoutEmphasis then drops the paired marks inside it. The joined lines go through
 * KeptText last.
 */
#include <algorithm>

#include "maker/QuestionMarkup.h"
#include "maker/QuestionText.h"

namespace {

constexpr std::string_view kNoBreakSpace = "\u00a0";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// A byte of a word: an ASCII letter or digit, or a byte of a letter beyond ASCII.
bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The line without the marks of bold and italic: "**", "__", "*" and "_" around words.
std::string WithoutEmphasis(std::string_view line) {
    std::string out;
    for (size_t at = 0; at < line.size();) {
        const char c = line[at];
        if (c != '*' && c != '_') {
            out += line[at++];
            continue;
        }
        // A doubled mark is taken as one, so "**" is matched with the next "**" and not with a
        // single "*".
        const size_t width = at + 1 < line.size() && line[at + 1] == c ? 2 : 1;
        const std::string_view mark = line.substr(at, width);
        const size_t close = line.find(mark, at + width);
        // An underscore inside a word is text: in "a_b_c" the first "_" follows a letter, so it
        // does not open and is copied as it stands.
        const bool opens = at == 0 || c == '*' || !IsWordByte(line[at - 1]);
        // An empty inside does not count as found, which keeps front() and back() below on a
        // non-empty string.
        const bool found = close != std::string_view::npos && close > at + width;
        const std::string_view inner =
            found ? line.substr(at + width, close - at - width) : std::string_view{};
        // Means something only when `found` holds; both uses below depend on it.
        const size_t after = close + width;
        const bool closes = found && (c == '*' || after >= line.size() || !IsWordByte(line[after]));
        if (opens && closes && inner.front() != ' ' && inner.back() != ' ') {
            // The inside may hold marks of its own: "**a *b* c**" gives "a *b* c" here and "a b c"
            // after the second pass.
            out += WithoutEmphasis(inner);
            at = after;
        } else {
            out += line.substr(at, width);
            at += width;
        }
    }
    return out;
}

std::string MarkdownLine(std::string_view line) {
    line = Trimmed(line);
    if (line.starts_with("- ") || line.starts_with("* ") || line.starts_with("+ ")) {
        return "• " + WithoutEmphasis(Trimmed(line.substr(2)));
    }
    size_t digits = 0;
    while (digits < line.size() && IsDigit(line[digits])) {
        ++digits;
    }
    if (digits > 0 && line.substr(digits, 2) == ". ") {
        // The number and its dot stay, but a no-break space takes the place of the plain one after
        // them.
        return std::string(line.substr(0, digits + 1)) + std::string(kNoBreakSpace) +
               WithoutEmphasis(Trimmed(line.substr(digits + 2)));
    }
    const size_t hashes = line.find_first_not_of('#');
    if (hashes > 0 && hashes <= 6 && hashes != std::string_view::npos && line[hashes] == ' ') {
        line = Trimmed(line.substr(hashes));
    }
    return WithoutEmphasis(line);
}

}  // namespace

std::string TextOfMarkdown(std::string_view text) {
    std::string out;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        out += MarkdownLine(text.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return KeptText(out);
}
