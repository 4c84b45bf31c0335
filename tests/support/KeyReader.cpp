// Another copy of the program as far as the answer key goes: it reads CODE.DAT of FOLDER over
// and over, the way the exam does at every question (under the key's read lock, which the
// exam holds until the question's picture is loaded), makes READY after its first read and
// stops once STOP exists (at most after two minutes).
// Usage: key_reader FOLDER READY STOP. Exit 0 when it read the key and every key it read was
// whole (the ten answers of one entry alike), 1 otherwise.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/Utf8Path.h"
#include "storage/AnswerKeyFile.h"
#include "storage/RecordFile.h"

namespace {

// The ten answers of the key, or nothing when the key was busy or could not be read.
bool ReadKey(const std::filesystem::path& folder, RecordFile& file, std::string& answers,
             bool& whole) {
    const AnswerKeyReadLock keyLock(folder);
    if (!file.OpenSlots("CODE.DAT", RecordFile::Access::Read)) {
        return false;
    }
    TestRecord record;
    std::string first;
    whole = true;
    for (int slot = 1; slot <= 10; ++slot) {
        if (!file.GetSlot(slot, record)) {
            return false;
        }
        first = slot == 1 ? record.Answer : first;
        whole = whole && !record.Answer.empty() && record.Answer == first;
    }
    file.CloseSlots();
    answers = first;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    const std::filesystem::path ready = PathFromUtf8(argv[2]);
    const std::filesystem::path stop = PathFromUtf8(argv[3]);
    const std::filesystem::path folder = PathFromUtf8(argv[1]);
    RecordFile file(folder);
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    int reads = 0;
    bool allWhole = true;
    while (!std::filesystem::exists(stop) && std::chrono::steady_clock::now() < end) {
        std::string answers;
        bool whole = false;
        if (ReadKey(folder, file, answers, whole)) {
            allWhole = allWhole && whole;
            if (++reads == 1) {
                std::ofstream(ready) << "reading";
            }
        }
    }
    return reads > 0 && allWhole ? 0 : 1;
}
