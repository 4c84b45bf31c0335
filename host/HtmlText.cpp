/*
 * Escapes in a single pass over the input, so the ampersand of an entity just written is not
 * escaped again.
 */
#include "host/HtmlText.h"

std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '&':
                escaped += "&amp;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            // Bytes of multi-byte UTF-8 characters match no case above and pass through unchanged.
            default:
                escaped.push_back(c);
        }
    }
    return escaped;
}
