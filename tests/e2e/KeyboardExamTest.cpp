// A whole exam from the keyboard alone: the sign-in, the start, ten answers (by the answer's
// key, or by Tab from the first answer button and Space or Enter), «Далее» each time by Enter
// or Space, the mark by Enter; the ring around the control with the focus all along.
#include <stdexcept>
#include <thread>

#include "form/Colours.h"
#include "tests/e2e/DesktopTest.h"

namespace {

using KeyboardExam = DesktopTest;

bool Near(const Rgb& seen, const Rgb24& designed) {
    constexpr int kSlack = 24;  // a screen of fewer colours rounds them
    return std::abs(seen.red - designed.red) <= kSlack &&
           std::abs(seen.green - designed.green) <= kSlack &&
           std::abs(seen.blue - designed.blue) <= kSlack;
}

// Waits until the ring lies around the control: black just outside its edge, white outside that.
void WaitForRing(ProgramOnScreen& program, std::string_view control) {
    const FocusRingLook look = DesignedFocusRing();
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!Near(program.ColourLeftOf(control, 1), look.inner) ||
           !Near(program.ColourLeftOf(control, look.Width()), look.outer)) {
        if (std::chrono::steady_clock::now() >= end) {
            throw std::runtime_error("no focus ring came around " + std::string(control));
        }
    }
}

// The key of the Latin layout that types each caption «А» … «З» of the sample's buttons.
constexpr std::array<const char*, 8> kLetterKeys = {"f", "comma", "d",         "u",
                                                    "l", "t",     "semicolon", "p"};

TEST_F(KeyboardExam, FromTheSignInToTheMarkWithKeysAlone) {
    ProgramOnScreen program(Screen(), Tested(), Folder());
    program.SignIn("Соколова Анна");  // the name typed, Enter accepts
    program.FindWindow();
    program.Activate();
    WaitForRing(program, "Command9");  // «Начать экзамен»
    program.Keys("Return");

    for (size_t question = 0; question < kSampleRightButtons.size(); ++question) {
        SCOPED_TRACE("question " + std::to_string(question + 1));
        const int right = kSampleRightButtons[question];
        program.WaitForAnswerButtons();
        WaitForRing(program, "Command1");  // each question gives the focus to the first answer
        if (question % 2 == 0) {
            // Tab from the first answer button to the right one, then Space or Enter.
            for (int step = 1; step < right; ++step) {
                program.Keys("Tab");
            }
            const std::string button = "Command" + std::to_string(right);
            WaitForRing(program, button);
            if (question == 0) {
                Screen().Screenshot("answer-focused");
            }
            program.AnswerByKey(question % 4 == 0 ? "space" : "Return");
        } else {
            program.AnswerByKey(kLetterKeys[static_cast<size_t>(right - 1)]);
        }
        EXPECT_TRUE(IsGreen(program.WindowColour()));
        if (question + 1 < kSampleRightButtons.size()) {
            WaitForRing(program, "Command9");  // «Далее»
            if (question == 0) {
                Screen().Screenshot("next-focused");
            }
            program.Keys(question % 2 == 0 ? "Return" : "space");
        }
    }

    WaitForRing(program, "Command10");  // «Оценка»
    Screen().Screenshot("mark-focused");
    ExpectedProtocol protocol;
    TimeWindow when;
    when.first = SecondsNow();
    program.Keys("Return");
    program.CloseMessage(kMarkTitle, "mark");
    WaitForMarking(Folder(), 1);
    when.last = SecondsNow();
    protocol.Recorded("5", "Соколова Анна", when);
    protocol.Check(FileBytes(DataFile("Pro.DAT")));
    program.Kill();
}

}  // namespace
