/*
 * Checks the two forms in which a question set leaves for Moodle, the XML of MoodleXmlOf and the
 * GIFT text of GiftOf. The XML is read by TinyXml, a small strict reader, into a tree of Element
 * that is compared with the set it came from; where xmllint is installed, it judges the XML as
 * well. The GIFT text goes back through ParseQuestionFile, so the writer and the reader must
 * agree. Both sides share MixedTest, whose questions the tests address by position, so their order
 * there matters.
 */
#include "maker/MoodleExport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "form/CaptionSets.h"
#include "host/Utf8Path.h"
#include "tests/maker/QuestionFiles.h"
#include "tests/support/ScriptedHost.h"

namespace {

// An element of an XML document, as far as the tests look at one.
struct Element {
    std::string name;
    // The tests look attributes up with at(), which throws when one is missing and so fails the
    // test.
    std::map<std::string, std::string> attributes;
    std::string text;  // the characters and CDATA directly inside, entities read
    std::vector<Element> children;

    // The pointers lead into this element's own children and hold only while the element lives and
    // its list of children does not change.
    std::vector<const Element*> Children(std::string_view wanted) const {
        std::vector<const Element*> found;
        for (const Element& child : children) {
            if (child.name == wanted) {
                found.push_back(&child);
            }
        }
        return found;
    }
    // Gives the first child of that name, or a shared empty element when there is none. A chain of
    // calls thus needs no checks in between: a missing step ends in an empty text, and the
    // comparison fails instead of the program.
    const Element& Child(std::string_view wanted) const {
        static const Element kNone;
        const auto found = Children(wanted);
        return found.empty() ? kNone : *found.front();
    }
};

// A reader of well-formed XML, no more: elements nested and closed in order, attributes
// quoted, the five entities of XML and no other, character references, CDATA, comments. Anything
// else is a mistake.
class TinyXml {
  public:
    // Only a view is kept, so the text must outlive the reader. The elements it returns own their
    // strings and do not depend on the text.
    explicit TinyXml(std::string_view text) : text_(text) {}

    std::optional<Element> Document() {
        if (text_.starts_with("<?xml")) {
            at_ = text_.find("?>") + 2;
        }
        Space();
        std::optional<Element> root = Read();
        Space();
        // One root element must take up the whole document: anything but white space after it is a
        // mistake.
        return root && at_ == text_.size() ? root : std::nullopt;
    }

  private:
    void Space() {
        while (at_ < text_.size() &&
               std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos) {
            ++at_;
        }
    }

    // Stops at white space or at one of the characters that end a name. The result may be empty,
    // which Read refuses for an attribute.
    std::string Name() {
        const size_t from = at_;
        while (at_ < text_.size() &&
               std::string_view(" \t\r\n/>=").find(text_[at_]) == std::string_view::npos) {
            ++at_;
        }
        return std::string(text_.substr(from, at_ - from));
    }

    // Expects at_ to be on the ampersand. On success it adds the character to out and moves past
    // the semicolon; on failure it returns false and leaves at_ where it was. For &lt; the name
    // between the two signs is "lt".
    bool Entity(std::string& out) {
        static const std::map<std::string, std::string> kEntities = {
            {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}};
        const size_t end = text_.find(';', at_);
        const auto found = end == std::string_view::npos
                               ? kEntities.end()
                               : kEntities.find(std::string(text_.substr(at_ + 1, end - at_ - 1)));
        const std::string_view code =
            end == std::string_view::npos ? "" : text_.substr(at_ + 1, end - at_ - 1);
        // A decimal reference such as &#10; has the code "#10", and the digits after the sign give
        // the character 10. The size check refuses a reference without digits, and hexadecimal
        // ones are refused too.
        if (found == kEntities.end() && code.size() > 1 && code[0] == '#' &&
            code.find_first_not_of("0123456789", 1) == std::string_view::npos) {
            out += static_cast<char>(std::stoi(std::string(code.substr(1))));  // ASCII only
            at_ = end + 1;
            return true;
        }
        if (found == kEntities.end()) {
            return false;
        }
        out += found->second;
        at_ = end + 1;
        return true;
    }

