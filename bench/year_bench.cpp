// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// What opening the year's view costs: its year of values and its seasons,
// and the view made and painted once, on the offscreen platform.
#include "yearview.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

void YearOfValues(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarvello::YearCurve(2027));
    }
}
BENCHMARK(YearOfValues)->Unit(benchmark::kMicrosecond);

void FourSeasons(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarvello::SeasonsShown(2027));
    }
}
BENCHMARK(FourSeasons)->Unit(benchmark::kMicrosecond);

// Made, laid out and painted: what the person waits for after the button.
void OpenAndPaint(benchmark::State& state) {
    for (auto _ : state) {
        tarvello::YearView view(QDate(2027, 3, 21), QDate(2027, 3, 21),
                                tarvello::DecimalSeparator(","));
        view.adjustSize();
        QImage picture(view.size(), QImage::Format_ARGB32);
        view.render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(OpenAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
