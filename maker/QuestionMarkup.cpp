/*
 * Turns the text of a question or an answer into the plain lines that are drawn, with the name of
 * a picture when the HTML holds one. ReadFormatMarker strips the marker and names the format, and
 * TextOfMarkup then sends the text to the reader of that format. HTML is read in one pass from
 * left to right: tags and entities append to a single output, and an open sub- or superscript
 * collects its text apart until it closes. The first thing that cannot be drawn ends the pass, and
 * its position and a Russian message are returned in place of the text.
 */
#include "maker/QuestionMarkup.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include "maker/QuestionText.h"
#include "maker/Typeface.h"

namespace {

constexpr std::string_view kNoBreakSpace = "\u00a0";

// Changes ASCII letters only, so the bytes of UTF-8 characters pass through unaltered and the
// result has the length of the input. Attribute relies on that to use positions found in the
// lowered copy on the original text.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

// ASCII only, whatever the locale: a "<" before a Cyrillic letter is therefore text and not the
// start of a tag.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The characters that the font has in a raised and a lowered form; 0 where it has none.
struct Script {
    char32_t plain, raised, lowered;
};
// The hyphen and the minus sign are separate rows with the same small forms, so either one typed
// in an exponent gives "⁻". A zero makes Scripted fall back to the marked form: "i" can be raised
// here but not lowered.
constexpr std::array<Script, 24> kScripts = {{
    {U'0', U'⁰', U'₀'}, {U'1', U'¹', U'₁'}, {U'2', U'²', U'₂'}, {U'3', U'³', U'₃'},
    {U'4', U'⁴', U'₄'}, {U'5', U'⁵', U'₅'}, {U'6', U'⁶', U'₆'}, {U'7', U'⁷', U'₇'},
    {U'8', U'⁸', U'₈'}, {U'9', U'⁹', U'₉'}, {U'+', U'⁺', U'₊'}, {U'-', U'⁻', U'₋'},
    {U'−', U'⁻', U'₋'}, {U'=', U'⁼', U'₌'}, {U'(', U'⁽', U'₍'}, {U')', U'⁾', U'₎'},
    {U'n', U'ⁿ', U'ₙ'}, {U'i', U'ⁱ', 0},    {U'a', 0, U'ₐ'},    {U'e', 0, U'ₑ'},
    {U'o', 0, U'ₒ'},    {U'x', 0, U'ₓ'},    {U'k', 0, U'ₖ'},    {U'm', 0, U'ₘ'},
}};

// A sub- or superscript as the font's smaller characters when it has every one of them in
// both faces, or else marked "^(…)", "_(…)" ("^2" for one character).
std::string Scripted(std::string_view text, bool raised) {
    // Counted in characters and not bytes, so that the choice between "^x" and "^(…)" below also
    // holds for a letter of two bytes.
    const std::u32string plain = Utf32(Trimmed(text));
    std::u32string smaller;
    for (const char32_t c : plain) {
        const auto found = std::find_if(kScripts.begin(), kScripts.end(),
                                        [c](const Script& s) { return s.plain == c; });
        const char32_t small = found == kScripts.end() ? 0
                               : raised                ? found->raised
                                                       : found->lowered;
        // One character without a small form spoils the whole script, since a mixture of small and
        // full characters would read as something else. Raised "2n" can become "²ⁿ", but raised
        // "2a" becomes "^(2a)".
        if (small == 0) {
            smaller.clear();
            break;
        }
        smaller += small;
    }
    std::string out;
    // Both faces are asked because this code does not know whether its text will be drawn bold, as
    // a question, or regular, as an answer.
    if (!smaller.empty() && !RegularFace().Missing(smaller) && !BoldFace().Missing(smaller)) {
        for (const char32_t c : smaller) {
            out += Utf8(c);
        }
        return out;
    }
    // An empty script such as "<sup></sup>" leaves nothing, not a bare "^()".
    if (plain.empty()) {
        return out;
    }
    const std::string mark = raised ? "^" : "_";
    const std::string inner(Trimmed(text));
    return plain.size() == 1 ? mark + inner : mark + "(" + inner + ")";
}

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Tag(std::string_view name) {
    return "«<" + std::string(name) + ">»";
}

// Begins in lower case because it always continues a sentence of a refusal, after a colon or a
// dash.
constexpr std::string_view kPictureHint =
    "сохраните рисунок файлом .png или .jpg рядом с файлом вопросов и назовите его строкой "
    "«РИСУНОК: имя файла».";

// What the value of `%xx` in a URL stands for.
std::string UrlDecoded(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        const auto hex = [&](size_t i) {
            const char c = Lower(text[i]);
            return IsDigit(c) ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        };
        // The test of the length comes first, so hex never reads past the end. A "%" without two
        // hex digits after it stays as it is: "a%20b" gives "a b" (2 * 16 + 0 = 32, the space),
        // while "5%" is unchanged.
        if (text[at] == '%' && at + 2 < text.size() && hex(at + 1) >= 0 && hex(at + 2) >= 0) {
            out += static_cast<char>(hex(at + 1) * 16 + hex(at + 2));
            at += 2;
        } else {
            out += text[at];
        }
    }
    return out;
}