    // Reads one element from its opening bracket to the end of its closing tag, calling itself for
    // each child. A mistake at any depth returns nullopt, which passes up through all the callers
    // to Document.
    std::optional<Element> Read() {
        Element element;
        // Near the end of the text substr gives a shorter view, so comparisons of this kind need
        // no check of the length, provided that at_ is not beyond the end.
        if (text_.substr(at_, 1) != "<") {
            return std::nullopt;
        }
        ++at_;
        element.name = Name();
        // Space runs before the first attribute and again after each one, so the loop's condition
        // sees either the start of a name or the end of the tag.
        for (Space(); at_ < text_.size() && text_[at_] != '>' && text_[at_] != '/'; Space()) {
            const std::string name = Name();
            if (name.empty() || text_.substr(at_, 2) != "=\"") {
                return std::nullopt;
            }
            at_ += 2;
            std::string value;
            while (at_ < text_.size() && text_[at_] != '"') {
                // The condition is true only for a mistake: a bare opening bracket, or an entity
                // that cannot be read. An ordinary character is appended inside the condition, and
                // the comma then yields false so that the loop goes on.
                if (text_[at_] == '<' ||
                    (text_[at_] == '&' ? !Entity(value) : (value += text_[at_++], false))) {
                    return std::nullopt;
                }
            }
            ++at_;
            element.attributes[name] = value;
        }
        if (text_.substr(at_, 2) == "/>") {
            at_ += 2;
            return element;
        }
        ++at_;
        while (at_ < text_.size()) {
            // The three longer openings must be tried before the plain bracket, since each of them
            // begins with it and would otherwise be taken for a child element. What stands inside
            // CDATA is copied as it is, so a&b stays a&b; the 9 is the length of the opening mark.
            if (text_.substr(at_, 9) == "<![CDATA[") {
                const size_t end = text_.find("]]>", at_);
                element.text += text_.substr(at_ + 9, end - at_ - 9);
                at_ = end + 3;
            } else if (text_.substr(at_, 4) == "<!--") {
                at_ = text_.find("-->", at_) + 3;
            } else if (text_.substr(at_, 2) == "</") {
                at_ += 2;
                // Name moves at_ to the end of the closing name before the second comparison looks
                // there, so the order of the two matters. A closing tag with another name means
                // wrong nesting.
                if (Name() != element.name || text_.substr(at_, 1) != ">") {
                    return std::nullopt;
                }
                ++at_;
                return element;
            } else if (text_[at_] == '<') {
                std::optional<Element> child = Read();
                if (!child) {
                    return std::nullopt;
                }
                element.children.push_back(std::move(*child));
            } else if (text_[at_] == '&') {
                if (!Entity(element.text)) {
                    return std::nullopt;
                }
            } else {
                element.text += text_[at_++];
            }
        }
        // The text ended before this element was closed.
        return std::nullopt;
    }

