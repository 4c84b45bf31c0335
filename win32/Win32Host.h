#pragma once

#include "win32/WindowsApi.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "host/Host.h"

// The host services with Win32: the system's message boxes, the program's own text prompt,
// UTF-16 file names in the data directory, the local clock and the user's locale, pictures
// through the Windows Imaging Component, and programs started with CreateProcessW.
class Win32Host : public Host {
  public:
    explicit Win32Host(std::filesystem::path dataDirectory);

    // Called just before any box opens, so that the window shows the current state behind it.
    void SetBeforeModal(std::function<void()> beforeModal) {
        beforeModal_ = std::move(beforeModal);
    }
    // Work done once while the next box waits for the user, as soon as the box has been
    // painted: the window is built behind the sign-in prompt, not after it has closed.
    void SetWhileBoxWaits(std::function<void()> work) { whileBoxWaits_ = std::move(work); }
    // The window over which boxes open once it is shown.
    void SetDialogOwner(HWND owner) { owner_ = owner; }
    // True while a box of the program is open.
    bool ModalOpen() const { return modalDepth_ > 0; }

    void ShowMessage(const std::string& text, Icon icon, const std::string& caption) override;
    bool AskYesNo(const std::string& question, const std::string& caption) override;
    std::string AskText(const std::string& prompt, const std::string& title,
                        const std::string& defaultText) override;
    bool FileExists(const std::string& name) override;
    bool DeleteFile(const std::string& name) override;
    bool StartProgram(const std::string& path, ShowStyle style) override;
    double CurrentTime() override;
    std::string ComputerName() override;
    std::string DateToText(double time) override;
    PictureHandle LoadPictureFile(const std::string& name) override;
    PictureHandle LoadPictureBytes(const std::vector<uint8_t>& bytes) override;
    void EndProgram() override;
    bool ProgramEnded() const override { return ended_; }
    std::filesystem::path DataDirectory() const override { return directory_; }

  private:
    // A bare name in the data directory (Windows matches names without regard to case);
    // a path as it is.
    std::filesystem::path Locate(const std::string& name) const;
    HWND Owner() const;
    void OpeningModal();
    // The system's box with these buttons and icon; gives the button pressed.
    int SystemBox(const std::string& text, const std::string& caption, UINT style);

    std::filesystem::path directory_;
    std::function<void()> beforeModal_;
    std::function<void()> whileBoxWaits_;
    std::array<int, 3> writtenDay_ = {0, 0, 0};  // year, month, day of writtenDate_
    std::string writtenDate_;
    HWND owner_ = nullptr;
    int modalDepth_ = 0;
    bool ended_ = false;
};
