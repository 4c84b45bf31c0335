/*
 * Checks what ReadWholeFile makes of the different things that can stand under one file name:
 * regular files up to and over the size limit, nothing, a folder, a pipe and a link. Each row lays
 * its entry in the host's folder, then one shared test reads it and compares both the result and
 * the output string. Entries that the machine cannot create skip their row.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "storage/WholeFile.h"
#include "tests/support/ScriptedHost.h"

namespace {

// What stands at "Вопросы.txt", what reading it whole with a limit of 256 bytes gives.
struct WholeCase {
    // Serves as the test's name too, so it must be unique and hold no spaces.
    const char* rowName;
    std::function<bool(ScriptedHost&)> arrange;  // false: this machine cannot lay it
    WholeFileRead read;
    std::string bytes;  // what is read, when it is
    // GoogleTest finds this by argument lookup when it prints a row; otherwise it would dump the
    // raw bytes of the struct.
    friend void PrintTo(const WholeCase& row, std::ostream* out) { *out << row.rowName; }
};

constexpr std::size_t kLimit = 256;
const std::string kText = "Сколько будет 7 × 8?\r\nА. 54\r\nБ. 56\r\nОТВЕТ: Б\r\n";

// Always true, so that a row can return it directly as the result of `arrange`.
bool Lay(ScriptedHost& host, const std::string& bytes) {
    host.WriteFile("Вопросы.txt", bytes);
    return true;
}

bool LayFifo([[maybe_unused]] ScriptedHost& host) {
#ifdef _WIN32
    return false;  // a pipe of Windows has no place in a folder
#else
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a reader
    // that did not look at the kind of entry first could hang the test.
    return ::mkfifo(host.PathOf("Вопросы.txt").c_str(), 0666) == 0;
#endif
}

class WholeFileTest : public testing::TestWithParam<WholeCase> {
  protected:
    ScriptedHost host;
};

TEST_P(WholeFileTest, ReadsARegularFileWholeOrTellsWhyNot) {
    const WholeCase& row = GetParam();
    if (!row.arrange(host)) {
        GTEST_SKIP() << "this machine cannot lay that entry";
    }
    // A marker that shows whether the output was touched: it must survive every result but Read,
    // and an empty file must replace it with "".
    std::string bytes = "left as it was";
    EXPECT_EQ(ReadWholeFile(host.PathOf("Вопросы.txt"), bytes, kLimit), row.read);
    EXPECT_EQ(bytes, row.read == WholeFileRead::Read ? row.bytes : "left as it was");
}

// The limit is inclusive: 256 bytes are read, 257 fail.
INSTANTIATE_TEST_SUITE_P(
    Entries, WholeFileTest,
    testing::Values(
        WholeCase{"Text", [](ScriptedHost& host) { return Lay(host, kText); }, WholeFileRead::Read,
                  kText},
        WholeCase{"Empty", [](ScriptedHost& host) { return Lay(host, ""); }, WholeFileRead::Read,
                  ""},
        WholeCase{"AtTheLimit",
                  [](ScriptedHost& host) { return Lay(host, std::string(kLimit, 'x')); },
                  WholeFileRead::Read, std::string(kLimit, 'x')},
        WholeCase{"BeyondTheLimit",
                  [](ScriptedHost& host) { return Lay(host, std::string(kLimit + 1, 'x')); },
                  WholeFileRead::Failed, ""},
        WholeCase{"Missing", [](ScriptedHost&) { return true; }, WholeFileRead::Missing, ""},
        WholeCase{"Folder",
                  [](ScriptedHost& host) {
                      return std::filesystem::create_directory(host.PathOf("Вопросы.txt"));
                  },
                  WholeFileRead::Failed, ""},
        WholeCase{"Fifo", LayFifo, WholeFileRead::Failed, ""},
        WholeCase{"LinkToAFile",
                  [](ScriptedHost& host) {
                      // The target is a file that could be read by itself, so the failure comes
                      // from the link alone.
                      host.WriteFile("other.txt", kText);
                      std::error_code error;
                      std::filesystem::create_symlink(host.PathOf("other.txt"),
                                                      host.PathOf("Вопросы.txt"), error);
                      // The error code keeps a refused link from throwing, and the row is skipped
                      // instead.
                      return !error;
                  },
                  WholeFileRead::Failed, ""}),
    [](const testing::TestParamInfo<WholeCase>& info) { return std::string(info.param.rowName); });

}  // namespace
