/*
 * Writes a test as Moodle XML or as GIFT. TestForMoodleOf reads and parses the question file of
 * the class folder, collects the pictures its questions name, and hands the set to MoodleXmlOf or
 * GiftOf; the first thing that fails ends the work with a message for the teacher. Both writers go
 * through the questions in order and open a category where the section changes. Text is escaped as
 * HTML first and then wrapped or escaped once more for the format that carries it.
 */
#include "maker/MoodleExport.h"

#include <optional>

#include "host/FileNames.h"
#include "host/HtmlText.h"
#include "maker/QuestionPicture.h"
#include "maker/QuestionText.h"
#include "storage/ClassFiles.h"

namespace {

// Both the fixed order and the exact two answers are required, so index 0 stands for true and
// index 1 for false wherever this has returned true.
bool IsTrueFalse(const Question& question) {
    return question.fixedOrder &&
           question.answers ==
               std::vector<std::string>{std::string(kTrueAnswer), std::string(kFalseAnswer)};
}

// The question's text as HTML: each of its lines a line.
std::string TextHtml(const std::string& text) {
    std::string html;
    // The condition is <=, so an empty text still makes one pass and a line end at the very end
    // leaves an empty last line. "a\nb" becomes "a<br>b".
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        html += (start == 0 ? "" : "<br>") + EscapeHtml(text.substr(start, end - start));
        start = end + 1;
    }
    return html;
}

// A file name in a URL: every byte but the unreserved ones as "%xx".
std::string UrlEncoded(std::string_view name) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : name) {
        // A plain char above 0x7F may be negative, and its shifted value would then index kHex out
        // of range. A space, 0x20, comes out as "%20".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        out += plain ? std::string(1, c) : std::string{'%', kHex[byte >> 4], kHex[byte & 15]};
    }
    return out;
}

// Takes three bytes as 24 bits and writes them as four digits of six bits. Bytes lacking in the
// last group count as zero bits, and "=" takes the place of the digits that would hold nothing
// else: "M" is 0x4D0000, whose first two digits are 19 and 16, so it gives "TQ==".
std::string Base64(std::string_view bytes) {
    constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t at = 0; at < bytes.size(); at += 3) {
        unsigned value = static_cast<unsigned char>(bytes[at]) << 16;
        if (at + 1 < bytes.size()) {
            value |= static_cast<unsigned char>(bytes[at + 1]) << 8;
        }
        if (at + 2 < bytes.size()) {
            value |= static_cast<unsigned char>(bytes[at + 2]);
        }
        out += kDigits[(value >> 18) & 63];
        out += kDigits[(value >> 12) & 63];
        out += at + 1 < bytes.size() ? kDigits[(value >> 6) & 63] : '=';
        out += at + 2 < bytes.size() ? kDigits[value & 63] : '=';
    }
    return out;
}

// Text of an XML element or attribute.
std::string XmlText(std::string_view text) {
    return EscapeHtml(text);
}

// HTML inside an XML element, as Moodle writes it: in CDATA. The HTML never holds "]]>": every
// text in it has gone through EscapeHtml.
std::string Cdata(std::string_view html) {
    return "<![CDATA[" + std::string(html) + "]]>";
}

// Moodle's numbering of the answers that is nearest to the test's captions.
std::string_view Numbering(const QuestionSet& set) {
    // Needs set.captions to be set, as AnswerLabel dereferences it.
    const std::string_view first = AnswerLabel(set, 0);
    if (first == "1") {
        return "123";
    }
    return first == "а" || first == "a" ? "abc" : "ABCD";
}

// "$course$/top/Дроби" for a section, the course's top category for none.
std::string Category(const std::string& section) {
    return "$course$/top" + (section.empty() ? "" : "/" + section);
}

