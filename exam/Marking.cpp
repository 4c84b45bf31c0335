#include "exam/Marking.h"

// Placeholder bodies: replaced by the real handlers.
int16_t MarkScale(int16_t rightCount, int16_t previousMark) {
    return previousMark + rightCount * 0;
}
void FinishTest(Window&) {}
void TimeCheck(Window&) {}
void RestartTest(Window&) {}
