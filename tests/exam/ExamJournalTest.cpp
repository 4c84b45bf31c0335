#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "form/Messages.h"
#include "storage/AnswerJournal.h"
#include "tests/exam/ExamFixture.h"
#include "tests/support/ReadOnly.h"

// The answer journal as the exam writes it: the student's clicks, the scripted clock, then
// the entries that a reader of the class folder gets.

namespace {

namespace fs = std::filesystem;

class ExamJournalTest : public ExamTest {
  protected:
    void SetUp() override {
        Open(Repeat("а"));
        Type("Text2", "1");
    }

    JournalContents Journal() {
        JournalContents contents;
        std::string error;
        EXPECT_TRUE(ReadAnswerJournal(host.dir, contents, error)) << error;
        return contents;
    }

    // Shows the next question, waits `seconds`, presses `answer`.
    void Answer(double seconds, std::string_view answer) {
        Click("Command9");
        AdvanceSeconds(seconds);
        Tick();
        Press(answer);
    }

    std::vector<int> Questions() {
        std::vector<int> questions;
        for (const JournalEntry& entry : Journal().entries) {
            questions.push_back(entry.question);
        }
        return questions;
    }
};

TEST_F(ExamJournalTest, KeepsEveryAnswerWithItsTimeAndTheSlotOfTheResult) {
    for (int question = 1; question <= 10; ++question) {
        Answer(question * 5, question <= 7 ? "а" : "в");
    }
    const JournalContents before = Journal();
    ASSERT_EQ(before.entries.size(), 10u);
    EXPECT_EQ(before.entries[0].slot, 0) << "no slot before the mark";
    Click("Command10");

    const JournalContents journal = Journal();
    EXPECT_EQ(journal.skipped, 0);
    ASSERT_EQ(journal.entries.size(), 10u);
    const double first = journal.entries[0].stamp;
    for (int question = 1; question <= 10; ++question) {
        const JournalEntry& entry = journal.entries[question - 1];
        SCOPED_TRACE(question);
        EXPECT_EQ(entry.slot, 1);
        EXPECT_EQ(entry.student, "Иванов Петр");
        EXPECT_EQ(entry.question, question);
        EXPECT_EQ(entry.answer, question <= 7 ? "а" : "в");
        EXPECT_EQ(entry.rightAnswer, "а");
        EXPECT_EQ(entry.right, question <= 7);
        EXPECT_EQ(entry.seconds, question * 5);
        EXPECT_EQ(entry.limitSeconds, 60);
        EXPECT_FALSE(entry.timedOut);
        EXPECT_EQ(entry.computer, "КАБИНЕТ-12");
        EXPECT_EQ(entry.keyId, journal.entries[0].keyId);
        // Each answer at its own time: the seconds of the questions before it on from the first.
        EXPECT_NEAR((entry.stamp - first) * 86400, 5.0 * (question * (question + 1) / 2 - 1), 0.01);
    }
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Ваша оценка-3"});
}

TEST_F(ExamJournalTest, GivesTheQuestionOnScreenAtTheTimeOutAnEntryWithNoAnswer) {
    Answer(10, "а");
    Click("Command9");
    AdvanceSeconds(61);
    Tick();

    const JournalContents journal = Journal();
    ASSERT_EQ(journal.entries.size(), 2u) << "no entry for the questions never shown";
    const JournalEntry& timedOut = journal.entries[1];
    EXPECT_EQ(timedOut.question, 2);
    EXPECT_EQ(timedOut.answer, "");
    EXPECT_EQ(timedOut.rightAnswer, "а");
    EXPECT_FALSE(timedOut.right);
    EXPECT_TRUE(timedOut.timedOut);
    EXPECT_EQ(timedOut.seconds, 61);
    EXPECT_EQ(timedOut.slot, 1);
    EXPECT_EQ(journal.entries[0].slot, 1);
    EXPECT_EQ(ProtocolSlot(1).Grade, "1");
}

TEST_F(ExamJournalTest, AddsNoEntryForATimeOutBetweenQuestions) {
    Answer(10, "а");
    Answer(10, "б");
    AdvanceSeconds(70);
    Tick();
    EXPECT_EQ(Questions(), (std::vector<int>{1, 2}));
}

// The teacher enters a new key in another copy while the student is at question 2: the
// answers after it are judged by the new key, and tied to it.
TEST_F(ExamJournalTest, TiesEachAnswerToTheKeyItWasJudgedBy) {
    Answer(3, "а");
    WriteKey(Repeat("б"));
    Answer(3, "б");
    Click("Command10");
    const JournalContents journal = Journal();
    ASSERT_EQ(journal.entries.size(), 2u);
    EXPECT_EQ(journal.entries[1].rightAnswer, "б");
    EXPECT_TRUE(journal.entries[1].right);
    EXPECT_NE(journal.entries[0].keyId, journal.entries[1].keyId);
}

TEST_F(ExamJournalTest, GivesEachExamTheSlotOfItsOwnResult) {
    TakeTest(10);
    host.QueueOk("Сидорова Анна");
    Click("Command11");
    TakeTest(3);
    host.QueueOk("Орлов Олег");
    Click("Command11");
    Answer(4, "а");  // the third student has not been marked yet

    const JournalContents journal = Journal();
    ASSERT_EQ(journal.entries.size(), 21u);
    for (size_t i = 0; i < journal.entries.size(); ++i) {
        const JournalEntry& entry = journal.entries[i];
        const int slot = i < 10 ? 1 : i < 20 ? 2 : 0;
        EXPECT_EQ(entry.slot, slot) << i;
        EXPECT_EQ(entry.student, slot == 1   ? "Иванов Петр"
                                 : slot == 2 ? "Сидорова Анна"
                                             : "Орлов Олег");
    }
    EXPECT_EQ(ProtocolSlot(2).Student, "Сидорова Анна");
}

// After a time-out the answer buttons stay behind the restart button, and the keyboard still
// reaches them: such an answer is judged and counted, and kept like any other.
TEST_F(ExamJournalTest, KeepsAnAnswerGivenByTheKeyboardAfterTheTimeOut) {
    Click("Command9");
    AdvanceSeconds(65);
    Tick();
    Press("а");
    const JournalContents journal = Journal();
    ASSERT_EQ(journal.entries.size(), 2u);
    EXPECT_TRUE(journal.entries[0].timedOut);
    EXPECT_EQ(journal.entries[1].answer, "а");
    EXPECT_TRUE(journal.entries[1].right);
    EXPECT_EQ(journal.entries[1].seconds, 65);
}

// What a student can put in the journal's place. None of it stops the exam or the mark, none
// of it is written through, and the student hears of it once, at the mark.
struct InTheWay {
    const char* name;
    bool (*lay)(const fs::path& folder);
};
void PrintTo(const InTheWay& row, std::ostream* out) {
    *out << row.name;
}

const fs::path kJournal{std::string(kJournalFileName)};

bool LayFifo([[maybe_unused]] const fs::path& folder) {
#ifdef _WIN32
    return false;
#else
    return ::mkfifo((folder / kJournal).c_str(), 0644) == 0;
#endif
}

class JournalInTheWay : public ExamJournalTest, public testing::WithParamInterface<InTheWay> {};

TEST_P(JournalInTheWay, IsSaidOnceAtTheMarkAndTheResultIsRecorded) {
    host.WriteFile("Pro.DAT", "");
    if (!GetParam().lay(host.dir)) {
        GTEST_SKIP() << "this machine cannot lay " << GetParam().name;
    }
    TakeTest(10);

    ASSERT_EQ(host.messages.size(), 2u) << "nothing said during the test";
    EXPECT_EQ(host.messages[0].text, "Ваша оценка-5");
    const auto& told = host.messages[1];
    EXPECT_EQ(told.icon, Icon::Warning);
    EXPECT_EQ(told.caption, "Ошибка");
    EXPECT_TRUE(told.text.starts_with(kJournalNotWrittenMessage)) << told.text;
    EXPECT_EQ(ProtocolSlot(1).Student, "Иванов Петр");
    EXPECT_EQ(host.ReadFile("Pro.DAT").size(), size_t{SlotLength}) << "written through the link";
    EXPECT_TRUE(form.Command11.Visible);

    // The next student's exam is told again only when its own answers are not kept.
    host.QueueOk("Сидорова Анна");
    Click("Command11");
    TakeTest(10);
    EXPECT_EQ(host.messages.size(), 4u);
}

// Laid once the exam has begun its journal: the journal's name is looked up once an exam, but
// what stands there is looked at at every answer.
TEST_P(JournalInTheWay, LaidDuringTheExamIsNeverWrittenThrough) {
    host.WriteFile("Pro.DAT", "");
    for (int question = 1; question <= 3; ++question) {
        Click("Command9");
        Press("а");
    }
    ASSERT_EQ(Questions(), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(fs::remove(host.dir / kJournal));
    if (!GetParam().lay(host.dir)) {
        GTEST_SKIP() << "this machine cannot lay " << GetParam().name;
    }
    for (int question = 4; question <= 10; ++question) {
        Click("Command9");
        Press("а");
    }
    Click("Command10");

    ASSERT_EQ(host.messages.size(), 2u) << "nothing said during the test";
    EXPECT_TRUE(host.messages[1].text.starts_with(kJournalNotWrittenMessage))
        << host.messages[1].text;
    EXPECT_EQ(host.ReadFile("Pro.DAT").size(), size_t{SlotLength}) << "written through the link";
}

INSTANTIATE_TEST_SUITE_P(
    Entries, JournalInTheWay,
    testing::Values(InTheWay{"Folder",
                             [](const fs::path& folder) {
                                 return fs::create_directory(folder / kJournal);
                             }},
                    InTheWay{"LinkToTheProtocol",
                             [](const fs::path& folder) {
                                 std::error_code error;
                                 fs::create_symlink(folder / "Pro.DAT", folder / kJournal, error);
                                 return !error;
                             }},
                    InTheWay{"Fifo", LayFifo}),
    [](const testing::TestParamInfo<InTheWay>& info) { return std::string(info.param.name); });

// A second name of the protocol itself: every answer would go into it. Both names are refused
// (a file with two names is no data file), so nothing is written into either.
TEST_F(ExamJournalTest, GivenAsASecondNameOfTheProtocolWritesNothingIntoIt) {
    host.WriteFile("Pro.DAT", "");
    std::error_code error;
    fs::create_hard_link(host.PathOf("Pro.DAT"), host.dir / kJournal, error);
    if (error) {
        GTEST_SKIP() << "this folder takes no hard links: " << error.message();
    }
    TakeTest(10);
    EXPECT_EQ(host.ReadFile("Pro.DAT"), "");
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_NE(host.messages.back().text.find("Pro.DAT"), std::string::npos)
        << host.messages.back().text;
}

// The teacher write-protected the journal: the exam goes on, and the mark says why its answers
// were not kept.
TEST_F(ExamJournalTest, WriteProtectedIsSaidAtTheMarkAndKeptAsItWas) {
    const std::string journal = EncodeMarkingRecord(7, 1, 46387.5);
    host.WriteFile(std::string(kJournalFileName), journal);
    if (!MakeReadOnly(host.dir / kJournal)) {
        GTEST_SKIP() << "this machine cannot write-protect a file here";
    }
    TakeTest(10);
    MakeWritable(host.dir / kJournal);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_NE(host.messages[1].text.find("защищён от записи"), std::string::npos)
        << host.messages[1].text;
    EXPECT_EQ(host.ReadFile(std::string(kJournalFileName)), journal);
    EXPECT_EQ(ProtocolSlot(1).Student, "Иванов Петр");
}

// The mark goes in three writes: the coming mark into the journal, the protocol, the marking
// record. Whichever of them a kill or a full disk stops, the exam's answers stay tied to what the
// protocol holds: its slot, or a mark told as shown but never recorded.
TEST_F(ExamJournalTest, AnnouncesTheMarkBeforeTheProtocolTakesIt) {
    fs::create_directory(host.dir / "Pro.DAT");  // the protocol cannot be written
    TakeTest(7);
    ASSERT_TRUE(form.Command10.Visible) << "the result waits for another try";
    const std::string stopped = host.ReadFile(std::string(kJournalFileName));
    const JournalContents unrecorded =
        DecodeAnswerJournal(stopped, [](const MarkIntent&) { return 0; });
    ASSERT_EQ(unrecorded.entries.size(), 10u);
    for (const JournalEntry& entry : unrecorded.entries) {
        EXPECT_EQ(entry.slot, 0);
        EXPECT_EQ(entry.unrecordedMark, "3");
    }

    fs::remove(host.dir / "Pro.DAT");
    host.WriteFile("Pro.DAT", "");
    AdvanceSeconds(30);
    Click("Command10");
    ASSERT_TRUE(form.Command11.Visible) << "recorded at the second try";
    const TestRecord result = ProtocolSlot(1);
    const std::string whole = host.ReadFile(std::string(kJournalFileName));
    const std::string marking = EncodeMarkingRecord(0, 1, 0);
    // Stopped after the protocol took the result and before the marking record: the coming mark
    // of the second try is what ties the exam to the slot.
    const std::string beforeMarking = whole.substr(0, whole.size() - marking.size());
    std::vector<MarkIntent> asked;
    const JournalContents tied = DecodeAnswerJournal(beforeMarking, [&](const MarkIntent& intent) {
        asked.push_back(intent);
        return intent.stamp == result.Stamp && intent.grade == result.Grade &&
                       intent.student == result.Student
                   ? 1
                   : 0;
    });
    ASSERT_EQ(asked.size(), 1u) << "the last try is looked for first, and found";
    EXPECT_EQ(asked[0].student, "Иванов Петр");
    EXPECT_EQ(asked[0].grade, "3");
    for (const JournalEntry& entry : tied.entries) {
        EXPECT_EQ(entry.slot, 1);
        EXPECT_EQ(entry.unrecordedMark, "");
    }
    // With the marking record the protocol is not needed.
    for (const JournalEntry& entry : DecodeAnswerJournal(whole).entries) {
        EXPECT_EQ(entry.slot, 1);
        EXPECT_EQ(entry.unrecordedMark, "");
    }
}

}  // namespace
