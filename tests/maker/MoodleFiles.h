#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "host/Utf8Path.h"

// GIFT as the question bank exports it, written from the format's documentation: every kind of
// question that GIFT knows, ten of them of choice or true/false (the key Б Б А Б А Б А Б А А)
// and nine of the kinds that a test of buttons cannot take.
inline std::string EveryKindGift() {
    std::ifstream in(PathFromUtf8(MAKER_MOODLE_DIR) / "every-kind.gift", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
