// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// How far the series a table uses strays from the full chain: the largest
// differences in declination and in right ascension (times cos δ), in
// milliarcseconds, over a million random moments in each era. The moments
// come eight at a time within one span of nodes, so that the nodes are
// shared and the count stays affordable; the spans are drawn at random.
//   interpolation_error [moments per era]
#include "ephemeris/apparentsun.h"
#include "solar/datetime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace tarvello;

struct Largest {
    double declinationMas = 0.0;
    double ascensionMas = 0.0;
    double declinationAt = 0.0;
    double ascensionAt = 0.0;
};

Largest Measure(int firstYear, int lastYear, long long moments, unsigned seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> anywhere(EncodeDate(firstYear, 1, 1),
                                                    EncodeDate(lastYear, 12, 31));
    std::uniform_real_distribution<double> within(0.0, 4.0); // one span of Earth's nodes
    Largest largest;
    ApparentSunSeries series;
    for (long long i = 0; i < moments; i += 8) {
        const double start = anywhere(random);
        for (int j = 0; j < 8; ++j) {
            const TDateTime moment = start + within(random);
            const ApparentPlace want = ApparentSun(moment, TimeScale::UT);
            const ApparentPlace got = series.At(moment, TimeScale::UT);
            const double dDelta = std::fabs(got.declinationDeg - want.declinationDeg) * 3.6e6;
            double dAlpha = std::fabs(got.rightAscensionHours - want.rightAscensionHours);
            dAlpha = std::min(dAlpha, 24.0 - dAlpha) * 15.0 * 3.6e6 *
                     std::cos(want.declinationDeg * std::numbers::pi / 180.0);
            if (dDelta > largest.declinationMas) {
                largest.declinationMas = dDelta;
                largest.declinationAt = moment;
            }
            if (dAlpha > largest.ascensionMas) {
                largest.ascensionMas = dAlpha;
                largest.ascensionAt = moment;
            }
        }
    }
    return largest;
}

} // namespace

int main(int argc, char* argv[]) {
    const long long moments = argc > 1 ? std::atoll(argv[1]) : 1'000'000;
    const struct {
        int firstYear;
        int lastYear;
    } eras[] = {{1900, 2100}, {1, 4000}, {4000, 9999}}; // the first: shipped nodes
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::printf("%-10s %10s %14s %14s\n", "years", "moments", "max dδ (mas)", "max dα·cosδ (mas)");
    for (const auto& era : eras) {
        std::vector<Largest> parts(threads);
        {
            std::vector<std::jthread> workers;
            for (unsigned t = 0; t < threads; ++t) {
                workers.emplace_back([&, t] {
                    parts[t] = Measure(era.firstYear, era.lastYear, moments / threads, 1000 + t);
                });
            }
        }
        Largest all;
        for (const Largest& part : parts) {
            if (part.declinationMas > all.declinationMas) {
                all.declinationMas = part.declinationMas;
                all.declinationAt = part.declinationAt;
            }
            if (part.ascensionMas > all.ascensionMas) {
                all.ascensionMas = part.ascensionMas;
                all.ascensionAt = part.ascensionAt;
            }
        }
        std::printf("%04d-%04d %10lld %14.3f %14.3f\n", era.firstYear, era.lastYear,
                    moments / threads * threads, all.declinationMas, all.ascensionMas);
    }
}
