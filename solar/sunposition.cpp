// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "sunposition.h"

#include "errors.h"

#include <cmath>

namespace tarvello {

namespace {

constexpr double MeanMotion = 0.985647342;      // daily motion of the mean longitude, degrees/day
constexpr double MeanLongitudeAtZero = 278.965; // mean longitude at day count 0, degrees
constexpr double PerigeeMotion = 4.69e-5;       // daily motion of the perigee, degrees/day
constexpr double PerigeeAtZero = 281.235;       // longitude of perigee at day count 0, degrees
constexpr double CentreFirstTerm = 1.91934;     // coefficient of sin M, degrees
constexpr double CentreSecondTerm = 0.02;       // coefficient of sin 2M, degrees
constexpr double ObliquityDeg = 23.45;          // obliquity of the ecliptic, degrees
constexpr double DegreesPerHour = 15.0;         // degrees of arc per hour of right ascension
constexpr double HoursPerTurn = 24.0;           // hours in a full turn

double SinDeg(double degrees) {
    return std::sin(DegToRad(degrees));
}
double CosDeg(double degrees) {
    return std::cos(DegToRad(degrees));
}

// Arc sine and arc cosine in degrees, through the two-argument arc tangent.
double ArcSinDeg(double x) {
    return RadToDeg(std::atan2(x, std::sqrt(1.0 - x * x)));
}
double ArcCosDeg(double x) {
    return RadToDeg(std::atan2(std::sqrt(1.0 - x * x), x));
}

const double SinObliquity = SinDeg(ObliquityDeg);
const double CosObliquity = CosDeg(ObliquityDeg);

} // namespace

TSunPosition ComputeSunPosition(TDateTime picked, TDateTime epoch) noexcept {
    TSunPosition p{};
    p.DayCount = DaysBetween(epoch, picked) + 1.0;
    p.MeanLongitude = MeanMotion * p.DayCount + MeanLongitudeAtZero;
    p.PerigeeLongitude = PerigeeMotion * p.DayCount + PerigeeAtZero;
    p.MeanAnomaly = p.MeanLongitude - p.PerigeeLongitude;
    // Equation of the centre, first term, then the true anomaly.
    const double firstTerm = SinDeg(p.MeanAnomaly) * CentreFirstTerm + p.MeanAnomaly;
    const double trueAnomaly = SinDeg(2.0 * p.MeanAnomaly) * CentreSecondTerm + firstTerm;
    p.TrueLongitude = trueAnomaly + p.PerigeeLongitude;
    p.Declination = ArcSinDeg(SinDeg(p.TrueLongitude) * SinObliquity);
    return p;
}

double RightAscensionHours(const TSunPosition& position) {
    const double L = position.MeanLongitude;
    const double delta = position.Declination;
    if (!std::isfinite(L) || !std::isfinite(delta)) {
        throw EInvalidOp();
    }
    // The model takes the mean longitude here, not the true one, so near the
    // equinoxes the argument can pass +1 or -1 slightly: the Sun is then at
    // the equinox point it is crossing.
    const double H = CosDeg(L) / CosDeg(delta);
    if (H > 1.0) {
        return 0.0;
    }
    if (H < -1.0) {
        return HoursPerTurn / 2;
    }
    // Which half of the turn: 0 to 12 hours when strictly positive.
    const double half = SinDeg(L) * CosObliquity;
    const double q = ArcCosDeg(H) / DegreesPerHour;
    return half > 0.0 ? q : HoursPerTurn - q;
}

} // namespace tarvello
