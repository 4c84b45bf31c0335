#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "storage/TestRecord.h"
#include "tests/e2e/Desktop.h"
#include "tests/e2e/ExpectedFiles.h"
#include "tests/e2e/ProgramOnScreen.h"
#include "tests/e2e/TestedProgram.h"

// The answer buttons (1 to 8, left to right) that answer the sample test right: its key is
// Б Г В Е А З Д Ж В Е on the buttons А Б В Г Д Е Ж З.
inline constexpr std::array<int, 10> kSampleRightButtons = {2, 4, 3, 6, 1, 8, 5, 7, 3, 6};

// A screen of its own, readied for the tested program, and a fresh data folder copied from the
// built sample. Without Xvfb, xdotool, ImageMagick or xclip, or what the tested program needs
// beside them, the test is skipped, or fails when CI is set. The data files
// are kept beside the screenshots at the end.
class DesktopTest : public testing::Test {
  protected:
    DesktopTest() : program_(MakeTestedProgram()) {}
    // A test of another program than the executable's own.
    explicit DesktopTest(std::unique_ptr<TestedProgram> program) : program_(std::move(program)) {}

    void SetUp() override;
    void TearDown() override;

    Desktop& Screen() { return *desktop_; }
    const TestedProgram& Tested() const { return *program_; }
    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path DataFile(const char* name) const { return folder_ / name; }

    std::string screen_ = Desktop::kScreen;  // a test may ask for a larger one

  private:
    std::unique_ptr<TestedProgram> program_;
    std::unique_ptr<Desktop> desktop_;
    std::filesystem::path folder_;
};

// Waits until the slot (from 1) of the file, read as the program left it, holds a record for
// which `holds` is true; `what` names that record when the wait runs out.
void WaitForRecord(const std::filesystem::path& file, int slot,
                   const std::function<bool(const TestRecord&)>& holds, std::string_view what);
// Waits until the protocol's slot holds a result: a mark and a student's name.
void WaitForResult(const std::filesystem::path& protocol, int slot);
// Starts the exam and presses the given button on each of the ten questions in turn; with a
// screen, keeps a screenshot of the first question.
void TakeExam(ProgramOnScreen& program, const std::array<int, 10>& buttons,
              Desktop* screen = nullptr);
// Waits until the answer journal of `folder` ties answers to `slot`: the marking record, the
// last write of a mark, which the program makes once the protocol holds the result.
void WaitForMarking(const std::filesystem::path& folder, int slot);
// Presses "Оценка" and closes the mark's message; returns once the mark's last write is made
// (WaitForMarking in the protocol's folder), with the seconds within which it was recorded.
TimeWindow TakeMark(ProgramOnScreen& program, const std::filesystem::path& protocol, int slot);
// Opens the protocol list, reads its lines, keeps a screenshot of it and closes it again.
std::vector<std::string> ListProtocol(ProgramOnScreen& program, Desktop& screen);
