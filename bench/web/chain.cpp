// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// One date's whole calculation (position, right ascension, both texts),
// timed by the program itself: built natively and as WebAssembly from this
// same file, so that the two costs compare.
//   chain [DATES]     prints the median nanoseconds a date over 9 runs
#include "solar/resulttexts.h"
#include "solar/sunposition.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    const long dates = argc > 1 ? std::atol(argv[1]) : 1000000;
    constexpr double Count = tarvello::LastDate - tarvello::FirstDate + 1;
    std::size_t sink = 0;
    std::vector<double> runs;
    for (int run = 0; run < 10; ++run) {
        const auto start = std::chrono::steady_clock::now();
        double day = 0.0;
        for (long i = 0; i < dates; ++i) {
            const tarvello::TSunPosition p =
                tarvello::ComputeSunPosition(tarvello::FirstDate + day, tarvello::ModelEpoch);
            sink += tarvello::DeclinationText(p.Declination).size();
            sink += tarvello::RightAscensionText(tarvello::RightAscensionHours(p)).size();
            day = day + 1.0 < Count ? day + 1.0 : 0.0;
        }
        const std::chrono::duration<double, std::nano> took =
            std::chrono::steady_clock::now() - start;
        if (run > 0) { // the first warms up
            runs.push_back(took.count() / static_cast<double>(dates));
        }
    }
    std::sort(runs.begin(), runs.end());
    std::printf("%.1f ns a date (median of %zu runs of %ld; %zu bytes)\n", runs[runs.size() / 2],
                runs.size(), dates, sink);
}
