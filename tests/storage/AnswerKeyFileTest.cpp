/*
 * Checks how a key of ten answers is masked, written and read back. A new key grows in CODE.NEW
 * through one start and ten stores, and the tenth store puts it in the place of CODE.DAT; until
 * then readers get the old key. The working record in Storage ties the calls together: it supplies
 * the other fields of the slots written, and its answer is what a reader gets when the file is not
 * read. Later tests cover refused, interrupted and simultaneous entries.
 */
#include "storage/AnswerKeyFile.h"

#include <gtest/gtest.h>

#include <chrono>

#include "exam/AnswerAlphabet.h"
#include "storage/Cp1251.h"
#include "storage/PasswordFile.h"
#include "tests/support/DataFolder.h"
#include "tests/support/ReadOnly.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/SlotBuilder.h"

namespace {

struct Masking {
    const char* name;
    std::string answer;
    std::string stored;
};

class MaskAnswerTest : public testing::TestWithParam<Masking> {};

TEST_P(MaskAnswerTest, WrapsDigitsAndCapitalsAToZeOnlyAndUnwrapsThem) {
    EXPECT_EQ(MaskAnswer(GetParam().answer), GetParam().stored);
    // The exam judges a stored entry as the answer that was typed.
    EXPECT_EQ(JudgedAnswer(GetParam().stored), GetParam().answer);
}

// The rows stand at the edges of two ranges: 1, 8, А and З are wrapped, while their neighbours 0,
// 9 and И are not. Ё has a code outside the run from А to Я, and Latin A and H only look like
// Cyrillic letters. Longer texts such as " 1" and "12" pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Answers, MaskAnswerTest,
    testing::Values(Masking{"DigitOne", "1", "Щ#[1]#Щщ"}, Masking{"DigitEight", "8", "Щ#[8]#Щщ"},
                    Masking{"CapitalA", "А", "Ъ@[А]@Ъъ"}, Masking{"CapitalZe", "З", "Ъ@[З]@Ъъ"},
                    Masking{"DigitZero", "0", "0"}, Masking{"DigitNine", "9", "9"},
                    Masking{"SmallA", "а", "а"}, Masking{"SmallZe", "з", "з"},
                    Masking{"CapitalI", "И", "И"}, Masking{"CapitalYo", "Ё", "Ё"},
                    Masking{"LatinCapitalA", "A", "A"}, Masking{"LatinCapitalH", "H", "H"},
                    Masking{"LatinSmallH", "h", "h"}, Masking{"SpaceBeforeDigit", " 1", " 1"},
                    Masking{"TwoDigits", "12", "12"}, Masking{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MaskAnswer, WrappedAnswersAreEightCharactersWithTheAnswerFourth) {
    // Eight holds for CP1251, where a character is one byte; in UTF-8 the three Cyrillic letters
    // around the 1 take two bytes each and make it 11.
    EXPECT_EQ(ToHex(Utf8ToCp1251(MaskAnswer("1"))), "D9 23 5B 31 5D 23 D9 F9");
    EXPECT_EQ(ToHex(Utf8ToCp1251(MaskAnswer("З"))), "DA 40 5B C7 5D 40 DA FA");
    EXPECT_EQ(MaskAnswer(MaskAnswer("1")), MaskAnswer("1")) << "no answer is wrapped twice";
}

class AnswerKeyTest : public testing::Test {
  protected:
    // The new-test command's file side: start, then ten answers, then finish.
    void WriteKey(const std::vector<std::string>& answers) {
        // A failed ASSERT leaves this helper alone and the calling test goes on, so later failures
        // there may just follow from this one.
        ASSERT_TRUE(StartAnswerKey(storage)) << storage.File.LastError();
        for (const auto& answer : answers) {
            ASSERT_TRUE(StoreAnswer(storage, answer)) << storage.File.LastError();
        }
        FinishAnswerKey(storage);
    }

    ScriptedHost host;
    Storage storage{host};
    // The answers stand at 1 to 10 and entry 0 is not part of the key, hence the comparisons from
    // begin() + 1.
    AnswerList answers;
};

// A key slot as the program writes it after the password record that LoadPassword read.
Slot KeySlot(const std::string& stored) {
    // Grade, student, stamp and counter repeat the password record of the test below; the fifth
    // field is empty where that record holds the password itself.
    return Slot().Text(stored).Text("4").Student("Ли Ян").Stamp(45123.75).Text("").Counter(3);
}

TEST_F(AnswerKeyTest, KeySlotsCarryThePasswordRecordAndAnEmptyPassword) {
    host.WriteFile("Pasw.DAT", Slot()
                                   .Text("")
                                   .Text("4")
                                   .Student("Ли Ян")
                                   .Stamp(45123.75)
                                   .Text("тайна")
                                   .Counter(3)
                                   .Bytes());
    const std::string old = Slots({KeySlot("старый")});
    host.WriteFile("CODE.DAT", old);
    std::string password;
    // Has to come before the answers are stored: it leaves the password record in the working
    // record, whose fields then go into each key slot.
    ASSERT_TRUE(LoadPassword(storage, password));
    ASSERT_TRUE(StartAnswerKey(storage));
    for (const char* answer : {"1", "З", "а", "b", "", "9", "Ё", "12", "h"}) {
        ASSERT_TRUE(StoreAnswer(storage, answer));
    }
    EXPECT_EQ(host.ReadFile("CODE.NEW").size(), 9u * 38) << "slots are on disk as they are given";
    EXPECT_EQ(host.ReadFile("CODE.DAT"), old) << "the old key stays until the tenth answer";
    ASSERT_TRUE(StoreAnswer(storage, "в"));
    // The tenth store makes the swap by itself: CODE.NEW is already gone although FinishAnswerKey
    // has not been called.
    EXPECT_EQ(EntryNames(host.dir), (std::vector<std::string>{"CODE.DAT", "Pasw.DAT"}));
    FinishAnswerKey(storage);
    EXPECT_FALSE(storage.File.IsOpen());
    EXPECT_EQ(ToHex(host.ReadFile("CODE.DAT")),
              ToHex(Slots({KeySlot("Щ#[1]#Щщ"), KeySlot("Ъ@[З]@Ъъ"), KeySlot("а"), KeySlot("b"),
                           KeySlot(""), KeySlot("9"), KeySlot("Ё"), KeySlot("12"), KeySlot("h"),
                           KeySlot("в")})));
    EXPECT_EQ(password, "тайна");
}

TEST_F(AnswerKeyTest, OldKeyOfTwelveSlotsIsReplacedByTen) {
    std::string old;
    for (int i = 0; i < 12; ++i) {
        old += Slot().Text("старый").Text("").NoStudent().Stamp(0).Text("").Counter(0).Bytes();
    }
    // Twelve slots of 38 bytes are 456; ten new ones written over them in place would leave two
    // old slots at the end, where 380 is expected.
    host.WriteFile("code.dat", old);
    WriteKey({"а", "б", "в", "г", "д", "е", "ж", "з", "и", "к"});
    EXPECT_EQ(FoldedNames(host.dir), std::vector<std::string>{"CODE.DAT"});
    EXPECT_EQ(host.ReadFile("CODE.DAT").size(), 380u);
    ASSERT_TRUE(ReadAnswerKey(storage, answers));
    EXPECT_EQ(answers[10], "к");
}

TEST_F(AnswerKeyTest, KeyReadsBackAsTypedWithACancelledPromptEmpty) {
    // None of these is a lone capital or a digit from 1 to 8, so the stored text equals the typed
    // one and no unwrapping is needed to compare them.
    const std::vector<std::string> typed = {"а", "b", "в", "", "д", "f", "ж", "h", "и", "k"};
    WriteKey(typed);
    ASSERT_TRUE(ReadAnswerKey(storage, answers));
    EXPECT_FALSE(storage.File.IsOpen());
    EXPECT_EQ(std::vector<std::string>(answers.begin() + 1, answers.end()), typed);
}

TEST_F(AnswerKeyTest, KeyOfFiveSlotsGivesEmptyAnswersForTheRest) {
    host.WriteFile("CODE.DAT", Slots({KeySlot("Щ#[2]#Щщ"), KeySlot("б"), KeySlot("в"), KeySlot("г"),
                                      KeySlot("д")}));
    // A leftover value, to show that slots past the end come out empty and not from memory. The
    // wrapped first answer comes back as stored, since ReadAnswerKey does not unwrap.
    storage.WorkRecord.Answer = "прежний";
    ASSERT_TRUE(ReadAnswerKey(storage, answers));
    EXPECT_EQ(std::vector<std::string>(answers.begin() + 1, answers.end()),
              (std::vector<std::string>{"Щ#[2]#Щщ", "б", "в", "г", "д", "", "", "", "", ""}));
    EXPECT_EQ(storage.WorkRecord, TestRecord{}) << "the working record holds slot 10 as read";
}

TEST_F(AnswerKeyTest, MissingKeyIsCreatedEmptyAndGivesTenEmptyAnswers) {
    // Old values, so that an entry which ReadAnswerKey left untouched would show.
    answers.fill("прежний");
    ASSERT_TRUE(ReadAnswerKey(storage, answers));
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(answers[i], "") << i;
    }
    EXPECT_EQ(EntryNames(host.dir), std::vector<std::string>{"CODE.DAT"});
    EXPECT_EQ(host.ReadFile("CODE.DAT"), "");
}

TEST_F(AnswerKeyTest, HiddenKeyIsOpenedButNotRead) {
    host.WriteFile("CODE.DAT", Slots({KeySlot("а"), KeySlot("б")}));
    host.hiddenNames.insert("CODE.DAT");
    // With nothing read from the file, the ten answers are ten copies of this record's Answer; the
    // call still succeeds and leaves the record as it was.
    storage.WorkRecord = {.Answer = "из памяти", .Grade = "2", .Stamp = 9.5, .Counter = 1};
    const TestRecord before = storage.WorkRecord;
    ASSERT_TRUE(ReadAnswerKey(storage, answers));
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(answers[i], "из памяти") << i;
    }
    EXPECT_EQ(storage.WorkRecord, before);
    EXPECT_FALSE(storage.File.IsOpen());
}

