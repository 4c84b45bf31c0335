/*
 * Tests adjoining ranges in rising order without gaps, so only a count below 0 or above 10 reaches
 * the last return.
 */
#include "host/MarkScale.h"

int16_t MarkScale(int16_t rightCount, int16_t previousMark) {
    if (rightCount >= 0 && rightCount <= 2) {
        return 1;
    }
    if (rightCount >= 3 && rightCount <= 4) {
        return 2;
    }
    if (rightCount >= 5 && rightCount <= 7) {
        return 3;
    }
    if (rightCount >= 8 && rightCount <= 9) {
        return 4;
    }
    if (rightCount == 10) {
        return 5;
    }
    return previousMark;
}
