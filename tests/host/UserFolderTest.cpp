/*
 * Checks where the user's class folder lies, how it is filled from the bundled sample and what the
 * user is told on failure. UserClassFolder derives the path from environment variables,
 * BundledSample looks for the sample around the program's folder, and PrepareUserFolder lays the
 * sample out in the class folder. ReadyUserFolder is tested for the outcome of these steps
 * together, and EnterClassFolder for a folder named on the command line. Files are written under
 * the temporary host.dir, and variables come from a function passed in, so the real environment
 * doesn't sway the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

#include "host/UserFolder.h"
#include "host/Utf8Path.h"
#include "tests/support/DataFolder.h"
#include "tests/support/ScriptedHost.h"

namespace {

namespace fs = std::filesystem;

struct FolderCase {
    const char* name;
    // The transparent std::less<> lets find take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> variables;
    std::optional<fs::path> folder;
};

class UserClassFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(UserClassFolderTest, LiesInTheUsersDataFolder) {
    const FolderCase& row = GetParam();
    // Stands in for the process environment, so a row can leave a variable unset whatever the
    // machine running the test has.
    const VariableLookup environment = [&row](std::string_view name) -> std::optional<fs::path> {
        const auto found = row.variables.find(name);
        return found == row.variables.end() ? std::nullopt : std::optional<fs::path>(found->second);
    };
    EXPECT_EQ(UserClassFolder(environment), row.folder);
}

#ifndef _WIN32
// XDG_DATA_HOME goes before HOME, but only as an absolute path. A relative one such as "data"
// would make the class folder depend on where the program was started, so that row expects the
// path under /home/t.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserClassFolderTest,
    testing::Values(FolderCase{"DataHome",
                               {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/t"}},
                               fs::path("/data/classroom-test/class")},
                    FolderCase{"Home",
                               {{"HOME", "/home/t"}},
                               fs::path("/home/t/.local/share/classroom-test/class")},
                    FolderCase{"RelativeDataHomeIgnored",
                               {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/t"}},
                               fs::path("/home/t/.local/share/classroom-test/class")},
                    FolderCase{"NoHome", {}, std::nullopt}),
    [](const auto& info) { return info.param.name; });
#else
// These paths need a system where the backslash separates folders; elsewhere it is an ordinary
// character in a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserClassFolderTest,
    testing::Values(FolderCase{"AppData",
                               {{"APPDATA", "C:\\Users\\t\\AppData\\Roaming"}},
                               fs::path("C:\\Users\\t\\AppData\\Roaming\\classroom-test\\class")},
                    FolderCase{"NoAppData", {}, std::nullopt}),
    [](const auto& info) { return info.param.name; });
#endif

// A bundled sample of two files, and the user's folder beside it.
class PrepareUserFolderTest : public testing::Test {
  protected:
    void SetUp() override {
        // Only the sample is made here. The class folder stays absent, so a test starts at first
        // use unless it creates the folder itself.
        fs::create_directories(sample);
        Write(sample / "ts1.jpg", "picture");
        Write(sample / "CODE.DAT", "sample key");
    }
    // Binary mode keeps line ends as given. The parent folder must exist already, because opening
    // a stream creates none.
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    FolderState Prepare() { return PrepareUserFolder(folder, sample, error); }

    // Must stay above sample and folder: members are initialised in the order declared, and both
    // of those are built from host.dir.
    ScriptedHost host;  // its temporary folder
    fs::path sample = host.dir / "share" / "sample";
    fs::path folder = host.dir / "data" / "classroom-test" / "class";
    std::error_code error;
};

TEST_F(PrepareUserFolderTest, LaysTheSampleOutOnFirstUse) {
    EXPECT_EQ(Prepare(), FolderState::LaidOut);
    EXPECT_EQ(EntryNames(folder), (std::vector<std::string>{"CODE.DAT", "ts1.jpg"}));
    EXPECT_EQ(Read(folder / "CODE.DAT"), "sample key");
    // Nothing but the class folder may remain here, so a folder used while copying must be gone by
    // the end.
    EXPECT_EQ(EntryNames(folder.parent_path()), std::vector<std::string>{"class"});
}

TEST_F(PrepareUserFolderTest, FillsAnEmptyFolder) {
    fs::create_directories(folder);
    // An existing folder with nothing in it counts as not yet laid out, hence LaidOut and not
    // Kept.
    EXPECT_EQ(Prepare(), FolderState::LaidOut);
    EXPECT_EQ(EntryNames(folder), (std::vector<std::string>{"CODE.DAT", "ts1.jpg"}));
}

TEST_F(PrepareUserFolderTest, KeepsTheTeachersFolderAsItIs) {
    // The teacher has put a picture of the class's own and deleted the sample's key.
    fs::create_directories(folder);
    Write(folder / "ts1.jpg", "own picture");
    Write(folder / "Pro.DAT", "protocol");
    EXPECT_EQ(Prepare(), FolderState::Kept);
    // The folder already had files, so the missing CODE.DAT is not put back and the picture is not
    // overwritten.
    EXPECT_EQ(EntryNames(folder), (std::vector<std::string>{"Pro.DAT", "ts1.jpg"}));
    EXPECT_EQ(Read(folder / "ts1.jpg"), "own picture");
    // A kept folder needs no sample.
    EXPECT_EQ(PrepareUserFolder(folder, std::nullopt, error), FolderState::Kept);
}

TEST_F(PrepareUserFolderTest, ReplacesWhatACutOffLayoutLeft) {
    fs::path partial = folder;
    // The += operator extends the last name itself, giving "class.partial" beside the class
    // folder; /= would put a folder inside it.
    partial += ".partial";
    fs::create_directories(partial);
    Write(partial / "ts1.jpg", "half");
    EXPECT_EQ(Prepare(), FolderState::LaidOut);
    // Reading "picture" and not "half" shows that the leftover was replaced, not taken as
    // finished.
    EXPECT_EQ(Read(folder / "ts1.jpg"), "picture");
    EXPECT_FALSE(fs::exists(partial));
}

TEST_F(PrepareUserFolderTest, FailsWithoutASampleOrWhereNothingCanBeWritten) {
    EXPECT_EQ(PrepareUserFolder(folder, std::nullopt, error), FolderState::Failed);
    EXPECT_TRUE(error);
    // A failure must not leave an empty folder behind.
    EXPECT_FALSE(fs::exists(folder));

    // The data folder is a file: nothing can be made under it.
    Write(host.dir / "blocked", "");
    // The parent is a regular file, so creating the folder fails whatever rights the test runs
    // with.
    EXPECT_EQ(PrepareUserFolder(host.dir / "blocked" / "class", sample, error),
              FolderState::Failed);
    EXPECT_TRUE(error);
}

TEST_F(PrepareUserFolderTest, FindsTheSampleWhereverTheProgramIsInstalledOrBuilt) {
    const fs::path installed = host.dir / "usr" / "share" / "classroom-test" / "sample";
    const fs::path built = host.dir / "build" / "sample";
    const fs::path besideWindowsProgram = host.dir / "win" / "sample";
    for (const fs::path& place : {installed, built, besideWindowsProgram}) {
        fs::create_directories(place);
        Write(place / "ts1.jpg", "");
    }
    // The argument is the folder the program lies in. From usr/bin the sample is found at
    // ../share/classroom-test/sample, from build/app at ../sample, and from win in its own sample
    // folder.
    EXPECT_EQ(BundledSample(host.dir / "usr" / "bin"), installed);
    EXPECT_EQ(BundledSample(host.dir / "build" / "app"), built);
    EXPECT_EQ(BundledSample(host.dir / "win"), besideWindowsProgram);
    // The fixture's own share/sample is not matched, as it lacks the classroom-test level.
    EXPECT_EQ(BundledSample(host.dir / "data"), std::nullopt);

    // A portable copy: the program unpacked among the sample's files.
    const fs::path portable = host.dir / "portable";
    fs::create_directories(portable);
    Write(portable / "TS1.JPG", "");
    // A first picture named in capitals is enough for the folder itself to be taken as the sample.
    EXPECT_EQ(BundledSample(portable), portable);
}

TEST_F(PrepareUserFolderTest, TakesOnlyTheTestFromAPortableCopysFolder) {
    // The portable folder was worked in: it holds the program, results and a password too.
    const fs::path portable = host.dir / "portable";
    fs::create_directories(portable);
    for (const char* name : {"classroom-test.exe", "Pro.DAT", "Pasw.DAT", "notes.txt", "ts1.jpg",
                             "TS10.JPG", "code.dat"}) {
        // The content of a file is its own name, which later shows which file a copy came from.
        Write(portable / name, name);
    }
    fs::create_directories(portable / "ts2.jpg");  // a folder of a picture's name is no picture
    EXPECT_EQ(PrepareUserFolder(folder, portable, error), FolderState::LaidOut) << error.message();
    // Pictures and the key are picked without regard to case, yet the copies keep their spelling.
    // The results in Pro.DAT and the password in Pasw.DAT stay behind.
    EXPECT_EQ(EntryNames(folder), (std::vector<std::string>{"TS10.JPG", "code.dat", "ts1.jpg"}));
    EXPECT_EQ(Read(folder / "code.dat"), "code.dat");
}

TEST_F(PrepareUserFolderTest, ReadyFolderIsTheUsersLaidOut) {
    const fs::path program = host.dir / "build" / "app";
    fs::create_directories(program);
    // Moves the sample to where it is looked for from build/app.
    fs::rename(sample, host.dir / "build" / "sample");
    const VariableLookup environment = [this](std::string_view name) -> std::optional<fs::path> {
        // Answering to the variables of both kinds of system lets the same test run on either,
        // with the fixture's folder as the result.
        if (name == "XDG_DATA_HOME" || name == "APPDATA") {
            return host.dir / "data";
        }
        return std::nullopt;
    };
    std::string failure;
    EXPECT_EQ(ReadyUserFolder(environment, program, failure), folder);
    EXPECT_EQ(Read(folder / "CODE.DAT"), "sample key");

    // With the folder still there it would be kept, and the missing sample would go unnoticed.
    fs::remove_all(folder);
    EXPECT_EQ(ReadyUserFolder(environment, host.dir / "elsewhere", failure), std::nullopt);
    // Told whole in the words of the program's boxes, not in the system's.
    EXPECT_EQ(failure, "Не удалось подготовить папку класса " + Utf8FromPath(folder) +
                           ": рядом с программой нет примера теста (ts1.jpg … ts10.jpg и "
                           "CODE.DAT).");
}

TEST_F(PrepareUserFolderTest, AFolderThatCannotBeMadeIsToldInRussian) {
    Write(host.dir / "blocked", "");
    const VariableLookup environment = [this](std::string_view name) -> std::optional<fs::path> {
        if (name == "XDG_DATA_HOME" || name == "APPDATA") {
            // This is a file, so no class folder can be made below it.
            return host.dir / "blocked";
        }
        return std::nullopt;
    };
    std::string failure;
    // The sample's folder is passed as the program's. It holds ts1.jpg and so counts as a portable
    // copy, which leaves the blocked folder as the reason for failure.
    EXPECT_EQ(ReadyUserFolder(environment, sample, failure), std::nullopt);
    const std::string start = "Не удалось подготовить папку класса ";
    ASSERT_EQ(failure.substr(0, start.size()), start) << failure;
    // Nothing after the folder's name is in Latin letters.
    const std::string reason = failure.substr(failure.rfind(": ") + 2);
    // The reason starts after the last ": ", so Latin letters in the path don't count. Bytes of
    // Cyrillic letters in UTF-8 lie outside ASCII and can't be mistaken for Latin ones.
    EXPECT_TRUE(std::none_of(reason.begin(), reason.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    })) << failure;
    EXPECT_EQ(reason.back(), '.') << failure;
}

// A class folder given that is not there (an unmounted share, a mistyped name) is not entered,
// and what both programs show in their box names it and what to do.
struct AbsentFolder {
    const char* name;
    // When true, an ordinary file takes the folder's name; both rows expect the same message.
    bool fileInItsPlace;
};
void PrintTo(const AbsentFolder& row, std::ostream* out) {
    *out << row.name;
}

// Takes the temporary folder and the sample from the fixture, and adds the row through
// WithParamInterface because that base is not parameterised.
class EnterClassFolderTest : public PrepareUserFolderTest,
                             public testing::WithParamInterface<AbsentFolder> {};

TEST_P(EnterClassFolderTest, ThatIsNotThereIsToldWithWhatToDo) {
    // Hides the fixture's member of the same name. PathFromUtf8 matters for the Cyrillic letter,
    // which Windows could otherwise read in its own code page.
    const fs::path folder = host.dir / PathFromUtf8("7В");
    if (GetParam().fileInItsPlace) {
        Write(folder, "");
    }
    // The current folder belongs to the whole process, so a refused folder must leave it
    // unchanged.
    const fs::path before = fs::current_path();
    CommandLine line;
    line.folder = folder;
    std::string failure;
    EXPECT_FALSE(EnterClassFolder(line, sample, failure));
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(failure, "Папка класса " + Utf8FromPath(folder) +
                           " не найдена. Если она на сетевом диске, проверьте, что диск "
                           "подключён; если папка указана в команде запуска или в ярлыке, "
                           "проверьте её имя. Затем запустите программу снова.");
}

INSTANTIATE_TEST_SUITE_P(Folders, EnterClassFolderTest,
                         testing::Values(AbsentFolder{"Missing", false},
                                         AbsentFolder{"AFileInItsPlace", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
