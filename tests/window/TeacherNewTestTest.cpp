/*
 * Drives the teacher's commands that read the password, and above all the entry of a new answer
 * key. The window starts without a key; a correct password leads to ten prompts, whose answers
 * gather in CODE.NEW, and this takes the place of CODE.DAT only after the tenth. The tests look
 * into the folder while a prompt is open, and also make opening, writing or decoding fail. After a
 * failure they check the message, which prompt still shows and that no key was put in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "storage/AnswerKeyFile.h"
#include "storage/PasswordFile.h"
#include "tests/support/DataFolder.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/window/TeacherFixture.h"

namespace {

class NewTest : public TeacherTest {
  protected:
    // The program started without a key: the teacher is asked to create one.
    void SetUp() override {
        // Pictures but no CODE.DAT, so Load gives its one message and locks the start button.
        host.AddPictures();
        Load();
        ASSERT_EQ(host.messages.size(), 1u);
        ASSERT_FALSE(form.Command9.Enabled);
        // The tests count messages from zero, so the one from Load must not stay in the list.
        host.messages.clear();
    }

    AnswerList StoredKey() {
        // A reader of its own, so that looking at the key leaves the window's open file and work
        // record alone.
        Storage reader(host);
        AnswerList answers;
        EXPECT_TRUE(ReadAnswerKey(reader, answers)) << reader.File.LastError();
        return answers;
    }

    // The data files, their names as the program finds them (letter case ignored).
    std::vector<std::string> DataFiles() {
        std::vector<std::string> files;
        for (const std::string& name : FoldedNames(host.dir)) {
            // Leaves out the pictures, ts1.jpg and so on. A leftover TEST.NEW begins with TE and
            // would still be listed.
            if (!name.starts_with("TS")) {
                files.push_back(name);
            }
        }
        return files;
    }
};

TEST_F(NewTest, TenAnswersAreTakenIntoTheKeyOneSlotEachAndReleaseTheStart) {
    // The stamp and the counter are unusual values on purpose: they are looked for again in the
    // last key slot below.
    host.WriteFile(
        "Pasw.DAT",
        Slot().Text("").Text("").NoStudent().Stamp(46000.5).Text("ключ").Counter(3).Bytes());
    // 456 bytes, longer than the 380 of a new key. Had the new key been written over the old one,
    // the tail would remain and the size check below would fail.
    host.WriteFile("code.dat", std::string(12 * 38, '\0'));  // an old key of twelve slots
    window.StudentName = "Иванов Петр";
    const std::vector<std::string> typed = {"А", "2", "в", "", "d", "Ё", " 1", "12", "", "з"};
    for (size_t i = 0; i < typed.size(); ++i) {
        // Prompt 4 is cancelled while prompt 9 is confirmed empty. Both have "" in the list, so a
        // cancelled prompt is expected to store an empty answer and not to stop the entry.
        if (i == 3) {
            host.QueueCancel();
        } else {
            host.QueueOk(typed[i]);
        }
    }
    // While prompt k is open the new key is open beside the old one and holds the k - 1
    // answers given so far; the old key stays as it was until the tenth is in.
    host.onModal = [&] {
        // The open prompt is already counted: at the first, k is 1 and CODE.NEW has 0 bytes; at
        // the third it has 2 × 38 = 76. Each answer must therefore reach the file before the next
        // prompt opens.
        const size_t k = host.prompts.size();
        EXPECT_TRUE(window.storage.File.IsOpen()) << "prompt " << k;
        EXPECT_EQ(host.ReadFile("CODE.NEW").size(), (k - 1) * 38) << "prompt " << k;
        EXPECT_EQ(host.ReadFile("code.dat"), std::string(12 * 38, '\0')) << "prompt " << k;
        EXPECT_EQ(DataFiles(), (std::vector<std::string>{"CODE.DAT", "CODE.NEW", "PASW.DAT"}));
    };
    Enter("New", "Text5", "ключ");
    Click("Command13");
    // Its checks hold only while answers are being asked. A message box opens later in this test,
    // when CODE.NEW is gone.
    host.onModal = nullptr;

    ASSERT_EQ(host.prompts.size(), 10u);
    for (int k = 1; k <= 10; ++k) {
        const auto& prompt = host.prompts[k - 1];
        EXPECT_EQ(prompt.prompt, "В вопросе № " + std::to_string(k) + " правильный ответ: ");
        EXPECT_EQ(prompt.title, "Ввод правильных ответов");
        EXPECT_EQ(prompt.defaultText, "");
    }
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(window.storage.File.IsOpen());
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(form.Command9.Enabled);
    EXPECT_TRUE(form.Command9.Visible);
    EXPECT_EQ(window.StudentName, "Конрольный тест");

    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"CODE.DAT", "PASW.DAT"}));
    EXPECT_EQ(host.ReadFile("CODE.DAT").size(), 380u);
    const AnswerList key = StoredKey();
    for (size_t i = 0; i < typed.size(); ++i) {
        // The key counts its answers from 1, the list of typed ones from 0.
        EXPECT_EQ(key[i + 1], MaskAnswer(typed[i])) << "slot " << i + 1;
    }
    // One masked answer written out in full, so that the check does not rest on MaskAnswer alone.
    EXPECT_EQ(key[1], "Ъ@[А]@Ъъ");
    // Every key slot carries what record 1 of the password file held.
    Storage reader(host);
    ASSERT_TRUE(reader.File.OpenSlots("CODE.DAT"));
    // Slots are numbered from 1, so this is the last. It shows that the values carried over reach
    // the end of the key and not just its first slot.
    ASSERT_TRUE(reader.File.GetSlot(10, reader.WorkRecord));
    EXPECT_EQ(reader.WorkRecord.Stamp, 46000.5);
    EXPECT_EQ(reader.WorkRecord.Counter, 3);
    // The password itself must not travel into the key along with the rest of its record.
    EXPECT_EQ(reader.WorkRecord.PasswordText, "");

    // The prompt opens again with its box emptied by the check, its Ok waiting for an edit.
    Click("New");
    EXPECT_EQ(Shown(), "Label6 Text5");
    EXPECT_EQ(form.Text5.Text, "");
    // The next user types a character and deletes it: the emptied box lets nobody in.
    Type("Text5", "x");
    Type("Text5", "");
    Click("Command13");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Пароль неверен");
    // Still the ten from before: the refused password opened no prompt.
    EXPECT_EQ(host.prompts.size(), 10u);
}

TEST_F(NewTest, KeyThatCannotBeCreatedIsReportedAndNoAnswerIsAsked) {
    // A folder under the key's name, in other letter case, cannot be opened as a file but still
    // has to be recognised as standing in its place.
    std::filesystem::create_directory(host.PathOf("Code.Dat"));
    // No password has been set, so the empty box passes the check and the key file is what fails.
    Enter("New", "Text5", "");
    Click("Command13");

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "Не удалось открыть файл CODE.DAT"
              ": на его месте не обычный файл, а папка, канал, устройство или ссылка (в том числе "
              "второе имя другого файла). Ничего не записано.");
    EXPECT_EQ(host.messages[0].icon, Icon::Warning);
    EXPECT_EQ(host.messages[0].caption, "Ошибка");
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_FALSE(window.storage.File.IsOpen());
    // The prompt stays open with its button, so the teacher can try again once the folder is out
    // of the way.
    EXPECT_EQ(Shown(), "Label6 Text5 Command13");
    EXPECT_FALSE(form.Command9.Enabled);
}

TEST_F(NewTest, AnswerThatCannotBeStoredEndsTheEntry) {
    // From the third answer on the system refuses to let the file grow.
    if (!FileSizeLimit::kPossible) {
        GTEST_SKIP() << "this system has no limit of a file's size";
    }
    // Optional, so that the limit can begin in the middle of the entry and be lifted before the
    // checks.
    std::optional<FileSizeLimit> limit;
    host.onModal = [&] {
        if (host.prompts.size() == 3) {
            // At the third prompt two answers are stored, 76 bytes. The third would bring the file
            // to 114 and is refused.
            limit.emplace(2 * 38);
            EXPECT_TRUE(limit->IsSet());
        }
    };
    QueueAnswers("б");
    Enter("New", "Text5", "");
    Click("Command13");
    limit.reset();

    // Ten answers were queued, but the entry stops at the one that failed.
    EXPECT_EQ(host.prompts.size(), 3u);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "Не удалось записать данные в файл CODE.NEW. Новый ключ не записан, старый ключ "
              "CODE.DAT сохранён.");
    EXPECT_EQ(host.messages[0].icon, Icon::Warning);
    EXPECT_FALSE(window.storage.File.IsOpen());
    // The unfinished CODE.NEW stays as it was at the failure and is not put in place as CODE.DAT.
    EXPECT_EQ(host.ReadFile("CODE.NEW").size(), 2u * 38);
    EXPECT_FALSE(std::filesystem::exists(host.PathOf("CODE.DAT")));
    EXPECT_EQ(Shown(), "Label6 Text5 Command13");
    EXPECT_FALSE(form.Command9.Enabled);
}

// A password file that cannot be opened, or that does not decode: told, and nothing is
// compared with a password that was never read; not even the empty box gets in.
struct UnreadableAt {
    const char* name;
    // Puts the unreadable Pasw.DAT into the folder before the command is given.
    void (*lay)(ScriptedHost&);
    std::string message;
    const char* menu;
    // Used only when ok is not empty; otherwise the menu command has already failed before a box
    // could be typed into.
    const char* box;
    const char* ok;  // "" when the menu command itself reads the password
    // Empty where the menu command fails, as no prompt opens then; the new test's prompt is open
    // before its password is read and stays.
    const char* shownAfter;
};
// Lets GoogleTest name the row in a failure instead of printing its bytes.
void PrintTo(const UnreadableAt& row, std::ostream* out) {
    *out << row.name;
}

class UnreadablePassword : public NewTest, public testing::WithParamInterface<UnreadableAt> {};

TEST_P(UnreadablePassword, IsToldAndNoCheckIsMade) {
    const UnreadableAt& row = GetParam();
    row.lay(host);
    // A folder has no bytes to compare, so for those rows this stays empty and the check at the
    // end is skipped.
    const std::string before =
        std::filesystem::is_regular_file(host.PathOf("Pasw.DAT")) ? host.ReadFile("Pasw.DAT") : "";
    // The entry of a new key replaces this name, so finding it unchanged shows that no entry took
    // place.
    window.StudentName = "Иванов Петр";
    if (*row.ok == '\0') {
        Click(row.menu);
    } else {
        Enter(row.menu, row.box, "");
        Click(row.ok);
    }

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, row.message);
    EXPECT_EQ(host.messages[0].icon, Icon::Warning);
    EXPECT_EQ(host.messages[0].caption, "Ошибка");
    EXPECT_EQ(Shown(), row.shownAfter);
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_FALSE(form.TrainingHint.Visible);
    EXPECT_EQ(window.StudentName, "Иванов Петр");
    EXPECT_FALSE(std::filesystem::exists(host.PathOf("CODE.DAT")));
    EXPECT_FALSE(std::filesystem::exists(host.PathOf("CODE.NEW")));
    if (std::filesystem::is_regular_file(host.PathOf("Pasw.DAT"))) {
        EXPECT_EQ(host.ReadFile("Pasw.DAT"), before);
    }
}

void FolderAsPaswDat(ScriptedHost& host) {
    std::filesystem::create_directory(host.PathOf("Pasw.DAT"));
}
// "учитель" needs 25 bytes; the file ends inside it.
void PaswDatCutAt20(ScriptedHost& host) {
    host.WriteFile(
        "Pasw.DAT",
        Slot().Text("").Text("").NoStudent().Stamp(0).Text("учитель").Counter(0).Bytes().substr(
            0, 20));
}
// The password's count runs past the slot's end.
void PaswDatWithABadLength(ScriptedHost& host) {
    // The seven letters above end at byte 25, so the text starts after 18. A count of 30 would
    // take it to byte 48, beyond the slot's 38.
    host.WriteFile("Pasw.DAT",
                   Slot().Text("").Text("").NoStudent().Stamp(0).U16(30).Hex("F3 F7").Bytes());
}

const std::string kFolderMessage =
    "Не удалось открыть файл Pasw.DAT: на его месте не обычный файл, а папка, канал, устройство "
    "или ссылка (в том числе второе имя другого файла). Ничего не записано.";
const std::string kDamaged(kDamagedPasswordMessage);

// Three kinds of unreadable file at each of three commands. Training mode and the password change
// read the file on the menu click, so their button is empty; the new test reads it on Command13.
INSTANTIATE_TEST_SUITE_P(
    AtEachReading, UnreadablePassword,
    testing::Values(
        UnreadableAt{"FolderAtTrainingMode", FolderAsPaswDat, kFolderMessage, "obuch", "Text6", "",
                     ""},
        UnreadableAt{"FolderAtOldPassword", FolderAsPaswDat, kFolderMessage, "Password", "Text3",
                     "", ""},
        UnreadableAt{"FolderAtNewTest", FolderAsPaswDat, kFolderMessage, "New", "Text5",
                     "Command13", "Label6 Text5 Command13"},
        UnreadableAt{"CutAtTrainingMode", PaswDatCutAt20, kDamaged, "obuch", "Text6", "", ""},
        UnreadableAt{"CutAtOldPassword", PaswDatCutAt20, kDamaged, "Password", "Text3", "", ""},
        UnreadableAt{"CutAtNewTest", PaswDatCutAt20, kDamaged, "New", "Text5", "Command13",
                     "Label6 Text5 Command13"},
        UnreadableAt{"BadLengthAtTrainingMode", PaswDatWithABadLength, kDamaged, "obuch", "Text6",
                     "", ""},
        UnreadableAt{"BadLengthAtOldPassword", PaswDatWithABadLength, kDamaged, "Password", "Text3",
                     "", ""},
        UnreadableAt{"BadLengthAtNewTest", PaswDatWithABadLength, kDamaged, "New", "Text5",
                     "Command13", "Label6 Text5 Command13"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewTest, NewPasswordThatCannotBeSavedKeepsItsStepOpen) {
    Enter("Password", "Text3", "");
    Click("Command14");
    // The old password has been accepted by now, so only the saving of the new one meets the
    // folder. The remove does nothing if there is no file yet.
    std::filesystem::remove(host.PathOf("Pasw.DAT"));
    std::filesystem::create_directory(host.PathOf("Pasw.DAT"));
    Type("Text4", "новый");
    Click("Command15");

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "Не удалось открыть файл Pasw.DAT"
              ": на его месте не обычный файл, а папка, канал, устройство или ссылка (в том числе "
              "второе имя другого файла). Ничего не записано.");
    // The second step is still showing, not the first, so the old password need not be given
    // again.
    EXPECT_EQ(Shown(), "Label5 Text4 Command15");
}

}  // namespace
