#pragma once

#include <cstdint>

struct Window;

// The mark on the five-point scale for a count of right answers; a count outside 0..10
// leaves the previous mark.
int16_t MarkScale(int16_t rightCount, int16_t previousMark);

// The Click of Command10, and the end of a time-out: the mark shown and recorded.
void FinishTest(Window& window);

// The Timer of Timer1: a time-out once the deadline has come.
void TimeCheck(Window& window);

// The Click of Command11: the protocol moved on, the test reset, the next student signed in.
void RestartTest(Window& window);