// The value of attribute `name` among a tag's attributes, unquoted.
std::optional<std::string> Attribute(std::string_view attributes, std::string_view name) {
    const std::string lower = LowerAscii(attributes);
    for (size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
        // A match counts only as a whole name: "data-src" fails because a hyphen stands before
        // "src", and "srcset" because no "=" follows the name. The search then goes on from the
        // next byte.
        const bool starts =
            at == 0 || lower[at - 1] == ' ' || lower[at - 1] == '\t' || lower[at - 1] == '\n';
        size_t after = lower.find_first_not_of(" \t\n", at + name.size());
        if (!starts || after == std::string::npos || lower[after] != '=') {
            continue;
        }
        after = lower.find_first_not_of(" \t\n", after + 1);
        if (after == std::string::npos) {
            return std::string();
        }
        const char quote = attributes[after];
        if (quote == '"' || quote == '\'') {
            // Without a closing quote `end` is npos, the length becomes huge, and substr cuts it
            // to what is left of the attributes.
            const size_t end = attributes.find(quote, after + 1);
            return std::string(attributes.substr(after + 1, end - after - 1));
        }
        const size_t end = attributes.find_first_of(" \t\n/", after);
        return std::string(attributes.substr(after, end - after));
    }
    return std::nullopt;
}

class HtmlReader {
  public:
    explicit HtmlReader(std::string_view html) : html_(html) {}

