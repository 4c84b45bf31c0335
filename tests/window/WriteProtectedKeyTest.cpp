#include <gtest/gtest.h>

#include "tests/exam/ExamFixture.h"
#include "tests/support/ReadOnly.h"

namespace {

// A teacher who write-protects the answer key keeps it safe from students: the exam reads it
// all the same, and only a new test would need it writable.
class WriteProtectedKey : public ExamTest {
  protected:
    void TearDown() override { MakeWritable(host.PathOf("CODE.DAT")); }
};

TEST_F(WriteProtectedKey, StillServesTheExam) {
    Open({"в", "а", "а", "а", "а", "а", "а", "а", "а", "а"});
    const std::string key = host.ReadFile("CODE.DAT");
    if (!MakeReadOnly(host.PathOf("CODE.DAT"))) {
        GTEST_SKIP() << "this machine cannot write-protect a file for this user";
    }
    Click("Command9");
    Press("в");
    EXPECT_EQ(window.RightCount, 1);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.ReadFile("CODE.DAT"), key);
}

}  // namespace
