#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/TestShape.h"

// Исправления.txt of the class folder: the keys that the teacher corrected after a test was
// taken (--remark), which every class report applies, on every computer of the room. The
// protocol keeps the marks as they were told. A text file, UTF-8, one line a test:
//
//   # comment lines begin with "#"
//   <the test's key id, as KeyIdOf gives it>\t<answer 1>\t…\t<answer 10>
//   <the test's key id>\t-                      (its correction taken away)
//
// A line that is not of that form is left out, and so is every line of a test but its last.
// Lines are only ever appended, under the file's lock, each after a line end of its own.

struct KeyCorrection {
    std::string keyId;
    std::array<std::string, kQuestionCount> answers;  // as the buttons show them: "В"

    bool operator==(const KeyCorrection&) const = default;
};

// A file of corrections is a few lines; a larger one is refused unread.
inline constexpr std::size_t kLargestCorrectionsFile = std::size_t{1} << 20;

std::vector<KeyCorrection> DecodeKeyCorrections(std::string_view bytes);
std::string EncodeKeyCorrections(const std::vector<KeyCorrection>& corrections);

// The corrections of the class folder: none when it has no such file. Nothing on success,
// otherwise the teacher's sentence why the file did not read.
std::optional<std::string> ReadKeyCorrections(const std::filesystem::path& folder,
                                              std::vector<KeyCorrection>& corrections);

// The correction of `keyId` set to `answers` (none: taken away): a line appended under the
// file's lock, synced. Nothing on success, otherwise the teacher's sentence, and the file holds
// no piece of the line that counts.
std::optional<std::string> WriteKeyCorrection(
    const std::filesystem::path& folder, const std::string& keyId,
    const std::optional<std::array<std::string, kQuestionCount>>& answers);
