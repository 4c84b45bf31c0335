// The desktop entry's actions «Экспорт протокола» and «Отчёт по классу», run as the desktop
// runs them: the user's class folder exported or reported on, and the file handed to the
// desktop's opener (here a stand-in for xdg-open that notes what it was given).
#include <cctype>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/DesktopTest.h"
#include "tests/support/ClassJournal.h"
#include "tests/support/SlotBuilder.h"

namespace {

// Reads in binary, so that the checks below see the exact bytes, line ends included. A file that
// can't be opened gives an empty string, which then shows up as a failed comparison.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The file's URL, as the opener is given it.
std::string FileUrl(const std::filesystem::path& path) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string url = "file://";
    // Works on the bytes of the path, not its letters: a Cyrillic letter is two bytes in UTF-8 and
    // becomes two escapes, so «П» (D0 9F) turns into %D0%9F.
    for (const char c : path.string()) {
        // std::isalnum is undefined for a negative char, and the shift below needs a value of 0 to
        // 255 to stay within the sixteen digits.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::string_view("/-._~").find(c) != std::string_view::npos) {
            url.push_back(c);
        } else {
            url += {'%', kDigits[byte >> 4], kDigits[byte & 0x0F]};
        }
    }
    return url;
}

// The words of the Exec line of the desktop entry's action.
std::vector<std::string> ActionCommand(std::string_view action) {
    std::ifstream entry(DESKTOP_ENTRY);
    std::string line;
    bool inAction = false;
    while (std::getline(entry, line)) {
        if (line.starts_with('[')) {
            // Each group header sets the flag anew, so the Exec lines of the main entry and of
            // other actions are passed over.
            inAction = line == "[Desktop Action " + std::string(action) + "]";
        } else if (inAction && line.starts_with("Exec=")) {
            // Drops the five characters of "Exec=" and splits at white space alone; quotes and
            // field codes would stay in the words as they are.
            std::istringstream words(line.substr(5));
            std::vector<std::string> command;
            for (std::string word; words >> word;) {
                command.push_back(word);
            }
            return command;
        }
    }
    // Reached when the entry can't be read, or has no such action or no Exec line in it; SetUp
    // stops the test on the empty result.
    return {};
}

// Gives each action a class folder and an opener of its own under the test's folder, and keeps the
// command and environment with which the tests then start the program.
class DesktopAction : public DesktopTest {
  protected:
    explicit DesktopAction(std::string_view action) : action_(action) {}

    void SetUp() override {
        DesktopTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be looked for here before its screen and folder are used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        command_ = ActionCommand(action_);
        ASSERT_FALSE(command_.empty()) << "no action " << action_ << " in " << DESKTOP_ENTRY;
        ASSERT_EQ(command_.front(), "classroom-test");
        // The entry names the program as installed; the test runs the built one with the entry's
        // own arguments.
        command_.front() = CLASSROOM_TEST_PROGRAM;

        const std::filesystem::path dataHome = Folder() / "data-home";
        classFolder_ = dataHome / "classroom-test" / "class";
        std::filesystem::create_directories(classFolder_);
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            // The new data-home is itself in the folder being listed; taking regular files only
            // leaves it out.
            if (entry.is_regular_file()) {
                std::filesystem::copy_file(entry.path(), classFolder_ / entry.path().filename());
            }
        }
        const std::filesystem::path tools = Folder() / "tools";
        std::filesystem::create_directory(tools);
        opened_ = tools / "opened";
        std::ofstream opener(tools / "xdg-open");
        // The arguments go to a .part file that is then renamed, so "opened" never exists half
        // written and its presence alone tells Opened() that the opener is done. Streaming a path
        // puts it in double quotes, which the shell needs if it holds spaces.
        opener << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << opened_ << ".part && mv " << opened_
               << ".part " << opened_ << "\n";
        opener.close();
        // Without the execute bit the search along PATH would pass this script over.
        std::filesystem::permissions(tools / "xdg-open", std::filesystem::perms::owner_all);

