#include <cstdlib>
#include <string>

#include "storage/RecordFile.h"
#include "tests/e2e/DesktopTest.h"

namespace {

using TwoCopies = DesktopTest;

// Every write of the program waits first, like a write to a busy share.
Environment SlowWrites() {
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    return {
        {"LD_PRELOAD", SLOW_WRITES},
        {"CLASS_WRITE_DELAY_MS", "300"},
        // The sanitizer build's runtime need not come first.
        {"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":verify_asan_link_order=0"}};
}

std::string StudentIn(const std::filesystem::path& protocol, int slot) {
    RecordFile file(protocol.parent_path());
    TestRecord record;
    if (!file.OpenSlots(protocol.filename().string(), RecordFile::Access::Read) ||
        !file.GetSlot(slot, record)) {
        return "(" + file.LastError() + ")";
    }
    return record.Student.value_or("");
}

// Two computers of a room on one class folder, each with its own screen: both students close
// their mark's box at the same moment, and both results are kept, each in a slot of its own.
TEST_F(TwoCopies, MarksClosedTogetherKeepBothResults) {
    const auto file = DataFile("Pro.DAT");
    Desktop otherScreen(Screen().Artefacts() / "second-computer");
    ProgramOnScreen first(Screen(), Tested(), Folder(), SlowWrites());
    ProgramOnScreen second(otherScreen, Tested(), Folder(), SlowWrites());
    first.SignIn("Аксенов Олег");
    second.SignIn("Белова Вера");
    first.FindWindow();
    second.FindWindow();
    TakeExam(first, kSampleRightButtons, &Screen());
    TakeExam(second, kSampleRightButtons, &otherScreen);

    first.Click("Command10");
    second.Click("Command10");
    const WindowId firstBox = Screen().WaitForWindow(first.Pid(), kMarkTitle);
    const WindowId secondBox = otherScreen.WaitForWindow(second.Pid(), kMarkTitle);
    Screen().Screenshot("mark");
    otherScreen.Screenshot("mark");
    Screen().Focus(firstBox);
    otherScreen.Focus(secondBox);
    TimeWindow when;
    when.first = SecondsNow();
    Screen().Key("Return");
    otherScreen.Key("Return");
    Screen().WaitUntilClosed(first.Pid(), firstBox);
    otherScreen.WaitUntilClosed(second.Pid(), secondBox);
    WaitForResult(file, 2);
    // The later of the two writes of a result is its own slot's; both are in once the
    // restart button is there.
    first.Click("Command11");
    second.Click("Command11");
    first.SignIn("Волков Юрий");
    second.SignIn("Гусева Нина");
    when.last = SecondsNow();

    ExpectedProtocol protocol;
    const bool firstInSlotOne = StudentIn(file, 1) == "Аксенов Олег";
    protocol.Recorded("5", firstInSlotOne ? "Аксенов Олег" : "Белова Вера", when);
    protocol.Recorded("5", firstInSlotOne ? "Белова Вера" : "Аксенов Олег", when);
    protocol.Restarted();
    protocol.Check(FileBytes(file));
    EXPECT_EQ(ListProtocol(first, Screen()), protocol.Listing(FileBytes(file)));
    EXPECT_EQ(ListProtocol(second, otherScreen), protocol.Listing(FileBytes(file)));
}

}  // namespace
