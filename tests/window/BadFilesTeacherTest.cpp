#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "storage/Cp1251.h"
#include "storage/RecordFile.h"
#include "tests/support/BadFiles.h"

// The teacher's commands against bad files and odd input, met the way a teacher meets them:
// the password changed, a new test entered under the new password, and an exam taken on it.

namespace {

constexpr int kPasswordMenu = 21;
constexpr int kOldPasswordOk = 22;
constexpr int kNewPasswordOk = 23;
constexpr int kNewTestOk = 24;

const std::string kOldPassword = "учитель";
const std::vector<std::string> kTenA(10, "а");

struct TeacherCase {
    const char* name;
    bool passwordStored;  // else the teacher finds none
    int laidBefore;       // the step, kBeforeStart, or kNever for no fault
    std::function<bool(ScriptedHost&)> fault;
    std::function<void(ScriptedHost&)> repair;
    int told;
    std::string file;
    std::string newPassword;          // typed at the change and again at the new test
    std::vector<std::string> typed;   // the ten answers of the new test
    std::vector<std::string> stored;  // the Answer of key slots 1..10 afterwards
    int mark;                         // of the exam that presses "а" throughout
};
void PrintTo(const TeacherCase& row, std::ostream* out) {
    *out << row.name;
}

class TeacherMeetsAFault : public BadFiles, public testing::WithParamInterface<TeacherCase> {
  protected:
    void ChangePassword(const std::string& oldPassword, const std::string& newPassword) {
        Step("Password", kPasswordMenu, [&] { return form.Text3.Visible; });
        Type("Text3", oldPassword);
        Step(
            "Command14", kOldPasswordOk, [&] { return form.Text4.Visible; },
            [&] { Type("Text3", oldPassword); });
        Type("Text4", newPassword);
        Step("Command15", kNewPasswordOk, [&] { return !form.Text4.Visible; });
    }

    void NewTest(const std::string& password, const std::vector<std::string>& answers) {
        Click("New");
        Type("Text5", password);
        for (const std::string& answer : answers) {
            host.QueueOk(answer);
        }
        Step(
            "Command13", kNewTestOk, [&] { return !form.Text5.Visible; },
            [&] { Type("Text5", password); });
    }

