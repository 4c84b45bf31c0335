/*
 * Tests ReadWhole against the kinds of entry that can stand under one file name. Each row of the
 * table lays an entry in the host's folder, then the test reads it with a fixed byte limit and
 * compares both the returned FileStep and the output string. Rows whose entry cannot be made on
 * the machine are skipped, not failed.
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

#include "storage/ClassFiles.h"
#include "tests/support/ScriptedHost.h"

namespace {

// What stands at "Вопросы.txt", what reading it whole with a limit of 256 bytes gives.
struct WholeCase {
    const char* rowName;
    std::function<bool(ScriptedHost&)> arrange;  // false: this machine cannot lay it
    FileStep read;
    std::string bytes;  // what is read, when it is
    friend void PrintTo(const WholeCase& row, std::ostream* out) { *out << row.rowName; }
};

// The limit is inclusive and counts bytes: 256 are read, 257 give TooLarge.
constexpr std::size_t kLimit = 256;
// Has CR LF line ends and characters of several bytes, so any translation while reading would
// change the result.
const std::string kText = "Сколько будет 7 × 8?\r\nА. 54\r\nБ. 56\r\nОТВЕТ: Б\r\n";

bool Lay(ScriptedHost& host, const std::string& bytes) {
    host.WriteFile("Вопросы.txt", bytes);
    return true;
}

bool LayFifo([[maybe_unused]] ScriptedHost& host) {
#ifdef _WIN32
    return false;  // a pipe of Windows has no place in a folder
#else
    // Opening a pipe for reading normally blocks until a writer comes, and there is none here, so
    // ReadWhole has to answer NotRegular without waiting on it.
    return ::mkfifo(host.PathOf("Вопросы.txt").c_str(), 0666) == 0;
#endif
}

class ReadWholeTest : public testing::TestWithParam<WholeCase> {
  protected:
    ScriptedHost host;
};

TEST_P(ReadWholeTest, ReadsARegularFileWholeOrTellsWhyNot) {
    const WholeCase& row = GetParam();
    if (!row.arrange(host)) {
        GTEST_SKIP() << "this machine cannot lay that entry";
    }
    // A marker that shows whether the output was touched: any result other than Done must leave
    // the caller's string alone, while an empty file replaces it with "".
    std::string bytes = "left as it was";
    EXPECT_EQ(ReadWhole(host.PathOf("Вопросы.txt"), bytes, kLimit), row.read);
    EXPECT_EQ(bytes, row.read == FileStep::Done ? row.bytes : "left as it was");
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ReadWholeTest,
    testing::Values(
        WholeCase{"Text", [](ScriptedHost& host) { return Lay(host, kText); }, FileStep::Done,
                  kText},
        WholeCase{"Empty", [](ScriptedHost& host) { return Lay(host, ""); }, FileStep::Done, ""},
        WholeCase{"AtTheLimit",
                  [](ScriptedHost& host) { return Lay(host, std::string(kLimit, 'x')); },
                  FileStep::Done, std::string(kLimit, 'x')},
        WholeCase{"BeyondTheLimit",
                  [](ScriptedHost& host) { return Lay(host, std::string(kLimit + 1, 'x')); },
                  FileStep::TooLarge, ""},
        WholeCase{"Missing", [](ScriptedHost&) { return true; }, FileStep::Missing, ""},
        WholeCase{"Folder",
                  [](ScriptedHost& host) {
                      return std::filesystem::create_directory(host.PathOf("Вопросы.txt"));
                  },
                  FileStep::NotRegular, ""},
        WholeCase{"Fifo", LayFifo, FileStep::NotRegular, ""},
        WholeCase{"LinkToAFile",
                  [](ScriptedHost& host) {
                      // The target is an ordinary readable file, so NotRegular can come only from
                      // the link itself.
                      host.WriteFile("other.txt", kText);
                      std::error_code error;
                      // The overload with an error code does not throw when links are not
                      // permitted; the row then returns false and is skipped.
                      std::filesystem::create_symlink(host.PathOf("other.txt"),
                                                      host.PathOf("Вопросы.txt"), error);
                      return !error;
                  },
                  FileStep::NotRegular, ""}),
    [](const testing::TestParamInfo<WholeCase>& info) { return std::string(info.param.rowName); });

}  // namespace
