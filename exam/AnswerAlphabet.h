#pragma once

#include <array>
#include <string>
#include <string_view>

// The captions of the eight answer buttons, Command1 (leftmost) to Command8.
using CaptionSet = std::array<std::string_view, 8>;

// The caption set to which the first answer of a key belongs, or nullptr when it belongs to
// none (the buttons then keep the captions they have).
const CaptionSet* AnswerAlphabet(std::string_view firstAnswer);

// The answer that the exam judges for a stored key entry. Keys store digit and capital
// Cyrillic answers wrapped in eight characters with the answer the fourth; such an entry,
// whatever its wrapping characters, stands for that answer. Any other text stands for itself.
std::string JudgedAnswer(std::string_view stored);
