// Times whole processes from their start to their first shown window, and their peak memory:
// the program against the bare Qt window, run in turns in one run of this driver.
//
//   startup_bench RUNS WORKDIR PROGRAM BASELINE
//
// Both programs are started in WORKDIR with CLASSROOM_TEST_BENCH_QUIT_ON_SHOW=1 set, which
// makes them end right after their first window has been shown.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
    double seconds;
    long maxRssKiB;
};

Sample RunOnce(const std::string& workdir, const std::string& program) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(workdir.c_str()) != 0) {
            _exit(126);
        }
        setenv("CLASSROOM_TEST_BENCH_QUIT_ON_SHOW", "1", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end cleanly (status %d)\n", program.c_str(), status);
        std::exit(1);
    }
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s RUNS WORKDIR PROGRAM BASELINE\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::string workdir = argv[2];
    std::vector<double> programTimes, baselineTimes, programRss, baselineRss;
    RunOnce(workdir, argv[3]);  // warm the caches of both before measuring
    RunOnce(workdir, argv[4]);
    for (int i = 0; i < runs; ++i) {
        const Sample p = RunOnce(workdir, argv[3]);
        const Sample b = RunOnce(workdir, argv[4]);
        programTimes.push_back(p.seconds);
        baselineTimes.push_back(b.seconds);
        programRss.push_back(static_cast<double>(p.maxRssKiB));
        baselineRss.push_back(static_cast<double>(b.maxRssKiB));
    }
    const double pt = Median(programTimes), bt = Median(baselineTimes);
    const double pm = Median(programRss), bm = Median(baselineRss);
    std::printf("start to first window: program %.1f ms, bare window %.1f ms, ratio %.2f\n",
                pt * 1000, bt * 1000, pt / bt);
    std::printf("peak memory:           program %.0f KiB, bare window %.0f KiB, ratio %.2f\n", pm,
                bm, pm / bm);
    return 0;
}
