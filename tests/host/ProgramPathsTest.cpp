/*
 * Checks how the lists of calculator and Paint paths change once the system's Windows folder is
 * set. The lists are state shared by the whole program: a fixed part, followed by what
 * SetSystemWindowsFolder adds. The test therefore takes the fixed sizes first, sets the folder and
 * compares only the tail, and the fixture clears the folder again afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/ProgramPaths.h"

namespace {

struct WindowsFolder {
    const char* name;
    const char* folder;
    std::vector<std::string> addedCalculator;  // after the fixed paths
    std::vector<std::string> addedPaint;
};

// The value of fixed must not exceed the length of the list, or the range would start past its
// end.
std::vector<std::string> Added(std::span<const std::string_view> paths, size_t fixed) {
    return {paths.begin() + static_cast<std::ptrdiff_t>(fixed), paths.end()};
}

class SystemWindowsFolder : public testing::TestWithParam<WindowsFolder> {
  protected:
    // Runs even after a failed expectation. Without it the paths added for one row would be
    // counted among the fixed ones of the next.
    void TearDown() override { SetSystemWindowsFolder(""); }
};

// A Windows in another folder than the fixed paths name has its own programs tested after them;
// one of the fixed folders, in whatever case, adds nothing twice.
TEST_P(SystemWindowsFolder, AddsItsProgramsAfterTheFixedPaths) {
    const size_t calculators = InstalledProgramPaths().calculator.size();
    const size_t paint = InstalledProgramPaths().paint.size();
    SetSystemWindowsFolder(GetParam().folder);
    EXPECT_EQ(Added(InstalledProgramPaths().calculator, calculators), GetParam().addedCalculator);
    EXPECT_EQ(Added(InstalledProgramPaths().paint, paint), GetParam().addedPaint);
    // Given again, it replaces what it added before.
    SetSystemWindowsFolder(GetParam().folder);
    EXPECT_EQ(InstalledProgramPaths().calculator.size(),
              calculators + GetParam().addedCalculator.size());
}

// A closing backslash must not be doubled: "E:\WIN10\" gives "E:\WIN10\System32\calc.exe". It must
// not hide a match either, so "c:\winnt\" is still known as a fixed folder.
INSTANTIATE_TEST_SUITE_P(Folders, SystemWindowsFolder,
                         testing::Values(WindowsFolder{"OtherDrive",
                                                       "D:\\Windows",
                                                       {"D:\\Windows\\System32\\calc.exe"},
                                                       {"D:\\Windows\\System32\\mspaint.exe"}},
                                         WindowsFolder{"TrailingBackslash",
                                                       "E:\\WIN10\\",
                                                       {"E:\\WIN10\\System32\\calc.exe"},
                                                       {"E:\\WIN10\\System32\\mspaint.exe"}},
                                         WindowsFolder{"None", "", {}, {}},
                                         WindowsFolder{"FixedInOtherCase", "C:\\Windows", {}, {}},
                                         WindowsFolder{"FixedOlder", "c:\\winnt\\", {}, {}}),
                         [](const testing::TestParamInfo<WindowsFolder>& info) {
                             return info.param.name;
                         });

}  // namespace
