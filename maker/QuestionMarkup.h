#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

// The text of a GIFT question or answer as the student is to see it on the picture. GIFT marks
// the format of a text before it: "[html]" (as Moodle writes every question it exports),
// "[markdown]", "[moodle]" and "[plain]" (both taken as the text is). The picture draws one face
// per text and no styles, so bold and italic are drawn plain (the question's text is bold as a
// whole, its answers regular); paragraphs, line breaks and list items each begin a line;
// entities are their characters; sub- and superscripts are drawn as the smaller characters of
// the font where it has them all, and otherwise marked "_(…)" and "^(…)". What cannot be drawn
// without losing something the student needs (a table, a script, a struck-out word, a picture
// that is no file beside the question file) is refused, never drawn as markup.

enum class TextFormat { Plain, Html, Markdown };

// The format that a marker at the start of `text` names, and the text after the marker.
struct MarkedText {
    TextFormat format = TextFormat::Plain;
    std::string_view text;
    bool marked = false;  // the text began with one of the four markers
};
MarkedText ReadFormatMarker(std::string_view text);

struct DrawnText {
    std::string text;     // lines separated by "\n", as a question's text keeps them
    std::string picture;  // the bare file name of the one <img> of the text, or empty
    std::size_t pictureAt = 0;
};

struct RefusedMarkup {
    std::size_t at = 0;  // the byte of `text` at which what cannot be drawn begins
    std::string message;
};

std::variant<DrawnText, RefusedMarkup> TextOfMarkup(std::string_view text, TextFormat format);

// Markdown's text as shown: "**bold**", "*italic*", "_italic_" drawn plain, every line of the
// text a line (as the teacher wrote them), "- item" a bullet, "# Heading" its words.
std::string TextOfMarkdown(std::string_view text);

// The character of an HTML entity's name ("times" → "×"), empty when there is no such entity.
std::string_view NamedEntity(std::string_view name);
