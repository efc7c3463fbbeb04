// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The precise model's seasons of the years FIRST to LAST, unrounded: one a
// line, its number (0 the March equinox ... 3 the December solstice) and
// its instant as a Julian day in TT and in UT, for seasons_against_de405.py.
#include "ephemeris/seasons.h"

#include "solar/datetime.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    using namespace tarvello;
    if (argc != 3) {
        std::fprintf(stderr, "usage: sky_seasons FIRST LAST\n");
        return 2;
    }
    const int first = std::atoi(argv[1]);
    const int last = std::atoi(argv[2]);
    for (int year = first; year <= last; ++year) {
        for (const SeasonInstant& season : SeasonsOf(year)) {
            std::printf("%d %.17g %.17g\n", static_cast<int>(season.season),
                        season.ttDays + OriginJulianDate, season.utDays + OriginJulianDate);
        }
    }
    return 0;
}
