// Speed of the slot codec and of the file operations that a handler runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ProtocolFixture.h"
#include "qt/QtHost.h"
#include "storage/AnswerKeyFile.h"
#include "storage/ProtocolFile.h"
#include "storage/SlotCodec.h"
#include "tests/support/ScriptedHost.h"

namespace {

TestRecord ResultRecord() {
    TestRecord record;
    record.Grade = "4";
    record.Student = "Иванов Петр";
    // The fraction is the time of day: 0.5 of 86 400 seconds is 43 200, noon.
    record.Stamp = 46387.5;
    record.Counter = 7;
    return record;
}

void BM_EncodeSlot(benchmark::State& state) {
    const TestRecord record = ResultRecord();
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from dropping a result that nothing reads.
        benchmark::DoNotOptimize(EncodeSlot(record, Meaning::Grade | Meaning::Student));
    }
}
BENCHMARK(BM_EncodeSlot);

void BM_DecodeSlot(benchmark::State& state) {
    // Encoded once, outside the loop, so that only the decoding is timed.
    const SlotBytes bytes = EncodeSlot(ResultRecord(), Meaning::All);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodeSlot(bytes));
    }
}
BENCHMARK(BM_DecodeSlot);

// Writes a key of ten answers in the order start, store, finish. It has no benchmark state to
// report a failure through, so a failed start or store aborts the whole run.
void WriteKey(Storage& storage) {
    if (!StartAnswerKey(storage)) {
        std::abort();
    }
    for (const char* answer : {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "А", "Б"}) {
        if (!StoreAnswer(storage, answer)) {
            std::abort();
        }
    }
    FinishAnswerKey(storage);
}

void BM_ReadAnswerKey(benchmark::State& state) {
    ScriptedHost host;
    Storage storage(host);
    WriteKey(storage);
    AnswerList answers;
    for (auto _ : state) {
        if (!ReadAnswerKey(storage, answers)) {
            state.SkipWithError("ReadAnswerKey failed");
            break;
        }
    }
}
BENCHMARK(BM_ReadAnswerKey);

void BM_RecordResult(benchmark::State& state) {
    ScriptedHost host;
    Storage storage(host);
    // The host, the storage and this number outlive the iterations, so each call starts from what
    // the earlier ones left.
    int16_t slotNo = 0;
    for (auto _ : state) {
        if (RecordResult(storage, "5", "Иванов Петр", slotNo) != ProtocolOutcome::Done) {
            state.SkipWithError("RecordResult failed");
            break;
        }
    }
}
BENCHMARK(BM_RecordResult);

// A protocol as full as the counter allows, 32 766 entries, listed by the Qt host as the window
// lists it: files in a folder, dates in the locale's patterns.
void BM_ListFullProtocol(benchmark::State& state) {
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("core-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the host opens it. The first slot's counter is entries + 1, here 32 767, the largest
    // int16_t; one entry more would not fit.
    std::ofstream(folder / "Pro.DAT", std::ios::binary) << ProtocolBytes(32766);
    QtHost host(folder);
    Storage storage(host);
    int16_t slotNo = 0;
    TextLines lines;
    for (auto _ : state) {
        // Emptied before each pass, so the counter below reports one listing and not the sum of
        // them.
        lines.clear();
        if (!ListProtocol(storage, slotNo, lines)) {
            state.SkipWithError("ListProtocol failed");
            break;
        }
    }
    state.counters["lines"] = static_cast<double>(lines.size());
    // A failed listing leaves only the loop, so the folder is removed in that case too.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ListFullProtocol)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
