/*
 * Runs the commands that write a file for the teacher and checks what they leave on disk, in the
 * two text streams and in their ExportOutcome. The fixture lays a class folder with a one-result
 * protocol and a second, separate folder; tests then export by default, to the standard output or
 * to a named file. RefusedExport reuses that fixture and runs three commands against targets that
 * must be turned down, comparing both folders before and after. Many checks compare the names left
 * in a folder, so a stray temporary file fails them too.
 */
#include "export/ExportCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include "export/ReportCommand.h"
#include "tests/support/DataFolder.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/SlotBuilder.h"

namespace {

// The whole file for the fixture's single result: a UTF-8 byte order mark, the header, then one
// row, with semicolons between fields and CR LF after each line. Tests compare it byte for byte,
// so a change to the format has to be made here too.
const std::string kOneResultTable =
    "\xEF\xBB\xBF№;Фамилия и имя;Оценка;Дата;Время\r\n1;Иванов Петр;4;2026-12-31;12:00:00\r\n";
const std::string kDefaultName = "Протокол.csv";

class ExportCommand : public testing::Test {
  protected:
    void SetUp() override {
        // One slot is one result: mark 4, the student, then the moment as a count of days, where
        // 46387 is 2026-12-31 and the half day gives 12:00:00. The first slot also carries a
        // counter, which is 2 here with one result and 3 in the protocol below that has two.
        classFolder.WriteFile("Pro.DAT", Slots({Slot()
                                                    .Text("")
                                                    .Text("4")
                                                    .Student("Иванов Петр")
                                                    .Stamp(46387.5)
                                                    .Text("")
                                                    .Counter(2)}));
    }

    // Exports the protocol, with an empty path for the default file and "-" for the standard
    // output. Both streams are emptied first, so after several calls in one test they hold just
    // what the last one said.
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
    // The output must equal the table exactly: a message printed to the same stream would end up
    // inside the table when the output is sent to a file.
    EXPECT_EQ(out.str(), kOneResultTable);
    EXPECT_TRUE(outcome.writtenTo.empty());
    EXPECT_EQ(EntryNames(classFolder.dir), std::vector<std::string>{"Pro.DAT"});
}

TEST_F(ExportCommand, ReplacesANamedFileWhole) {
    // These 500 bytes are more than the new table's 113, so writing over the start without cutting
    // off the rest would leave a tail of x and fail the comparison.
    elsewhere.WriteFile("итоги.csv", std::string(500, 'x'));
    const ExportOutcome outcome = Export(elsewhere.PathOf("итоги.csv"));
    EXPECT_EQ(outcome.exitStatus, 0) << err.str();
    EXPECT_EQ(elsewhere.ReadFile("итоги.csv"), kOneResultTable);
    EXPECT_EQ(EntryNames(elsewhere.dir), std::vector<std::string>{"итоги.csv"});
}

TEST_F(ExportCommand, ThatCannotWriteSaysSoAndLeavesNothingBehind) {
    std::filesystem::create_directory(elsewhere.PathOf("папка"));
    // Two ways to fail: a file in a folder that does not exist, and a path that is itself a
    // folder. The first must not create the missing folder on the way, and the second must leave
    // the folder in place and empty.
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
    // A folder under the protocol's name exists but cannot be read as a file, whatever rights the
    // account has. Merely removing Pro.DAT would not do: a missing protocol is no error and
    // exports with a remark, as the next test expects.
    std::filesystem::create_directory(classFolder.PathOf("Pro.DAT"));
    EXPECT_EQ(Export({}).exitStatus, 1);
    EXPECT_NE(err.str().find("Pro.DAT"), std::string::npos) << err.str();
    EXPECT_EQ(EntryNames(classFolder.dir), std::vector<std::string>{"Pro.DAT"});

    // The second half names a class folder that does not exist. It calls ExportProtocol directly
    // because Export is bound to classFolder.dir, so the streams have to be emptied by hand.
    out.str("");
    err.str("");
    EXPECT_EQ(ExportProtocol(classFolder.PathOf("нет"), "-", out, err).exitStatus, 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("не найдена"), std::string::npos) << err.str();
}

TEST_F(ExportCommand, TellsTheTeacherWhatTheTableCannotShow) {
    // One odd protocol and the words that the error stream must contain for it. An empty file
    // string means that there is no Pro.DAT at all.
    struct Note {
        std::string file;
        std::string says;
    };
    // In turn: no protocol; a second slot that ends after its stamp, without the last text that
    // the first has; slots 2 and 3 that break off early or begin with a bare 900, named in the
    // remark by their numbers counted from 1; and a file with a long run of zero bytes after its
    // one empty slot.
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
        // The fixture or the round before may have left a protocol; it goes first, so that the
        // round without a file truly has none. Removing a file that is not there returns false and
        // does not throw.
        std::filesystem::remove(classFolder.PathOf("Pro.DAT"));
        if (!note.file.empty()) {
            classFolder.WriteFile("Pro.DAT", note.file);
        }
        // These are remarks and not failures: the exit status stays 0, and with the table on the
        // standard output the remarks go to the error stream, apart from the data.
        EXPECT_EQ(Export("-").exitStatus, 0);
        const std::string told = err.str();
        EXPECT_NE(told.find(note.says), std::string::npos) << told;
        // One line break means one remark, so a protocol with a single oddity must not set off a
        // second message as well.
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    }
}

