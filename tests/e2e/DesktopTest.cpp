/*
 * Gives each test a desktop and its own copy of the sample data folder, and takes a running
 * program through an exam, its mark and its protocol list. SetUp checks the tools, builds the
 * desktop and only then makes the folder; TearDown goes by whether folder_ was set. The waits read
 * the program's files from outside while it runs, so a file that is short, damaged or unreadable
 * means "not yet" until a deadline on the steady clock passes.
 */
#include "tests/e2e/DesktopTest.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "storage/AnswerJournal.h"
#include "storage/SlotCodec.h"

void DesktopTest::SetUp() {
    auto missing = MissingDesktopTools();
    for (std::string& need : program_->Missing()) {
        missing.push_back(std::move(need));
    }
    if (!missing.empty()) {
        std::string names;
        for (const std::string& tool : missing) {
            names += " " + tool;
        }
        // Both outcomes return from SetUp. GoogleTest then leaves out the test body but still
        // calls TearDown, which finds folder_ empty.
        if (std::getenv("CI") != nullptr) {
            FAIL() << "missing on this machine:" << names;
        }
        GTEST_SKIP() << "missing on this machine:" << names;
    }
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // screen_ is read here, so a test that wants a larger screen must set it before this SetUp
    // runs.
    desktop_ = std::make_unique<Desktop>(
        std::filesystem::path(E2E_ARTEFACTS) / program_->ArtefactFolder() / test->name(), screen_);
    program_->Prepare(*desktop_);

    // mkdtemp writes the final name over the X's, so it needs a string it may change. folder_ is
    // set only after it succeeds, which keeps TearDown from removing a folder that was never made.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "classroom-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        FAIL() << "cannot make a data folder";
    }
    folder_ = pattern;
    std::filesystem::copy(SAMPLE_DIR, folder_, std::filesystem::copy_options::recursive);
}

void DesktopTest::TearDown() {
    if (folder_.empty()) {
        return;
    }
    if (desktop_) {
        const auto kept = desktop_->Artefacts() / "data";
        std::filesystem::create_directories(kept);
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            // Only the top level is looked through and the extension must match exactly: Pro.DAT
            // is kept, Вопросы.txt is not.
            if (entry.path().extension() == ".DAT") {
                std::filesystem::copy_file(entry.path(), kept / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
    }
    std::filesystem::remove_all(folder_);
}

void TakeExam(ProgramOnScreen& program, const std::array<int, 10>& buttons, Desktop* screen) {
    program.StartExam();
    if (screen != nullptr) {
        program.WaitForAnswerButtons();
        screen->Screenshot("question-1");
    }
    // Next is pressed between questions only, nine times for ten answers, so the program is left
    // on the last question.
    for (size_t question = 0; question < buttons.size(); ++question) {
        if (question > 0) {
            program.Next();
        }
        program.Answer(buttons[question]);
    }
}

namespace {

// The file's bytes as they are now; none while it cannot be read.
std::string BytesNow(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

void WaitForRecord(const std::filesystem::path& file, int slot,
                   const std::function<bool(const TestRecord&)>& holds, std::string_view what) {
    // Slots count from 1, so slot 3 starts after two whole slots.
    const size_t start = static_cast<size_t>(slot - 1) * SlotLength;
    const auto held = [&] {
        const std::string bytes = BytesNow(file);
        if (bytes.size() < start + SlotLength) {
            return false;
        }
        bool damaged = false;
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + start;
        const TestRecord record = DecodeSlot({data, SlotLength}, &damaged);
        // A record caught half-written may decode as damaged; `holds` is then not asked at all.
        return !damaged && holds(record);
    };
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!held()) {
        if (std::chrono::steady_clock::now() >= end) {
            throw std::runtime_error(file.filename().string() + " never held " + std::string(what) +
                                     " in slot " + std::to_string(slot));
        }
        std::this_thread::sleep_for(20ms);
    }
}

void WaitForMarking(const std::filesystem::path& folder, int slot) {
    const auto names = [slot](const JournalContents& journal) {
        return std::any_of(journal.entries.begin(), journal.entries.end(),
                           [slot](const JournalEntry& entry) { return entry.slot == slot; });
    };
    const auto end = std::chrono::steady_clock::now() + 30s;
    for (;;) {
        // Made anew on each round, so the message at the end carries the error of the last reading
        // only.
        JournalContents journal;
        std::string error;
        if (ReadAnswerJournal(folder, journal, error) && names(journal)) {
            return;
        }
        if (std::chrono::steady_clock::now() >= end) {
            throw std::runtime_error("the answer journal never named slot " + std::to_string(slot) +
                                     (error.empty() ? "" : ": " + error));
        }
        std::this_thread::sleep_for(20ms);  // the pace of looking again
    }
}

void WaitForResult(const std::filesystem::path& protocol, int slot) {
    WaitForRecord(
        protocol, slot,
        [](const TestRecord& record) {
            return !record.Grade.empty() && record.Student && !record.Student->empty();
        },
        "a result");
}

TimeWindow TakeMark(ProgramOnScreen& program, const std::filesystem::path& protocol, int slot) {
    program.Click("Command10");
    TimeWindow when;
    when.first = SecondsNow();
    program.CloseMessage(kMarkTitle, "mark");
    // The slot must be one that the journal does not name yet, or this returns at once and the
    // window closes too early.
    WaitForMarking(protocol.parent_path(), slot);
    when.last = SecondsNow();
    return when;
}

std::vector<std::string> ListProtocol(ProgramOnScreen& program, Desktop& screen) {
    program.Click("Command16");
    std::vector<std::string> lines = program.ListedLines();
    screen.Screenshot("protocol");
    program.Click("Command17");
    return lines;
}
