#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// windows.h, which ChildProgram.h includes, comes before the host's interface, which undoes its
// name macros.
#include "tests/support/ChildProgram.h"
// clang-format off
#include "storage/AnswerKeyFile.h"
#include "tests/support/ScriptedHost.h"
// clang-format on

// The teacher enters new keys while the copies of a class read the key at every question:
// on Windows and Wine a file that another copy holds open is hard to replace, and an entry
// that fails there makes the teacher type all ten answers again.

namespace {

using namespace std::chrono_literals;

constexpr int kReaders = 4;
constexpr int kEntries = 10;

class KeyReaders : public testing::Test {
  protected:
    void TearDown() override {
        std::ofstream(host.PathOf("stop")) << "stop";
        for (auto& reader : readers) {
            EXPECT_TRUE(reader->Wait()) << "a copy read a key that was not whole, or none";
        }
    }

    void WriteKey(const std::string& answer) {
        ASSERT_TRUE(StartAnswerKey(storage)) << storage.File.LastError();
        for (int k = 1; k <= 10; ++k) {
            ASSERT_TRUE(StoreAnswer(storage, answer)) << storage.File.LastError();
        }
        FinishAnswerKey(storage);
    }

    void StartReaders() {
        for (int n = 0; n < kReaders; ++n) {
            const std::string ready = Utf8FromPath(host.PathOf("ready" + std::to_string(n)));
            readers.push_back(std::make_unique<ChildProgram>(
                ChildProgram::Beside("key_reader"),
                std::vector<std::string>{Utf8FromPath(host.dir), ready,
                                         Utf8FromPath(host.PathOf("stop"))}));
            ASSERT_TRUE(readers.back()->Started());
        }
        for (int n = 0; n < kReaders; ++n) {
            const auto ready = host.PathOf("ready" + std::to_string(n));
            for (int waited = 0; !std::filesystem::exists(ready) && waited < 600; ++waited) {
                std::this_thread::sleep_for(100ms);
            }
            ASSERT_TRUE(std::filesystem::exists(ready)) << "copy " << n << " never read the key";
        }
    }

    ScriptedHost host;
    Storage storage{host};
    std::vector<std::unique_ptr<ChildProgram>> readers;
};

TEST_F(KeyReaders, TenKeyEntriesEachTakeTheKeysPlaceWhileFourCopiesReadIt) {
    WriteKey("a");
    StartReaders();
    for (int entry = 1; entry <= kEntries; ++entry) {
        const std::string answer(1, static_cast<char>('a' + entry));
        WriteKey(answer);
        AnswerList answers;
        ASSERT_TRUE(ReadAnswerKey(storage, answers)) << storage.File.LastError();
        EXPECT_EQ(std::vector<std::string>(answers.begin() + 1, answers.end()),
                  std::vector<std::string>(10, answer))
            << "entry " << entry;
    }
    EXPECT_FALSE(std::filesystem::exists(host.PathOf("CODE.NEW")));
}

}  // namespace
