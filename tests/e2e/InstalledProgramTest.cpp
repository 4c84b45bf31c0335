#include <pwd.h>
#include <unistd.h>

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
    // With `userFolder`, the program is started for a user of its own (--user-folder).
    explicit InstalledWineProgram(bool userFolder = false) : userFolder_(userFolder) {}

    std::string_view ArtefactFolder() const override { return "windows-installed"; }

    ChildSetup Start(Environment environment, const std::filesystem::path& folder,
                     const std::filesystem::path& log,
                     const std::vector<std::string>& arguments = {}) const override {
        ChildSetup setup = WineProgram::Start(std::move(environment), folder, log, arguments);
        if (userFolder_) {
            setup.args.emplace_back("--user-folder");
        }
        return setup;
    }

    // The class folder of the user that Wine runs the program as, in the user's data folder.
    std::filesystem::path UserClassFolder() const {
        const passwd* user = getpwuid(getuid());
        return Prefix() / "drive_c/users" / (user ? user->pw_name : "root") /
               "AppData/Roaming/classroom-test/class";
    }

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
    bool userFolder_;
};

// The portable zip unpacked into the prefix: the program among the sample's files.
class PortableWineProgram : public InstalledWineProgram {
  public:
    PortableWineProgram() : InstalledWineProgram(true) {}

    std::string_view ArtefactFolder() const override { return "windows-portable"; }

    std::vector<std::string> Missing() const override {
        std::vector<std::string> missing = WineProgram::Missing();
        if (!std::filesystem::exists(WINDOWS_ZIP)) {
            missing.emplace_back(std::string(WINDOWS_ZIP) + " (scripts/windows-packages)");
        }
        return missing;
    }

    void Prepare(Desktop& desktop) override {
        WineProgram::Prepare(desktop);
        Expect(RunCommand({"unzip", "-q", WINDOWS_ZIP, "-d", (Prefix() / "drive_c").string()},
                          InheritedEnvironment(), 60s),
               "unzip");
    }

    std::filesystem::path Program() const override {
        return Prefix() / "drive_c/classroom-test/classroom-test.exe";
    }
};

// The files of the sample test, as a user's new class folder must hold them.
std::vector<std::string> SampleFiles() {
    std::vector<std::string> names = {"CODE.DAT"};
    for (int i = 1; i <= 10; ++i) {
        names.push_back("ts" + std::to_string(i) + ".jpg");
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Started for a user of its own on a fresh prefix, the program lays the sample out in the
// user's class folder, signs the student in there and records the result there.
void TakesATestInTheUsersOwnFolder(Desktop& screen, const InstalledWineProgram& tested) {
    const std::filesystem::path own = tested.UserClassFolder();
    ASSERT_FALSE(std::filesystem::exists(own)) << "a fresh prefix";
    {
        // Started in another folder: the user's own is where it works.
        ProgramOnScreen program(screen, tested, tested.Program().parent_path());
        program.SignIn("Орлов Олег");
        program.FindWindow();
        screen.Screenshot("user-folder-signed-in");
        EXPECT_EQ(Entries(own), SampleFiles()) << "the sample's test, nothing else";
        program.ChooseMenu("wih");
        EXPECT_EQ(program.WaitForEnd(), 0) << "Выход ends the program normally";
    }
    EXPECT_EQ(FileBytes(own / "CODE.DAT"),
              FileBytes(std::filesystem::path(SAMPLE_DIR) / "CODE.DAT"));
}

class InstalledProgram : public DesktopTest {
  protected:
    explicit InstalledProgram(bool userFolder = false)
        : DesktopTest(std::make_unique<InstalledWineProgram>(userFolder)) {}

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

class InstalledProgramForAUser : public InstalledProgram {
  protected:
    InstalledProgramForAUser() : InstalledProgram(true) {}
};

TEST_F(InstalledProgramForAUser, LaysTheSampleOutInTheUsersOwnFolder) {
    TakesATestInTheUsersOwnFolder(Screen(), Installed());
}

class PortableProgramForAUser : public DesktopTest {
  protected:
    PortableProgramForAUser() : DesktopTest(std::make_unique<PortableWineProgram>()) {}
};

TEST_F(PortableProgramForAUser, LaysTheSampleBesideItOutInTheUsersOwnFolder) {
    TakesATestInTheUsersOwnFolder(Screen(), static_cast<const InstalledWineProgram&>(Tested()));
}

}  // namespace