// A FILE that no command that writes for the teacher may write: every file that the program
// keeps in a class folder however it is named, such a file of another folder, and what is not
// a plain file of its own.
struct RefusedTarget {
    // Becomes the last part of the test's name, so it must be unique in the list and hold just
    // letters, digits or underscores, as Google Test requires.
    const char* name;
    // Lays what the target needs in the two folders; the target, or nothing where this
    // machine cannot lay it.
    std::function<std::optional<std::filesystem::path>(ScriptedHost& classFolder,
                                                       ScriptedHost& elsewhere)>
        arrange;
};
void PrintTo(const RefusedTarget& row, std::ostream* out) {
    *out << row.name;
}

// The three commands that write a file for the teacher.
enum class Writer { Protocol, Answers, Report };
// Gives the words used both in failure messages and, through the name generator at the end of the
// target list, in the test names. Report is the fallback of the chain, so a fourth writer would be
// printed as Report until it gets a branch here.
void PrintTo(Writer writer, std::ostream* out) {
    *out << (writer == Writer::Protocol  ? "Protocol"
             : writer == Writer::Answers ? "Answers"
                                         : "Report");
}

// Derives from WithParamInterface and not from TestWithParam, because ExportCommand already brings
// in testing::Test and TestWithParam would add a second copy of that base. The parameter pairs the
// command to run with the target to lay.
class RefusedExport : public ExportCommand,
                      public testing::WithParamInterface<std::tuple<Writer, RefusedTarget>> {
  protected:
    // Runs the command that the parameter names, with the same class folder and streams for each.
    // Unlike Export it does not empty the streams, which is enough for a test that writes once.
    ExportOutcome Write(const std::filesystem::path& file) {
        switch (std::get<Writer>(GetParam())) {
            case Writer::Protocol:
                return ExportProtocol(classFolder.dir, file, out, err);
            case Writer::Answers:
                return ExportAnswers(classFolder.dir, file, out, err);
            case Writer::Report:
                break;
        }
        return WriteClassReport(classFolder.dir, file, out, err);
    }

    // Every entry of both folders: a regular file's bytes, or what else stands there.
    std::map<std::string, std::string> Everything() const {
        std::map<std::string, std::string> all;
        // The folder's own path is part of the key, so files of one name in both folders, such as
        // Pro.DAT in AnotherFoldersProtocol, stay two entries.
        for (const ScriptedHost* folder : {&classFolder, &elsewhere}) {
            for (const std::string& name : EntryNames(folder->dir)) {
                // symlink_status looks at the entry itself. With plain status a link to the
                // protocol would count as a regular file, and a link replaced by a copy of its
                // target would go unnoticed.
                const auto status = std::filesystem::symlink_status(folder->PathOf(name));
                // Only regular files are opened. A FIFO must not be: opening one to read waits for
                // a writer that does not come. Folders, FIFOs and devices are all "(other)", so
                // for them the check is that something of that sort still stands there.
                all[Utf8FromPath(folder->dir) + "/" + name] =
                    std::filesystem::is_regular_file(status) ? folder->ReadFile(name)
                    : std::filesystem::is_symlink(status)    ? "(link)"
                                                             : "(other)";
            }
        }
        return all;
    }
};

