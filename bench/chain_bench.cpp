// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The cost of one date's whole calculation (position, right ascension, both
// texts) beside a floor that makes the same double-precision libm calls and
// nothing else.
#include "solar/resulttexts.h"
#include "solar/sunposition.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using tarvello::FirstDate;
using tarvello::LastDate;
constexpr double DateCount = LastDate - FirstDate + 1; // whole dates of the range
constexpr double Epoch = tarvello::ModelEpoch;

void WholeChain(benchmark::State& state) {
    double day = 0.0;
    for (auto _ : state) {
        const tarvello::TSunPosition p = tarvello::ComputeSunPosition(FirstDate + day, Epoch);
        std::string declination = tarvello::DeclinationText(p.Declination);
        std::string ascension = tarvello::RightAscensionText(tarvello::RightAscensionHours(p));
        benchmark::DoNotOptimize(declination);
        benchmark::DoNotOptimize(ascension);
        day = day + 1.0 < DateCount ? day + 1.0 : 0.0;
    }
}
BENCHMARK(WholeChain);

// Four sines, two cosines, two arc tangents and two square roots: the libm
// calls of one date, on arguments of the same sizes.
void LibmFloor(benchmark::State& state) {
    double day = 0.0;
    for (auto _ : state) {
        const double count = FirstDate - Epoch + day;
        const double L = count * 0.0172;  // mean longitude, radians
        const double M = count * 0.01719; // mean anomaly, radians
        double x = std::sin(M);
        x += std::sin(2.0 * M);
        const double X = std::sin(L + 1e-3 * x) * 0.398;
        const double delta = std::atan2(X, std::sqrt(1.0 - X * X));
        const double H = std::cos(L) / std::cos(delta);
        const double t = std::sin(L);
        const double h = H * 0.9;
        const double q = std::atan2(std::sqrt(1.0 - h * h), h);
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(q);
        day = day + 1.0 < DateCount ? day + 1.0 : 0.0;
    }
}
BENCHMARK(LibmFloor);

} // namespace

BENCHMARK_MAIN();