TEST_F(AnswerKeyTest, FolderInTheKeysPlaceIsReportedAndNothingIsWritten) {
    // The folder's name differs from CODE.DAT in letter case and must still be recognised. The
    // single name left at the end shows that no CODE.NEW was made beside it.
    std::filesystem::create_directory(host.PathOf("Code.Dat"));
    EXPECT_FALSE(StartAnswerKey(storage));
    EXPECT_EQ(storage.File.LastError(),
              "Не удалось открыть файл CODE.DAT"
              ": на его месте не обычный файл, а папка, канал, устройство или ссылка (в том числе "
              "второе имя другого файла). Ничего не записано.");
    EXPECT_FALSE(ReadAnswerKey(storage, answers));
    EXPECT_FALSE(storage.File.IsOpen());
    EXPECT_EQ(EntryNames(host.dir), std::vector<std::string>{"Code.Dat"});
}

TEST_F(AnswerKeyTest, OldKeyIsKeptWhenNoNewKeyCanBeWrittenBesideIt) {
    const std::string old = Slots({KeySlot("а")});
    host.WriteFile("CODE.DAT", old);
    if (!MakeReadOnly(host.dir)) {
        GTEST_SKIP() << "this machine cannot make a folder read-only for this user";
    }
    // The result is kept and the folder made writable again before the checks, so that a failed
    // check cannot leave a read-only folder behind.
    const bool started = StartAnswerKey(storage);
    MakeWritable(host.dir);
    EXPECT_FALSE(started);
    EXPECT_FALSE(storage.File.IsOpen());
    EXPECT_EQ(storage.File.LastError(),
              "Не удалось открыть файл CODE.NEW для записи. Старый ключ CODE.DAT сохранён.");
    EXPECT_EQ(host.ReadFile("CODE.DAT"), old);
}

