#include "storage/FileOnlyHost.h"

#include <stdexcept>

#include "host/FileNames.h"

namespace {

[[noreturn]] void Unexpected(const std::string& call) {
    throw std::logic_error("a program that only writes data files asked the host for " + call);
}

}  // namespace

bool FileOnlyHost::FileExists(const std::string& name) {
    if (!IsBareName(name)) {
        return std::filesystem::is_regular_file(name);
    }
    const auto found = FindNoCase(folder_, name);
    return found && std::filesystem::is_regular_file(*found);
}

bool FileOnlyHost::DeleteFile(const std::string& name) {
    const auto found = FindNoCase(folder_, name);
    std::error_code error;
    return found && std::filesystem::is_regular_file(*found) &&
           std::filesystem::remove(*found, error);
}

void FileOnlyHost::ShowMessage(const std::string& text, Icon, const std::string&) {
    Unexpected("ShowMessage: " + text);
}
bool FileOnlyHost::AskYesNo(const std::string& question, const std::string&) {
    Unexpected("AskYesNo: " + question);
}
std::string FileOnlyHost::AskText(const std::string& prompt, const std::string&,
                                  const std::string&) {
    Unexpected("AskText: " + prompt);
}
bool FileOnlyHost::StartProgram(const std::string& path, ShowStyle) {
    Unexpected("StartProgram: " + path);
}
double FileOnlyHost::CurrentTime() {
    Unexpected("CurrentTime");
}
std::string FileOnlyHost::ComputerName() {
    Unexpected("ComputerName");
}
std::string FileOnlyHost::DateToText(double) {
    Unexpected("DateToText");
}
PictureHandle FileOnlyHost::LoadPictureFile(const std::string& name) {
    Unexpected("LoadPictureFile: " + name);
}
PictureHandle FileOnlyHost::LoadPictureBytes(const std::vector<uint8_t>&) {
    Unexpected("LoadPictureBytes");
}
void FileOnlyHost::EndProgram() {
    Unexpected("EndProgram");
}
