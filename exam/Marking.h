#pragma once

#include "host/MarkScale.h"

struct Window;

// The Click of Command10, and the end of a time-out: the mark shown and recorded.
void FinishTest(Window& window);

// The Timer of Timer1: a time-out once the deadline has come.
void TimeCheck(Window& window);

// The Click of Command11: the protocol moved on, the test reset, the next student signed in.
void RestartTest(Window& window);
