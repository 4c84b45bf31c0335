// An answer as the student gives it: the click of an answer button, judged and written into
// the answer journal (opened, locked, appended, synced, closed), against the floor of the
// same bytes appended to a file and synced alone. On a local disk, an answer takes at most
// 1 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "storage/AnswerJournal.h"
#include "storage/AnswerKeyFile.h"
#include "tests/support/Harness.h"

namespace {

JournalEntry AnAnswer() {
    JournalEntry entry;
    entry.student = "Иванов Петр";
    entry.question = 4;
    entry.answer = "б";
    entry.rightAnswer = "а";
    entry.seconds = 42;
    entry.limitSeconds = 600;
    entry.stamp = 46387.5;
    entry.computer = "КАБИНЕТ-12";
    entry.keyId = "0123456789abcdef";
    return entry;
}

// The program in a class folder whose journal holds `entries` answers already, a question on
// screen before every timed click.
class AnsweringClass : public Harness {
  public:
    explicit AnsweringClass(int entries) {
        host.AddPictures();
        Storage writer(host);
        if (!StartAnswerKey(writer)) {
            std::abort();
        }
        for (int k = 1; k <= 10; ++k) {
            if (!StoreAnswer(writer, "а")) {
                std::abort();
            }
        }
        FinishAnswerKey(writer);
        std::string journal;
        const std::string record = EncodeAnswerRecord(1, AnAnswer());
        for (int i = 0; i < entries; ++i) {
            journal += record;
        }
        host.WriteFile(std::string(kJournalFileName), journal);
        host.QueueOk("Иванов Петр");
        Load();
    }

    void ShowQuestion() {
        if (window.QuestionNo == 10) {
            Click("Command10");
            host.QueueOk("Петров Иван");
            Click("Command11");
            host.messages.clear();
        }
        Click("Command9");
    }
};

void BM_AnswerClick(benchmark::State& state) {
    AnsweringClass room(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        room.ShowQuestion();
        state.ResumeTiming();
        room.Click("Command1");
    }
    if (!room.host.messages.empty()) {
        state.SkipWithError(room.host.messages.back().text.c_str());
    }
}
// A fresh journal, and one of a school year's answers.
BENCHMARK(BM_AnswerClick)->Arg(0)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void BM_SyncedAppendFloor(benchmark::State& state) {
    ScriptedHost host;
    const std::string record = EncodeAnswerRecord(1, AnAnswer());
    const std::filesystem::path file = host.PathOf("floor.dat");
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, record.data(), record.size()) < 0 || ::fsync(fd) != 0) {
            state.SkipWithError("cannot append");
        }
        ::close(fd);
    }
}
BENCHMARK(BM_SyncedAppendFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
