/*
 * Reads a number from the start of a text into 16 bits, and joins a count to the noun form it
 * needs. Reading stops at the first character that does not fit; what was gathered until then is
 * rounded and clamped, so text without digits gives 0.
 */
#include "host/Numbers.h"

#include <limits>

namespace {

bool IsSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

int16_t TextToInteger(std::string_view text) {
    constexpr long long kCap = 1'000'000;  // far beyond the 16-bit range, far below overflow
    bool negative = false;
    bool signSeen = false;
    bool inFraction = false;
    long long whole = 0;
    int firstFractionDigit = -1;  // the digit right after the point
    bool laterFractionNonZero = false;

    for (const char c : text) {
        // Blanks are dropped even between digits: "1 2" reads as 12.
        if (IsSkipped(c)) {
            continue;
        }
        if (!signSeen && whole == 0 && !inFraction && (c == '+' || c == '-')) {
            signSeen = true;
            negative = c == '-';
            continue;
        }
        signSeen = true;  // a sign is taken only before the number
        if (c == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (!IsDigit(c)) {
            break;
        }
        const int digit = c - '0';
        if (!inFraction) {
            // Once the cap is reached, further digits cannot overflow the sum, and the result is
            // clamped anyway.
            whole = whole < kCap ? whole * 10 + digit : kCap;
        } else if (firstFractionDigit < 0) {
            firstFractionDigit = digit;
        } else if (digit != 0) {
            laterFractionNonZero = true;
        }
    }

    // Halves go to the even number: 2.5 gives 2, 3.5 gives 4, but 2.51 gives 3. The sign is
    // applied afterwards, so -2.5 gives -2.
    const bool roundUp = firstFractionDigit > 5 ||
                         (firstFractionDigit == 5 && (laterFractionNonZero || whole % 2 == 1));
    long long value = whole + (roundUp ? 1 : 0);
    if (negative) {
        value = -value;
    }
    // Clamped after rounding, since 32767.5 has just become 32768.
    if (value > std::numeric_limits<int16_t>::max()) {
        return std::numeric_limits<int16_t>::max();
    }
    if (value < std::numeric_limits<int16_t>::min()) {
        return std::numeric_limits<int16_t>::min();
    }
    return static_cast<int16_t>(value);
}

std::string CountedNoun(long long count, std::string_view one, std::string_view few,
                        std::string_view many) {
    const long long tens = (count < 0 ? -count : count) % 100;
    const long long ones = tens % 10;
    // 11 to 14 must be tested before the last digit: 111 takes `many`, while 121 takes `one`.
    const std::string_view noun = (tens >= 11 && tens <= 14) ? many
                                  : ones == 1                ? one
                                  : (ones >= 2 && ones <= 4) ? few
                                                             : many;
    return std::to_string(count) + " " + std::string(noun);
}
