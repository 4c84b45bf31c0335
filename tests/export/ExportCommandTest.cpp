#include "export/ExportCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DataFolder.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/SlotBuilder.h"

namespace {

const std::string kOneResultTable =
    "\xEF\xBB\xBF№;Фамилия и имя;Оценка;Дата;Время\r\n1;Иванов Петр;4;2026-12-31;12:00:00\r\n";
const std::string kDefaultName = "Протокол.csv";

class ExportCommand : public testing::Test {
  protected:
    void SetUp() override {
        classFolder.WriteFile("Pro.DAT", Slots({Slot()
                                                    .Text("")
                                                    .Text("4")
                                                    .Student("Иванов Петр")
                                                    .Stamp(46387.5)
                                                    .Text("")
                                                    .Counter(2)}));
    }

    ExportOutcome Export(const std::filesystem::path& file) {
        out.str("");
        err.str("");
        return ExportProtocol(classFolder.dir, file, out, err);
    }

    ScriptedHost classFolder;
    ScriptedHost elsewhere;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ExportCommand, WritesTheClassFoldersTableByDefault) {
    const ExportOutcome outcome = Export({});
    EXPECT_EQ(outcome.exitStatus, 0) << err.str();
    EXPECT_EQ(outcome.writtenTo, classFolder.PathOf(kDefaultName));
    EXPECT_EQ(classFolder.ReadFile(kDefaultName), kOneResultTable);
    EXPECT_NE(out.str().find(classFolder.PathOf(kDefaultName).string()), std::string::npos)
        << out.str();
    EXPECT_EQ(err.str(), "");
}

TEST_F(ExportCommand, WritesTheTableToTheStandardOutputForADash) {
    const ExportOutcome outcome = Export("-");
    EXPECT_EQ(outcome.exitStatus, 0) << err.str();
    EXPECT_EQ(out.str(), kOneResultTable);
    EXPECT_TRUE(outcome.writtenTo.empty());
    EXPECT_EQ(EntryNames(classFolder.dir), std::vector<std::string>{"Pro.DAT"});
}

TEST_F(ExportCommand, ReplacesANamedFileWhole) {
    elsewhere.WriteFile("итоги.csv", std::string(500, 'x'));
    const ExportOutcome outcome = Export(elsewhere.PathOf("итоги.csv"));
    EXPECT_EQ(outcome.exitStatus, 0) << err.str();
    EXPECT_EQ(elsewhere.ReadFile("итоги.csv"), kOneResultTable);
    EXPECT_EQ(EntryNames(elsewhere.dir), std::vector<std::string>{"итоги.csv"});
}

TEST_F(ExportCommand, ThatCannotWriteSaysSoAndLeavesNothingBehind) {
    std::filesystem::create_directory(elsewhere.PathOf("папка"));
    for (const auto& target : {elsewhere.PathOf("нет/итоги.csv"), elsewhere.PathOf("папка")}) {
        const ExportOutcome outcome = Export(target);
        EXPECT_EQ(outcome.exitStatus, 1) << target;
        EXPECT_NE(err.str().find("Не удалось записать файл"), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(EntryNames(elsewhere.dir), std::vector<std::string>{"папка"});
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere.PathOf("папка")));
    }
}

TEST_F(ExportCommand, ThatCannotReadTheProtocolWritesNothing) {
    std::filesystem::remove(classFolder.PathOf("Pro.DAT"));
    std::filesystem::create_directory(classFolder.PathOf("Pro.DAT"));
    EXPECT_EQ(Export({}).exitStatus, 1);
    EXPECT_NE(err.str().find("Pro.DAT"), std::string::npos) << err.str();
    EXPECT_EQ(EntryNames(classFolder.dir), std::vector<std::string>{"Pro.DAT"});

    out.str("");
    err.str("");
    EXPECT_EQ(ExportProtocol(classFolder.PathOf("нет"), "-", out, err).exitStatus, 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("не найдена"), std::string::npos) << err.str();
}

TEST_F(ExportCommand, TellsTheTeacherWhatTheTableCannotShow) {
    struct Note {
        std::string file;
        std::string says;
    };
    const Note notes[] = {
        {"", "нет файла Pro.DAT"},
        {Slots(
             {Slot().Text("").Text("2").Student("Сидорова Анна").Stamp(46387.6).Text("").Counter(3),
              Slot().Text("").Text("2").Student("Сидорова Анна").Stamp(46387.5)}),
         "прежней версией"},
        {Slots({Slot::Empty(0, 4), Slot().Text("").Text("5").U16(3), Slot().U16(900)}),
         "Не читаются записи протокола: 2, 3."},
        {Slot::Empty(0, 3).Bytes() + std::string(38 * 32767, '\0'), "длиннее последней"},
    };
    for (const Note& note : notes) {
        std::filesystem::remove(classFolder.PathOf("Pro.DAT"));
        if (!note.file.empty()) {
            classFolder.WriteFile("Pro.DAT", note.file);
        }
        EXPECT_EQ(Export("-").exitStatus, 0);
        const std::string told = err.str();
        EXPECT_NE(told.find(note.says), std::string::npos) << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    }
}

}  // namespace
