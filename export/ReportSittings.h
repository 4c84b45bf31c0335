#pragma once

#include <cstdint>
#include <vector>

#include "export/ReportExams.h"

// Which sittings of a test count (export/ClassReport.h: Sitting); only the class report uses it.

// Exams of a test, as numbers of rows of ReportExams.
using Exams = std::vector<std::uint32_t>;

// The sittings of one test: the counted ones in the order of the protocol, the later finished
// ones in the order of the students they follow, and those ended before their mark.
struct Sittings {
    Exams counted;
    Exams later;
    Exams unfinished;
};

// Sorts out the sittings of one test, `exams` in the order of the protocol, each row's sitting
// Unfinished or else Counted as it comes, and marks each finished row with what it is
// (StudentRow::sitting, laterSittings). Names are one student's when their
// texts are the same, as the sign-in takes a name and the protocol keeps it.
Sittings SittingsOf(ReportExams& all, const Exams& exams);
