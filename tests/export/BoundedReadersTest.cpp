/*
 * Runs the class report and the answers table in a child process under a memory limit, to show
 * that both work through a journal of five million answers without holding it whole. The fixture
 * first writes that journal to disk outside the limit; the child then exports it and hands back
 * its exit status and messages as one string, while the parent reads the finished file from the
 * shared folder. A second test gives both exports a file of a terabyte and expects a refusal and
 * no output.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "export/ExportCommand.h"
#include "export/ReportCommand.h"
#include "storage/AnswerJournal.h"
#include "tests/support/MemoryLimit.h"
#include "tests/support/ScriptedHost.h"

namespace {

// The report and the answers table of a journal far longer than any school's: within a memory
// limit that a journal read whole would break many times over.
constexpr std::size_t kExportMemory = std::size_t{200} << 20;

// A journal of `exams` whole exams of ten answers each, every exam marked.
void WriteLongJournal(const std::filesystem::path& file, int exams) {
    std::ofstream out(file, std::ios::binary);
    std::string piece;
    for (int exam = 1; exam <= exams; ++exam) {
        // The same id goes into the ten answer records and the marking record, which ties the mark
        // to its answers.
        const auto id = static_cast<std::uint64_t>(exam);
        for (int question = 1; question <= 10; ++question) {
            JournalEntry entry;
            entry.student = "Ученик " + std::to_string(exam);
            entry.question = question;
            // Questions 3, 6 and 9 are answered wrong, so every exam has seven right answers of
            // ten.
            entry.answer = question % 3 == 0 ? "Б" : "А";
            entry.rightAnswer = "А";
            entry.right = entry.answer == entry.rightAnswer;
            entry.seconds = 10 + question;
            entry.limitSeconds = 60;
            entry.stamp = 46387.5 + exam * 1e-5;
            entry.computer = "КАБИНЕТ-" + std::to_string(exam % 30);
            entry.keyId = "0123456789abcdef";
            piece += EncodeAnswerRecord(id, entry);
        }
        // The remainder keeps slots within 1 to 32767, so numbers repeat in a journal this long.
        // Exam 500000 leaves 8495 and gets slot 8496, which the last row of the table is checked
        // against.
        piece += EncodeMarkingRecord(id, exam % 32767 + 1, 46387.5 + exam * 1e-5);
        // Records are gathered to about a mebibyte before each write, which spares millions of
        // small writes without holding the whole journal in memory.
        if (piece.size() > (1 << 20)) {
            out << piece;
            piece.clear();
        }
    }
    // The loop ends with a part that never reached the threshold; without this write the last
    // exams would be lost.
    out << piece;
}

// The exit status and both streams are put into one string because that is what comes back from
// the child as run.told; objects changed in the child are not seen by the parent.
std::string Outcome(const ExportOutcome& outcome, const std::ostringstream& out,
                    const std::ostringstream& err) {
    return "exit " + std::to_string(outcome.exitStatus) + "\n" + out.str() + err.str();
}

class BoundedReaders : public testing::Test {
  protected:
    static constexpr int kExams = 500000;  // five million answers

    void SetUp() override {
        if (!kCanLimitMemory) {
            // A skip in SetUp returns at once and keeps the test body from running, so the long
            // journal is not written for nothing.
            GTEST_SKIP() << "this build cannot hold a child process to a memory limit";
        }
        WriteLongJournal(folder.dir / std::string(kJournalFileName), kExams);
    }
    ScriptedHost folder;
};

TEST_F(BoundedReaders, TheReportOfFiveMillionAnswersIsWrittenWithinTheLimit) {
    const std::filesystem::path report = folder.dir / "report.html";
    const LimitedRun run = RunWithMemoryLimit(kExportMemory, [&] {
        std::ostringstream out;
        std::ostringstream err;
        return Outcome(WriteClassReport(folder.dir, report, out, err), out, err);
    });
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.told, "exit 0\nОтчёт по классу записан в файл " + report.string() + "\n");
    const std::string page = folder.ReadFile("report.html");
    EXPECT_NE(page.find("Тестов: 1, учеников: 500000."), std::string::npos);
    // A student near the end of the journal and the closing tags below show that the page was not
    // cut short.
    EXPECT_NE(page.find("Ученик 499999</td>"), std::string::npos);
    EXPECT_TRUE(page.ends_with("</body></html>\n"));
}

TEST_F(BoundedReaders, TheTableOfFiveMillionAnswersIsWrittenWithinTheLimit) {
    const std::filesystem::path table = folder.dir / "answers.csv";
    const LimitedRun run = RunWithMemoryLimit(kExportMemory, [&] {
        std::ostringstream out;
        std::ostringstream err;
        return Outcome(ExportAnswers(folder.dir, table, out, err), out, err);
    });
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.told, "exit 0\nОтветы учеников (ответов: 5000000) записаны в файл " +
                            table.string() + "\n");
    std::ifstream in(table, std::ios::binary);
    std::string line;
    int lines = 0;
    std::string last;
    // The table is read line by line, keeping only the count and the last line: one heading and
    // 5000000 rows.
    while (std::getline(in, line)) {
        ++lines;
        last = line;
    }
    EXPECT_EQ(lines, 5000001);
    // Question 10 is not a multiple of 3, so its answer is the right "А", and its time is 10 + 10
    // = 20 seconds.
    EXPECT_TRUE(last.starts_with("8496;Ученик 500000;10;А;А;1;20;0;")) << last;
}

// A journal far larger than any real one is refused by both, with the reason, before a byte
// of it is read.
TEST(LargeJournalFile, IsRefusedByTheReportAndTheTable) {
    if (!kCanLimitMemory) {
        GTEST_SKIP() << "this build cannot hold a child process to a memory limit";
    }
    ScriptedHost folder;
    const std::filesystem::path file = folder.dir / std::string(kJournalFileName);
    // resize_file needs a file that exists, so an empty one is made first; growing it leaves a
    // sparse file that takes up hardly any disk space.
    folder.WriteFile(std::string(kJournalFileName), "");
    std::error_code error;
    // The error_code overload does not throw, so a file system that cannot hold such a file leads
    // to a skip and not to a failure.
    std::filesystem::resize_file(file, std::uintmax_t{1} << 40, error);
    if (error) {
        GTEST_SKIP() << "this folder takes no sparse file of a terabyte: " << error.message();
    }
    const std::string refusal = "exit 1\nНе удалось прочитать журнал ответов " + file.string() +
                                ": файл больше 1 ГБ (1099511627776 байт), а журнал ответов "
                                "таким не бывает. Это не журнал программы или он испорчен; "
                                "уберите его из папки класса, и программа начнёт новый.\n";
    for (const bool report : {true, false}) {
        const LimitedRun run = RunWithMemoryLimit(kExportMemory, [&] {
            std::ostringstream out;
            std::ostringstream err;
            const std::filesystem::path target = folder.dir / (report ? "r.html" : "a.csv");
            return Outcome(report ? WriteClassReport(folder.dir, target, out, err)
                                  : ExportAnswers(folder.dir, target, out, err),
                           out, err);
        });
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.told, refusal) << (report ? "the report" : "the table");
        // Both names are checked on each pass, so neither export may leave even an empty or
        // partial file after refusing.
        EXPECT_FALSE(std::filesystem::exists(folder.dir / "r.html"));
        EXPECT_FALSE(std::filesystem::exists(folder.dir / "a.csv"));
    }
}

}  // namespace
