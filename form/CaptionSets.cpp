/*
 * Picks the caption set for the answer buttons by searching the sets in a fixed order for the
 * first answer of a key. Captions are compared whole and byte for byte, so a Cyrillic "А" never
 * matches a Latin "A".
 */
#include "form/CaptionSets.h"

namespace {

constexpr CaptionSet kDigits = {"1", "2", "3", "4", "5", "6", "7", "8"};
constexpr CaptionSet kUpperCyrillic = {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З"};
// Not alphabetical: "е" stands on the last button, as the class has always seen it.
constexpr CaptionSet kLowerCyrillic = {"а", "б", "в", "г", "д", "ж", "з", "е"};
constexpr CaptionSet kUpperLatin = {"A", "B", "C", "D", "E", "F", "G", "H"};
constexpr CaptionSet kLowerLatin = {"a", "b", "c", "d", "e", "f", "g", "h"};

constexpr std::array<const CaptionSet*, 5> kSets = {&kDigits, &kUpperCyrillic, &kLowerCyrillic,
                                                    &kUpperLatin, &kLowerLatin};

bool Contains(const CaptionSet& set, std::string_view text) {
    for (std::string_view caption : set) {
        if (caption == text) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::span<const CaptionSet* const> CaptionSets() {
    return kSets;
}

// For example "в" gives kLowerCyrillic, while "9", "AB" and an empty answer match no caption and
// give nullptr.
const CaptionSet* AnswerAlphabet(std::string_view firstAnswer) {
    for (const CaptionSet* set : kSets) {
        if (Contains(*set, firstAnswer)) {
            return set;
        }
    }
    return nullptr;
}
