#pragma once

#include <optional>
#include <string>

#include "storage/Storage.h"

// A key that the exam can judge against: ten answers, each one caption of the set of the
// first answer, from slots that decode. Anything else would put letter buttons over a question
// drawn with digits and count every answer wrong.

// What is wrong with the key as read (`damagedSlot` as ReadAnswerKey gave it), in the words
// of the message, or nothing for a key that can be judged against.
std::optional<std::string> AnswerKeyFault(const AnswerList& answers, int damagedSlot);

// The message about a key with that fault: the file, what it means for the exam (not begun,
// or stopped between two questions), and how the teacher puts it right.
std::string BadAnswerKeyMessage(const std::string& fault, bool examBegun);