    TestRecord SlotOf(const std::string& file, int k) {
        RecordFile reader(host.dir);
        TestRecord record;
        EXPECT_TRUE(reader.OpenSlots(file)) << reader.LastError();
        EXPECT_TRUE(reader.GetSlot(k, record)) << reader.LastError();
        reader.CloseSlots();
        return record;
    }
};

bool FolderFor(ScriptedHost& host, const std::string& name) {
    std::filesystem::remove(host.PathOf(name));
    return std::filesystem::create_directory(host.PathOf(name));
}

// CODE.DAT as the new-test command writes it.
void RewriteKey(ScriptedHost& host, const std::string& answer) {
    Storage teacher(host);
    ASSERT_TRUE(StartAnswerKey(teacher));
    for (int k = 1; k <= 10; ++k) {
        ASSERT_TRUE(StoreAnswer(teacher, answer));
    }
    FinishAnswerKey(teacher);
}

std::vector<std::string> KeyAnswersOf(ScriptedHost& host) {
    Storage reader(host);
    AnswerList answers;
    EXPECT_TRUE(ReadAnswerKey(reader, answers)) << reader.File.LastError();
    return {answers.begin() + 1, answers.end()};
}

TEST_P(TeacherMeetsAFault, AndTheNewTestIsTakenOnceItIsPutRight) {
    const TeacherCase& row = GetParam();
    // The last test's key of ten "б"; the new test's "а" are told from it.
    Prepare(TwoResults(), [&](ScriptedHost& host) {
        RewriteKey(host, "б");
        if (row.passwordStored) {
            host.WriteFile("Pasw.DAT", Slot()
                                           .Text("")
                                           .Text("")
                                           .NoStudent()
                                           .Stamp(0)
                                           .Text(kOldPassword)
                                           .Counter(0)
                                           .Bytes());
        }
    });
    LayAt(row.laidBefore, row.fault, row.repair);
    SignIn("Иванов Петр", "10");
    ChangePassword(row.passwordStored ? kOldPassword : "", row.newPassword);
    NewTest(row.newPassword, row.typed);
    Exam(10, 30);
    if (unlaid_) {
        GTEST_SKIP() << "this machine cannot lay the fault for this user";
    }

    ExpectTold(row.told, row.file);
    EXPECT_TRUE(host.replies.empty()) << "answers left unasked";
    EXPECT_EQ(SlotOf("Pasw.DAT", 1).PasswordText, AsStoredText(row.newPassword));
    EXPECT_EQ(host.ReadFile("CODE.DAT").size(), 10u * SlotLength);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(SlotOf("CODE.DAT", k).Answer, row.stored[k - 1]) << "key slot " << k;
    }
    EXPECT_EQ(ProtocolSlot(3).Student, "Конрольный тест");
    EXPECT_EQ(ProtocolSlot(3).Grade, std::to_string(row.mark));
    ExpectNothingElseChanged(3, 3, {"CODE.DAT", "Pasw.DAT"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TeacherMeetsAFault,
    testing::Values(
        // Once the folder is gone no password is stored, and the empty one is right.
        TeacherCase{"FolderInPlaceOfPaswDat", false, kBeforeStart,
                    [](ScriptedHost& host) { return FolderFor(host, "Pasw.DAT"); },
                    [](ScriptedHost& host) { std::filesystem::remove(host.PathOf("Pasw.DAT")); },
                    kPasswordMenu, "Pasw.DAT", "завуч", kTenA, kTenA, 5},
        TeacherCase{"ReadOnlyPaswDatAtThePasswordChange", true, kNewPasswordOk,
                    [](ScriptedHost& host) { return MakeReadOnly(host.PathOf("Pasw.DAT")); },
                    [](ScriptedHost& host) { MakeWritable(host.PathOf("Pasw.DAT")); },
                    kNewPasswordOk, "Pasw.DAT", "завуч", kTenA, kTenA, 5},
        TeacherCase{"FolderInPlaceOfCodeDat", true, kNewTestOk,
                    [](ScriptedHost& host) { return FolderFor(host, "CODE.DAT"); },
                    [](ScriptedHost& host) {
                        std::filesystem::remove(host.PathOf("CODE.DAT"));
                        RewriteKey(host, "б");
                    },
                    kNewTestOk, "CODE.DAT", "завуч", kTenA, kTenA, 5},
        // The old key cannot be removed, and stays as it was.
        TeacherCase{"ReadOnlyDataFolderAtTheNewTest", true, kNewTestOk,
                    [](ScriptedHost& host) { return MakeReadOnly(host.dir); },
                    [](ScriptedHost& host) { MakeWritable(host.dir); }, kNewTestOk, "CODE.DAT",
                    "завуч", kTenA, kTenA, 5},
        // The key keeps "?" for what Windows-1251 cannot hold: no caption matches it, so the
        // exam does not start on it until the teacher has entered the key again.
        TeacherCase{"AnswersOutsideWindows1251",
                    true,
                    kNever,
                    nullptr,
                    [](ScriptedHost& host) {
                        EXPECT_EQ(KeyAnswersOf(host),
                                  (std::vector<std::string>{"а", "?", "?", "а", "а", "а", "а", "а",
                                                            "а", "а"}));
                        RewriteKey(host, "а");
                    },
                    1,
                    "CODE.DAT",
                    "завуч",
                    {"а", "ë", "😀", "а", "а", "а", "а", "а", "а", "а"},
                    kTenA,
                    5},
        // Stored with "?" for the emoji, and still let in when typed as it was set.
        TeacherCase{"PasswordOutsideWindows1251", true, kNever, nullptr, nullptr, kNever, "",
                    "завуч😀", kTenA, kTenA, 5}),
    [](const testing::TestParamInfo<TeacherCase>& info) { return std::string(info.param.name); });

}  // namespace
