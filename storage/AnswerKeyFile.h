#pragma once

#include <string>
#include <string_view>

#include "storage/Storage.h"

// The answer key CODE.DAT: slot i holds the answer to question i, as MaskAnswer gave it.

// Digit answers "1".."8" and capital Cyrillic answers "А".."З" are stored wrapped in fixed
// characters (8 characters, the answer the fourth); every other text as it is.
std::string MaskAnswer(std::string_view answer);

// True for the answers that MaskAnswer wraps: "1".."8" and "А".."З".
bool IsWrappedAnswer(std::string_view answer);

// The wrapping characters. Key files in use hold them: they never change.
inline constexpr std::string_view DigitMaskPrefix = "Щ#[";
inline constexpr std::string_view DigitMaskSuffix = "]#Щщ";
inline constexpr std::string_view LetterMaskPrefix = "Ъ@[";
inline constexpr std::string_view LetterMaskSuffix = "]@Ъъ";

// Writing a new key takes three steps, which the new-test command interleaves with its ten
// prompts: start (the new file CODE.NEW opened empty beside the old key, under its lock),
// store answer k for k = 1..10 in turn (the tenth puts the new file in the old key's place),
// finish (the file closed). Until the tenth answer is stored the old key stays as it was. On
// false the file is closed and storage.File.LastError() says why.
[[nodiscard]] bool StartAnswerKey(Storage& storage);
[[nodiscard]] bool StoreAnswer(Storage& storage, std::string_view answer);
void FinishAnswerKey(Storage& storage);

// Answers(1..10) := the ten stored texts, exactly as stored (a wrapped answer stays wrapped);
// empty texts for slots that the file does not hold.
[[nodiscard]] bool ReadAnswerKey(Storage& storage, AnswerList& answers);
