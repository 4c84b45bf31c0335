/*
 * Sends clicks through an EventGate and checks what it tells the caller to do with the window
 * next. The host calls onModal while a box is open, and this lets a test send a second event from
 * inside the first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/Harness.h"

namespace {

struct EventGateTest : testing::Test, Harness {
    EventGate gate;
};

TEST_F(EventGateTest, AnEventWhileAHandlerWaitsInABoxIsDroppedAndTheWindowRenderedAfter) {
    // Starts as Render, so the Nothing expected below can only come from the inner Pass.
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

TEST_F(EventGateTest, AHandlerEndedByAnExceptionLetsTheNextEventIn) {
    host.onModal = [] { throw std::runtime_error("the box could not be shown"); };
    EXPECT_THROW(gate.Pass(window, {EventKind::Click, "avt"}), std::runtime_error);

    host.onModal = nullptr;
    // Emptied so that the count below is that of the second click alone.
    host.messages.clear();
    EXPECT_EQ(gate.Pass(window, {EventKind::Click, "avt"}), AfterEvent::Render);
    EXPECT_EQ(host.messages.size(), 1u);  // the author box, shown this time
}

}  // namespace
