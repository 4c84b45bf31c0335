#include <string>
#include <vector>

#include "tests/e2e/DesktopTest.h"
#include "tests/e2e/ExpectedFiles.h"

// A student types a name longer than the protocol holds: the real window's sign-in asks again,
// offering the shortened form, and the protocol records the name that the student accepted.

namespace {

struct NameAtSignIn {
    const char* name;
    std::vector<std::string> typed;  // at the first prompt, then at each prompt again
    std::string recorded;
};
void PrintTo(const NameAtSignIn& row, std::ostream* out) {
    *out << row.name;
}

class LongNameInTheWindow : public DesktopTest, public testing::WithParamInterface<NameAtSignIn> {};

TEST_P(LongNameInTheWindow, IsAskedAgainAndRecordedAsAccepted) {
    const NameAtSignIn& row = GetParam();
    ProgramOnScreen program(Screen(), Tested(), Folder());
    for (size_t i = 0; i < row.typed.size(); ++i) {
        program.AnswerPrompt(kSignInTitle, row.typed[i],
                             i == 0 ? "" : std::string("asked-again-") + std::to_string(i));
    }
    program.FindWindow();
    program.StartExam();
    for (int question = 1; question <= 10; ++question) {
        if (question > 1) {
            program.Next();
        }
        program.Answer(kSampleRightButtons[question - 1]);
    }
    ExpectedProtocol protocol;
    protocol.Recorded("5", row.recorded, TakeMark(program, DataFile("Pro.DAT"), 1));
    protocol.Check(FileBytes(DataFile("Pro.DAT")));
}

INSTANTIATE_TEST_SUITE_P(
    Names, LongNameInTheWindow,
    testing::Values(NameAtSignIn{"SeventeenCharacters", {"Иванова Александр"}, "Иванова Александр"},
                    NameAtSignIn{
                        "EighteenCharacters", {"Иванова Александра", "Иванова А."}, "Иванова А."},
                    NameAtSignIn{"FarOver",
                                 {"Константинопольская Александра Сергеевна", "Ал-дра Конст."},
                                 "Ал-дра Конст."}),
    [](const testing::TestParamInfo<NameAtSignIn>& info) { return std::string(info.param.name); });

}  // namespace
