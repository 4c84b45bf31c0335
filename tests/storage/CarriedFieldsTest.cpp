// The working record carries its fields from one file to the next: what a protocol result
// leaves in it travels into the password record and from there into every key slot.

#include <gtest/gtest.h>

#include "storage/AnswerKeyFile.h"
#include "storage/PasswordFile.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/SlotBuilder.h"

namespace {

// Runs the password and key steps on one Storage, because its WorkRecord is what carries fields
// from step to step; a new Storage between the steps would hide the effect under test.
class CarriedFieldsTest : public testing::Test {
  protected:
    // The teacher's new test: the password checked, then ten answers.
    void WriteKey(const std::vector<std::string>& answers) {
        std::string password;
        ASSERT_TRUE(LoadPassword(storage, password));
        ASSERT_TRUE(StartAnswerKey(storage));
        for (const auto& answer : answers) {
            ASSERT_TRUE(StoreAnswer(storage, answer));
        }
        FinishAnswerKey(storage);
    }

    ScriptedHost host;
    Storage storage{host};
};

TEST_F(CarriedFieldsTest, LongNameFromTheProtocolNeverCostsAnAnswerOrThePassword) {
    // Grade and name are set by hand in place of a real protocol result; the name is long enough
    // to compete for room with a 20-character password or answer.
    storage.WorkRecord = {
        .Grade = "5", .Student = "Константинопольский Александр", .Stamp = 46387.5, .Counter = 3};
    const std::string password = "пароль-из-20-знаков!";
    ASSERT_TRUE(SavePassword(storage, password));

    std::vector<std::string> typed;
    for (int i = 0; i < 10; ++i) {
        // The last digit makes each answer different, so a swapped or repeated slot would show.
        typed.push_back(std::string(19, 'a') + static_cast<char>('0' + i));  // 20 characters
    }
    WriteKey(typed);

    AnswerList answers;
    ASSERT_TRUE(ReadAnswerKey(storage, answers));
    // Element 0 is skipped: the answers stand at 1 to 10, like the questions.
    EXPECT_EQ(std::vector<std::string>(answers.begin() + 1, answers.end()), typed);
    std::string stored;
    ASSERT_TRUE(LoadPassword(storage, stored));
    EXPECT_EQ(stored, password);
    // The grade and the long name are gone from the record, while stamp 46387.5 and counter 3 stay
    // beside the full password.
    EXPECT_EQ(host.ReadFile("Pasw.DAT"), Slot::Empty(46387.5, 3).Bytes().substr(0, 14) +
                                             Slot().Text(password).Counter(3).Fields());
}

TEST_F(CarriedFieldsTest, CarriedTextsStayWhereTheyFitAndGiveWayWhereTheyDoNot) {
    storage.WorkRecord = {.Grade = "4", .Student = "Ли Ян", .Stamp = 45000.5, .Counter = 2};
    ASSERT_TRUE(SavePassword(storage, "abc"));
    WriteKey({"1", std::string(20, 'z'), "в", "г", "д", "е", "ж", "з", "и", "к"});

    const std::string key = host.ReadFile("CODE.DAT");
    // Ten slots of 38 bytes each, so slot n starts at 38 × (n − 1).
    ASSERT_EQ(key.size(), 380u);
    // The answer "1" is stored in this wrapped form. Grade and name fit beside it, and the
    // password "abc" does not travel into the key.
    EXPECT_EQ(key.substr(0, 38), Slot()
                                     .Text("Щ#[1]#Щщ")
                                     .Text("4")
                                     .Student("Ли Ян")
                                     .Stamp(45000.5)
                                     .Text("")
                                     .Counter(2)
                                     .Bytes());
    // A 20-character answer pushes out grade and name, but stamp and counter remain.
    EXPECT_EQ(key.substr(38, 38), Slot()
                                      .Text(std::string(20, 'z'))
                                      .Text("")
                                      .NoStudent()
                                      .Stamp(45000.5)
                                      .Text("")
                                      .Counter(2)
                                      .Bytes());
    // Grade and name are back in the third slot: leaving them out of the second did not erase them
    // from the working record.
    EXPECT_EQ(
        key.substr(76, 38),
        Slot().Text("в").Text("4").Student("Ли Ян").Stamp(45000.5).Text("").Counter(2).Bytes());
}

}  // namespace
