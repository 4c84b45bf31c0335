#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export/ProtocolResults.h"
#include "storage/AnswerJournal.h"
#include "storage/AnswerKeyFile.h"
#include "storage/FileOnlyHost.h"
#include "storage/JournalEntry.h"
#include "storage/Storage.h"
#include "tests/support/SlotBuilder.h"

// A class's answers written as they read: one exam per line of ten characters, one per
// question, "+" a right answer, "T" the time ran out on it, "." never shown, any other
// letter the wrong answer pressed.
//
//   AddExam(journal, {"Иванов Петр", "+++В++T...", 3}, "АБВГАБВГАБ", "key-1");
//
// An answer takes 10 seconds plus the question's number, a time-out the whole limit of 60.

struct ExamLine {
    std::string student;
    std::string answers;
    int slot = 0;
};

inline constexpr int kJournalLimit = 60;

// The UTF-8 characters of a text, one string each.
inline std::vector<std::string> Letters(std::string_view utf8) {
    std::vector<std::string> letters;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        letters.emplace_back(utf8.substr(i, length));
        i += length;
    }
    return letters;
}

inline void AddExam(std::vector<JournalEntry>& journal, const ExamLine& exam, std::string_view key,
                    const std::string& keyId, const std::string& computer = "КЛАСС-1") {
    const std::vector<std::string> answers = Letters(exam.answers);
    const std::vector<std::string> keys = Letters(key);
    for (size_t i = 0; i < answers.size() && i < keys.size(); ++i) {
        if (answers[i] == ".") {
            continue;
        }
        JournalEntry entry;
        entry.slot = exam.slot;
        entry.student = exam.student;
        entry.question = static_cast<int>(i) + 1;
        entry.rightAnswer = keys[i];
        entry.timedOut = answers[i] == "T";
        entry.answer = entry.timedOut ? "" : answers[i] == "+" ? keys[i] : answers[i];
        entry.right = answers[i] == "+";
        entry.limitSeconds = kJournalLimit;
        entry.seconds = entry.timedOut ? kJournalLimit : 10 + entry.question;
        entry.stamp = 46387.5 + exam.slot * 0.01 + entry.question * 0.0001;
        entry.computer = computer;
        entry.keyId = keyId;
        journal.push_back(entry);
    }
}

inline ProtocolResult ResultOf(int slot, const std::string& student, const std::string& grade) {
    ProtocolResult result;
    result.slot = slot;
    result.record.Grade = grade;
    result.record.Student = student;
    result.record.Stamp = 46387.5 + slot * 0.01 + 0.002;
    return result;
}

inline constexpr std::string_view kFirstKey = "АБВГАБВГАБ";
inline constexpr std::string_view kSecondKey = "ВГАБВГАБВГ";

// The key of `letters` as CODE.DAT stores it, and so as the journal's key id is made of it.
inline AnswerList StoredKey(std::string_view letters) {
    AnswerList key;
    const std::vector<std::string> each = Letters(letters);
    for (size_t i = 0; i < each.size() && i + 1 < key.size(); ++i) {
        key[i + 1] = MaskAnswer(each[i]);
    }
    return key;
}

// Writes CODE.DAT of `letters` into `folder` as the new-test command does; false when it fails.
inline bool WriteKeyFile(const std::filesystem::path& folder, std::string_view letters) {
    FileOnlyHost host(folder);
    Storage writer(host);
    if (!StartAnswerKey(writer)) {
        return false;
    }
    for (const std::string& answer : Letters(letters)) {
        if (!StoreAnswer(writer, answer)) {
            return false;
        }
    }
    FinishAnswerKey(writer);
    return true;
}

struct ClassFiles {
    std::vector<JournalEntry> journal;
    std::vector<ProtocolResult> protocol;

    void Add(const ExamLine& exam, std::string_view key, const std::string& keyId,
             const std::string& grade) {
        AddExam(journal, exam, key, keyId);
        protocol.push_back(ResultOf(exam.slot, exam.student, grade));
    }
};

// A class of thirty: 24 students took the first test, then the key changed and six took
// the second. Worked out by hand below, the first test's thirds are its eight strongest
// (S), eight middle (M) and eight weakest (W) students exactly; W8 ran out of time on
// question 7. In the second, P2 to P5 ran out of time on question 10.
inline ClassFiles ClassOfThirty() {
    ClassFiles files;
    int slot = 0;
    const auto first = [&](const std::string& name, const std::string& answers, const char* mark) {
        files.Add({name, answers, ++slot}, kFirstKey, "key-1", mark);
    };
    for (int i = 1; i <= 5; ++i) {
        first("S" + std::to_string(i), "+++В++++++", "4");  // 9 right
    }
    for (int i = 6; i <= 8; ++i) {
        first("S" + std::to_string(i), "++++++++++", "5");  // 10
    }
    for (int i = 1; i <= 8; ++i) {
        first("M" + std::to_string(i), "+++++АА+БА", "3");  // 6
    }
    first("W1", "+АА+БВГАВВ", "1");  // 2
    first("W2", "+АА+БВГАВВ", "1");
    for (int i = 3; i <= 7; ++i) {
        first("W" + std::to_string(i), "+АААБВГАВВ", "1");  // 1
    }
    first("W8", "+АААБВT...", "1");  // 1, out of time at 7
    const auto second = [&](const std::string& name, const std::string& answers, const char* mark) {
        files.Add({name, answers, ++slot}, kSecondKey, "key-2", mark);
    };
    second("P1", "+А++++++++", "4");  // 9
    second("P2", "+А+++++++T", "4");  // 8
    second("P3", "+А++++++АT", "3");  // 7
    second("P4", "+А+++++ВАT", "3");  // 6
    second("P5", "+АБ+++ГВАT", "2");  // 4
    second("P6", "+АБАГАГВАА", "1");  // 1
    return files;
}

// The journal's file of `entries`, as the program writes it: each exam's answers, then, for an
// exam whose result has a slot, the marking that names it.
inline std::string JournalBytes(const std::vector<JournalEntry>& entries) {
    std::string bytes;
    std::uint64_t exam = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const JournalEntry& entry = entries[i];
        const bool first = i == 0 || entries[i - 1].slot != entry.slot ||
                           entries[i - 1].student != entry.student ||
                           entries[i - 1].question > entry.question;
        exam += first ? 1 : 0;
        bytes += EncodeAnswerRecord(0x5EED0000 + exam, entry);
        const bool last = i + 1 == entries.size() || entries[i + 1].slot != entry.slot ||
                          entries[i + 1].student != entry.student ||
                          entries[i + 1].question < entry.question;
        if (last && entry.slot > 0) {
            bytes += EncodeMarkingRecord(0x5EED0000 + exam, entry.slot, entry.stamp);
        }
    }
    return bytes;
}

// A class's protocol: slot 1 holds the counter past the last result.
inline std::string ProtocolBytes(const std::vector<ProtocolResult>& results) {
    std::vector<Slot> slots;
    for (const ProtocolResult& result : results) {
        slots.push_back(Slot()
                            .Text("")
                            .Text(result.record.Grade)
                            .Student(*result.record.Student)
                            .Stamp(result.record.Stamp)
                            .Text("")
                            .Counter(slots.empty() ? static_cast<int16_t>(results.size() + 1) : 0));
    }
    std::string bytes;
    for (const Slot& slot : slots) {
        bytes += slot.Bytes();
    }
    return bytes;
}
