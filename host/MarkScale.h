#pragma once

#include <cstdint>

// The mark on the five-point scale for a count of right answers; a count outside 0..10
// leaves the previous mark. The exam gives it, and the class report gives it again for a key
// corrected after the test.
int16_t MarkScale(int16_t rightCount, int16_t previousMark);
