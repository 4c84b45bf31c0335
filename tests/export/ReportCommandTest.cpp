/*
 * Runs WriteClassReport on a small class folder and checks where the page goes, what is said on
 * the two streams and which files are left afterwards. SetUp writes a journal and a protocol for
 * one student, Report runs the command on them, and ExpectedPage builds the same page directly
 * from the entries in memory for comparison. The tests cover the default file, the standard
 * output, a named file, failures to read or write, targets that are really data files, and
 * journals with gaps.
 */
#include "export/ReportCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "export/ReportHtml.h"
#include "tests/support/ClassJournal.h"
#include "tests/support/DataFolder.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/SlotBuilder.h"

namespace {

const std::string kDefaultName = "Отчёт.html";

class ReportCommand : public testing::Test {
  protected:
    // The angle brackets in the name let the tests see that it reaches the page escaped. The stamp
    // and counter written here must agree with those in ExpectedPage.
    void SetUp() override {
        AddExam(journal, {"Иванов <Петр>", "+++В+++А+T", 1}, kFirstKey, "key-1");
        classFolder.WriteFile("Answers.DAT", JournalBytes(journal));
        classFolder.WriteFile("Pro.DAT", Slots({Slot()
                                                    .Text("")
                                                    .Text("3")
                                                    .Student("Иванов <Петр>")
                                                    .Stamp(46387.5)
                                                    .Text("")
                                                    .Counter(2)}));
    }

    // An empty path asks for the default file in the class folder and "-" for the standard output.
    // Both streams are emptied first, so a test that calls this several times judges each run by
    // its own messages.
    ExportOutcome Report(const std::filesystem::path& file) {
        out.str("");
        err.str("");
        return WriteClassReport(classFolder.dir, file, out, err);
    }

    // The page that the class folder's files make.
    std::string ExpectedPage() const {
        // Repeats by hand the result SetUp puts in slot 1; a change to one has to be made in the
        // other, or the pages may differ.
        ProtocolResult result = ResultOf(1, "Иванов <Петр>", "3");
        result.record.Stamp = 46387.5;
        result.record.Counter = 2;
        return ReportHtml(MakeClassReport(journal, {result}),
                          Utf8FromPath(classFolder.dir.filename()));
    }

