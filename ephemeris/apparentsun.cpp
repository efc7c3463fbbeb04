// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "apparentsun.h"

#include "deltat.h"

#include <cmath>
#include <cstring>
#include <erfa.h>
#include <erfam.h>
#include <utility>

namespace tarvello {

namespace {

constexpr double OriginMjd = OriginModifiedJulianDate;
constexpr double HoursPerRadian = 12.0 / ERFA_DPI;

// The fixed moments of a series, every few days of TT, and how many Earth's
// place is interpolated through. Measured against the full chain at 300,000
// moments of 1000–3000: Earth's place through four nodes 4 days apart (a
// polynomial of degree 7 with their velocities) adds at most 0.3 mas in
// declination and 0.7 mas in right ascension; the nutation's remainder over
// the short series, a cubic through four nodes 4 days apart, brings the
// whole to at most 0.9 mas and 2.1 mas. (Nodes 6 days apart, or more of
// them, do worse: epv00 holds terms of a fortnight and less.)
constexpr double EarthSpacingDays = 4.0;
constexpr double NutationSpacingDays = 4.0;
constexpr int EarthNodes = 4;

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

// The place from Earth's heliocentric and barycentric position (au) and
// velocity (au a day), as epv00 lays them out, and the nutation in longitude
// and obliquity (radians), at a moment in TT.
ApparentPlace PlaceFrom(const double (&helio)[2][3], const double (&bary)[2][3], double mjd,
                        double ut1Mjd, double nutationPsi, double nutationEpsilon,
                        bool lightTime = true) noexcept {
    double sun[3];
    double sunVelocity[3];
    double toSun[3];
    for (int i = 0; i < 3; ++i) {
        sun[i] = bary[0][i] - helio[0][i];
        sunVelocity[i] = bary[1][i] - helio[1][i];
        toSun[i] = sun[i] - bary[0][i];
    }
    // The Sun where it was when the light seen now left it.
    const double travel = lightTime ? eraPm(toSun) / ERFA_DC : 0.0; // days
    for (int i = 0; i < 3; ++i) {
        toSun[i] = sun[i] - travel * sunVelocity[i] - bary[0][i];
    }
    // Annual aberration, for Earth's barycentric velocity in units of c.
    double distance = 0.0;
    double natural[3];
    eraPn(toSun, &distance, natural);
    double velocity[3];
    for (int i = 0; i < 3; ++i) {
        velocity[i] = bary[1][i] / ERFA_DC;
    }
    const double speed = eraPm(velocity);
    const double inverseLorentz = std::sqrt(1.0 - speed * speed);
    double proper[3];
    eraAb(natural, velocity, distance, inverseLorentz, proper);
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

// The polynomial of degree 2n − 1 through n nodes at u = 0, 1, …, n − 1 with
// values f and slopes d (per unit of u): its value and slope at u. Newton's
// divided differences on the doubled nodes.
template <int N>
std::pair<double, double> Hermite(const double (&f)[N], const double (&d)[N], double u) noexcept {
    constexpr int M = 2 * N;
    double q[M];
    for (int i = 0; i < M; ++i) {
        q[i] = f[i / 2];
    }
    for (int i = M - 1; i >= 1; --i) {
        q[i] = i % 2 == 1 ? d[i / 2] : q[i] - q[i - 1];
    }
    for (int j = 2; j < M; ++j) {
        for (int i = M - 1; i >= j; --i) {
            q[i] = (q[i] - q[i - 1]) / static_cast<double>(i / 2 - (i - j) / 2);
        }
    }
    double value = q[M - 1];
    double slope = 0.0;
    for (int j = M - 2; j >= 0; --j) {
        const double z = static_cast<double>(j / 2);
        slope = slope * (u - z) + value;
        value = value * (u - z) + q[j];
    }
    return {value, slope};
}

std::size_t Slot(long long index) noexcept {
    return static_cast<std::size_t>(static_cast<unsigned long long>(index) & 7u);
}

} // namespace

ApparentPlace ApparentSun(TDateTime moment, TimeScale scale, bool lightTime) noexcept {
    const double mjd = TerrestrialMjd(moment, scale);
    // Outside 1900–2100 epv00 warns and goes on: not an error here.
    double helio[2][3];
    double bary[2][3];
    (void)eraEpv00(ERFA_DJM0, mjd, helio, bary);
    double psi = 0.0;
    double epsilon = 0.0;
    eraNut06a(ERFA_DJM0, mjd, &psi, &epsilon);
    return PlaceFrom(helio, bary, mjd, UniversalMjd(moment, scale), psi, epsilon, lightTime);
}

const ApparentSunSeries::EarthNode& ApparentSunSeries::Earth(long long index) noexcept {
    EarthNode& node = earth_[Slot(index)];
    if (node.index != index) {
        double helio[2][3];
        double bary[2][3];
        (void)eraEpv00(ERFA_DJM0, static_cast<double>(index) * EarthSpacingDays, helio, bary);
        std::memcpy(node.state.data(), helio, sizeof helio);
        std::memcpy(node.state.data() + 6, bary, sizeof bary);
        node.index = index;
    }
    return node;
}

const ApparentSunSeries::NutationNode& ApparentSunSeries::Nutation(long long index) noexcept {
    NutationNode& node = nutation_[Slot(index)];
    if (node.index != index) {
        const double mjd = static_cast<double>(index) * NutationSpacingDays;
        double fullPsi = 0.0;
        double fullEpsilon = 0.0;
        eraNut06a(ERFA_DJM0, mjd, &fullPsi, &fullEpsilon);
        double shortPsi = 0.0;
        double shortEpsilon = 0.0;
        eraNut00b(ERFA_DJM0, mjd, &shortPsi, &shortEpsilon);
        node.psi = fullPsi - shortPsi;
        node.epsilon = fullEpsilon - shortEpsilon;
        node.index = index;
    }
    return node;
}

ApparentPlace ApparentSunSeries::At(TDateTime moment, TimeScale scale) noexcept {
    const double mjd = TerrestrialMjd(moment, scale);

    // Earth: the nodes before and after the moment and one more each side.
    const double earthAt = mjd / EarthSpacingDays;
    const auto earthFirst = static_cast<long long>(std::floor(earthAt)) - (EarthNodes / 2 - 1);
    const EarthNode* nodes[EarthNodes];
    for (int i = 0; i < EarthNodes; ++i) {
        nodes[i] = &Earth(earthFirst + i);
    }
    const double u = earthAt - static_cast<double>(earthFirst);
    double helio[2][3];
    double bary[2][3];
    for (int axis = 0; axis < 3; ++axis) {
        for (int body = 0; body < 2; ++body) {
            const int at = 6 * body + axis; // position; its velocity 3 further
            double f[EarthNodes];
            double d[EarthNodes];
            for (int i = 0; i < EarthNodes; ++i) {
                f[i] = nodes[i]->state[static_cast<std::size_t>(at)];
                d[i] = nodes[i]->state[static_cast<std::size_t>(at + 3)] * EarthSpacingDays;
            }
            const auto [value, slope] = Hermite(f, d, u);
            double(&pv)[2][3] = body == 0 ? helio : bary;
            pv[0][axis] = value;
            pv[1][axis] = slope / EarthSpacingDays;
        }
    }

    // Nutation: the short series here, the remainder by a cubic through
    // four nodes.
    const double nutationAt = mjd / NutationSpacingDays;
    const auto nutationFirst = static_cast<long long>(std::floor(nutationAt)) - 1;
    const double v = nutationAt - static_cast<double>(nutationFirst);
    const double weights[4] = {-(v - 1) * (v - 2) * (v - 3) / 6, v * (v - 2) * (v - 3) / 2,
                               -v * (v - 1) * (v - 3) / 2, v * (v - 1) * (v - 2) / 6};
    double psi = 0.0;
    double epsilon = 0.0;
    eraNut00b(ERFA_DJM0, mjd, &psi, &epsilon);
    for (int i = 0; i < 4; ++i) {
        const NutationNode& node = Nutation(nutationFirst + i);
        psi += weights[i] * node.psi;
        epsilon += weights[i] * node.epsilon;
    }
    return PlaceFrom(helio, bary, mjd, UniversalMjd(moment, scale), psi, epsilon);
}

} // namespace tarvello