    std::string_view text_;
    // The index of the next unread character, shared by all the reading methods, each of which
    // leaves it just after what it accepted.
    size_t at_ = 0;
};

// Expects text of the 64 digits and padding only, without line breaks. Each digit brings six bits,
// and as soon as eight are waiting the oldest eight become a byte. For "TWE=" the first two digits
// give M and leave four bits, the third completes a, and the two bits left over are dropped at the
// padding sign.
std::string Base64Decoded(std::string_view text) {
    const std::string_view digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '=') {
            break;
        }
        value = (value << 6) | static_cast<unsigned>(digits.find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // Bits already used stay in value above the waiting ones, so the mask is needed to cut
            // them off.
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// The right answer is counted from 0. The order of the answers is not fixed here; TrueFalse sets
// that on top.
Question Choice(std::string text, std::vector<std::string> answers, int right,
                std::string section = "", std::string picture = "") {
    Question question;
    question.text = std::move(text);
    question.answers = std::move(answers);
    question.right = right;
    question.section = std::move(section);
    question.picture = std::move(picture);
    return question;
}

Question TrueFalse(std::string text, bool isTrue, std::string section = "") {
    Question question =
        Choice(std::move(text), {"Верно", "Неверно"}, isTrue ? 0 : 1, std::move(section));
    // This mark, and not the wording of the answers, is what the tests below take as the sign of a
    // true/false question.
    question.fixedOrder = true;
    return question;
}

// Ten questions of every shape that the writers meet: a picture, true and false, text that
// is HTML's and GIFT's own, several lines, sections that change and end.
QuestionSet MixedTest() {
    QuestionSet set;
    // GIFT text carries no answer letters, and reading it gives capital Cyrillic ones. The set
    // starts with the same alphabet so that the captions can be compared after the way there and
    // back.
    set.captions = AnswerAlphabet("А");
    // The tests rely on positions: 0 has the picture, 3 the characters of HTML, 7 the line break.
    // The questions at 5 to 7 have no section although one came before them, so the writers must
    // also show where a section ends.
    set.questions = {
        Choice("Что показано на схеме?", {"резистор", "конденсатор"}, 1, "Физика", "схема 1.png"),
        TrueFalse("Ток течёт от плюса к минусу.", true, "Физика"),
        TrueFalse("Медь — диэлектрик.", false, "Физика"),
        Choice("Верно ли, что 2 < 3 & 5 > 4?", {"да, <b>верно</b>", "нет"}, 0, "Арифметика"),
        Choice("Сколько будет {2 + 3} = ?", {"~5", "=6", "#7"}, 0, "Арифметика"),
        Choice("Время: 12:30. Который час?", {"половина первого", "час: ровно"}, 0),
        Choice("Путь C:\\Школа\\тест", {"папка \\ файл", "диск"}, 1),
        Choice("Первая строка вопроса\nвторая строка вопроса", {"а", "б", "в", "г"}, 3),
        Choice("Вычислите:", {"1", "2"}, 1, "Итог/Часть 1"),
        Choice("Кавычки \"так\" и 'так'", {"«ёлочки»", "„лапки“"}, 0, "Итог/Часть 1"),
    };
    return set;
}

// The length 12 counts the two zero bytes, at which a plain literal would end. Together with the
// bytes that are not text they show that the picture passes through base64 unchanged.
const std::string kPicture = std::string("\x89PNG\r\n\x1A\n\0\0\x01\xFF", 12) + "схема";

TEST(MoodleXml, IsWellFormedAndHoldsEveryQuestionWithItsCategoryKeyAndPicture) {
    const QuestionSet set = MixedTest();
    const std::string xml = MoodleXmlOf(set, {{"схема 1.png", kPicture}});
    const std::optional<Element> quiz = TinyXml(xml).Document();
    ASSERT_TRUE(quiz) << xml;
    EXPECT_EQ(quiz->name, "quiz");

    // Moodle's XML keeps categories in the same flat list as the questions, as entries of type
    // "category", so the two are parted first. Neighbouring questions of one section share an
    // entry: the runs 0 to 2, 3 to 4, 5 to 7 and 8 to 9 give four.
    std::vector<std::string> categories;
    std::vector<const Element*> questions;
    for (const Element& element : quiz->children) {
        ASSERT_EQ(element.name, "question");
        if (element.attributes.at("type") == "category") {
            categories.push_back(element.Child("category").Child("text").text);
        } else {
            questions.push_back(&element);
        }
    }
    // A category before the first question of each section, the course's own for none.
    EXPECT_EQ(categories,
              (std::vector<std::string>{"$course$/top/Физика", "$course$/top/Арифметика",
                                        "$course$/top", "$course$/top/Итог/Часть 1"}));
    ASSERT_EQ(questions.size(), 10u);
    for (size_t k = 0; k < questions.size(); ++k) {
        const Element& question = *questions[k];
        const Question& expected = set.questions[k];
        const bool trueFalse = expected.fixedOrder;
        EXPECT_EQ(question.attributes.at("type"), trueFalse ? "truefalse" : "multichoice") << k;
        EXPECT_FALSE(question.Child("name").Child("text").text.empty()) << k;
        EXPECT_EQ(question.Child("questiontext").attributes.at("format"), "html") << k;
        const auto answers = question.Children("answer");
        ASSERT_EQ(answers.size(), expected.answers.size()) << k;
        for (size_t i = 0; i < answers.size(); ++i) {
            // The fraction is the percentage of the mark that an answer earns, so the right one
            // has 100 and the others 0.
            EXPECT_EQ(answers[i]->attributes.at("fraction"),
                      static_cast<int>(i) == expected.right ? "100" : "0")
                << k << " " << i;
            const std::string& text = answers[i]->Child("text").text;
            // Moodle's own words stand in place of the shown answers, true before false, whichever
            // of them is right.
            if (trueFalse) {
                EXPECT_EQ(text, i == 0 ? "true" : "false");
            }
        }
        if (!trueFalse) {
            EXPECT_EQ(question.Child("single").text, "true") << k;
        }
    }
    // HTML of the texts: the teacher's characters as entities, never as markup.
    EXPECT_EQ(questions[3]->Child("questiontext").Child("text").text,
              "<p>Верно ли, что 2 &lt; 3 &amp; 5 &gt; 4?</p>");
    // TinyXml has already undone the quoting of the XML, so the entities seen here belong to the
    // HTML inside it. An answer, unlike the question, gets no paragraph around it.
    EXPECT_EQ(questions[3]->Children("answer")[0]->Child("text").text,
              "да, &lt;b&gt;верно&lt;/b&gt;");
    EXPECT_EQ(questions[7]->Child("questiontext").Child("text").text,
              "<p>Первая строка вопроса<br>вторая строка вопроса</p>");
    // The picture inside the file, its name in the text as Moodle's link to the question's files.
    const Element& text = questions[0]->Child("questiontext");
    EXPECT_NE(text.Child("text").text.find(
                  "<img src=\"@@PLUGINFILE@@/%D1%81%D1%85%D0%B5%D0%BC%D0%B0%201.png\""),
              std::string::npos)
        << text.Child("text").text;
    // The link has the name percent-encoded, with the space as %20, while the attribute of the
    // file keeps it as the teacher wrote it.
    const Element& file = text.Child("file");
    EXPECT_EQ(file.attributes.at("name"), "схема 1.png");
    EXPECT_EQ(file.attributes.at("encoding"), "base64");
    EXPECT_EQ(Base64Decoded(file.text), kPicture);
    EXPECT_TRUE(questions[1]->Child("questiontext").Children("file").empty());
}

#ifndef _WIN32
// A second opinion from a reader that is not part of these tests. The commands need a POSIX shell,
// hence the condition around it.
TEST(MoodleXml, PassesXmllintWhereItIsInstalled) {
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xmllint is not installed";
    }
    ScriptedHost folder;
    folder.WriteFile("test.xml", MoodleXmlOf(MixedTest(), {{"схема 1.png", kPicture}}));
    const std::string command = "xmllint --noout '" + Utf8FromPath(folder.dir / "test.xml") + "'";
    // xmllint ends with 0 only when the document is well formed.
    EXPECT_EQ(std::system(command.c_str()), 0);
}
#endif

// On a mistake the GIFT text is printed after the list of errors, since it was written by the
// program and stands in no file. The empty set returned then makes the caller's size check fail.
QuestionSet ReadBack(const std::string& gift) {
    const auto parsed = ParseQuestionFile(gift);
    if (!std::holds_alternative<QuestionSet>(parsed)) {
        ADD_FAILURE() << ErrorListText(std::get<QuestionFileErrors>(parsed)) << gift;
        return {};
    }
    return std::get<QuestionSet>(parsed);
}

// Here → GIFT → here: the same questions, answers, key, sections, pictures and fixed orders.
TEST(MoodleGiftOut, ReadsBackAsTheSameQuestions) {
    const QuestionSet set = MixedTest();
    const std::string gift = GiftOf(set);
    const QuestionSet back = ReadBack(gift);
    ASSERT_EQ(back.questions.size(), set.questions.size()) << gift;
    EXPECT_EQ(back.captions, set.captions);
    EXPECT_TRUE(back.skipped.empty());
    // The fields are compared one by one, without the line numbers: the set built by hand was
    // never read from a file, so its lines cannot match.
    for (size_t k = 0; k < set.questions.size(); ++k) {
        const Question& was = set.questions[k];
        const Question& is = back.questions[k];
        EXPECT_EQ(is.text, was.text) << k;
        EXPECT_EQ(is.answers, was.answers) << k;
        EXPECT_EQ(is.right, was.right) << k;
        EXPECT_EQ(is.section, was.section) << k;
        EXPECT_EQ(is.picture, was.picture) << k;
        EXPECT_EQ(is.fixedOrder, was.fixedOrder) << k;
    }
    EXPECT_NE(gift.find("{TRUE}"), std::string::npos);
    EXPECT_NE(gift.find("{FALSE}"), std::string::npos);
}

// Each of GIFT's special characters in a question's name, text and answer is read as itself.
struct EscapeCase {
    const char* name;
    const char* text;
};

class MoodleGiftEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(MoodleGiftEscape, KeepsTheCharacterInNameTextAndAnswer) {
    QuestionSet set = MixedTest();
    const std::string text = GetParam().text;
    // The same text serves as the question, its name and the right answer, so one row tests all
    // three places. The question replaces the first one, and the set keeps the ten that the reader
    // demands.
    set.questions[0] = Choice(text, {text, "другое"}, 0);
    const std::string gift = GiftOf(set);
    // The name of the question, its first words, stands between "::" with its characters escaped.
    EXPECT_TRUE(gift.starts_with("::" + GiftEscaped(text) + "::")) << gift.substr(0, 80);
    // The text «Вычислите:» shows why escaping matters in the name: its colon gets a backslash and
    // so does not merge with the two colons that close the name.
    const QuestionSet back = ReadBack(gift);
    ASSERT_EQ(back.questions.size(), 10u);
    EXPECT_EQ(back.questions[0].text, text);
    EXPECT_EQ(back.questions[0].answers, (std::vector<std::string>{text, "другое"}));
}

// BackslashN holds a backslash and the letter n, which must come back as these two characters and
// not as a line break. Entity and Markup must come back as typed, neither turned into a sign nor
// stripped.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoodleGiftEscape,
    testing::Values(EscapeCase{"Tilde", "около ~5"}, EscapeCase{"Equals", "x = 5"},
                    EscapeCase{"Hash", "№ или #3"}, EscapeCase{"Braces", "множество {1, 2}"},
                    EscapeCase{"Colon", "Время: 12:30"}, EscapeCase{"EndsInAColon", "Вычислите:"},
                    EscapeCase{"TwoColons", "a::b"}, EscapeCase{"Backslash", "C:\\Школа"},
                    EscapeCase{"BackslashN", "символ \\n"},
                    EscapeCase{"Entity", "&times; и &#215;"},
                    EscapeCase{"Markup", "<p>не абзац</p>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MoodleGiftOut, EscapesEverySpecialCharacterAsItsDocumentationSays) {
    // Seven of the nine characters get a backslash, so sixteen come out; the space and the letter
    // pass unchanged.
    EXPECT_EQ(GiftEscaped("~=#{}:\\ а"), "\\~\\=\\#\\{\\}\\:\\\\ а");
}

}  // namespace
