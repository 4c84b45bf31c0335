#include "exam/AnswerAlphabet.h"

#include <vector>

#include "storage/AnswerKeyFile.h"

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

// The characters of a UTF-8 text, each as its own piece of the text.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) {
            ++end;
        }
        characters.push_back(text.substr(start, end - start));
        start = end;
    }
    return characters;
}

constexpr size_t kWrappedLength = 8;
constexpr size_t kWrappedAnswerIndex = 3;

}  // namespace

const CaptionSet* AnswerAlphabet(std::string_view firstAnswer) {
    for (const CaptionSet* set : kSets) {
        if (Contains(*set, firstAnswer)) {
            return set;
        }
    }
    return nullptr;
}

std::string JudgedAnswer(std::string_view stored) {
    const std::vector<std::string_view> characters = Characters(stored);
    if (characters.size() == kWrappedLength) {
        const std::string_view answer = characters[kWrappedAnswerIndex];
        if (IsWrappedAnswer(answer)) {
            return std::string(answer);
        }
    }
    return std::string(stored);
}
