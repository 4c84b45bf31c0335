#include "storage/AnswerKeyFile.h"

// Placeholder: replaced by the real answer key.
std::string MaskAnswer(std::string_view answer) {
    return std::string(answer);
}
bool StartAnswerKey(Storage&) {
    return false;
}
bool StoreAnswer(Storage&, std::string_view) {
    return false;
}
void FinishAnswerKey(Storage&) {}
bool ReadAnswerKey(Storage&, AnswerList&) {
    return false;
}
