#include "storage/RecordFile.h"

// Placeholder: replaced by the real record file.
RecordFile::RecordFile(std::filesystem::path directory) : directory_(std::move(directory)) {}
RecordFile::~RecordFile() {
    CloseSlots();
}
bool RecordFile::OpenSlots(const std::string& name) {
    return Fail("not built: " + name);
}
void RecordFile::ClearRecord(TestRecord& record) {
    record = TestRecord{};
}
bool RecordFile::GetSlot(int, TestRecord&) {
    return Fail("not built");
}
bool RecordFile::PutSlot(int, const TestRecord&, Meaning) {
    return Fail("not built");
}
bool RecordFile::PutNextSlot(const TestRecord&, Meaning) {
    return Fail("not built");
}
void RecordFile::CloseSlots() {}
bool RecordFile::IsOpen() const {
    return fd_ >= 0;
}
bool RecordFile::Fail(std::string message) {
    error_ = std::move(message);
    return false;
}