    std::variant<DrawnText, RefusedMarkup> Read() {
        while (at_ < html_.size() && !refused_) {
            const char c = html_[at_];
            const char next = at_ + 1 < html_.size() ? html_[at_ + 1] : '\0';
            // A "<" opens a tag only before a letter, "/" or "!", so "a < b" and "x <5" remain
            // text. At the last byte `next` is zero and the "<" is text as well.
            if (c == '<' && (IsLetter(next) || next == '/' || next == '!')) {
                ReadTag();
            } else if (c == '&') {
                ReadEntity();
            } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                // Blanks are only remembered here. Put writes one space for a whole run of them,
                // and only when more text follows on the same line.
                space_ = true;
                ++at_;
            } else {
                Put(std::string_view(&html_[at_], 1));
                ++at_;
            }
        }
        if (refused_) {
            return *refused_;
        }
        // Scripts left open are closed from the innermost outwards, each one adding its text to
        // the one around it; without this their text would be lost.
        while (!scripts_.empty()) {
            CloseScript();
        }
        drawn_.text = KeptText(out_);
        return drawn_;
    }

  private:
    // Where text goes now: the innermost open script, or the output when none is open.
    std::string& Target() { return scripts_.empty() ? out_ : scripts_.back().second; }

    void Put(std::string_view text) {
        std::string& target = Target();
        // A remembered blank is dropped at the start of the text or of a line, so the indentation
        // of the HTML source does not show. Calling this with an empty text just writes the
        // pending blank.
        if (space_ && !target.empty() && target.back() != '\n') {
            target += ' ';
        }
        space_ = false;
        target += text;
    }

    void Break() {
        // Within a script no line end is written, so a script stays on one line. The pending blank
        // goes in either case, as it would end up at the edge of a line.
        if (scripts_.empty()) {
            out_ += '\n';
        }
        space_ = false;
    }

    // Ends the reading, because the loop of Read runs only while refused_ is empty. `at` is a byte
    // of the HTML given to the reader.
    void Refuse(size_t at, std::string message) {
        refused_ = RefusedMarkup{at, std::move(message)};
    }

    void ReadEntity() {
        const size_t end = html_.find(';', at_ + 1);
        // The name stays empty when no ";" follows or when it is over 32 bytes away. That keeps a
        // plain ampersand from taking half a sentence as its name: in "Q&A" it is just a
        // character.
        const std::string_view name = end == std::string_view::npos || end - at_ > 32
                                          ? std::string_view{}
                                          : html_.substr(at_ + 1, end - at_ - 1);
        const bool numeric = name.size() > 1 && name[0] == '#';
        const bool named = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return IsLetter(c) || IsDigit(c);
        });
        if (!numeric && !named) {
            Put("&");  // an ampersand of the text itself, as a browser shows it
            ++at_;
            return;
        }
        const std::string entity = "«&" + std::string(name) + ";»";
        if (numeric) {
            const bool hex = Lower(name[1]) == 'x';
            const std::string digits(name.substr(hex ? 2 : 1));
            char* stop = nullptr;
            const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
            // "&#215;" and "&#xD7;" both give "×" (13 * 16 + 7 = 215). Eight digits at most keep
            // the value within 32 bits, so strtoul cannot overflow. Zero, the surrogates D800 to
            // DFFF and values over 10FFFF are no characters that UTF-8 can hold.
            if (digits.empty() || *stop != '\0' || digits.size() > 8 || code == 0 ||
                code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
                return Refuse(at_, "обозначение " + entity + " не означает никакого знака.");
            }
            Put(Utf8(static_cast<char32_t>(code)));
        } else {
            const std::string_view character = NamedEntity(name);
            if (character.empty()) {
                return Refuse(at_, "обозначение " + entity +
                                       " программа не знает: замените его самим знаком.");
            }
            Put(character);
        }
        // Reached only after a character has been written; the refusals above return earlier and
        // end the reading.
        at_ = end + 1;
    }

    void ReadTag() {
        const size_t start = at_;
        if (html_.substr(at_, 4) == "<!--") {
            const size_t end = html_.find("-->", at_ + 4);
            // A comment that is never closed swallows the rest of the text, whereas an unclosed
            // tag below is refused.
            at_ = end == std::string_view::npos ? html_.size() : end + 3;
            return;
        }
        const size_t end = html_.find('>', at_);
        if (end == std::string_view::npos) {
            return Refuse(
                start, "тег «" + std::string(html_.substr(at_, 12)) + "…» не закончен знаком «>».");
        }
        // Moved past the tag before Element runs, so Element only has to deal with the output.
        // `start` is kept for the position of a refusal.
        at_ = end + 1;
        std::string_view inside = html_.substr(start + 1, end - start - 1);
        if (inside.starts_with("!")) {
            return;  // <!DOCTYPE html>
        }
        const bool closing = inside.starts_with("/");
        inside.remove_prefix(closing ? 1 : 0);
        size_t length = 0;
        // Digits belong to the name because of "h1" to "h6". Reading stops at anything else, so
        // "br/" gives the name "br" and leaves "/" among the attributes.
        while (length < inside.size() && (IsLetter(inside[length]) || IsDigit(inside[length]))) {
            ++length;
        }
        const std::string name = LowerAscii(inside.substr(0, length));
        Element(name, closing, inside.substr(length), start);
    }

    void Element(const std::string& name, bool closing, std::string_view attributes, size_t at) {
        // Opening and closing tags both break the line, so "<p>a</p>b" puts "b" on a line of its
        // own. Neighbouring tags give several line ends in a row, and Read passes the result
        // through KeptText.
        if (OneOf(name, {"p",       "div",    "br",         "h1",      "h2",         "h3",
                         "h4",      "h5",     "h6",         "hr",      "blockquote", "center",
                         "address", "pre",    "section",    "article", "header",     "footer",
                         "main",    "figure", "figcaption", "dl",      "dt",         "dd"})) {
            Break();
        } else if (name == "ul" || name == "ol") {
            Break();
            // Each open list has its own entry, so a numbered list goes on counting after a list
            // nested in one of its items. A closing tag without an open list only breaks the line.
            if (closing && !lists_.empty()) {
                lists_.pop_back();
            } else if (!closing) {
                lists_.push_back(name == "ol" ? 1 : 0);
            }
        } else if (name == "li") {
            Break();
            if (!closing) {
                ListMark();
            }
        } else if (name == "sub" || name == "sup") {
            if (!closing) {
                // Writes the pending blank to the outer text before the script opens. Otherwise it
                // would be offered to the still empty script, where Put drops it, and "a
                // <sup>2</sup>" would lose its space.
                Put("");
                scripts_.push_back({name == "sup", std::string()});
            } else if (!scripts_.empty()) {
                CloseScript();
            }
        } else if (name == "img") {
            Picture(attributes, at);
        } else if (OneOf(name,
                         {"b",    "strong", "i",   "em",    "u",    "span", "font", "small", "big",
                          "code", "tt",     "a",   "abbr",  "cite", "q",    "mark", "ins",   "kbd",
                          "samp", "var",    "dfn", "label", "nobr", "wbr",  "html", "body"})) {
            return;
        } else {
            // A tag not named above is refused and not skipped, since skipping it could silently
            // change what the question says.
            Refuse(at, Unsupported(name));
        }
    }

    static std::string Unsupported(const std::string& name) {
        if (OneOf(name, {"table", "tr", "td", "th", "thead", "tbody", "tfoot", "caption", "col",
                         "colgroup"})) {
            return "таблицу (" + Tag(name) +
                   ") на рисунке вопроса нарисовать нельзя: запишите её строками текста или "
                   "сохраните её рисунком — " +
                   std::string(kPictureHint);
        }
        if (OneOf(name, {"s", "strike", "del"})) {
            return "зачёркнутый текст (" + Tag(name) +
                   ") на рисунке не нарисовать, а без черты он читается иначе: уберите его или "
                   "скажите словами.";
        }
        return "тег " + Tag(name) +
               " на рисунке вопроса нарисовать нельзя: уберите его из текста вопроса.";
    }

    void ListMark() {
        if (!lists_.empty() && lists_.back() > 0) {
            // A no-break space after the number: a line "1. …" of a question's text is never
            // read back as its first answer.
            Put(std::to_string(lists_.back()++) + "." + std::string(kNoBreakSpace));
        } else {
            Put("• ");
        }
    }

    void CloseScript() {
        // The pair is copied, not referenced, because pop_back destroys it. The pop must come
        // before Put, so that the finished script goes to the text around it.
        const auto [raised, text] = scripts_.back();
        scripts_.pop_back();
        // A blank read just before the closing tag belongs after the script: "x<sup>2 </sup>y"
        // gives "x² y", not "x ²y".
        const bool space = space_;
        space_ = false;
        Put(Scripted(text, raised));
        space_ = space;
    }

    void Picture(std::string_view attributes, size_t at) {
        std::string source = Attribute(attributes, "src").value_or("");
        constexpr std::string_view kMoodleFiles = "@@PLUGINFILE@@/";
        // Only names behind Moodle's prefix are decoded: "@@PLUGINFILE@@/my%20map.png" becomes "my
        // map.png". Any other source is tested as it is written.
        if (source.starts_with(kMoodleFiles)) {
            source = UrlDecoded(source.substr(kMoodleFiles.size()));
        }
        const std::string lower = LowerAscii(source);
        // Tested before the name, so that an embedded picture gets its own explanation and its
        // long data is not quoted in the message.
        if (lower.starts_with("data:")) {
            Refuse(at, "рисунок, записанный в самом тексте («data:»), программа не берёт: " +
                           std::string(kPictureHint));
        } else if (!IsPictureName(source)) {
            Refuse(at,
                   "рисунок «" + source.substr(0, 60) +
                       "» — не файл рисунка рядом с файлом вопросов: " + std::string(kPictureHint));
        } else if (!drawn_.picture.empty()) {
            Refuse(at, "у вопроса уже есть рисунок: ожидался один рисунок на вопрос.");
        } else {
            drawn_.picture = source;
            drawn_.pictureAt = at;
        }
    }

    std::string_view html_;
    size_t at_ = 0;
    std::string out_;
    // Blanks have been read since the last text and are not yet written.
    bool space_ = false;
    std::vector<int> lists_;  // 0 for a list of bullets, else the number of the next item
    std::vector<std::pair<bool, std::string>> scripts_;  // raised?, the text so far
    DrawnText drawn_;
    std::optional<RefusedMarkup> refused_;
};

}  // namespace

