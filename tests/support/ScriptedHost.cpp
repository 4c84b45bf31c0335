/*
 * Plays the host for a test: file calls work on a real folder, while messages, questions, prompts
 * and program starts are recorded in lists the test can check. Answers come from queues that the
 * test fills. A dialog call records itself first, then runs onModal, and only then takes its
 * answer, so the callback can still queue one for the dialog that is open. Dialogs shown once
 * `ended` is set are counted, not refused.
 */
#include "tests/support/ScriptedHost.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "host/FileNames.h"
#include "host/OleDate.h"
#include "host/Utf8Path.h"

namespace {

std::filesystem::path FreshDirectory() {
    // A random tag keeps test programs that run at once apart, a counter the hosts of one.
    static const unsigned tag = std::random_device{}();
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate =
            base / ("classtest-" + std::to_string(tag) + "-" + std::to_string(counter++));
        // create_directory returns false for a folder that already exists, so a leftover of that
        // name is passed over and the next counter value tried.
        if (std::filesystem::create_directory(candidate)) {
            return candidate;
        }
    }
}

}  // namespace

ScriptedHost::ScriptedHost() : dir(FreshDirectory()) {}

// The folder stays the caller's: the destructor returns early and leaves it with its files.
ScriptedHost::ScriptedHost(std::filesystem::path folder)
    : dir(std::move(folder)), ownsDir_(false) {}

ScriptedHost::~ScriptedHost() {
    if (!ownsDir_) {
        return;
    }
    std::error_code error;
    // Tests may leave read-only folders behind; make them removable first.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    // A folder gets its rights back while it is the current entry, before the iterator steps down
    // into it.
    for (auto& entry : std::filesystem::recursive_directory_iterator(dir, error)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
    }
    std::filesystem::remove_all(dir, error);
}

std::filesystem::path ScriptedHost::PathOf(const std::string& name) const {
    return dir / PathFromUtf8(name);
}

void ScriptedHost::WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened reads as an empty string, just as an empty file does.
std::string ScriptedHost::ReadFile(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void ScriptedHost::AddPictures() {
    for (int n = 1; n <= 10; ++n) {
        // The text begins with the seven letters that LoadPictureFile checks for, so "picture 1"
        // in ts1.jpg loads.
        WriteFile("ts" + std::to_string(n) + ".jpg", "picture " + std::to_string(n));
    }
}

void ScriptedHost::ShowMessage(const std::string& text, Icon icon, const std::string& caption) {
    if (ended) {
        ++eventsAfterEnd;
    }
    messages.push_back({text, icon, caption});
    if (onModal) {
        onModal();
    }
}

bool ScriptedHost::AskYesNo(const std::string& question, const std::string& caption) {
    if (ended) {
        ++eventsAfterEnd;
    }
    questions.push_back({question, caption});
    if (onModal) {
        onModal();
    }
    // With no answer queued the reply is No, and the count lets a test notice a question it did
    // not expect.
    if (answers.empty()) {
        ++unansweredQuestions;
        return false;
    }
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

std::string ScriptedHost::AskText(const std::string& prompt, const std::string& title,
                                  const std::string& defaultText) {
    if (ended) {
        ++eventsAfterEnd;
    }
    prompts.push_back({prompt, title, defaultText});
    if (onModal) {
        onModal();
    }
    if (replies.empty()) {
        ++unansweredPrompts;
        return "";
    }
    Reply reply = replies.front();
    replies.pop_front();
    if (!reply.ok) {
        return "";
    }
    // kKeepDefault stands for OK pressed on an unedited box. A cancelled prompt and an empty queue
    // both give "", but only the latter is counted.
    return reply.text == kKeepDefault ? defaultText : reply.text;
}

bool ScriptedHost::FileExists(const std::string& name) {
    if (!IsBareName(name)) {
        return existingPaths.count(name) > 0;
    }
    const auto found = FindNoCase(dir, name);
    if (!found || !std::filesystem::is_regular_file(*found)) {
        return false;
    }
    // hiddenNames is checked against the name as it stands on disk, not as the caller spelled it.
    return hiddenNames.count(Utf8FromPath(found->filename())) == 0;
}

bool ScriptedHost::DeleteFile(const std::string& name) {
    const auto found = FindNoCase(dir, name);
    std::error_code error;
    return found && std::filesystem::remove(*found, error);
}

bool ScriptedHost::StartProgram(const std::string& path, ShowStyle style) {
    if (unstartable.count(path) > 0) {
        return false;
    }
    started.push_back({path, style});
    return true;
}

std::string ScriptedHost::DateToText(double time) {
    // A Russian desktop's formats: "31.12.2026 14:05:09".
    const CivilDateTime when = FromOleDate(time);
    // Three ints of up to 11 characters, two separators and the closing zero need at most 36
    // bytes.
    char date[48];
    char clock[48];
    std::snprintf(date, sizeof date, "%02d.%02d.%04d", when.day, when.month, when.year);
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", when.hour, when.minute, when.second);
    // For 31.12.2026 14:05:09, DateOnly gives "31.12.2026" and TimeOnly "14:05:09"; DateAndTime
    // leaves the switch to join both with a space.
    switch (PartsToWrite(when)) {
        case DateParts::DateOnly:
            return date;
        case DateParts::TimeOnly:
            return clock;
        case DateParts::DateAndTime:
            break;
    }
    return std::string(date) + " " + clock;
}

PictureHandle ScriptedHost::LoadPictureFile(const std::string& name) {
    const auto found = FindNoCase(dir, name);
    if (!found || !std::filesystem::is_regular_file(*found)) {
        return nullptr;
    }
    std::ifstream in(*found, std::ios::binary);
    // A file shorter than seven bytes leaves zeros at the end of `head`, so it cannot match.
    std::string head(7, '\0');
    in.read(head.data(), 7);
    // The test pictures start with "picture"; anything else is not a picture.
    if (head != "picture") {
        return nullptr;
    }
    auto picture = std::make_shared<ScriptedPicture>();
    picture->file = Utf8FromPath(found->filename());
    picture->width = 600;
    picture->height = 330;
    return picture;
}

PictureHandle ScriptedHost::LoadPictureBytes(const std::vector<uint8_t>& bytes) {
    // A JPEG file begins with its start-of-image marker.
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
        return nullptr;
    }
    // Only the bytes are filled in; file, width and height keep their defaults, unlike for a
    // picture loaded by name.
    auto picture = std::make_shared<ScriptedPicture>();
    picture->bytes = bytes;
    return picture;
}
