/*
 * Builds the parts of a table as text: an opening with the header, and single fields. A field goes
 * through three steps whose order matters: control characters are blanked, the result is tested
 * for a formula start, and quoting comes last, so that the added apostrophe lands inside the
 * quotes.
 */
#include "export/CsvTable.h"

std::string CsvStart(std::string_view header) {
    return std::string("\xEF\xBB\xBF").append(header).append(kCsvLineEnd);
}

namespace {

// The text with each control character but the tab and the line breaks as a space. U+0080 to
// U+009F are C2 80 to C2 9F in UTF-8.
std::string WithoutControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) {
            out.push_back(' ');
        } else if (c == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80) {
            // The two bytes of the character become one space, so the second must be skipped too,
            // or it would stay behind as a stray UTF-8 byte.
            out.push_back(' ');
            ++i;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

bool ReadsAsFormula(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    return first != std::string_view::npos &&
           std::string_view("=+-@\t\r\n").find(text[first]) != std::string_view::npos;
}

}  // namespace

std::string CsvField(std::string_view text) {
    std::string field = WithoutControls(text);
    if (ReadsAsFormula(field)) {
        // For example, =1;2 becomes '=1;2 here and "'=1;2" after quoting.
        field.insert(field.begin(), '\'');
    }
    if (field.find_first_of(";,\t\"\r\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (const char c : field) {
        quoted.push_back(c);
        if (c == '"') {
            quoted.push_back('"');
        }
    }
    quoted.push_back('"');
    return quoted;
}
