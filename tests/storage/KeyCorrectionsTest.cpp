/*
 * Tests the file in which corrected answer keys are kept, one line per correction with the test's
 * id and its answers separated by tabs. The table feeds bytes straight to DecodeKeyCorrections,
 * while the later tests go through WriteKeyCorrection and ReadKeyCorrections in a real folder.
 * Later lines override earlier ones, so a correction is changed or taken away by what comes after
 * it.
 */
#include "storage/KeyCorrections.h"

#include <gtest/gtest.h>

#include <thread>

#include <string>
#include <vector>

#include "tests/support/ScriptedHost.h"

namespace {

// Gives every question the same answer, to match what LineOf writes for the same arguments.
KeyCorrection Of(const std::string& keyId, const std::string& answer) {
    KeyCorrection correction{keyId, {}};
    correction.answers.fill(answer);
    return correction;
}

// Builds a complete line without its line end, so that each row can choose LF, CR LF or none.
std::string LineOf(const std::string& keyId, const std::string& answer) {
    std::string line = keyId;
    for (int q = 0; q < kQuestionCount; ++q) {
        line += "\t" + answer;
    }
    return line;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<KeyCorrection> corrections;
};
void PrintTo(const DecodeCase& row, std::ostream* out) {
    *out << row.name;
}

class KeyCorrectionsFile : public testing::TestWithParam<DecodeCase> {};

TEST_P(KeyCorrectionsFile, ReadsEachTestsLastCorrection) {
    EXPECT_EQ(DecodeKeyCorrections(GetParam().bytes), GetParam().corrections);
}

// Order matters in the expected lists: for a1, b2, a1 the result is b2, a1, as a test takes the
// place of its last line. A "-" after the id removes the test. A line with too few or too many
// answers, an empty id or empty answers is dropped alone, and the good lines around it still
// count.
INSTANTIATE_TEST_SUITE_P(
    Files, KeyCorrectionsFile,
    testing::Values(
        DecodeCase{"Empty", "", {}},
        DecodeCase{"TwoTests",
                   "# comment\n" + LineOf("a1", "Б") + "\n" + LineOf("b2", "3") + "\n",
                   {Of("a1", "Б"), Of("b2", "3")}},
        DecodeCase{"CrLfAndNoLastLineEnd",
                   LineOf("a1", "Б") + "\r\n" + LineOf("b2", "В"),
                   {Of("a1", "Б"), Of("b2", "В")}},
        DecodeCase{"TheLastOfATestCounts",
                   LineOf("a1", "Б") + "\n" + LineOf("b2", "В") + "\n" + LineOf("a1", "Г") + "\n",
                   {Of("b2", "В"), Of("a1", "Г")}},
        DecodeCase{"TakenAway",
                   LineOf("a1", "Б") + "\n" + LineOf("b2", "В") + "\n" + "a1\t-\n",
                   {Of("b2", "В")}},
        // A line that a kill cut short, then the next line appended after it.
        DecodeCase{"ACutLineStaysApart",
                   LineOf("a1", "Б") + "\n" + "\nb2\tВ\tВ" + "\n" + LineOf("c3", "Г") + "\n",
                   {Of("a1", "Б"), Of("c3", "Г")}},
        DecodeCase{"BrokenLinesLeftOut",
                   "a1\tБ\tВ\n" + LineOf("", "Б") + "\n" + LineOf("c3", "") + "\n" +
                       LineOf("a1", "Б") + "\tлишнее\n" + LineOf("b2", "В") + "\n",
                   {Of("b2", "В")}}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(KeyCorrections, WrittenReadBackAndTakenAway) {
    ScriptedHost folder;
    std::vector<KeyCorrection> read;
    // An empty optional means success; otherwise it holds the message to show.
    EXPECT_EQ(ReadKeyCorrections(folder.dir, read), std::nullopt) << "no file: no corrections";
    EXPECT_TRUE(read.empty());
    ASSERT_EQ(WriteKeyCorrection(folder.dir, "a1", Of("a1", "Б").answers), std::nullopt);
    ASSERT_EQ(WriteKeyCorrection(folder.dir, "b2", Of("b2", "В").answers), std::nullopt);
    ASSERT_EQ(WriteKeyCorrection(folder.dir, "a1", Of("a1", "Г").answers), std::nullopt);
    // The vector is reused without being cleared, so the exact comparisons below also prove that
    // reading replaces its old content.
    ASSERT_EQ(ReadKeyCorrections(folder.dir, read), std::nullopt);
    EXPECT_EQ(read, (std::vector<KeyCorrection>{Of("b2", "В"), Of("a1", "Г")}));
    // Passing no answers takes the correction for b2 away and leaves a1 in force.
    ASSERT_EQ(WriteKeyCorrection(folder.dir, "b2", std::nullopt), std::nullopt);
    ASSERT_EQ(ReadKeyCorrections(folder.dir, read), std::nullopt);
    EXPECT_EQ(read, (std::vector<KeyCorrection>{Of("a1", "Г")}));
    // The file opens with a comment line, which the decoder passes over.
    EXPECT_TRUE(folder.ReadFile("Исправления.txt").starts_with("# "));

    // A file that does not read is said, and left as it is.
    std::filesystem::remove(folder.PathOf("Исправления.txt"));
    // A folder under the file's name makes both reading and writing fail on any platform, without
    // changing permissions.
    std::filesystem::create_directory(folder.PathOf("Исправления.txt"));
    const std::optional<std::string> unread = ReadKeyCorrections(folder.dir, read);
    ASSERT_TRUE(unread.has_value());
    EXPECT_NE(unread->find("Исправления.txt"), std::string::npos) << *unread;
    EXPECT_NE(WriteKeyCorrection(folder.dir, "a1", std::nullopt), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(folder.PathOf("Исправления.txt")));
}

// Two computers correcting tests at the same moment keep every correction.
TEST(KeyCorrections, WrittenAtOnceByTwoCopiesKeepsBoth) {
    ScriptedHost folder;
    constexpr int kEach = 20;
    // Each thread uses its own prefix, so the ids a0 to a19 and b0 to b19 never meet and no
    // correction can replace another.
    const auto correct = [&](const std::string& prefix) {
        for (int i = 0; i < kEach; ++i) {
            const std::string id = prefix + std::to_string(i);
            EXPECT_EQ(WriteKeyCorrection(folder.dir, id, Of(id, "Б").answers), std::nullopt);
        }
    };
    std::thread one(correct, "a");
    std::thread other(correct, "b");
    // Both threads must end before the file is read, and before folder, which they use by
    // reference, goes out of scope.
    one.join();
    other.join();
    std::vector<KeyCorrection> read;
    ASSERT_EQ(ReadKeyCorrections(folder.dir, read), std::nullopt);
    // 40 entries: a line lost or damaged by the other writer would lower the count.
    EXPECT_EQ(read.size(), 2u * kEach);
}

}  // namespace
