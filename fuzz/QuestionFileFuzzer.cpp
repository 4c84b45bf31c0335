// A question file is whatever a teacher's editor saved, or any file named by mistake. Reading
// it may not read outside its bytes, and a file that reads without a mistake is written back
// as one that reads as the same questions. Only a GIFT file may hold a question that the
// answer key form cannot keep (a text line "ОТВЕТ: …"): the editor then shows the mistake and
// writes nothing until it is mended.

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "maker/QuestionBlocks.h"
#include "maker/QuestionFile.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool IsGift(std::string_view bytes) {
    const std::optional<std::string> text = DecodeQuestionText(bytes);
    return text && IsGiftText(SplitLines(*text));
}

void ForgetLines(QuestionSet& set) {
    for (Question& question : set.questions) {
        question.line = 0;
        question.pictureLine = 0;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto parsed = ParseQuestionFile(bytes);
    if (const auto* errors = std::get_if<QuestionFileErrors>(&parsed)) {
        Check(!errors->empty());
        return 0;
    }
    QuestionSet set = std::get<QuestionSet>(parsed);
    if (!CheckQuestionSet(set).empty()) {
        Check(IsGift(bytes));
        return 0;
    }
    const auto again = ParseQuestionFile(WriteQuestionFile(set));
    Check(std::holds_alternative<QuestionSet>(again));
    QuestionSet reread = std::get<QuestionSet>(again);
    ForgetLines(set);
    ForgetLines(reread);
    Check(reread == set);
    return 0;
}
