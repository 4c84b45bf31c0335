// A question file is whatever a teacher's editor saved, or any file named by mistake. Reading
// it may not read outside its bytes, and a file that reads without a mistake is written back
// as one that reads as the same questions. Only a GIFT file may hold a question that the
// answer key form cannot keep (a text line "ОТВЕТ: …"): the editor then shows the mistake and
// writes nothing until it is mended. The questions that a GIFT file holds of other kinds
// (short answer, matching) are listed when it is read and not written: the file written holds
// the ten that were taken. True/false is written as its two answers «Верно», «Неверно», which
// read back as a question of fixed order; a text of markup as the text it shows; a section as
// its "РАЗДЕЛ:" line.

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

// What the reading says of the file alone: its lines, and the questions it left out.
void ForgetTheFile(QuestionSet& set) {
    set.skipped.clear();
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
    ForgetTheFile(set);
    ForgetTheFile(reread);
    Check(reread == set);
    return 0;
}