// The markers are matched in lower case only. `marked` tells an explicit "[plain]" from no marker
// at all, as both give the plain format; without a marker the text comes back untrimmed. The
// result is a view and not a copy, so the caller's text must outlive it.
MarkedText ReadFormatMarker(std::string_view text) {
    constexpr std::array<std::pair<std::string_view, TextFormat>, 4> kMarkers = {{
        {"[html]", TextFormat::Html},
        {"[markdown]", TextFormat::Markdown},
        {"[moodle]", TextFormat::Plain},
        {"[plain]", TextFormat::Plain},
    }};
    const std::string_view trimmed = Trimmed(text);
    for (const auto& [marker, format] : kMarkers) {
        if (trimmed.starts_with(marker)) {
            return {format, trimmed.substr(marker.size()), true};
        }
    }
    return {TextFormat::Plain, text, false};
}

// Only HTML can be refused or bring a picture; the other two formats always give a DrawnText with
// an empty picture name.
std::variant<DrawnText, RefusedMarkup> TextOfMarkup(std::string_view text, TextFormat format) {
    if (format == TextFormat::Html) {
        return HtmlReader(text).Read();
    }
    if (format == TextFormat::Markdown) {
        return DrawnText{TextOfMarkdown(text), {}, 0};
    }
    return DrawnText{KeptText(text), {}, 0};
}
