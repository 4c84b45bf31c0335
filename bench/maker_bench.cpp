// Making a test: the ten pictures of the sample's questions drawn and written as JPEG, and the
// whole make in a class folder (pictures, key, question file, synced), against writing ten
// blank pictures of the same size, the least that any make must do.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "maker/MakeTest.h"
#include "maker/QuestionPicture.h"
#include "sample/SampleQuestions.h"

namespace {

std::string SampleQuestionFile() {
    std::string file;
    for (const SampleQuestion& question : kSampleQuestions) {
        file += std::string(question.text) + "\n";
        for (size_t i = 0; i < question.answers.size(); ++i) {
            file +=
                std::string(SampleLetters()[i]) + ". " + std::string(question.answers[i]) + "\n";
        }
        file +=
            "ОТВЕТ: " + std::string(SampleLetters()[static_cast<size_t>(question.right)]) + "\n\n";
    }
    return file;
}

void BM_DrawTenPictures(benchmark::State& state) {
    const auto parsed = ParseQuestionFile(SampleQuestionFile());
    const QuestionSet& set = std::get<QuestionSet>(parsed);
    for (auto _ : state) {
        for (int number = 1; number <= kQuestionCount; ++number) {
            const auto drawn = DrawQuestion(set, number);
            benchmark::DoNotOptimize(EncodeJpeg(std::get<DrawnQuestion>(drawn).image));
        }
    }
}
BENCHMARK(BM_DrawTenPictures)->Unit(benchmark::kMillisecond);

void BM_TenBlankJpegs(benchmark::State& state) {
    const RgbImage blank{kPictureWidth, kPictureHeight,
                         std::vector<std::uint8_t>(kPictureWidth * kPictureHeight * 3, 255)};
    for (auto _ : state) {
        for (int number = 1; number <= kQuestionCount; ++number) {
            benchmark::DoNotOptimize(EncodeJpeg(blank));
        }
    }
}
BENCHMARK(BM_TenBlankJpegs)->Unit(benchmark::kMillisecond);

void BM_MakeTest(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("maker-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = SampleQuestionFile();
    for (auto _ : state) {
        if (!MakeTest(folder, file, folder).made) {
            state.SkipWithError("the test was not made");
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MakeTest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
