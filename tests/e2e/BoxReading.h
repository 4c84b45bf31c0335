#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "tests/e2e/DesktopTest.h"
#include "tests/e2e/SessionBus.h"

// A desktop test that reads the program's boxes as a screen reader does (ProgramOnScreen::
// ReadMessage, EditorOnScreen::BoxText): the Qt program is started on a session bus of the
// test's own, the Windows one needs none. Without dbus-daemon or python3-pyatspi the Qt test is
// skipped, or fails under CI.
class BoxReadingTest : public DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || !Tested().ArtefactFolder().empty()) {
            return;
        }
        if (const std::string missing = SessionBus::Missing(); !missing.empty()) {
            if (std::getenv("CI") != nullptr) {
                FAIL() << missing << " is needed";
            }
            GTEST_SKIP() << missing << " is needed";
        }
        bus_ = std::make_unique<SessionBus>();
    }

    // What the program's environment needs for its boxes to be read.
    Environment Readable() const { return bus_ ? bus_->ForProgram() : Environment{}; }

  private:
    std::unique_ptr<SessionBus> bus_;
};
