/*
 * Cuts a stored key entry into UTF-8 characters and, when there are exactly eight and the fourth
 * passes IsWrappedAnswer, gives that one back; otherwise the entry returns unchanged.
 */
#include "exam/AnswerAlphabet.h"

#include <vector>

#include "storage/AnswerKeyFile.h"

namespace {

// The characters of a UTF-8 text, each as its own piece of the text.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start + 1;
        // Bytes of the form 10xxxxxx continue a character: «А» is D0 90, so 90 joins D0 and the
        // two count as one towards the eight.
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
