// One click of "Далее" (the key read again and the next picture loaded) against the decoding
// of that picture alone, on the bundled sample.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImageReader>
#include <cstdlib>
#include <filesystem>

#include "exam/QuestionFlow.h"
#include "form/Window.h"
#include "qt/QtHost.h"

namespace {

std::filesystem::path SampleFolder() {
    return SAMPLE_DIR;
}

void BM_NextClick(benchmark::State& state) {
    QtHost host(SampleFolder());
    Window window(host);
    for (auto _ : state) {
        window.QuestionNo = 0;  // always the click that shows question 1
        StartOrNext(window);
        if (window.form.Picture1.Picture == nullptr) {
            state.SkipWithError("the sample's first picture did not load");
            break;
        }
    }
}
BENCHMARK(BM_NextClick)->Unit(benchmark::kMicrosecond);

void BM_DecodeJpegAlone(benchmark::State& state) {
    const QString path = QString::fromStdString((SampleFolder() / "ts1.jpg").string());
    for (auto _ : state) {
        QImageReader reader(path);
        QImage image = reader.read();
        if (image.isNull()) {
            state.SkipWithError("the sample's first picture did not decode");
            break;
        }
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_DecodeJpegAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
