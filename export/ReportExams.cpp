/*
 * Gathers journal entries into exams as they arrive, one at a time, in a compact form. Take finds
 * the exam of an entry through a hash table, starts a new one when the question numbers go back,
 * and then updates that exam's cells, times and key; Seconds and Limit read the packed times back.
 * `rows` and `extras` run in parallel, so an exam's index is the same in both and they must grow
 * together. Entries must come in the journal's order, because a new sitting is recognised by that
 * order.
 */
#include "export/ReportExams.h"

#include <algorithm>
#include <functional>

namespace {

// Must be a power of two: `size - 1` serves as the bit mask of the table, and doubling keeps it
// so.
constexpr std::size_t kFirstOpenSize = 1024;

// Spreads the high bits into the low ones, which are what the table's mask keeps.
std::uint64_t Mixed(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    return h ^ (h >> 33);
}

// The hash of an exam's key: its answer key, its slot, its computer and its student.
std::uint64_t KeyHash(TextId keyId, int slot, TextId computer, std::string_view student) {
    return Mixed(std::hash<std::string_view>{}(student) ^
                 Mixed((std::uint64_t{keyId} << 32) ^ std::uint64_t{computer}) ^
                 Mixed(static_cast<std::uint32_t>(slot)));
}

// The two highest 16-bit values are reserved as marks, so 65533 is the largest number stored
// directly; negative ones do not fit either.
bool Fits(int value) {
    return value >= 0 && value < kLargeSeconds;
}

}  // namespace

void ReportExams::Take(const JournalEntry& entry) {
    // Must come first: the number becomes an index into the cells below. A refused entry changes
    // nothing but the count.
    if (entry.question < 1 || entry.question > kReportQuestions) {
        ++ignored;
        return;
    }
    if (entry.stamp > 0 && (since == 0 || entry.stamp < since)) {
        since = entry.stamp;
    }
    if (open.empty()) {
        open.assign(kFirstOpenSize, 0);
    }
    const TextId keyId = texts->Id(entry.keyId);
    const TextId computer = texts->Id(entry.computer);
    const std::size_t mask = open.size() - 1;
    std::size_t at = KeyHash(keyId, entry.slot, computer, entry.student) & mask;
    // Linear probing, which ends at the exam's key or at a free place. Free places always exist,
    // as the table is widened once it is more than half full.
    for (; open[at] != 0; at = (at + 1) & mask) {
        const std::size_t exam = open[at] - 1;
        const StudentRow& row = (*rows)[exam];
        if (extras[exam].keyId == keyId && extras[exam].computer == computer &&
            row.slot == entry.slot && row.student == entry.student) {
            break;
        }
    }
    // Questions come in order: one before the last seen starts the next exam.
    if (open[at] == 0 || entry.question < extras[open[at] - 1].lastQuestion) {
        // After question 4, an entry for question 1 opens a new exam, while another one for
        // question 4 stays in the same exam.
        StudentRow row;
        row.slot = entry.slot;
        row.student = texts->Keep(entry.student);
        row.computer = texts->Text(computer);
        rows->push_back(row);
        ExamExtras extra;
        extra.keyId = keyId;
        extra.computer = computer;
        extra.seconds.fill(kNoSeconds);
        extra.limits.fill(0);
        extras.push_back(extra);
        // Counts keys in the table, not exams: a repeated sitting takes over its key's place. Must
        // run before the next line fills that place.
        opened += open[at] == 0 ? 1 : 0;
        open[at] = static_cast<std::uint32_t>(rows->size());
    }
    // The references are taken only after the push_back calls, which may move the elements.
    const std::size_t exam = open[at] - 1;
    StudentRow& row = (*rows)[exam];
    ExamExtras& extra = extras[exam];
    if (!entry.unrecordedMark.empty()) {
        row.unrecordedMark = texts->Text(texts->Id(entry.unrecordedMark));
    }
    const size_t q = static_cast<size_t>(entry.question - 1);
    QuestionCell& cell = row.cells[q];
    // An answer outweighs a time-out whichever comes first, yet `timedOut` stays set beside it.
    if (entry.timedOut) {
        cell.timedOut = true;
        if (cell.outcome == Outcome::NotShown) {
            cell.outcome = Outcome::TimedOut;
        }
    } else {
        cell.outcome = entry.right ? Outcome::Right : Outcome::Wrong;
        cell.answer = texts->Id(entry.answer);
    }
    // A time-out's seconds are taken only when none are known, so they do not replace an answer's.
    if (!entry.timedOut || extra.seconds[q] == kNoSeconds) {
        const std::uint64_t place = exam * kReportQuestions + q;
        if (Fits(entry.seconds) && Fits(entry.limitSeconds)) {
            extra.seconds[q] = static_cast<std::uint16_t>(entry.seconds);
            extra.limits[q] = static_cast<std::uint16_t>(entry.limitSeconds);
            // An earlier entry for this cell may have left large values, which no longer apply.
            large.erase(place);
        } else {
            extra.seconds[q] = kLargeSeconds;
            large[place] = {entry.seconds, entry.limitSeconds};
        }
    }
    if (!entry.rightAnswer.empty()) {
        // Works on a copy, because exams judged by the same answers share a row. An exam's first
        // ten questions may add ten partly filled rows; the next exam with that key finds them all
        // and adds none.
        KeyRow keys = keyRows[extra.keys];
        keys[q] = texts->Id(entry.rightAnswer);
        const auto [found, added] =
            keyRowIds.emplace(keys, static_cast<std::uint32_t>(keyRows.size()));
        if (added) {
            keyRows.push_back(keys);
        }
        extra.keys = found->second;
    }
    extra.lastQuestion = static_cast<std::uint8_t>(entry.question);
    if (entry.stamp > 0) {
        row.firstStamp = row.firstStamp > 0 ? row.firstStamp : entry.stamp;
        extra.lastStamp = std::max(extra.lastStamp, entry.stamp);
    }
    // With 1024 places the 513th key doubles the table.
    if (opened * 2 > open.size()) {
        // Twice the room, every exam's key placed again; the newest exam of a key stays found.
        std::vector<std::uint32_t> wider(open.size() * 2, 0);
        const std::size_t wideMask = wider.size() - 1;
        for (const std::uint32_t placed : open) {
            if (placed == 0) {
                continue;
            }
            const StudentRow& held = (*rows)[placed - 1];
            const ExamExtras& heldExtra = extras[placed - 1];
            std::size_t to =
                KeyHash(heldExtra.keyId, held.slot, heldExtra.computer, held.student) & wideMask;
            // Keys in the table are distinct, so a free place is enough and no comparison is
            // needed.
            while (wider[to] != 0) {
                to = (to + 1) & wideMask;
            }
            wider[to] = placed;
        }
        open = std::move(wider);
    }
}

std::optional<int> ReportExams::Seconds(std::size_t exam, std::size_t q) const {
    const std::uint16_t seconds = extras[exam].seconds[q];
    if (seconds == kNoSeconds) {
        return std::nullopt;
    }
    if (seconds == kLargeSeconds) {
        return large.at(exam * kReportQuestions + q).first;
    }
    return seconds;
}

int ReportExams::Limit(std::size_t exam, std::size_t q) const {
    // The mark in `seconds` speaks for both numbers, as Take moves them to `large` together. The
    // limit is 0 while nothing is known.
    if (extras[exam].seconds[q] == kLargeSeconds) {
        return large.at(exam * kReportQuestions + q).second;
    }
    return extras[exam].limits[q];
}