// Builds the XML in out_, which each private method appends to. It holds references only, so the
// set and the pictures must outlive it; MoodleXmlOf uses it within one expression.
class XmlWriter {
  public:
    XmlWriter(const QuestionSet& set, const PictureBytes& pictures)
        : set_(set), pictures_(pictures) {}

    std::string Write() {
        out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
        // Empty before the first question, which differs from a question without a section. With
        // the sections "", "А", "А", "" a category is written before the second question and
        // before the fourth: the first stays where the import puts it, and the last must be led
        // back to the top category, or it would fall into "А".
        std::optional<std::string> section;
        for (const Question& question : set_.questions) {
            if (section != question.section && (section || !question.section.empty())) {
                out_ += "  <question type=\"category\">\n    <category><text>" +
                        XmlText(Category(question.section)) + "</text></category>\n  </question>\n";
            }
            section = question.section;
            WriteQuestion(question);
        }
        return out_ + "</quiz>\n";
    }

  private:
    void WriteQuestion(const Question& question) {
        const bool trueFalse = IsTrueFalse(question);
        out_ += std::string("  <question type=\"") + (trueFalse ? "truefalse" : "multichoice") +
                "\">\n    <name><text>" + XmlText(Beginning(question.text)) + "</text></name>\n";
        std::string html = "<p>" + TextHtml(question.text) + "</p>";
        if (!question.picture.empty()) {
            html +=
                "<p><img src=\"@@PLUGINFILE@@/" + UrlEncoded(question.picture) + "\" alt=\"\"></p>";
        }
        out_ += "    <questiontext format=\"html\">\n      <text>" + Cdata(html) + "</text>\n";
        if (const auto picture = pictures_.find(question.picture); picture != pictures_.end()) {
            out_ += "      <file name=\"" + XmlText(question.picture) +
                    "\" path=\"/\" encoding=\"base64\">" + Base64(picture->second) + "</file>\n";
        }
        out_ += "    </questiontext>\n    <defaultgrade>1</defaultgrade>\n";
        if (trueFalse) {
            // IsTrueFalse has fixed the order of the answers, so right == 0 means that the
            // statement is true. Both answers are written, one worth 100 and the other 0.
            Answer(question.right == 0, "true", "moodle_auto_format");
            Answer(question.right == 1, "false", "moodle_auto_format");
        } else {
            out_ += "    <single>true</single>\n    <shuffleanswers>" +
                    std::string(question.fixedOrder ? "false" : "true") +
                    "</shuffleanswers>\n    <answernumbering>" + std::string(Numbering(set_)) +
                    "</answernumbering>\n";
            for (size_t i = 0; i < question.answers.size(); ++i) {
                // CDATA is not decoded by the XML reader, so the answer is escaped once, for HTML,
                // and not again for XML.
                Answer(static_cast<int>(i) == question.right,
                       Cdata(EscapeHtml(question.answers[i])), "html");
            }
        }
        out_ += "  </question>\n";
    }

    // `text` goes in as it is: the caller passes a plain word or a finished CDATA section.
    void Answer(bool right, const std::string& text, std::string_view format) {
        out_ += std::string("    <answer fraction=\"") + (right ? "100" : "0") + "\" format=\"" +
                std::string(format) + "\"><text>" + text + "</text></answer>\n";
    }

    const QuestionSet& set_;
    const PictureBytes& pictures_;
    std::string out_;
};

std::string GiftHtml(const Question& question) {
    std::string html = TextHtml(question.text);
    if (!question.picture.empty()) {
        html += "<br><img src=\"" + EscapeHtml(question.picture) + "\" alt=\"\">";
    }
    // Escaped last and as a whole, because the markup itself holds characters special to GIFT: the
    // "=" of src="…" has to become "\=" as well.
    return GiftEscaped(html);
}

}  // namespace

// Must be applied once only, since a second pass would escape the backslashes of the first.
// "x={1}" becomes "x\=\{1\}".
std::string GiftEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (std::string_view("~=#{}:\\").find(c) != std::string_view::npos) {
            out += '\\';
        }
        out += c;
    }
    return out;
}

