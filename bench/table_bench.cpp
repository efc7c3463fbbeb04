// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Writing the table of every date from 0001-01-01 to 9999-12-31 as csv to
// /dev/null, beside the calculation chain alone for the same dates and
// beside the one-thread floor: the chain and the row's two shortest
// round-trip numbers.
#include "solar/resulttexts.h"
#include "solar/sunposition.h"
#include "tableargs.h"
#include "tablewriter.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <fcntl.h>
#include <unistd.h>

namespace {

using tarvello::FirstDate;
using tarvello::LastDate;
constexpr double Epoch = tarvello::ModelEpoch;

void ChainAllDates(benchmark::State& state) {
    for (auto _ : state) {
        for (double d = FirstDate; d <= LastDate; d += 1.0) {
            const tarvello::TSunPosition p = tarvello::ComputeSunPosition(d, Epoch);
            std::string declination = tarvello::DeclinationText(p.Declination);
            std::string ascension = tarvello::RightAscensionText(tarvello::RightAscensionHours(p));
            benchmark::DoNotOptimize(declination);
            benchmark::DoNotOptimize(ascension);
        }
    }
}
BENCHMARK(ChainAllDates)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// What no table can do without: the chain, and the two numbers of each row
// printed as shortest round-trip doubles.
void ChainAndNumbersAllDates(benchmark::State& state) {
    char number[32];
    for (auto _ : state) {
        for (double d = FirstDate; d <= LastDate; d += 1.0) {
            const tarvello::TSunPosition p = tarvello::ComputeSunPosition(d, Epoch);
            const double hours = tarvello::RightAscensionHours(p);
            std::string declination = tarvello::DeclinationText(p.Declination);
            std::string ascension = tarvello::RightAscensionText(hours);
            benchmark::DoNotOptimize(
                std::to_chars(number, number + sizeof number, p.Declination).ptr);
            benchmark::DoNotOptimize(std::to_chars(number, number + sizeof number, hours).ptr);
            benchmark::DoNotOptimize(declination);
            benchmark::DoNotOptimize(ascension);
        }
    }
}
BENCHMARK(ChainAndNumbersAllDates)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void TableCsvAllDates(benchmark::State& state) {
    const auto parsed = tarvello::ParseArguments({"--from", "0001-01-01", "--to", "9999-12-31"});
    const auto& request = std::get<tarvello::TableRequest>(parsed);
    const int fd = ::open("/dev/null", O_WRONLY);
    for (auto _ : state) {
        tarvello::Output out(fd);
        tarvello::WriteTable(request, tarvello::TableFormat::Csv, 0.0, out,
                             static_cast<unsigned>(state.range(0)));
        out.Flush();
    }
    ::close(fd);
}
// The argument is the number of threads making rows; 0: as many as the
// processor has, as the program does.
BENCHMARK(TableCsvAllDates)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
