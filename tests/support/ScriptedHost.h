#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/Host.h"

// A Host for tests: prompts are answered from a queue, every message, prompt and started
// program is recorded, the clock is set by the test, and the data directory is a fresh
// temporary folder that is removed afterwards.
class ScriptedHost : public Host {
  public:
    struct Message {
        std::string text;
        Icon icon;
        std::string caption;
    };
    struct Prompt {
        std::string prompt;
        std::string title;
        std::string defaultText;
    };
    struct Question {
        std::string question;
        std::string caption;
    };
    struct Reply {
        bool ok;           // false: Cancel
        std::string text;  // what the box holds when OK is pressed
    };
    struct Started {
        std::string path;
        ShowStyle style;
    };
    // The picture that LoadPictureFile gives: it remembers its file, or LoadPictureBytes's
    // bytes.
    struct ScriptedPicture : Picture {
        std::string file;
        std::vector<uint8_t> bytes;
    };

    ScriptedHost();
    // Works in a folder that someone else owns (another copy's class folder): it is kept.
    explicit ScriptedHost(std::filesystem::path folder);
    ~ScriptedHost() override;

    // Test set-up.
    void QueueOk(std::string text) { replies.push_back({true, std::move(text)}); }
    void QueueOkDefault() { replies.push_back({true, std::string(kKeepDefault)}); }
    void QueueCancel() { replies.push_back({false, ""}); }
    void QueueYes() { answers.push_back(true); }
    void QueueNo() { answers.push_back(false); }
    std::filesystem::path PathOf(const std::string& name) const;
    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;  // "" when absent
    void AddPictures();                                   // ts1.jpg .. ts10.jpg

    // Host.
    void ShowMessage(const std::string& text, Icon icon, const std::string& caption) override;
    bool AskYesNo(const std::string& question, const std::string& caption) override;
    std::string AskText(const std::string& prompt, const std::string& title,
                        const std::string& defaultText) override;
    bool FileExists(const std::string& name) override;
    bool DeleteFile(const std::string& name) override;
    bool StartProgram(const std::string& path, ShowStyle style) override;
    double CurrentTime() override { return now; }
    std::string ComputerName() override { return computerName; }
    std::string DateToText(double time) override;
    PictureHandle LoadPictureFile(const std::string& name) override;
    PictureHandle LoadPictureBytes(const std::vector<uint8_t>& bytes) override;
    void EndProgram() override { ended = true; }
    bool ProgramEnded() const override { return ended; }
    std::filesystem::path DataDirectory() const override { return dir; }

    // Reply text that stands for "leave the default as it is".
    static constexpr std::string_view kKeepDefault = "\x01keep-default";

    std::filesystem::path dir;
    std::deque<Reply> replies;  // an empty queue answers Cancel, and is counted
    int unansweredPrompts = 0;
    std::deque<bool> answers;  // to the yes/no questions; an empty queue answers No, and is counted
    int unansweredQuestions = 0;
    std::vector<Question> questions;
    std::vector<Message> messages;
    std::vector<Prompt> prompts;
    std::vector<Started> started;
    std::set<std::string> existingPaths;  // absolute paths that FileExists reports
    std::set<std::string> unstartable;    // paths whose start fails
    std::set<std::string> hiddenNames;    // bare names that FileExists does not count
    double now = 46387.5;                 // 31.12.2026 12:00:00
    std::string computerName = "КАБИНЕТ-12";
    bool ended = false;
    int eventsAfterEnd = 0;
    // Called while a message or prompt is open, with what is shown; tests look at the state
    // of the program at that moment.
    std::function<void()> onModal;

  private:
    bool ownsDir_ = true;
};
