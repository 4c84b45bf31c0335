// A question file is whatever a teacher's editor saved, or any file named by mistake. Reading
// it may not read outside its bytes, and a file that reads without a mistake is written back
// as one that reads as the same questions.

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "maker/QuestionFile.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void ForgetLines(QuestionSet& set) {
    for (Question& question : set.questions) {
        question.line = 0;
        question.pictureLine = 0;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed =
        ParseQuestionFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (const auto* errors = std::get_if<QuestionFileErrors>(&parsed)) {
        Check(!errors->empty());
        return 0;
    }
    QuestionSet set = std::get<QuestionSet>(parsed);
    Check(CheckQuestionSet(set).empty());
    const auto again = ParseQuestionFile(WriteQuestionFile(set));
    Check(std::holds_alternative<QuestionSet>(again));
    QuestionSet reread = std::get<QuestionSet>(again);
    ForgetLines(set);
    ForgetLines(reread);
    Check(reread == set);
    return 0;
}
