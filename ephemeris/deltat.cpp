// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "deltat.h"

#include <algorithm>
#include <iterator>

namespace tarvello {

namespace {

// One cubic of the splines: from year to year, ΔT = a0 + a1·t + a2·t² + a3·t³
// seconds, t going from 0 to 1 between them.
struct SplineSegment {
    double from;
    double to;
    double a0;
    double a1;
    double a2;
    double a3;
};
// ΔT (seconds) at a decimal year.
struct ObservedMonth {
    double year;
    double seconds;
};

#include "deltatobserved.inc"

// The long-term parabola of Morrison and Stephenson (2004), seconds.
double LongTerm(double y) noexcept {
    const double u = (y - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u;
}
double LongTermSlope(double y) noexcept {
    return 64.0 * (y - 1820.0) / 10000.0;
}

// The cubic from (x0, f0) to (x1, f1) with slopes d0 and d1 there.
double Join(double y, double x0, double f0, double d0, double x1, double f1, double d1) noexcept {
    const double h = x1 - x0;
    const double t = (y - x0) / h;
    const double t2 = t * t;
    const double t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * f0 + (t3 - 2 * t2 + t) * h * d0 + (-2 * t3 + 3 * t2) * f1 +
           (t3 - t2) * h * d1;
}

double Spline(const SplineSegment& s, double y) noexcept {
    const double t = (y - s.from) / (s.to - s.from);
    return ((s.a3 * t + s.a2) * t + s.a1) * t + s.a0;
}
double SplineSlope(const SplineSegment& s, double y) noexcept {
    const double t = (y - s.from) / (s.to - s.from);
    return ((3 * s.a3 * t + 2 * s.a2) * t + s.a1) / (s.to - s.from);
}

constexpr const SplineSegment& FirstSegment = ObservedSplines[0];
constexpr const SplineSegment& LastSegment = ObservedSplines[std::size(ObservedSplines) - 1];
constexpr const ObservedMonth& FirstMonth = ObservedMonths[0];
constexpr const ObservedMonth& LastMonth = ObservedMonths[std::size(ObservedMonths) - 1];
// The years over which the measured ΔT is joined to the parabola, before the
// splines and after the last month measured.
constexpr double EarlyJoinYears = 800.0;
constexpr double LateJoinEnd = 2500.0;

// Where the splines give way to the months measured: from the start of the
// spline before the last, a cubic that leaves the splines with their value
// and slope and meets the first month with the months' own slope (the
// splines smooth ΔT, and stand some tenths of a second from the months
// where they meet).
constexpr const SplineSegment& BlendSegment = ObservedSplines[std::size(ObservedSplines) - 2];

// The spline segment a year falls in.
const SplineSegment& SegmentOf(double y) noexcept {
    const auto segment =
        std::upper_bound(std::begin(ObservedSplines), std::end(ObservedSplines), y,
                         [](double year, const SplineSegment& s) { return year < s.to; });
    return segment == std::end(ObservedSplines) ? LastSegment : *segment;
}

// The measured ΔT: the splines, joined to the first month measured, then
// those months one to the next.
double Measured(double y) noexcept {
    if (y < BlendSegment.from) {
        return Spline(SegmentOf(y), y);
    }
    if (y < FirstMonth.year) {
        const ObservedMonth& second = ObservedMonths[1];
        const double monthsSlope =
            (second.seconds - FirstMonth.seconds) / (second.year - FirstMonth.year);
        return Join(y, BlendSegment.from, BlendSegment.a0,
                    SplineSlope(BlendSegment, BlendSegment.from), FirstMonth.year,
                    FirstMonth.seconds, monthsSlope);
    }
    const auto after =
        std::upper_bound(std::begin(ObservedMonths), std::end(ObservedMonths), y,
                         [](double year, const ObservedMonth& m) { return year < m.year; });
    if (after == std::end(ObservedMonths)) {
        return LastMonth.seconds;
    }
    const ObservedMonth& before = *std::prev(after);
    return before.seconds +
           (after->seconds - before.seconds) * (y - before.year) / (after->year - before.year);
}

// ΔT's slope over the last year measured, seconds a year.
double LastSlope() noexcept {
    const ObservedMonth& yearBefore = ObservedMonths[std::size(ObservedMonths) - 13];
    return (LastMonth.seconds - yearBefore.seconds) / (LastMonth.year - yearBefore.year);
}

} // namespace

double DeltaTSeconds(double y) noexcept {
    const double earlyJoin = FirstSegment.from - EarlyJoinYears;
    if (y < earlyJoin || y >= LateJoinEnd) {
        return LongTerm(y);
    }
    if (y < FirstSegment.from) {
        return Join(y, earlyJoin, LongTerm(earlyJoin), LongTermSlope(earlyJoin), FirstSegment.from,
                    FirstSegment.a0, SplineSlope(FirstSegment, FirstSegment.from));
    }
    if (y <= LastMonth.year) {
        return Measured(y);
    }
    return Join(y, LastMonth.year, LastMonth.seconds, LastSlope(), LateJoinEnd,
                LongTerm(LateJoinEnd), LongTermSlope(LateJoinEnd));
}

double DeltaTDaysAtMjd(double mjd) noexcept {
    constexpr double J2000Mjd = 51544.5;           // 2000-01-01 12:00 TT
    constexpr double GregorianYearDays = 365.2425; // the decimal year's length
    constexpr double SecondsPerDay = 86400.0;
    return DeltaTSeconds(2000.0 + (mjd - J2000Mjd) / GregorianYearDays) / SecondsPerDay;
}

} // namespace tarvello
