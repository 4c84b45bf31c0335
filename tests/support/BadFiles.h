#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "form/Messages.h"
#include "storage/AnswerJournal.h"
#include "storage/SlotCodec.h"
#include "tests/exam/ExamFixture.h"
#include "tests/support/DataFolder.h"
#include "tests/support/ReadOnly.h"
#include "tests/support/SlotBuilder.h"

// A class's run met with a bad file or a fault of the machine. The user's clicks go through
// Step: a click that meets the fault has told the user, has changed no file, and the teacher
// then puts the fault right; when the program did not move on, the user waits for that and
// clicks again.

// Steps of a run at which a fault can be laid or met: the click of Command9 that shows
// question n is step n; the teacher's commands have steps of their own from 21 on.
inline constexpr int kNever = 0;
inline constexpr int kBeforeStart = -1;
inline constexpr int kMarking = 11;
inline constexpr int kRestart = 12;

// A result slot as the program writes it.
inline Slot Result(const char* grade, const char* name, double stamp, int16_t counter = 0) {
    return Slot().Text("").Text(grade).Student(name).Stamp(stamp).Text("").Counter(counter);
}
// Pro.DAT as a class leaves it: results in slots 1 and 2, the counter raised to 3 by the
// restart after the second.
inline std::string TwoResults() {
    return Slots({Result("4", "Иванов Петр", 46386.4, 3), Result("3", "Петров Иван", 46386.5)});
}

class BadFiles : public ExamTest {
  protected:
    // How long the teacher takes to put a fault right while the student waits: longer than
    // the designed ten-minute limit.
    static constexpr double kRepairSeconds = 20 * 60;

    // The folder as the class left it: pictures, a key of ten "а", and the protocol given
    // ("" for none), plus whatever `extra` lays there.
    void Prepare(const std::string& protocol, const std::function<void(ScriptedHost&)>& extra) {
        host.AddPictures();
        WriteKey(Repeat("а"));
        if (!protocol.empty()) {
            host.WriteFile("Pro.DAT", protocol);
        }
        if (extra) {
            extra(host);
        }
        prepared_ = Folder();
    }

    // The fault of the run, laid just before `step` (at once for kBeforeStart), and how the
    // teacher puts it right.
    void LayAt(int step, std::function<bool(ScriptedHost&)> fault,
               std::function<void(ScriptedHost&)> repair) {
        fault_ = std::move(fault);
        repair_ = std::move(repair);
        faultStep_ = step;
        if (step == kBeforeStart) {
            LayFault();
        }
    }

    void SignIn(const char* student, const std::string& minutes) {
        if (student != nullptr) {
            host.QueueOk(student);
        } else {
            host.QueueCancel();
        }
        Load();
        Type("Text2", minutes);
    }

    // `again` is what the user does before clicking again: a password box emptied by its check
    // is typed into anew.
    void Step(const std::string& button, int step, const std::function<bool()>& movedOn,
              const std::function<void()>& again = nullptr) {
        if (step == faultStep_) {
            LayFault();
        }
        const size_t before = host.messages.size();
        const auto folder = Folder();
        Click(button);
        const bool told =
            std::any_of(host.messages.begin() + static_cast<long>(before), host.messages.end(),
                        [](const auto& m) { return m.caption != kMarkCaption; });
        if (!told) {
            return;
        }
        toldAt_.push_back(step);
        EXPECT_EQ(Folder(), folder) << "the click that met the fault changed the folder";
        const bool stopped = !movedOn();
        if (repair_) {
            repair_(host);
        }
        if (stopped) {
            AdvanceSeconds(kRepairSeconds);
            Tick();
            if (again) {
                again();
            }
            Click(button);
        }
    }

    // A whole exam on a key of "а": `right` answers pressed "а", the rest "б", then the mark.
    void Exam(int right, double secondsPerQuestion) {
        for (int question = 1; question <= 10; ++question) {
            const int16_t shown = window.QuestionNo;
            Step("Command9", question, [&] { return window.QuestionNo != shown; });
            AdvanceSeconds(secondsPerQuestion);
            Tick();
            Press(question <= right ? "а" : "б");
        }
        Step("Command10", kMarking, [&] { return !form.Command10.Visible; });
    }

