#include <algorithm>

#include "tests/e2e/DesktopTest.h"
#include "tests/e2e/WineProgram.h"
#include "tests/support/SlotBuilder.h"

namespace {

// The Windows program as a school's IT deploys it: the MSI installed silently into the test's
// prefix, the program started as its Start-menu shortcut starts it (the installed .exe in the
// class folder of the public documents) and uninstalled silently at the end.
class InstalledWineProgram : public WineProgram {
  public:
    std::string_view ArtefactFolder() const override { return "windows-installed"; }

    std::vector<std::string> Missing() const override {
        std::vector<std::string> missing = WineProgram::Missing();
        if (!std::filesystem::exists(WINDOWS_MSI)) {
            missing.emplace_back(std::string(WINDOWS_MSI) + " (scripts/windows-packages)");
        }
        return missing;
    }

    void Prepare(Desktop& desktop) override {
        WineProgram::Prepare(desktop);
        screen_ = desktop.ProgramEnvironment();
        Msiexec("/i");
    }

    void Uninstall() const { Msiexec("/x"); }

    std::filesystem::path ClassFolder() const {
        return Prefix() / "drive_c/users/Public/Documents/Тестирующая программа";
    }

    std::filesystem::path Program() const override {
        return Prefix() / "drive_c/Program Files/Тестирующая программа/classroom-test.exe";
    }

  private:
    void Msiexec(const char* action) const {
        std::string package = std::string("Z:") + WINDOWS_MSI;
        std::replace(package.begin(), package.end(), '/', '\\');
        Expect(
            RunCommand({WINE_LOADER, "msiexec", action, package, "/qn"}, WithWine(screen_), 180s),
            std::string("msiexec ") + action);
    }

    Environment screen_;
};

class InstalledProgram : public DesktopTest {
  protected:
    InstalledProgram() : DesktopTest(std::make_unique<InstalledWineProgram>()) {}

    const InstalledWineProgram& Installed() const {
        return static_cast<const InstalledWineProgram&>(Tested());
    }
};

TEST_F(InstalledProgram, TakesATestWhoseResultTheUninstallKeeps) {
    const std::filesystem::path classFolder = Installed().ClassFolder();
    ASSERT_TRUE(std::filesystem::exists(Installed().Program())) << "installed";
    ASSERT_TRUE(std::filesystem::exists(classFolder / "CODE.DAT")) << "the sample laid out";

    ExpectedProtocol protocol;
    {
        ProgramOnScreen program(Screen(), Tested(), classFolder);
        program.SignIn("Сидорова Анна");
        program.FindWindow();
        Screen().Screenshot("signed-in");
        TakeExam(program, kSampleRightButtons, &Screen());
        protocol.Recorded("5", "Сидорова Анна", TakeMark(program, classFolder / "Pro.DAT", 1));
        Screen().Screenshot("marked");
        program.ChooseMenu("wih");
        EXPECT_EQ(program.WaitForEnd(), 0) << "Выход ends the program normally";
    }
    const std::string recorded = FileBytes(classFolder / "Pro.DAT");
    protocol.Check(recorded);

    Installed().Uninstall();
    // Kept beside the screenshots; the test's own data folder is not the one used here.
    const auto kept = Screen().Artefacts() / "class-folder";
    std::filesystem::create_directories(kept);
    std::filesystem::copy(classFolder, kept,
                          std::filesystem::copy_options::overwrite_existing |
                              std::filesystem::copy_options::recursive);
    EXPECT_FALSE(std::filesystem::exists(Installed().Program())) << "uninstalled";
    EXPECT_EQ(ToHex(FileBytes(classFolder / "Pro.DAT")), ToHex(recorded))
        << "the result outlives the uninstall";
}

}  // namespace