        environment_ = Screen().ProgramEnvironment();
        environment_["XDG_DATA_HOME"] = dataHome.string();
        environment_["PATH"] = tools.string() + ":" + environment_["PATH"];
    }

    // What the opener was given, once it has run (it runs apart from the program).
    std::string Opened() const {
        // Up to 100 waits of 100 ms, about ten seconds; if the file never comes, the result is an
        // empty string.
        for (int i = 0; i < 100 && !std::filesystem::exists(opened_); ++i) {
            std::this_thread::sleep_for(100ms);
        }
        return ReadAll(opened_);
    }

    // Runs the action until the box that it shows, says OK to it and waits for its end.
    void ExpectABoxThenAFailure(std::string_view caption, std::string_view screenshot) {
        ChildSetup setup;
        setup.args = command_;
        setup.environment = environment_;
        Child program(setup);
        const WindowId box = Screen().WaitForWindow(program.Pid(), std::string(caption));
        Screen().Screenshot(std::string(screenshot));
        Screen().Focus(box);
        Screen().Key("Return");
        const std::optional<int> status = program.WaitForExit(20s);
        ASSERT_TRUE(status.has_value());
        // The status is in the form that wait gives, so the exit code must be unpacked from it; an
        // end by a signal doesn't count as the expected failure.
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
        EXPECT_FALSE(std::filesystem::exists(opened_));
    }

    std::string action_;
    std::vector<std::string> command_;
    std::filesystem::path classFolder_;
    std::filesystem::path opened_;
    Environment environment_;
};

class ExportAction : public DesktopAction {
  protected:
    ExportAction() : DesktopAction("export-protocol") {}
};

class ReportAction : public DesktopAction {
  protected:
    ReportAction() : DesktopAction("class-report") {}
};

TEST_F(ExportAction, WritesTheUsersProtocolAsATableAndOpensIt) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the program starts. In a stamp the whole part is the day and the fraction the time: 46387.5
    // is 2026-12-31 at 12:00, and .625 of a day is 15:00.
    std::ofstream(classFolder_ / "Pro.DAT", std::ios::binary) << Slots(
        {Slot().Text("").Text("4").Student("Иванов Петр").Stamp(46387.5).Text("").Counter(3),
         Slot().Text("").Text("5").Student("Петров Иван").Stamp(46387.625)});
    const CommandResult result = RunCommand(command_, environment_, 30s);
    ASSERT_TRUE(result.finished) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;

    const std::filesystem::path table = classFolder_ / "Протокол.csv";
    // The newline is the one that the opener's printf puts after each argument, so this also
    // checks that it was given just one.
    EXPECT_EQ(Opened(), FileUrl(table) + "\n");
    EXPECT_EQ(ReadAll(table),
              "\xEF\xBB\xBF№;Фамилия и имя;Оценка;Дата;Время\r\n"
              "1;Иванов Петр;4;2026-12-31;12:00:00\r\n"
              "2;Петров Иван;5;2026-12-31;15:00:00\r\n");
}

TEST_F(ExportAction, ShowsInABoxWhatWentWrongAndOpensNothing) {
    // A folder in the place of the protocol can't be read as a file, which makes the export fail.
    std::filesystem::create_directory(classFolder_ / "Pro.DAT");
    ExpectABoxThenAFailure("Ошибка", "export-failed");
    EXPECT_FALSE(std::filesystem::exists(classFolder_ / "Протокол.csv"));
}

TEST_F(ReportAction, WritesTheUsersClassReportAndOpensIt) {
    std::vector<JournalEntry> journal;
    AddExam(journal, {"Иванов & Петр", "+++В+++А+T", 1}, kFirstKey, "key-1");
    std::ofstream(classFolder_ / "Answers.DAT", std::ios::binary) << JournalBytes(journal);
    std::ofstream(classFolder_ / "Pro.DAT", std::ios::binary) << Slots(
        {Slot().Text("").Text("3").Student("Иванов & Петр").Stamp(46387.5).Text("").Counter(2)});
    const CommandResult result = RunCommand(command_, environment_, 30s);
    ASSERT_TRUE(result.finished) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;

    const std::filesystem::path page = classFolder_ / "Отчёт.html";
    EXPECT_EQ(Opened(), FileUrl(page) + "\n");
    const std::string html = ReadAll(page);
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>")) << html.substr(0, 100);
    // The last word is the name of the class folder made in SetUp.
    EXPECT_NE(html.find("Отчёт по классу class"), std::string::npos);
    // The name has an ampersand so that the page must show it escaped for HTML.
    EXPECT_NE(html.find("Иванов &amp; Петр"), std::string::npos);
    EXPECT_NE(html.find("<svg class=\"chart marks\""), std::string::npos);
}

TEST_F(ReportAction, ShowsInABoxWhyNoReportWasWrittenAndOpensNothing) {
    std::filesystem::create_directory(classFolder_ / "Answers.DAT");
    ExpectABoxThenAFailure("Ошибка", "report-failed");
    EXPECT_FALSE(std::filesystem::exists(classFolder_ / "Отчёт.html"));
}

}  // namespace