// An entry that stopped at a prompt (the program killed, the computer switched off) leaves
// the old key and a part of the new one beside it: the next entry starts that file afresh.
TEST_F(AnswerKeyTest, WhatAStoppedEntryLeftIsWrittenOverByTheNext) {
    const std::string old = Slots({KeySlot("а"), KeySlot("б")});
    host.WriteFile("CODE.DAT", old);
    {
        // This Storage goes out of scope after four of ten answers and without FinishAnswerKey,
        // which stands for the stopped program.
        Storage stopped(host);
        ASSERT_TRUE(StartAnswerKey(stopped));
        for (int k = 1; k <= 4; ++k) {
            ASSERT_TRUE(StoreAnswer(stopped, "ж"));
        }
    }
    EXPECT_EQ(host.ReadFile("CODE.DAT"), old);
    ASSERT_TRUE(ReadAnswerKey(storage, answers));
    EXPECT_EQ(answers[1], "а");
    // The old key has two slots, so answer 4 is empty; "ж" here would mean that the unfinished key
    // had been read.
    EXPECT_EQ(answers[4], "");

    WriteKey({"в", "г", "д", "е", "ж", "з", "и", "к", "л", "м"});
    EXPECT_EQ(EntryNames(host.dir), std::vector<std::string>{"CODE.DAT"});
    ASSERT_TRUE(ReadAnswerKey(storage, answers));
    EXPECT_EQ(std::vector<std::string>(answers.begin() + 1, answers.end()),
              (std::vector<std::string>{"в", "г", "д", "е", "ж", "з", "и", "к", "л", "м"}));
}

