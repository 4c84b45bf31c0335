// The class report as the teacher gets it (`--report`): the answer journal and the protocol of
// the class folder read, the figures made, the page written and put in place; against the
// floor of the same work, the two files' bytes read and a page of the same size written.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ProtocolFixture.h"
#include "export/ReportCommand.h"
#include "storage/ClassFiles.h"
#include "tests/support/ClassJournal.h"

namespace {

// A class folder of `exams` exams of ten answers each, three a key before the key changes
// every `perKey` exams: the strongest right on all, the others on fewer, one in seven out
// of time at the last question.
class ClassFolder {
  public:
    ClassFolder(int exams, int perKey) {
        dir_ = std::filesystem::temp_directory_path() /
               ("report-bench-" + std::to_string(getpid()) + "-" + std::to_string(exams));
        std::filesystem::create_directories(dir_);
        std::vector<JournalEntry> journal;
        for (int exam = 1; exam <= exams; ++exam) {
            std::string answers;
            for (int q = 1; q <= 10; ++q) {
                answers += q == 10 && exam % 7 == 0 ? "T" : (exam + q) % 10 < exam % 10 ? "Д" : "+";
            }
            AddExam(journal, {"Ученик " + std::to_string(exam), answers, exam}, kFirstKey,
                    "key-" + std::to_string((exam - 1) / perKey));
        }
        std::ofstream(dir_ / "Answers.DAT", std::ios::binary) << JournalBytes(journal);
        std::ofstream(dir_ / "Pro.DAT", std::ios::binary) << ProtocolBytes(exams);
    }
    ~ClassFolder() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& Dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void BM_Report(benchmark::State& state) {
    const ClassFolder folder(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::ostringstream out;
    std::ostringstream err;
    for (auto _ : state) {
        out.str("");
        if (WriteClassReport(folder.Dir(), {}, out, err).exitStatus != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
    }
    state.counters["page_bytes"] =
        static_cast<double>(std::filesystem::file_size(DefaultReportFile(folder.Dir())));
    state.counters["journal_bytes"] =
        static_cast<double>(std::filesystem::file_size(folder.Dir() / "Answers.DAT"));
}
// A class of 30 under one key; 100 000 entries (10 000 exams) with a new key every 30 exams,
// and all under one key.
BENCHMARK(BM_Report)
    ->Args({30, 30})
    ->Args({10'000, 30})
    ->Args({10'000, 10'000})
    ->Unit(benchmark::kMillisecond);

void BM_ReadAndWriteFloor(benchmark::State& state) {
    const ClassFolder folder(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::ostringstream out;
    std::ostringstream err;
    if (WriteClassReport(folder.Dir(), {}, out, err).exitStatus != 0) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    const std::string page(std::filesystem::file_size(DefaultReportFile(folder.Dir())), 'x');
    const std::filesystem::path target = folder.Dir() / "floor.html";
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadAll(folder.Dir() / "Answers.DAT"));
        benchmark::DoNotOptimize(ReadAll(folder.Dir() / "Pro.DAT"));
        if (const std::optional<std::string> failure = WriteOutput(folder.Dir(), target, page)) {
            state.SkipWithError(failure->c_str());
            break;
        }
    }
}
BENCHMARK(BM_ReadAndWriteFloor)
    ->Args({30, 30})
    ->Args({10'000, 30})
    ->Args({10'000, 10'000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
