/*
 * Checks that TextLines holds the same lines in the same order as a vector of strings would. One
 * test reads the lines back by index, from both ends, as a copy and through iterators; the other
 * appends, clears and refills.
 */
#include "host/TextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Lines that meet end to end in the buffer must still come back one by one: empty ones, one
// that is a prefix of the next, Cyrillic in UTF-8.
const std::vector<std::string> kLines = {"Протокол тестирования",     "", "_____", "____", "",
                                         "1.  Иванов Петр   Оценка-5"};

TEST(TextLines, GiveBackEachLineAsAddedWhateverItsNeighbours) {
    TextLines lines;
    for (const std::string& line : kLines) {
        lines.push_back(line);
    }
    // A wrong size ends the test here, before the loop indexes lines that may not exist.
    ASSERT_EQ(lines.size(), kLines.size());
    for (size_t i = 0; i < kLines.size(); ++i) {
        EXPECT_EQ(lines[i], kLines[i]) << "line " << i;
    }
    EXPECT_EQ(lines.front(), kLines.front());
    EXPECT_EQ(lines.back(), kLines.back());
    EXPECT_EQ(lines.Copy(), kLines);
    EXPECT_TRUE(lines == kLines);
    EXPECT_EQ(TextLines(kLines), lines);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), ""), 2);
    // The four underscores must be found at index 3, not inside the five at index 2.
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "____") - lines.begin(), 3);
}

TEST(TextLines, AppendedLinesFollowAndAClearedListIsEmpty) {
    TextLines lines{"первая", "вторая"};
    lines.append(TextLines{"", "третья"});
    EXPECT_TRUE(lines == (std::vector<std::string>{"первая", "вторая", "", "третья"}));
    EXPECT_FALSE(lines == (std::vector<std::string>{"первая", "вторая", "третья"}));
    // A trailing empty line adds no text, so equality has to take in the number of lines too.
    EXPECT_FALSE(lines == (std::vector<std::string>{"первая", "вторая", "", "третья", ""}));

    lines.clear();
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(lines.bytes(), 0u);
    lines.push_back("снова");
    EXPECT_TRUE(lines == std::vector<std::string>{"снова"});
}

}  // namespace
