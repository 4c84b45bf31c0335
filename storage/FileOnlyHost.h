#pragma once

#include <filesystem>
#include <string>

#include "host/Host.h"

// The host of a program that writes data files of a class folder and does nothing else (the
// sample's key writer, the test maker): any other service being asked for is a fault, and
// throws std::logic_error.
class FileOnlyHost : public Host {
  public:
    explicit FileOnlyHost(std::filesystem::path folder) : folder_(std::move(folder)) {}

    bool FileExists(const std::string& name) override;
    bool DeleteFile(const std::string& name) override;
    std::filesystem::path DataDirectory() const override { return folder_; }

    void ShowMessage(const std::string& text, Icon, const std::string&) override;
    bool AskYesNo(const std::string& question, const std::string&) override;
    std::string AskText(const std::string& prompt, const std::string&, const std::string&) override;
    bool StartProgram(const std::string& path, ShowStyle) override;
    double CurrentTime() override;
    std::string ComputerName() override;
    std::string DateToText(double) override;
    PictureHandle LoadPictureFile(const std::string& name) override;
    PictureHandle LoadPictureBytes(const std::vector<uint8_t>& bytes) override;
    void EndProgram() override;
    bool ProgramEnded() const override { return false; }

  private:
    std::filesystem::path folder_;
};