    // Kept after SetUp because ExpectedPage and the torn-journal case build on the same entries.
    std::vector<JournalEntry> journal;
    ScriptedHost classFolder;
    // A second folder for output, so that its listing shows just the page and whatever a failed
    // run left behind.
    ScriptedHost elsewhere;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ReportCommand, WritesTheClassFoldersReportByDefault) {
    const ExportOutcome outcome = Report({});
    EXPECT_EQ(outcome.exitStatus, 0) << err.str();
    EXPECT_EQ(outcome.writtenTo, classFolder.PathOf(kDefaultName));
    const std::string page = classFolder.ReadFile(kDefaultName);
    EXPECT_EQ(page, ExpectedPage());
    EXPECT_NE(page.find("Иванов &lt;Петр&gt;"), std::string::npos);
    EXPECT_NE(page.find("<td>3</td></tr>"), std::string::npos) << "the protocol's mark";
    EXPECT_NE(out.str().find(Utf8FromPath(classFolder.PathOf(kDefaultName))), std::string::npos)
        << out.str();
    EXPECT_EQ(err.str(), "");
    // The whole listing is compared, so a leftover temporary file would fail the test too.
    EXPECT_EQ(EntryNames(classFolder.dir),
              (std::vector<std::string>{"Answers.DAT", "Pro.DAT", kDefaultName}));
}

TEST_F(ReportCommand, WritesThePageToTheStandardOutputForADash) {
    const ExportOutcome outcome = Report("-");
    EXPECT_EQ(outcome.exitStatus, 0) << err.str();
    // Equality, not a search: a notice mixed into this stream would spoil the page for whoever
    // receives it.
    EXPECT_EQ(out.str(), ExpectedPage());
    EXPECT_TRUE(outcome.writtenTo.empty());
    EXPECT_EQ(EntryNames(classFolder.dir), (std::vector<std::string>{"Answers.DAT", "Pro.DAT"}));
}

TEST_F(ReportCommand, ReplacesANamedFileWhole) {
    // If the old content is longer than the page, writing over it in place would leave a tail of x
    // after the new page.
    elsewhere.WriteFile("отчёт 7А.html", std::string(100000, 'x'));
    const ExportOutcome outcome = Report(elsewhere.PathOf("отчёт 7А.html"));
    EXPECT_EQ(outcome.exitStatus, 0) << err.str();
    EXPECT_EQ(elsewhere.ReadFile("отчёт 7А.html"), ExpectedPage());
    EXPECT_EQ(EntryNames(elsewhere.dir), std::vector<std::string>{"отчёт 7А.html"});
}

TEST_F(ReportCommand, ThatCannotReadOrWriteSaysSoAndLeavesNothingBehind) {
    // A directory standing at the target path cannot be replaced by a file, so the write has to
    // fail.
    std::filesystem::create_directory(elsewhere.PathOf("папка"));
    EXPECT_EQ(Report(elsewhere.PathOf("папка")).exitStatus, 1);
    EXPECT_NE(err.str().find("Не удалось записать файл"), std::string::npos) << err.str();
    EXPECT_EQ(EntryNames(elsewhere.dir), std::vector<std::string>{"папка"});
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.PathOf("папка")));

    std::filesystem::remove(classFolder.PathOf("Answers.DAT"));
    // A journal that exists but cannot be read is an error with status 1, while a missing one only
    // earns a note and status 0.
    std::filesystem::create_directory(classFolder.PathOf("Answers.DAT"));
    EXPECT_EQ(Report({}).exitStatus, 1);
    EXPECT_NE(err.str().find("Answers.DAT"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(EntryNames(classFolder.dir), (std::vector<std::string>{"Answers.DAT", "Pro.DAT"}));
}

// The page never takes the place of one of the class folder's data files: by its name in
// another letter case, under a second name (a hard link elsewhere), or through a link.
TEST_F(ReportCommand, NeverTakesThePlaceOfADataFile) {
    const std::string protocol = classFolder.ReadFile("Pro.DAT");
    const std::string answers = classFolder.ReadFile("Answers.DAT");
    // These spellings must be refused even where the file system tells letter case apart and holds
    // no file of that exact name.
    std::vector<std::filesystem::path> targets = {classFolder.PathOf("pro.dat"),
                                                  classFolder.PathOf("ANSWERS.DAT")};
    // Not every file system or account can make links. The error_code overloads report that
    // without throwing, and the target is then left out.
    std::error_code error;
    std::filesystem::create_hard_link(classFolder.PathOf("Pro.DAT"), elsewhere.PathOf("итоги.html"),
                                      error);
    if (!error) {
        targets.push_back(elsewhere.PathOf("итоги.html"));
    }
    std::filesystem::create_symlink(classFolder.PathOf("Answers.DAT"),
                                    elsewhere.PathOf("ссылка.html"), error);
    if (!error) {
        targets.push_back(elsewhere.PathOf("ссылка.html"));
    }
    for (const std::filesystem::path& target : targets) {
        EXPECT_EQ(Report(target).exitStatus, 1) << target;
        EXPECT_NE(err.str().find("Ничего не записано"), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(classFolder.ReadFile("Pro.DAT"), protocol);
        EXPECT_EQ(classFolder.ReadFile("Answers.DAT"), answers);
    }
    // The names are compared in upper case, and there are just two: no page was put beside the
    // data files under another spelling.
    EXPECT_EQ(FoldedNames(classFolder.dir), (std::vector<std::string>{"ANSWERS.DAT", "PRO.DAT"}));
}

TEST_F(ReportCommand, TellsTheTeacherWhatTheReportCannotShow) {
    struct Note {
        const char* name;
        std::string journal;  // nothing: no file
        const char* says;
    };
    // Taking three bytes off the end damages the last entry alone, hence the one skipped entry
    // expected below.
    const std::string torn = JournalBytes(journal);
    const Note notes[] = {
        {"NoJournal", "", "нет журнала ответов Answers.DAT"},
        {"TornLastEntry", torn.substr(0, torn.size() - 3), "пропущено: 1"},
    };
    for (const Note& note : notes) {
        std::filesystem::remove(classFolder.PathOf("Answers.DAT"));
        if (!note.journal.empty()) {
            classFolder.WriteFile("Answers.DAT", note.journal);
        }
        // Gaps in the journal do not fail the command: the note goes to the error stream and a
        // complete page still goes to the output.
        EXPECT_EQ(Report("-").exitStatus, 0) << note.name;
        EXPECT_NE(err.str().find(note.says), std::string::npos) << note.name << ": " << err.str();
        EXPECT_NE(out.str().find("</html>"), std::string::npos) << note.name;
    }
}

}  // namespace
