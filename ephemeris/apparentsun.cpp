// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "apparentsun.h"

#include "deltat.h"

#include <cmath>
#include <erfa.h>
#include <erfam.h>

namespace tarvello {

namespace {

// 1899-12-30 00:00, the origin of date-time values, as a Modified Julian Date.
constexpr double OriginMjd = 15018.0;
constexpr double HoursPerRadian = 12.0 / ERFA_DPI;

} // namespace

ApparentPlace ApparentSun(TDateTime moment, TimeScale scale) noexcept {
    // The moment as a Modified Julian Date in TT.
    double mjd = RealDays(moment) + OriginMjd;
    if (scale == TimeScale::UT) {
        const double year = 2000.0 + (mjd - 51544.5) / 365.2425;
        mjd += DeltaTSeconds(year) / ERFA_DAYSEC;
    }
    // Earth's heliocentric and barycentric position (au) and velocity (au a
    // day). Outside 1900–2100 epv00 warns and goes on: not an error here.
    double heliocentric[2][3];
    double barycentric[2][3];
    (void)eraEpv00(ERFA_DJM0, mjd, heliocentric, barycentric);
    double sun[3];
    double sunVelocity[3];
    double toSun[3];
    for (int i = 0; i < 3; ++i) {
        sun[i] = barycentric[0][i] - heliocentric[0][i];
        sunVelocity[i] = barycentric[1][i] - heliocentric[1][i];
        toSun[i] = sun[i] - barycentric[0][i];
    }
    // The Sun where it was when the light seen now left it.
    const double lightTime = eraPm(toSun) / ERFA_DC; // days
    for (int i = 0; i < 3; ++i) {
        toSun[i] = sun[i] - lightTime * sunVelocity[i] - barycentric[0][i];
    }
    // Annual aberration, for Earth's barycentric velocity in units of c.
    double distance = 0.0;
    double natural[3];
    eraPn(toSun, &distance, natural);
    double velocity[3];
    for (int i = 0; i < 3; ++i) {
        velocity[i] = barycentric[1][i] / ERFA_DC;
    }
    const double speed = eraPm(velocity);
    const double inverseLorentz = std::sqrt(1.0 - speed * speed);
    double proper[3];
    eraAb(natural, velocity, distance, inverseLorentz, proper);
    // From the celestial reference system to the true equator and equinox.
    double npb[3][3];
    eraPnm06a(ERFA_DJM0, mjd, npb);
    double ofDate[3];
    eraRxp(npb, proper, ofDate);
    double alpha = 0.0;
    double delta = 0.0;
    eraC2s(ofDate, &alpha, &delta);
    return {delta * ERFA_DR2D, eraAnp(alpha) * HoursPerRadian};
}

} // namespace tarvello
