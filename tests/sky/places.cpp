// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The precise model's full chain for moments read from standard input, one
// Julian day (TT) a line: the declination (degrees) and right ascension
// (hours) with and without the light-time step, for against_de405.py.
#include "ephemeris/apparentsun.h"

#include <cstdio>

int main() {
    using namespace tarvello;
    double jd = 0.0;
    while (std::scanf("%lf", &jd) == 1) {
        // Date-time values count days from 1899-12-30 00:00 (JD 2415018.5).
        const TDateTime moment = jd - 2415018.5;
        const ApparentPlace with = ApparentSun(moment, TimeScale::TT);
        const ApparentPlace without = ApparentSun(moment, TimeScale::TT, false);
        std::printf("%.17g %.17g %.17g %.17g\n", with.declinationDeg, with.rightAscensionHours,
                    without.declinationDeg, without.rightAscensionHours);
    }
    return 0;
}
