/*
 * Checks that SavePassword and LoadPassword keep the password in record 1 of Pasw.DAT and leave
 * the rest of that record alone. Each test lays the file through the scripted host or lets a save
 * create it, then compares its raw bytes with slots put together by the builder. Loading copies
 * the password into the caller's string, so a later save shows there only after another load. Both
 * calls close the file again, on failure too.
 */
#include "storage/PasswordFile.h"

#include <gtest/gtest.h>

#include "tests/support/ScriptedHost.h"
#include "tests/support/SlotBuilder.h"

namespace {

class PasswordFileTest : public testing::Test {
  protected:
    ScriptedHost host;
    Storage storage{host};
    std::string stored = "прежний";
};

TEST_F(PasswordFileTest, MissingFileMeansTheEmptyPasswordAndStaysEmpty) {
    // Filled beforehand, so that the check for a default record shows loading from an empty file
    // clears what an earlier step left.
    storage.WorkRecord = {.Answer = "а", .Stamp = 3.0, .Counter = 2};
    ASSERT_TRUE(LoadPassword(storage, stored));
    EXPECT_EQ(stored, "");
    EXPECT_EQ(storage.WorkRecord, TestRecord{});
    EXPECT_FALSE(storage.File.IsOpen());
    EXPECT_TRUE(host.FileExists("Pasw.DAT"));
    EXPECT_EQ(host.ReadFile("Pasw.DAT"), "");
}

TEST_F(PasswordFileTest, PasswordOfTwentyCharactersFillsTheSlot) {
    ASSERT_TRUE(SavePassword(storage, "Учитель-2026_пароль!"));
    EXPECT_FALSE(storage.File.IsOpen());
    const std::string bytes = host.ReadFile("Pasw.DAT");
    ASSERT_EQ(bytes.size(), 38u);
    // Three empty fields of 2 bytes and the 8 byte stamp make 14 bytes; hex 14 is the length 20.
    // Then 16 + 20 + 2 for the counter gives exactly 38.
    EXPECT_EQ(ToHex(bytes.substr(0, 16)), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 14 00");
    EXPECT_EQ(bytes, Slot::Empty().Bytes().substr(0, 14) +
                         Slot().Text("Учитель-2026_пароль!").Counter(0).Fields());
    ASSERT_TRUE(LoadPassword(storage, stored));
    EXPECT_EQ(stored, "Учитель-2026_пароль!");
}

TEST_F(PasswordFileTest, EmptyPasswordIsStored) {
    host.WriteFile("Pasw.DAT",
                   Slot().Text("").Text("").NoStudent().Stamp(0).Text("старый").Counter(0).Bytes());
    ASSERT_TRUE(SavePassword(storage, ""));
    EXPECT_EQ(host.ReadFile("Pasw.DAT"), Slot::Empty().Bytes());
    ASSERT_TRUE(LoadPassword(storage, stored));
    EXPECT_EQ(stored, "");
}

TEST_F(PasswordFileTest, SavingLeavesTheLoadedPasswordUntilTheNextLoad) {
    ASSERT_TRUE(SavePassword(storage, "первый"));
    ASSERT_TRUE(LoadPassword(storage, stored));
    ASSERT_TRUE(SavePassword(storage, "второй"));
    EXPECT_EQ(stored, "первый");
    ASSERT_TRUE(LoadPassword(storage, stored));
    EXPECT_EQ(stored, "второй");
}

TEST_F(PasswordFileTest, ChangeRightAfterLoadingKeepsTheOtherFieldsOfRecordOne) {
    const auto record = [](const char* password) {
        return Slot()
            .Text("з")
            .Text("3")
            .Student("Ким")
            .Stamp(45500.5)
            .Text(password)
            .Counter(-4)
            .Bytes();
    };
    host.WriteFile("Pasw.DAT", record("старый") + Slot::Empty().Bytes());
    ASSERT_TRUE(LoadPassword(storage, stored));
    // The new password is one letter shorter, so the counter behind it moves a byte forward and
    // must still read -4.
    ASSERT_TRUE(SavePassword(storage, "новый"));
    EXPECT_EQ(host.ReadFile("Pasw.DAT"), record("новый") + Slot::Empty().Bytes());
}

TEST_F(PasswordFileTest, CharactersOutsideWindows1251ComeBackAsQuestionMarks) {
    // Both letters take two bytes in UTF-8, yet each becomes a single question mark: five
    // characters in, five out.
    ASSERT_TRUE(SavePassword(storage, "Größe"));
    ASSERT_TRUE(LoadPassword(storage, stored));
    EXPECT_EQ(stored, "Gr??e");
}

TEST_F(PasswordFileTest, FolderInTheFilesPlaceIsReported) {
    // Laid in lower case on purpose: the name is matched without regard to case, also where the
    // file system tells cases apart.
    std::filesystem::create_directory(host.PathOf("pasw.dat"));
    EXPECT_FALSE(LoadPassword(storage, stored));
    EXPECT_EQ(storage.File.LastError(),
              "Не удалось открыть файл Pasw.DAT"
              ": на его месте не обычный файл, а папка, канал, устройство или ссылка (в том числе "
              "второе имя другого файла). Ничего не записано.");
    EXPECT_FALSE(SavePassword(storage, "x"));
    EXPECT_FALSE(storage.File.IsOpen());
    // A failed load leaves the caller's string as it was.
    EXPECT_EQ(stored, "прежний");
}

}  // namespace
