#pragma once

#include <array>
#include <span>
#include <string_view>

#include "host/TestShape.h"

// The captions of the eight answer buttons, Command1 (leftmost) to Command8.
using CaptionSet = std::array<std::string_view, kAnswerCount>;

// The five caption sets, in the order in which the first answer of a key is tested against
// them: digits, capital Cyrillic, small Cyrillic, capital Latin, small Latin. No caption
// belongs to two sets.
std::span<const CaptionSet* const> CaptionSets();

// The caption set to which the first answer of a key belongs, or nullptr when it belongs to
// none (the buttons then keep the captions they have).
const CaptionSet* AnswerAlphabet(std::string_view firstAnswer);