// Lays a full class folder, arranges the target, records both folders, runs the command, and
// expects a refusal with both folders as before. The content of the files is filler: it has to be
// there so that a single changed byte shows in the comparison.
TEST_P(RefusedExport, IsRefusedAndNothingChanges) {
    classFolder.WriteFile("CODE.DAT", std::string(380, 'k'));
    classFolder.WriteFile("Pasw.DAT", std::string(38, 'p'));
    classFolder.WriteFile("Answers.DAT", "");
    for (int number = 1; number <= 10; ++number) {
        classFolder.WriteFile("ts" + std::to_string(number) + ".jpg", "picture");
    }
    classFolder.WriteFile("Вопросы.txt", "questions");
    // The target is arranged after the class folder is filled, because some targets are links to
    // files laid above and a hard link needs its file to exist.
    const std::optional<std::filesystem::path> target =
        std::get<RefusedTarget>(GetParam()).arrange(classFolder, elsewhere);
    if (!target) {
        // Making links or device nodes can need rights that the account lacks. Such a case is
        // reported as skipped, not passed, so the gap stays visible in the results.
        GTEST_SKIP() << "this machine cannot lay that target for this user";
    }
    // Taken after the target is laid and before the command runs: a link or file made by arrange
    // belongs to the starting state, and whatever differs later is the command's doing.
    const auto before = Everything();

    const ExportOutcome outcome = Write(*target);

    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_TRUE(outcome.writtenTo.empty());
    // A second name of the protocol is refused already when the protocol is read.
    EXPECT_NE(err.str().find("Не удалось "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("Ничего не записано"), std::string::npos) << err.str();
    // Compares the entries of both folders at once, so an overwritten file, a removed one, a new
    // temporary file and a link turned into a plain file all fail here.
    EXPECT_EQ(Everything(), before);
}

// Builds the path and creates nothing. For names such as CODE.NEW or test.new no file stands
// there, so the command must refuse by the name alone.
std::optional<std::filesystem::path> InClassFolder(ScriptedHost& classFolder, const char* name) {
    return classFolder.PathOf(name);
}

// Makes итоги.csv in the other folder lead to the given file, so that nothing in the target's own
// name gives away what is behind it. The way of linking comes in as a function, and a failure to
// link gives an empty result, which skips the test.
std::optional<std::filesystem::path> Linked(
    ScriptedHost& elsewhere, const std::filesystem::path& to,
    void (*make)(const std::filesystem::path&, const std::filesystem::path&, std::error_code&)) {
    // The overload with an error code reports failure here instead of throwing, so a file system
    // without links, or two folders on different ones, leads to a skip and not to a failed test.
    std::error_code error;
    make(to, elsewhere.PathOf("итоги.csv"), error);
    if (error) {
        return std::nullopt;
    }
    return elsewhere.PathOf("итоги.csv");
}

// Wraps the library call because std::filesystem::create_hard_link is overloaded and the standard
// does not promise that its address can be taken. The existing file comes first and the new name
// second.
void HardLink(const std::filesystem::path& to, const std::filesystem::path& link,
              std::error_code& error) {
    std::filesystem::create_hard_link(to, link, error);
}
// A symbolic link is an entry of its own that holds a path, so unlike the hard link it does not
// raise the link count of the file it leads to. The argument order is the same as above.
void SymbolicLink(const std::filesystem::path& to, const std::filesystem::path& link,
                  std::error_code& error) {
    std::filesystem::create_symlink(to, link, error);
}

// A FIFO or a device node in the target's place, where this account may make one: the null
// device's node of its own, never the system's.
std::optional<std::filesystem::path> Special(ScriptedHost& elsewhere, bool device) {
#ifdef _WIN32
    (void)elsewhere;
    (void)device;
    // Neither a FIFO nor a device node is laid on Windows, so both targets are skipped there.
    return std::nullopt;
#else
    const std::filesystem::path path = elsewhere.PathOf("итоги.csv");
    // makedev(1, 3) is the null device on Linux. Making a device node commonly needs root, so an
    // ordinary account gets an error and a skip, whereas mkfifo asks for no more than the right to
    // write to the folder.
    const int made = device ? ::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 3))
                            : ::mkfifo(path.c_str(), 0666);
    if (made != 0) {
        return std::nullopt;
    }
    return path;
