#pragma once

#include <string>
#include <string_view>

#include "form/CaptionSets.h"

// The answer that the exam judges for a stored key entry. Keys store digit and capital
// Cyrillic answers wrapped in eight characters with the answer the fourth; such an entry,
// whatever its wrapping characters, stands for that answer. Any other text stands for itself.
std::string JudgedAnswer(std::string_view stored);