    void Restart(const std::string& nextStudent) {
        host.QueueOk(nextStudent);
        Step("Command11", kRestart, [&] { return !form.Command11.Visible; });
    }

    std::vector<std::string> Listing() {
        Click("Command16");
        std::vector<std::string> lines = form.List1.Items;
        Click("Command17");
        return lines;
    }

    // Every message is a mark or the one error of the fault, met at step `told`, naming `file`.
    void ExpectTold(int told, const std::string& file) {
        std::vector<int> expected;
        if (told != kNever) {
            expected.push_back(told);
        }
        EXPECT_EQ(toldAt_, expected);
        for (const auto& message : host.messages) {
            // A fault that kept the answer journal from being written is said at the mark as
            // well (tests/exam/ExamJournalTest.cpp).
            if (message.text.starts_with(kJournalNotWrittenMessage)) {
                continue;
            }
            if (message.caption == kMarkCaption) {
                EXPECT_EQ(message.icon, Icon::Information);
                continue;
            }
            EXPECT_EQ(message.icon, Icon::Warning) << message.text;
            EXPECT_EQ(message.caption, "Ошибка") << message.text;
            EXPECT_NE(message.text.find(file), std::string::npos) << message.text;
        }
    }

    // Nothing changed but the files that the run writes and, in Pro.DAT, the result slots
    // first to last and the counter of record 1: every other slot holds the bytes it held, a
    // cut one included.
    void ExpectNothingElseChanged(int firstResult, int lastResult,
                                  const std::vector<std::string>& written = {}) {
        auto expected = prepared_;
        auto now = Folder();
        const std::string before = expected["Pro.DAT"];  // "" when there was none
        const std::string after = now["Pro.DAT"];
        for (const std::string& name : written) {
            EXPECT_TRUE(std::filesystem::is_regular_file(host.PathOf(name))) << name;
            expected.erase(name);
            now.erase(name);
        }
        expected.erase("Pro.DAT");
        now.erase("Pro.DAT");
        EXPECT_EQ(now, expected);
        EXPECT_EQ(after.size(), size_t{SlotLength} * static_cast<size_t>(lastResult));
        for (size_t at = 0, k = 1; at < before.size(); at += SlotLength, ++k) {
            const std::string old = before.substr(at, SlotLength);
            if (static_cast<int>(k) >= firstResult && static_cast<int>(k) <= lastResult) {
                continue;
            }
            if (k == 1) {
                TestRecord was = Decoded(old);
                was.Counter = ProtocolSlot(1).Counter;
                EXPECT_EQ(Decoded(after.substr(0, SlotLength)), was) << "record 1";
                continue;
            }
            EXPECT_EQ(ToHex(after.substr(at, old.size())), ToHex(old)) << "slot " << k;
        }
    }

    // A fault that a failing test left in place must not keep the folder from being removed.
    void TearDown() override {
        MakeWritable(host.dir);
        for (const char* name : {"Pro.DAT", "CODE.DAT", "Pasw.DAT"}) {
            if (std::filesystem::is_regular_file(host.PathOf(name))) {
                MakeWritable(host.PathOf(name));
            }
        }
    }

    bool unlaid_ = false;  // this machine cannot lay the fault for this user

  private:
    static constexpr std::string_view kMarkCaption = "Результат тестирования";

    // Every entry of the data folder but the answer journal, which every answer adds to: the
    // bytes of a file, or a mark for anything else.
    std::map<std::string, std::string> Folder() const {
        std::map<std::string, std::string> entries;
        for (const std::string& name : EntryNames(host.dir)) {
            if (name == kJournalFileName) {
                continue;
            }
            entries[name] = std::filesystem::is_regular_file(host.PathOf(name))
                                ? host.ReadFile(name)
                                : std::string("(no file)");
        }
        return entries;
    }

    static TestRecord Decoded(const std::string& bytes) {
        return DecodeSlot(
            std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    }

    void LayFault() {
        faultStep_ = kNever;  // once: a later exam passes the same steps
        if (!fault_(host)) {
            unlaid_ = true;
        }
    }

    std::map<std::string, std::string> prepared_;
    std::function<bool(ScriptedHost&)> fault_;
    std::function<void(ScriptedHost&)> repair_;
    int faultStep_ = kNever;
    std::vector<int> toldAt_;
};