std::string MoodleXmlOf(const QuestionSet& set, const PictureBytes& pictures) {
    return XmlWriter(set, pictures).Write();
}

std::string GiftOf(const QuestionSet& set) {
    std::string out;
    // Follows the sections as XmlWriter::Write does: no category before leading questions without
    // a section, and the top category when a later question has none.
    std::optional<std::string> section;
    for (const Question& question : set.questions) {
        if (section != question.section && (section || !question.section.empty())) {
            // The blank line ends the category's block, as GIFT parts its entries by blank lines.
            out += "$CATEGORY: " + Category(question.section) + "\r\n\r\n";
        }
        section = question.section;
        // The title between "::" is plain text, so it gets GIFT escaping alone; "[html]" sets the
        // format of the text after it.
        out += "::" + GiftEscaped(Beginning(question.text)) + "::[html]" + GiftHtml(question);
        if (IsTrueFalse(question)) {
            out += question.right == 0 ? " {TRUE}\r\n\r\n" : " {FALSE}\r\n\r\n";
            continue;
        }
        out += " {\r\n";
        for (size_t i = 0; i < question.answers.size(); ++i) {
            // "=" marks the right answer and "~" a wrong one. These marks stay unescaped, while
            // the same characters within an answer are escaped below.
            out += static_cast<int>(i) == question.right ? "\t=" : "\t~";
            out += GiftEscaped(EscapeHtml(question.answers[i])) + "\r\n";
        }
        out += "}\r\n\r\n";
    }
    return out;
}

std::variant<TestForMoodle, std::string> TestForMoodleOf(const std::filesystem::path& folder,
                                                         MoodleFormat format) {
    const std::string questionFile(kQuestionFileName);
    const std::optional<std::filesystem::path> path = FindNoCase(folder, questionFile);
    std::string bytes;
    // The size limit holds for the read itself, so a larger file gives the same message as a
    // missing one.
    if (!path || ReadWhole(*path, bytes, kLargestQuestionFile) != FileStep::Done) {
        return "В папке класса нет файла вопросов " + questionFile +
               " (или он не читается): выгрузить можно только тест, сделанный из файла вопросов "
               "в редакторе теста или командой --make-test.";
    }
    const auto parsed = ParseQuestionFile(bytes);
    if (const auto* errors = std::get_if<QuestionFileErrors>(&parsed)) {
        return "Файл вопросов " + questionFile + " папки класса не читается как тест:\n" +
               ErrorListText(*errors);
    }
    const QuestionSet& set = std::get<QuestionSet>(parsed);
    PictureBytes pictures;
    TestForMoodle test;
    for (size_t k = 0; k < set.questions.size(); ++k) {
        const std::string& name = set.questions[k].picture;
        // A picture shared by several questions is read and listed once; a message about it
        // therefore names the first question that uses it.
        if (name.empty() || pictures.count(name) > 0) {
            continue;
        }
        const std::optional<std::filesystem::path> picture = FindNoCase(folder, name);
        std::string contents;
        if (!picture || ReadWhole(*picture, contents, kLargestPictureFile) != FileStep::Done) {
            return "Нет рисунка " + name + " вопроса " + std::to_string(k + 1) +
                   " в папке класса (или он не читается): положите его туда и выгрузите тест "
                   "снова.";
        }
        // Copied here, because the move below empties `contents`. For GIFT the map serves only to
        // notice repeated names.
        pictures[name] = contents;
        if (format == MoodleFormat::Gift) {
            // Listed under the name the question gives, not the one found in the folder, so that
            // it matches the <img> which GiftHtml writes.
            test.besides.push_back({name, std::move(contents)});
        }
    }
    test.file = format == MoodleFormat::Xml ? MoodleXmlOf(set, pictures) : GiftOf(set);
    test.questions = static_cast<int>(set.questions.size());
    return test;
}
