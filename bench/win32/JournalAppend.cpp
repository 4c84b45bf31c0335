// An answer's journal append under Wine, against the minimal durable append: the same record
// appended to Answers.DAT in the current folder by the program's storage (its name looked up
// for each append, and looked up once as an exam does) and by plain calls (opened, locked at
// the program's lock byte, written at the end, flushed, unlocked, closed). Medians of 300 each,
// in turns.
//
//   journal-append.exe          (run under Wine in an empty folder)
#include "win32/WindowsApi.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/AnswerJournal.h"
#include "storage/PlatformFile.h"

namespace {

double Now() {
    LARGE_INTEGER count{}, frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
}

void MinimalAppend(const std::string& record) {
    const HANDLE file = CreateFileW(L"Answers.DAT", GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    OVERLAPPED lock = At(PlatformFile::kLockOffset);
    LARGE_INTEGER size{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &lock) && GetFileSizeEx(file, &size)) {
        OVERLAPPED end = At(static_cast<std::uint64_t>(size.QuadPart));
        DWORD written = 0;
        WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, &end);
        FlushFileBuffers(file);
        UnlockFileEx(file, 0, 1, 0, &lock);
    }
    CloseHandle(file);
}

}  // namespace

int wmain() {
    const std::filesystem::path folder = std::filesystem::current_path();
    const std::filesystem::path journal = JournalPath(folder);
    JournalEntry entry;
    entry.student = "Иванов Петр";
    entry.question = 1;
    entry.answer = "А";
    entry.rightAnswer = "Б";
    entry.computer = "PC-01";
    entry.keyId = std::string(16, '0');
    const std::string record = EncodeAnswerRecord(1, entry);
    std::vector<double> lookedUp, once, minimal;
    for (int i = 0; i < 300; ++i) {
        std::string error;
        double start = Now();
        (void)AppendToJournal(folder, record, error);
        lookedUp.push_back(Now() - start);
        start = Now();
        (void)AppendToJournalAt(journal, record, error);
        once.push_back(Now() - start);
        start = Now();
        MinimalAppend(record);
        minimal.push_back(Now() - start);
    }
    std::printf("name looked up each time %.3f ms, looked up once %.3f ms, minimal %.3f ms\n",
                Median(lookedUp), Median(once), Median(minimal));
    return 0;
}