#endif
}
// Fits Special to the signature of arrange. A FIFO opened for writing normally waits until someone
// reads, so a command that opened the target before looking at its type would hang and not fail.
std::optional<std::filesystem::path> Fifo(ScriptedHost&, ScriptedHost& elsewhere) {
    return Special(elsewhere, false);
}
// Bytes written to a null device vanish, so a command that did not look at the type could report
// success with no table kept anywhere.
std::optional<std::filesystem::path> Device(ScriptedHost&, ScriptedHost& elsewhere) {
    return Special(elsewhere, true);
}

// Combine pairs each of the three writers with each of the 27 targets, which makes 81 tests. The
// targets fall into names that the program uses, in either folder and in differing letter case,
// other paths and links to such files, and entries that are not a plain file with a single name.
INSTANTIATE_TEST_SUITE_P(Targets, RefusedExport,
                         testing::
                             Combine(testing::Values(Writer::Protocol, Writer::Answers, Writer::Report), testing::Values(RefusedTarget{"Protocol",
                                                                                                                                       [](auto& c, auto&) {
                                                                                                                                           // The protocol itself. It is also what the Protocol
                                                                                                                                           // writer reads, so a table written over it would
                                                                                                                                           // destroy the results it was made from.
                                                                                                                                           return InClassFolder(
                                                                                                                                               c,
                                                                                                                                               "Pro.DAT");
                                                                                                                                       }},
                                                                                                                         RefusedTarget{
                                                                                                                             "Picture",
                                                                                                                             [](auto& c, auto&) {
                                                                                                                                 return InClassFolder(
                                                                                                                                     c,
                                                                                                                                     "ts3.jpg");
                                                                                                                             }},
                                                                                                                         RefusedTarget{"PictureInCapitals",
                                                                                                                                       [](auto& c, auto&) {
                                                                                                                                           // Name and extension both in capitals. On a file
                                                                                                                                           // system that tells case apart no such file exists,
                                                                                                                                           // so the refusal must come from comparing names
                                                                                                                                           // without regard to case, not from finding a file.
                                                                                                                                           return InClassFolder(
                                                                                                                                               c,
                                                                                                                                               "TS7.JPG");
                                                                                                                                       }},
                                                                                                                         RefusedTarget{"PictureInMixedCase",
                                                                                                                                       [](auto& c, auto&) {
                                                                                                                                           // Mixed case together with a two-digit number: a
                                                                                                                                           // check that takes one digit after ts, or that knows
                                                                                                                                           // just the all-small and all-capital spellings,
                                                                                                                                           // would let this one through.
                                                                                                                                           return InClassFolder(
                                                                                                                                               c,
                                                                                                                                               "Ts10.Jpg");
                                                                                                                                       }},
                                                                                                                         RefusedTarget{"QuestionFile",
                                                                                                                                       [](auto& c, auto&) {
                                                                                                                                           // The first letter is a small Cyrillic в, where the
                                                                                                                                           // file laid is Вопросы.txt. Folding the case of
                                                                                                                                           // Latin letters alone would match the extension but
                                                                                                                                           // miss the name.
                                                                                                                                           return InClassFolder(
                                                                                                                                               c,
                                                                                                                                               "вопросы.TXT");
                                                                                                                                       }},
                                                                                                                         RefusedTarget{"NewTestsList",
                                                                                                                                       [](
                                                                                                                                           auto&
                                                                                                                                               c,
                                                                                                                                           auto&) {
                                                                                                                                           // No file of this name is laid, so there is nothing
                                                                                                                                           // on disk to recognise: the name is refused even
                                                                                                                                           // while it is free.
                                                                                                                                           return InClassFolder(
                                                                                                                                               c,
                                                                                                                                               "test.new");
                                                                                                                                       }},
                                                                                                                         RefusedTarget{
                                                                                                                             "NewTestsPicture",
                                                                                                                             [](auto& c, auto&) {
                                                                                                                                 // The picture's full name with .new after it. The
                                                                                                                                 // last extension is no longer .jpg, so a check of
                                                                                                                                 // the extension alone would miss it; the file itself
                                                                                                                                 // does not exist, though ts1.jpg does.
                                                                                                                                 return InClassFolder(
                                                                                                                                     c,
                                                                                                                                     "ts1.jpg.new");
                                                                                                                             }},
                                                                                                                         RefusedTarget{"NewTestsQuestionFile",
                                                                                                                                       [](auto& c, auto&) {
                                                                                                                                           // The same ending, now in capitals and on the name
                                                                                                                                           // of the question file, so the rule for .new must
                                                                                                                                           // hold for both kinds of name and in either case.
                                                                                                                                           return InClassFolder(
                                                                                                                                               c,
                                                                                                                                               "Вопросы.txt.NEW");
                                                                                                                                       }},
                                                                                                                         RefusedTarget{
                                                                                                                             "AnotherFoldersPicture",
                                                                                                                             [](auto&, auto& e) {
                                                                                                                                 // The other folder has no such picture and is not
                                                                                                                                 // the class folder given to the command. The name is
                                                                                                                                 // refused there too, since that folder may be
                                                                                                                                 // another class's.
                                                                                                                                 return std::optional(
                                                                                                                                     e.PathOf(
                                                                                                                                         "ts4.jpg"));
                                                                                                                             }},
                                                                                                                         RefusedTarget{
                                                                                                                             "HardLinkToAPicture",
                                                                                                                             [](auto& c, auto& e) {
                                                                                                                                 // итоги.csv is an ordinary name, but it shares its
                                                                                                                                 // data with ts2.jpg. Writing into it would change
                                                                                                                                 // the picture, and neither the name nor the path
                                                                                                                                 // shows that; the file itself has to be asked, for
                                                                                                                                 // instance for its link count.
                                                                                                                                 return Linked(
                                                                                                                                     e,
                                                                                                                                     c.PathOf(
                                                                                                                                         "ts2.jpg"),
                                                                                                                                     HardLink);
                                                                                                                             }},
                                                                                                                         RefusedTarget{
                                                                                                                             "Key",
                                                                                                                             [](auto&
                                                                                                                                    c,
                                                                                                                                auto&) {
                                                                                                                                 return InClassFolder(
                                                                                                                                     c,
                                                                                                                                     "CODE.DAT");
                                                                                                                             }},
                                                                                                                         RefusedTarget{
                                                                                                                             "Password",
                                                                                                                             [](auto&
                                                                                                                                    c,
                                                                                                                                auto&) {
                                                                                                                                 return InClassFolder(
                                                                                                                                     c,
                                                                                                                                     "Pasw.DAT");
                                                                                                                             }},
                                                                                                                         RefusedTarget{
                                                                                                                             "Journal",
                                                                                                                             [](auto&
                                                                                                                                    c,
                                                                                                                                auto&) {
                                                                                                                                 // This file is laid empty. An empty file is as much
                                                                                                                                 // taken as a full one, so a check by size would
                                                                                                                                 // wrongly treat the place as free.
                                                                                                                                 return InClassFolder(
                                                                                                                                     c,
                                                                                                                                     "Answers.DAT");
                                                                                                                             }},
                                                                                                                         RefusedTarget{
                                                                                                                             "NewKey",
                                                                                                                             [](auto&
                                                                                                                                    c,
                                                                                                                                auto&) {
                                                                                                                                 // No file of this name is laid. Its ending replaces
                                                                                                                                 // .DAT, whereas ts1.jpg.new keeps the old ending and
                                                                                                                                 // adds one, so a rule for one form does not cover
                                                                                                                                 // the other.
                                                                                                                                 return InClassFolder(
                                                                                                                                     c,
                                                                                                                                     "CODE.NEW");
                                                                                                                             }},
                                                                                                                         RefusedTarget{
                                                                                                                             "ProtocolInOtherCase",
                                                                                                                             [](auto&
                                                                                                                                    c,
                                                                                                                                auto&) {
                                                                                                                                 // On a file system that ignores case this is the
                                                                                                                                 // protocol itself, and on one that does not it is a
                                                                                                                                 // new name beside it. The answer must be the same on
                                                                                                                                 // both.
                                                                                                                                 return InClassFolder(
                                                                                                                                     c,
                                                                                                                                     "PRO.dat");
                                                                                                                             }},
                                                                                                                         RefusedTarget{
                                                                                                                             "KeyInOtherCase",
                                                                                                                             [](auto&
                                                                                                                                    c,
                                                                                                                                auto&) {
                                                                                                                                 // All small letters, where the file laid is
                                                                                                                                 // CODE.DAT: the key has to be matched without regard
                                                                                                                                 // to case just like the protocol.
                                                                                                                                 return InClassFolder(
                                                                                                                                     c,
                                                                                                                                     "code.dat");
                                                                                                                             }},
                                                                                                                         RefusedTarget{
                                                                                                                             "ProtocolThroughAnotherPath",
                                                                                                                             [](auto&
                                                                                                                                    c,
                                                                                                                                auto&) {
                                                                                                                                 // Leaves the class folder and comes back in: for a
                                                                                                                                 // folder /a/b the path is /a/b/../b/Pro.DAT. It
                                                                                                                                 // leads to the same file although the text differs,
                                                                                                                                 // so comparing the paths as strings would not find
                                                                                                                                 // the match.
                                                                                                                                 return std::optional(
                                                                                                                                     c.dir /
                                                                                                                                     ".." /
                                                                                                                                     c.dir
                                                                                                                                         .filename() /
                                                                                                                                     "Pro.DAT");
                                                                                                                             }},
                                                                                                                         RefusedTarget{
                                                                                                                             "ProtocolThroughALinkedFolder",
                                                                                                                             [](
                                                                                                                                 auto&
                                                                                                                                     c,
                                                                                                                                 auto& e) -> std::
                                                                                                                                              optional<std::filesystem::
                                                                                                                                                           path> {
                                                                                                                                                  // The lambda names its return type because its two
                                                                                                                                                  // returns differ, nullopt and a path, and could not
                                                                                                                                                  // be deduced as one type. The error code keeps a
                                                                                                                                                  // failed link from throwing.
                                                                                                                                                  std::error_code
                                                                                                                                                      error;
                                                                                                                                                  // The link in the other folder leads to the whole
                                                                                                                                                  // class folder. Windows has a separate kind of link
                                                                                                                                                  // for folders, which this call makes and
                                                                                                                                                  // create_symlink does not.
                                                                                                                                                  std::filesystem::create_directory_symlink(
                                                                                                                                                      c.dir,
                                                                                                                                                      e.PathOf(
                                                                                                                                                          "класс"),
                                                                                                                                                      error);
                                                                                                                                                  if (error) {
                                                                                                                                                      return std::
                                                                                                                                                          nullopt;
                                                                                                                                                  }
                                                                                                                                                  // The last part of this path is a plain file and not
                                                                                                                                                  // a link; the link stands one step earlier. Looking
                                                                                                                                                  // at the final entry alone would find nothing odd,
                                                                                                                                                  // though the write would land on the protocol.
                                                                                                                                                  return e.PathOf(
                                                                                                                                                             "класс") /
                                                                                                                                                         "Pro.DAT";
                                                                                                                                              }},
                                                                                                                         RefusedTarget{
                                                                                                                             "AnotherFoldersProtocol",
                                                                                                                             [](auto&,
                                                                                                                                auto&
                                                                                                                                    e) {
                                                                                                                                 // Written here, before the test records the folders,
                                                                                                                                 // so its 76 bytes of r are part of the state that
                                                                                                                                 // must not change. It is not the protocol that the
                                                                                                                                 // command reads, so comparing the target with that
                                                                                                                                 // one file is not enough.
                                                                                                                                 e.WriteFile(
                                                                                                                                     "Pro.DAT",
                                                                                                                                     std::string(
                                                                                                                                         76,
                                                                                                                                         'r'));
                                                                                                                                 return std::optional(
                                                                                                                                     e.PathOf(
                                                                                                                                         "Pro.DAT"));
                                                                                                                             }},
                                                                                                                         RefusedTarget{
                                                                                                                             "AnotherFoldersMissingKey",
                                                                                                                             [](auto&,
                                                                                                                                auto&
                                                                                                                                    e) {
                                                                                                                                 // Three things at once: another folder, mixed case,
                                                                                                                                 // and no file there. The refusal therefore cannot
                                                                                                                                 // depend on the class folder, on the exact spelling
                                                                                                                                 // or on the file existing.
                                                                                                                                 return std::optional(
                                                                                                                                     e.PathOf(
                                                                                                                                         "Code.Dat"));
                                                                                                                             }},
                                                                                                                         RefusedTarget{"HardLinkToTheProtocol",
                                                                                                                                       [](
                                                                                                                                           auto&
                                                                                                                                               c,
                                                                                                                                           auto&
                                                                                                                                               e) {
                                                                                                                                           // Gives the protocol a second name, which changes
                                                                                                                                           // the protocol too: its link count is now 2,
                                                                                                                                           // whichever of the names is looked at.
                                                                                                                                           return Linked(
                                                                                                                                               e,
                                                                                                                                               c.PathOf(
                                                                                                                                                   "Pro.DAT"),
                                                                                                                                               HardLink);
                                                                                                                                       }},
                                                                                                                         RefusedTarget{
                                                                                                                             "SymbolicLinkToTheProtocol",
                                                                                                                             [](auto&
                                                                                                                                    c,
                                                                                                                                auto&
                                                                                                                                    e) {
                                                                                                                                 // Following this link would put the table over the
                                                                                                                                 // protocol. The protocol itself keeps a single name,
                                                                                                                                 // because a symbolic link does not count as one, so
                                                                                                                                 // its link count gives no hint.
                                                                                                                                 return Linked(
                                                                                                                                     e,
                                                                                                                                     c.PathOf(
                                                                                                                                         "Pro.DAT"),
                                                                                                                                     SymbolicLink);
                                                                                                                             }},
                                                                                                                         RefusedTarget{
                                                                                                                             "SymbolicLinkToAnotherFile",
                                                                                                                             [](auto&,
                                                                                                                                auto&
                                                                                                                                    e) {
                                                                                                                                 e.WriteFile(
                                                                                                                                     "чужой.csv",
                                                                                                                                     "someone else's");
                                                                                                                                 // The file behind the link has no name that the
                                                                                                                                 // program uses, so the link itself is the reason to
                                                                                                                                 // refuse. Writing through it would change чужой.csv,
                                                                                                                                 // and replacing it would silently drop the link.
                                                                                                                                 return Linked(
                                                                                                                                     e,
                                                                                                                                     e.PathOf(
                                                                                                                                         "чужой.csv"),
                                                                                                                                     SymbolicLink);
                                                                                                                             }},
                                                                                                                         RefusedTarget{
                                                                                                                             "HardLinkOfAnotherFile",
                                                                                                                             [](auto&,
                                                                                                                                auto&
                                                                                                                                    e) {
                                                                                                                                 e.WriteFile(
                                                                                                                                     "чужой.csv",
                                                                                                                                     "someone else's");
                                                                                                                                 // By type итоги.csv is now a regular file, and its
                                                                                                                                 // link count of 2 sets it apart. Writing in place
                                                                                                                                 // would change чужой.csv too, and swapping in a new
                                                                                                                                 // file would part the two names.
                                                                                                                                 return Linked(
                                                                                                                                     e,
                                                                                                                                     e.PathOf(
                                                                                                                                         "чужой.csv"),
                                                                                                                                     HardLink);
                                                                                                                             }},
                                                                                                                         RefusedTarget{
                                                                                                                             "Folder",
                                                                                                                             [](auto&,
                                                                                                                                auto&
                                                                                                                                    e) {
                                                                                                                                 // A folder under the name of the table. The earlier
                                                                                                                                 // test of failed writes tries a folder with the
                                                                                                                                 // protocol's command; here all three commands must
                                                                                                                                 // refuse it and leave it in place.
                                                                                                                                 std::filesystem::create_directory(
                                                                                                                                     e.PathOf(
                                                                                                                                         "итоги.csv"));
                                                                                                                                 return std::optional(
                                                                                                                                     e.PathOf(
                                                                                                                                         "итоги.csv"));
                                                                                                                             }},
                                                                                                                         RefusedTarget{
                                                                                                                             "Fifo",
                                                                                                                             Fifo},
                                                                                                                         RefusedTarget{
                                                                                                                             "Device",
                                                                                                                             Device})),
                         [](const auto& info) {
                             // Makes names such as Protocol_Picture or Report_Fifo. Each pair must
                             // give its own name, since Google Test rejects duplicates, and the
                             // underscore is the one sign it allows besides letters and digits.
                             std::ostringstream name;
                             PrintTo(std::get<Writer>(info.param), &name);
                             return name.str() + "_" + std::get<RefusedTarget>(info.param).name;
                         });