// Two teachers at once in two copies: the second is told and writes nothing; the first
// entry goes on undisturbed. A student reads the old key meanwhile, whole.
TEST_F(AnswerKeyTest, OneEntryAtATimeWhileStudentsReadTheOldKey) {
    const std::string old = Slots({KeySlot("а"), KeySlot("б")});
    host.WriteFile("CODE.DAT", old);
    ASSERT_TRUE(StartAnswerKey(storage));
    ASSERT_TRUE(StoreAnswer(storage, "в"));

    Storage second(host);
    // No waiting for the other copy to let go, so the refusal comes at once.
    second.File.SetPatience(std::chrono::milliseconds(0));
    EXPECT_FALSE(StartAnswerKey(second));
    EXPECT_NE(second.File.LastError().find("занят"), std::string::npos) << second.File.LastError();
    EXPECT_NE(second.File.LastError().find("Старый ключ CODE.DAT сохранён."), std::string::npos);
    Storage student(host);
    ASSERT_TRUE(ReadAnswerKey(student, answers));
    EXPECT_EQ(answers[1], "а");
    EXPECT_EQ(answers[2], "б");

    // One answer is stored already, so these nine complete the ten that put the new key in place.
    for (int k = 2; k <= 10; ++k) {
        ASSERT_TRUE(StoreAnswer(storage, "г")) << storage.File.LastError();
    }
    FinishAnswerKey(storage);
    // The same Storage reads a second time and gets the new key, so nothing from its first read is
    // reused.
    ASSERT_TRUE(ReadAnswerKey(student, answers));
    EXPECT_EQ(answers[1], "в");
    EXPECT_EQ(answers[10], "г");
    EXPECT_EQ(host.ReadFile("CODE.DAT").size(), 380u);
}

}  // namespace
