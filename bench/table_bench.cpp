// Writing the table of every date from 0001-01-01 to 9999-12-31 as csv to
// /dev/null, beside the calculation chain alone for the same dates.
#include "solar/resulttexts.h"
#include "solar/sunposition.h"
#include "tableargs.h"
#include "tablewriter.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr double Epoch = ModelEpoch;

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
