#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "host/Utf8Path.h"
#include "maker/MakeTest.h"
#include "storage/TestReplacement.h"
#include "tests/maker/QuestionFiles.h"
#include "tests/support/DataFolder.h"

namespace {

// A make stopped dead at one of its steps, as a kill stops it: no code of the program runs
// after it. The files of a test are the ten pictures, the key and the question file.
struct KillCase {
    std::string name;
    std::string step;
    bool listed;  // the stop came once the files were being put in place
};

void PrintTo(const KillCase& row, std::ostream* out) {
    *out << row.name;
}

using Files = std::map<std::string, std::string>;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Files TestFiles(const std::filesystem::path& folder) {
    Files files;
    for (int n = 1; n <= 10; ++n) {
        const std::string name = "ts" + std::to_string(n) + ".jpg";
        files[name] = ReadAll(folder / name);
    }
    files["CODE.DAT"] = ReadAll(folder / "CODE.DAT");
    files["Вопросы.txt"] = ReadAll(folder / PathFromUtf8("Вопросы.txt"));
    return files;
}

// This run's own name, which the process that dies finds as well (on Windows it is this
// program started again, with the environment of this one): other runs of the tests, of other
// builds, may be going on at the same time.
std::string RunName() {
    static const std::string name = [] {
        constexpr const char* kVariable = "MAKE_TEST_KILL_RUN";
        if (const char* given = std::getenv(kVariable)) {
            return std::string(given);
        }
        const std::string made = std::to_string(std::random_device()());
#ifdef _WIN32
        _putenv_s(kVariable, made.c_str());
#else
        setenv(kVariable, made.c_str(), 1);
#endif
        return made;
    }();
    return name;
}

// A folder of its own for each case, at a path that the process that dies finds as well.
std::filesystem::path FreshFolder(const std::string& name) {
    const std::filesystem::path folder =
        PathFromUtf8(testing::TempDir()) / PathFromUtf8("make-test-kill-" + RunName() + "-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

const std::string kOldQuestions = TenQuestions(Block("Старый вопрос", {"да", "нет"}, "А"));
const std::string kNewQuestions = TenQuestions(Block("Новый вопрос", {"один", "два", "три"}, "В"));

class KilledMake : public testing::TestWithParam<KillCase> {};

TEST_P(KilledMake, LeavesAWholeTest) {
    const std::filesystem::path folder = FreshFolder(GetParam().name);
    const std::filesystem::path reference = FreshFolder(GetParam().name + "-reference");
    ASSERT_TRUE(MakeTest(folder, kOldQuestions, folder).made);
    ASSERT_TRUE(MakeTest(reference, kNewQuestions, reference).made);
    const Files oldTest = TestFiles(folder);
    const Files newTest = TestFiles(reference);
    ASSERT_NE(oldTest, newTest);

    MakeTestOptions options;
    const std::string stopAt = GetParam().step;
    options.afterStep = [stopAt](std::string_view step) {
        if (step == stopAt) {
            std::_Exit(7);
        }
    };
    EXPECT_EXIT(MakeTest(folder, kNewQuestions, folder, options), testing::ExitedWithCode(7), "");

    if (!GetParam().listed) {
        EXPECT_EQ(TestFiles(folder), oldTest);
    } else {
        // The next make, or a start, completes what was being put in place.
        EXPECT_EQ(FinishInterruptedTest(folder), std::nullopt);
        EXPECT_EQ(TestFiles(folder), newTest);
    }
    // And a make after it works and leaves nothing of the stopped one behind.
    ASSERT_TRUE(MakeTest(folder, kNewQuestions, folder).made);
    EXPECT_EQ(TestFiles(folder), newTest);
    EXPECT_EQ(EntryNames(folder), EntryNames(reference));
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(reference);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KilledMake,
    testing::Values(KillCase{"BeforeAnything", "cleaned", false},
                    KillCase{"FirstPictureBeside", "ts1.jpg beside", false},
                    KillCase{"AllPicturesBeside", "ts10.jpg beside", false},
                    KillCase{"QuestionFileBeside", "Вопросы.txt beside", false},
                    KillCase{"KeyBeside", "key beside", false}, KillCase{"Listed", "listed", true},
                    KillCase{"FirstPictureInPlace", "ts1.jpg in place", true},
                    KillCase{"HalfThePicturesInPlace", "ts5.jpg in place", true},
                    KillCase{"AllButTheKeyInPlace", "Вопросы.txt in place", true},
                    KillCase{"KeyInPlace", "key in place", true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
