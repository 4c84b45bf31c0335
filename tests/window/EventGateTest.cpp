#include <gtest/gtest.h>

#include "tests/support/Harness.h"

namespace {

struct EventGateTest : testing::Test, Harness {
    EventGate gate;
};

TEST_F(EventGateTest, AnEventWhileAHandlerWaitsInABoxIsDroppedAndTheWindowRenderedAfter) {
    AfterEvent inside = AfterEvent::Render;
    host.onModal = [&] { inside = gate.Pass(window, {EventKind::Click, "wih"}); };

    EXPECT_EQ(gate.Pass(window, {EventKind::Click, "avt"}), AfterEvent::Render);
    EXPECT_EQ(inside, AfterEvent::Nothing);
    EXPECT_FALSE(host.ended);  // the dropped Выход did not run
}

TEST_F(EventGateTest, TheEndOfTheProgramHidesTheWindowAndLetsNoLaterEventIn) {
    EXPECT_EQ(gate.Pass(window, {EventKind::Click, "wih"}), AfterEvent::Hide);
    EXPECT_TRUE(host.ended);
    EXPECT_EQ(gate.Pass(window, {EventKind::Click, "avt"}), AfterEvent::Nothing);
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
