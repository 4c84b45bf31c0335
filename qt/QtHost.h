#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "host/Host.h"
#include "qt/LocaleDates.h"

// A picture read by the Qt host, as Picture1 draws it.
struct QtPicture : Picture {
    QImage image;
};

// The host services with Qt: standard modal boxes, the files of the data directory, the
// local clock and locale, JPEG pictures and detached programs.
class QtHost : public Host {
  public:
    // The data directory is the process's current directory unless given.
    explicit QtHost(std::filesystem::path dataDirectory = std::filesystem::current_path());

    // Called just before any box opens, so that the window shows the current state behind it.
    void SetBeforeModal(std::function<void()> beforeModal) {
        beforeModal_ = std::move(beforeModal);
    }
    // Called once, when the next box is painted and its loop has nothing else to do: the work
    // that the box's user need not wait for (the window made behind the sign-in prompt).
    void SetWhileBoxWaits(std::function<void()> work) { whileBoxWaits_ = std::move(work); }
    // The window over which boxes open once it is shown.
    void SetDialogParent(QWidget* parent) { dialogParent_ = parent; }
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
    // A bare name resolved in the data directory without regard to case; a path as it is.
    std::filesystem::path Locate(const std::string& name) const;
    QWidget* DialogParent() const;
    void OpeningModal();
    // Arms SetWhileBoxWaits's work on the box about to be run.
    void WorkWhileWaiting(QWidget& box);

    std::filesystem::path directory_;
    LocaleDates dates_;  // the user's locale as it is when the host is made
    std::function<void()> beforeModal_;
    std::function<void()> whileBoxWaits_;
    QPointer<QWidget> dialogParent_;
    int modalDepth_ = 0;
    bool ended_ = false;
};
