/*
 * Splits one test's exams into finished and unfinished, groups the finished ones by student text
 * and lets each student's earliest stand as the counted one. The result holds row numbers, while
 * sitting and laterSittings are written into the rows themselves. The counted list is filled
 * before the later one, because the later one is ordered by it.
 */
#include "export/ReportSittings.h"

#include <algorithm>
#include <utility>

namespace {}  // namespace

Sittings SittingsOf(ReportExams& all, const Exams& exams) {
    std::vector<StudentRow>& rows = *all.rows;
    Sittings sittings;
    Exams byStudent;
    for (const std::uint32_t exam : exams) {
        (rows[exam].sitting != Sitting::Unfinished ? byStudent : sittings.unfinished)
            .push_back(exam);
    }
    // Equal names become neighbours, as the grouping below needs, oldest lastStamp first; equal
    // stamps keep the protocol's order.
    std::stable_sort(byStudent.begin(), byStudent.end(), [&](std::uint32_t a, std::uint32_t b) {
        return rows[a].student != rows[b].student
                   ? rows[a].student < rows[b].student
                   : all.extras[a].lastStamp < all.extras[b].lastStamp;
    });
    // (the counted sitting, a later one), the later ones in the order taken
    std::vector<std::pair<std::uint32_t, std::uint32_t>> later;
    for (size_t i = 0; i < byStudent.size();) {
        const std::uint32_t first = byStudent[i];
        rows[first].sitting = Sitting::Counted;
        size_t end = i + 1;
        for (; end < byStudent.size() && rows[byStudent[end]].student == rows[first].student;
             ++end) {
            rows[byStudent[end]].sitting = Sitting::Later;
            later.emplace_back(first, byStudent[end]);
        }
        // Three sittings of one student from i = 0 give end = 3, so 3 - 0 - 1 = 2 later ones.
        rows[first].laterSittings = static_cast<int>(end - i - 1);
        i = end;
    }
    byStudent = {};
    for (const std::uint32_t exam : exams) {
        if (rows[exam].sitting == Sitting::Counted) {
            sittings.counted.push_back(exam);
        }
    }
    if (later.empty()) {
        return sittings;
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> places;  // (counted sitting, place)
    for (size_t place = 0; place < sittings.counted.size(); ++place) {
        places.emplace_back(sittings.counted[place], static_cast<std::uint32_t>(place));
    }
    // Sorted by row number for the binary search in placeOf.
    std::sort(places.begin(), places.end());
    const auto placeOf = [&places](std::uint32_t counted) {
        return std::lower_bound(places.begin(), places.end(), std::make_pair(counted, 0u))->second;
    };
    // Stable, so that one student's later sittings stay in the order taken.
    std::stable_sort(later.begin(), later.end(), [&](const auto& a, const auto& b) {
        return placeOf(a.first) < placeOf(b.first);
    });
    for (const auto& [counted, exam] : later) {
        sittings.later.push_back(exam);
    }
    return sittings;
}
