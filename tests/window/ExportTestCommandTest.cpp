/*
 * Makes a test from a question file, exports it with the file command and checks the GIFT or XML
 * that results. MakeTestIn prepares the class folder, and Export then runs the command on it and
 * keeps the outcome with both text streams. The checks compare files byte for byte, look for
 * passages in the XML and messages, or make a test again from the exported GIFT.
 */
#include "window/ExportTestCommand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "host/Utf8Path.h"
#include "maker/MakeTest.h"
#include "maker/QuestionPicture.h"
#include "tests/support/ScriptedHost.h"
#include "window/FileCommand.h"

namespace {

// A question file as a teacher writes it: a picture, a true/false question, sections, and
// the characters that GIFT keeps for itself.
std::string QuestionFileWithAPicture() {
    std::string file;
    for (int n = 1; n <= 10; ++n) {
        // Each question ends in its own newline, so this second one leaves a blank line between
        // two questions.
        file += n > 1 ? "\n" : "";
        if (n == 2) {
            file += "Медь — проводник?\nА. Верно\nБ. Неверно\nОТВЕТ: А\nРАЗДЕЛ: Физика\n";
            continue;
        }
        // For n = 1 this asks {1 + 1} with the answers ~1, #2 and ноль, so Б is right for every n.
        // Only question 1 has a picture. Questions 1 to 4 get a section, question 2 from its own
        // text above, and the rest have none.
        file += "Вопрос " + std::to_string(n) + ": сколько будет {" + std::to_string(n) +
                " + 1} = ?\nА. ~" + std::to_string(n) + "\nБ. #" + std::to_string(n + 1) +
                "\nВ. ноль\n" + (n == 1 ? "РИСУНОК: схема 1.png\n" : "") + "ОТВЕТ: Б\n" +
                (n < 5 ? "РАЗДЕЛ: Физика\n" : "");
    }
    return file;
}

std::string Png() {
    // The 24 bytes are 4 × 2 × 3: three for each pixel.
    const std::vector<std::uint8_t> png = EncodePng({4, 2, std::vector<std::uint8_t>(24, 90)});
    return {png.begin(), png.end()};
}

struct Exported {
    ExportOutcome outcome;
    std::string out;
    std::string err;
};

Exported Export(const std::filesystem::path& folder, const std::filesystem::path& file) {
    CommandLine line;
    line.command = CommandId::ExportTest;
    line.folder = folder;
    line.file = file;
    std::ostringstream out;
    std::ostringstream err;
    const FileCommand* command = FileCommandOf(line);
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    // The check for null on the next line therefore has to keep a missing command from being
    // called.
    EXPECT_NE(command, nullptr);
    const ExportOutcome outcome = command ? command->run(line, folder, out, err) : ExportOutcome{};
    return {outcome, out.str(), err.str()};
}

// A class folder whose test was made from its question file, with a picture.
void MakeTestIn(const ScriptedHost& classFolder) {
    // The question file and its picture lie apart from the class folder. Export is later given the
    // class folder alone, so the make must have left there what the export needs.
    ScriptedHost besideFile;
    besideFile.WriteFile("схема 1.png", Png());
    besideFile.WriteFile("вопросы.txt", QuestionFileWithAPicture());
    const MakeTestOutcome made =
        MakeTestFromFile(classFolder.dir, besideFile.dir / PathFromUtf8("вопросы.txt"));
    // A failure here leaves only this helper; the test that called it runs on.
    ASSERT_TRUE(made.made) << made.message;
}

// Here → GIFT → here: the test made again from the GIFT has the same pictures and key.
TEST(ExportTest, GiftWithItsPicturesMakesTheSameTestAgain) {
    ScriptedHost classFolder;
    MakeTestIn(classFolder);
    ScriptedHost elsewhere;
    const Exported exported = Export(classFolder.dir, elsewhere.dir / PathFromUtf8("тест.gift"));
    ASSERT_EQ(exported.outcome.exitStatus, 0) << exported.err;
    EXPECT_EQ(exported.outcome.writtenTo, elsewhere.dir / PathFromUtf8("тест.gift"));
    EXPECT_NE(exported.out.find("Рисунки вопросов лежат рядом с ним: схема 1.png"),
              std::string::npos)
        << exported.out;
    EXPECT_EQ(elsewhere.ReadFile("схема 1.png"), Png());

    ScriptedHost again;
    const MakeTestOutcome made =
        MakeTestFromFile(again.dir, elsewhere.dir / PathFromUtf8("тест.gift"));
    ASSERT_TRUE(made.made) << made.message << elsewhere.ReadFile("тест.gift");
    // One picture of each kind of question: 1 has a drawing, 2 is true/false, 5 is the first
    // without a section and 10 is the last.
    for (const std::string name : {"ts1.jpg", "ts2.jpg", "ts5.jpg", "ts10.jpg", "CODE.DAT"}) {
        EXPECT_EQ(again.ReadFile(name), classFolder.ReadFile(name)) << name;
    }
}

// Written into the class folder itself, a GIFT's pictures are those that lie there already.
TEST(ExportTest, GiftInTheClassFolderLeavesItsPicturesAsTheyAre) {
    ScriptedHost classFolder;
    MakeTestIn(classFolder);
    const Exported exported = Export(classFolder.dir, classFolder.dir / "t.gift");
    ASSERT_EQ(exported.outcome.exitStatus, 0) << exported.err;
    EXPECT_EQ(classFolder.ReadFile("схема 1.png"), Png());
    // Source, picture and destination are all one folder here, so the make reads from the place it
    // writes to.
    EXPECT_TRUE(MakeTestFromFile(classFolder.dir, classFolder.dir / "t.gift").made);
}

TEST(ExportTest, XmlGoesIntoTheClassFolderWhenNoFileIsNamed) {
    ScriptedHost classFolder;
    MakeTestIn(classFolder);
    // With an empty path the command picks the name itself, Вопросы.xml.
    const Exported exported = Export(classFolder.dir, {});
    ASSERT_EQ(exported.outcome.exitStatus, 0) << exported.err;
    const std::string xml = classFolder.ReadFile("Вопросы.xml");
    EXPECT_TRUE(xml.starts_with("<?xml")) << xml.substr(0, 80);
    EXPECT_NE(xml.find("<file name=\"схема 1.png\" path=\"/\" encoding=\"base64\">"),
              std::string::npos);
    EXPECT_NE(xml.find("<question type=\"truefalse\">"), std::string::npos);
    EXPECT_NE(exported.out.find("Вопросы.xml"), std::string::npos) << exported.out;
}

TEST(ExportTest, SaysWhatIsMissingAndWritesNothing) {
    ScriptedHost classFolder;
    Exported exported = Export(classFolder.dir, classFolder.dir / "t.xml");
    EXPECT_EQ(exported.outcome.exitStatus, 1);
    EXPECT_NE(exported.err.find("нет файла вопросов Вопросы.txt"), std::string::npos)
        << exported.err;

    MakeTestIn(classFolder);
    // The test is already made, so only the export can miss the picture, and it has to name both
    // the file and the question that uses it.
    std::filesystem::remove(classFolder.dir / PathFromUtf8("схема 1.png"));
    exported = Export(classFolder.dir, classFolder.dir / "t.xml");
    EXPECT_EQ(exported.outcome.exitStatus, 1);
    EXPECT_NE(exported.err.find("Нет рисунка схема 1.png вопроса 1"), std::string::npos)
        << exported.err;
    // Both failed exports were given this same name, so one look covers the two.
    EXPECT_EQ(classFolder.ReadFile("t.xml"), "");
}

}  // namespace
