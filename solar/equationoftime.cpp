// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "equationoftime.h"

#include <cmath>

namespace tarvello {

namespace {

// The Julian Date of the calendar's day 0, 1899-12-30 at 0 h, and of J2000.
constexpr double J2000 = 2451545.0;
constexpr double DaysPerJulianCentury = 36525.0;
constexpr double MinutesPerRadian = 720.0 / 3.14159265358979323846;

} // namespace

double EquationOfTimeMinutes(TDateTime moment) {
    const double t = (RealDays(moment) + OriginJulianDate - J2000) / DaysPerJulianCentury;
    // Meeus 25.2, 25.3, 25.4: degrees, and the eccentricity.
    const double meanLongitude = DegToRad(280.46646 + t * (36000.76983 + t * 0.0003032));
    const double meanAnomaly = DegToRad(357.52911 + t * (35999.05029 - t * 0.0001537));
    const double e = 0.016708634 - t * (0.000042037 + t * 0.0000001267);
    // Meeus 22.2, in seconds of arc after 23° 26′.
    const double obliquity = DegToRad(
        23.0 + 26.0 / 60.0 + (21.448 - t * (46.8150 + t * (0.00059 - t * 0.001813))) / 3600.0);
    const double y = std::pow(std::tan(obliquity / 2.0), 2);
    // Meeus 28.3, in radians.
    const double equation = y * std::sin(2.0 * meanLongitude) - 2.0 * e * std::sin(meanAnomaly) +
                            4.0 * e * y * std::sin(meanAnomaly) * std::cos(2.0 * meanLongitude) -
                            0.5 * y * y * std::sin(4.0 * meanLongitude) -
                            1.25 * e * e * std::sin(2.0 * meanAnomaly);
    return equation * MinutesPerRadian;
}

} // namespace tarvello
