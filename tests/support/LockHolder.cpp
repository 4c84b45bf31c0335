// A second copy of the program, as far as the lock of a data file goes: opens FILE, takes its
// exclusive lock, then makes MARK and holds the lock until MARK is removed (at most a minute).
// Usage: lock_holder FILE MARK
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "host/Utf8Path.h"
#include "storage/PlatformFile.h"

int main(int argc, char** argv) {
    using namespace std::chrono_literals;
    if (argc != 3) {
        return 2;
    }
    const std::filesystem::path file = PathFromUtf8(argv[1]);
    const std::filesystem::path mark = PathFromUtf8(argv[2]);
    PlatformFile data;
    if (data.Open(file, true) != PlatformFile::Opened::ReadWrite ||
        !data.Lock(PlatformFile::LockKind::Exclusive, 10s)) {
        return 1;
    }
    std::ofstream(mark) << "locked";
    for (int waited = 0; std::filesystem::exists(mark) && waited < 600; ++waited) {
        std::this_thread::sleep_for(100ms);
    }
    return 0;
}
