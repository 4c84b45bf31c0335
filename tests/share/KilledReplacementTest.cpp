// A new test made in a class folder by a copy that is killed at any moment, on a share that
// takes every write slowly: whatever the moment, the folder afterwards holds one whole test,
// the old one or the new one, once the next start has completed what the kill left.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "host/Utf8Path.h"
#include "storage/AnswerKeyFile.h"
#include "storage/ClassFiles.h"
#include "storage/TestReplacement.h"
#include "tests/maker/QuestionFiles.h"
#include "tests/share/ClassFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The files of a test and their bytes.
using TestFiles = std::map<std::string, std::string>;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KilledReplacement : public ClassFolder {
  protected:
    void SetUp() override {
        ClassFolder::SetUp();
        questions_[0] = Control() / "old.txt";
        questions_[1] = Control() / "new.txt";
        std::ofstream(questions_[0]) << TenQuestions(Block("Старый вопрос", {"да", "нет"}, "А"));
        std::ofstream(questions_[1])
            << TenQuestions(Block("Новый вопрос", {"один", "два", "три"}, "В"));
        for (int which : {1, 0}) {
            const CommandResult made = Make(which, {});
            ASSERT_EQ(made.exitCode, 0) << made.output;
            tests_[which] = Files();
        }
        ASSERT_NE(tests_[0], tests_[1]);
    }

    CommandResult Make(int which, const Environment& environment) {
        return Run({"make", Folder().string(), questions_[which].string()}, environment);
    }

    TestFiles Files() const {
        TestFiles files;
        for (int number = 1; number <= kQuestionPictures; ++number) {
            files[QuestionPictureName(number)] = ReadAll(Folder() / QuestionPictureName(number));
        }
        files["CODE.DAT"] = ReadAll(Folder() / "CODE.DAT");
        files["Вопросы.txt"] = ReadAll(Folder() / PathFromUtf8("Вопросы.txt"));
        return files;
    }

    // The old test as it stood before the make, and nothing else in the folder.
    void LayOldTest() {
        for (const fs::directory_entry& entry : fs::directory_iterator(Folder())) {
            fs::remove_all(entry.path());
        }
        for (const auto& [name, bytes] : tests_[0]) {
            std::ofstream(Folder() / PathFromUtf8(name), std::ios::binary) << bytes;
        }
    }

    // What the next start makes of the folder, then what it holds: one test, whole.
    void ExpectOneWholeTest(const std::string& when) {
        const std::optional<std::string> failure = FinishInterruptedTest(Folder());
        ASSERT_FALSE(failure.has_value()) << when << ": " << *failure;
        EXPECT_FALSE(fs::exists(Folder() / "TEST.NEW")) << when;
        const TestFiles now = Files();
        EXPECT_TRUE(now == tests_[0] || now == tests_[1])
            << when << ": the folder holds a mix of the two tests";
        EXPECT_TRUE(AnswerKeyReadLock(Folder()).ReadWhole()) << when;
    }

    fs::path questions_[2];
    TestFiles tests_[2];
};

// A kill just before each call that changes the folder, one after another, until the make
// runs to its end: then the next make of the old test, which clears what the kill left, makes
// it whole again.
TEST_F(KilledReplacement, AtEveryStepLeavesOneTestWhole) {
    int call = 1;
    for (;; ++call) {
        LayOldTest();
        Environment killed = SlowWrites(0);
        killed["CLASS_KILL_AT_CALL"] = std::to_string(call);
        const CommandResult made = Make(1, killed);
        ASSERT_TRUE(made.finished);
        const std::string when = "killed before call " + std::to_string(call);
        ExpectOneWholeTest(when);
        if (made.exitCode == 0) {
            EXPECT_EQ(Files(), tests_[1]) << "the make ran to its end";
            break;
        }
        ASSERT_EQ(made.exitCode, 128 + SIGKILL) << when << ": " << made.output;
        const CommandResult again = Make(0, {});
        ASSERT_EQ(again.exitCode, 0) << when << ": " << again.output;
        EXPECT_EQ(Files(), tests_[0]) << when;
    }
    EXPECT_GT(call, 30) << "a make changes the folder in far more steps than these";
}

// The old and the new test made in turn, each make slowed and killed at a random moment.
TEST_F(KilledReplacement, SlowedAndKilledAtRandomMomentsLeavesOneTestWhole) {
    const Environment slow = SlowWrites(3);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(Make(1, slow).exitCode, 0);
    const auto whole = std::chrono::steady_clock::now() - started;
    ExpectOneWholeTest("made whole");

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(whole).count());
    constexpr int kKills = 150;
    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        const int which = kill % 2;
        std::unique_ptr<Child> copy =
            Start({"make", Folder().string(), questions_[which].string()}, slow);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        copy->Kill(SIGKILL);
        ASSERT_TRUE(copy->WaitForExit(60s).has_value());
        ExpectOneWholeTest("kill " + std::to_string(kill) + " of seed " + std::to_string(seed));
    }
}

}  // namespace