// Files that exports killed before their end left beside their table: the next export of that
// table removes those a minute old, and leaves what is not theirs, or may still be written.
TEST_F(ExportCommand, RemovesWhatKilledExportsOfItsTableLeft) {
    // Two minutes is past the one-minute limit with room to spare. The time comes from the file
    // system's own clock, because last_write_time takes a time point of that clock.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
    // Lays a leftover in the class folder and moves its write time back when it is to count as
    // old; otherwise the file keeps the present moment and so is younger than a minute.
    const auto leave = [&](const std::string& name, bool aged) {
        classFolder.WriteFile(name, "part of a table");
        if (aged) {
            std::filesystem::last_write_time(classFolder.PathOf(name), old);
        }
    };
    // Old, and named by the table's name, .part- and digits: the next export removes such a file,
    // unless the hard link below can be made.
    leave(kDefaultName + ".part-1234", true);
    // Nothing shields this one, so its absence from the expected list shows that old leftovers are
    // removed, whether or not the link could be made.
    leave(kDefaultName + ".part-99", true);
    leave(kDefaultName + ".part-5678", false);  // another export may be writing it
    leave(kDefaultName + ".part-12ab", true);   // not an export's name
    leave("итоги.csv.part-1234", true);         // another table's
    leave(kDefaultName + ".partial", true);     // not an export's name
    std::error_code error;
    // The new name shares the file with .part-1234 and with it the old write time, so age and name
    // both call for removal and just the second name speaks against it.
    std::filesystem::create_hard_link(classFolder.PathOf(kDefaultName + ".part-1234"),
                                      classFolder.PathOf(kDefaultName + ".part-77"), error);
    // Recorded because the expected list depends on it: without the link .part-1234 is an ordinary
    // old leftover and is removed, and .part-77 does not exist.
    const bool linked = !error;

    ASSERT_EQ(Export({}).exitStatus, 0) << err.str();

    // What stays in either case: the protocol, the new table, the young leftover, and three old
    // files whose names do not fit, one for the letters after .part-, one for .partial and one for
    // belonging to another table.
    std::vector<std::string> left = {"Pro.DAT",
                                     kDefaultName,
                                     kDefaultName + ".part-12ab",
                                     kDefaultName + ".part-5678",
                                     kDefaultName + ".partial",
                                     "итоги.csv.part-1234"};
    if (linked) {
        // A file with a second name is nobody's leftover to remove.
        left.push_back(kDefaultName + ".part-1234");
        left.push_back(kDefaultName + ".part-77");
    }
    // The two lists are compared element by element and the names pushed last are out of order, so
    // this one is sorted to match the order that EntryNames gives.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(EntryNames(classFolder.dir), left);
    EXPECT_EQ(classFolder.ReadFile(kDefaultName), kOneResultTable);
}

}  // namespace
