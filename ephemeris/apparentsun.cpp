// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "apparentsun.h"

#include "deltat.h"
#include "placefrom.h"

#include <cmath>
#include <erfa.h>
#include <erfam.h>

namespace tarvello {

namespace {

constexpr double OriginMjd = OriginModifiedJulianDate;
constexpr double HoursPerRadian = 12.0 / ERFA_DPI;

} // namespace

// The moment as a Modified Julian Date in TT.
double TerrestrialMjd(TDateTime moment, TimeScale scale) noexcept {
    double mjd = RealDays(moment) + OriginMjd;
    if (scale == TimeScale::UT) {
        mjd += DeltaTDaysAtMjd(mjd);
    }
    return mjd;
}

// The same moment in UT1: the date given, or TT less ΔT.
double UniversalMjd(TDateTime moment, TimeScale scale) noexcept {
    const double mjd = RealDays(moment) + OriginMjd;
    return scale == TimeScale::UT ? mjd : mjd - DeltaTDaysAtMjd(mjd);
}

namespace {

// The equation of time (minutes) at a moment given in UT1 and TT, for the
// Sun's apparent right ascension alpha (radians) and the nutation in
// longitude (radians): Greenwich apparent sidereal time (IAU 2006 mean
// sidereal time and the equation of the equinoxes, as gst06a composes them
// from the nutation already at hand) less alpha, plus 12 h, less UT1,
// brought into −12 h…+12 h.
double EquationOfTimeMinutes(double ut1Mjd, double ttMjd, double alpha,
                             double nutationPsi) noexcept {
    const double meanSidereal = eraGmst06(ERFA_DJM0, ut1Mjd, ERFA_DJM0, ttMjd);
    const double equinoxes = eraEe00(ERFA_DJM0, ttMjd, eraObl06(ERFA_DJM0, ttMjd), nutationPsi);
    const double dayFraction = ut1Mjd - std::floor(ut1Mjd);
    const double angle =
        eraAnpm(meanSidereal + equinoxes - alpha + ERFA_DPI - ERFA_D2PI * dayFraction);
    return angle * HoursPerRadian * 60.0;
}

} // namespace

// The place from Earth's heliocentric position (au) and velocity (au a day)
// and its barycentric velocity, and the nutation in longitude and obliquity
// (radians), at a moment in TT.
ApparentPlace PlaceFrom(const double (&position)[3], const double (&velocity)[3],
                        const double (&baryVelocity)[3], double mjd, double ut1Mjd,
                        double nutationPsi, double nutationEpsilon, bool lightTime) noexcept {
    // The Sun where it was when the light seen now left it.
    double fromSun[3] = {position[0], position[1], position[2]};      // ERFA takes no const
    const double travel = lightTime ? eraPm(fromSun) / ERFA_DC : 0.0; // days
    double toSun[3];
    for (int i = 0; i < 3; ++i) {
        const double sunVelocity = baryVelocity[i] - velocity[i];
        toSun[i] = -position[i] - travel * sunVelocity;
    }
    // Annual aberration, for Earth's barycentric velocity in units of c.
    double distance = 0.0;
    double natural[3];
    eraPn(toSun, &distance, natural);
    double inUnitsOfC[3];
    for (int i = 0; i < 3; ++i) {
        inUnitsOfC[i] = baryVelocity[i] / ERFA_DC;
    }
    const double speed = eraPm(inUnitsOfC);
    const double inverseLorentz = std::sqrt(1.0 - speed * speed);
    double proper[3];
    eraAb(natural, inUnitsOfC, distance, inverseLorentz, proper);
    // From the celestial reference system to the true equator and equinox:
    // frame bias and precession (Fukushima–Williams angles), then nutation,
    // as pnm06a composes them.
    double gamma = 0.0;
    double phi = 0.0;
    double psi = 0.0;
    double epsilon = 0.0;
    eraPfw06(ERFA_DJM0, mjd, &gamma, &phi, &psi, &epsilon);
    double npb[3][3];
    eraFw2m(gamma, phi, psi + nutationPsi, epsilon + nutationEpsilon, npb);
    double ofDate[3];
    eraRxp(npb, proper, ofDate);
    double alpha = 0.0;
    double delta = 0.0;
    eraC2s(ofDate, &alpha, &delta);
    // To the true ecliptic of date: a turn about the equinox's direction by
    // the true obliquity (epsilon is the mean obliquity of date, as obl06).
    const double obliquity = epsilon + nutationEpsilon;
    const double lambda =
        std::atan2(ofDate[1] * std::cos(obliquity) + ofDate[2] * std::sin(obliquity), ofDate[0]);
    return {delta * ERFA_DR2D, eraAnp(alpha) * HoursPerRadian,
            EquationOfTimeMinutes(ut1Mjd, mjd, alpha, nutationPsi), eraAnp(lambda) * ERFA_DR2D};
}

ApparentPlace ApparentSun(TDateTime moment, TimeScale scale, bool lightTime) noexcept {
    const double mjd = TerrestrialMjd(moment, scale);
    // Outside 1900–2100 epv00 warns and goes on: not an error here.
    double helio[2][3];
    double bary[2][3];
    (void)eraEpv00(ERFA_DJM0, mjd, helio, bary);
    double psi = 0.0;
    double epsilon = 0.0;
    eraNut06a(ERFA_DJM0, mjd, &psi, &epsilon);
    return PlaceFrom(helio[0], helio[1], bary[1], mjd, UniversalMjd(moment, scale), psi, epsilon,
                     lightTime);
}

} // namespace tarvello
