#include "storage/ProtocolFile.h"

// Placeholder: replaced by the real protocol.
bool RecordResult(Storage&, std::string_view, std::string_view, int16_t&) {
    return false;
}
bool AdvanceCounter(Storage&, int16_t&) {
    return false;
}
bool ListProtocol(Storage&, int16_t&, std::vector<std::string>&) {
    return false;
}
