// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "seasons.h"

#include "apparentsun.h"
#include "deltat.h"
#include "solar/datetime.h"

#include <cmath>

namespace tarvello {

namespace {

using namespace std::chrono;

// The origin of real days, 1899-12-30, as a day of the calendar.
constexpr sys_days Origin = sys_days(1899y / December / 30);
// The mean tropical year, days, and the March equinox of 2000 (19:35 UT on
// 20 March, 07:36 TT, as real days): the first guess of each season.
constexpr double TropicalYearDays = 365.242190;
constexpr double MarchEquinox2000 = 36605.317;
// The Sun's mean motion in longitude, degrees a day: Newton's slope.
constexpr double MeanMotionDegPerDay = 360.0 / TropicalYearDays;
constexpr double SecondsPerDay = 86400.0;

// λ at a moment of real days in TT, degrees.
double LongitudeAt(double ttDays) noexcept {
    return ApparentSun(ValueOfRealDays(ttDays), TimeScale::TT).eclipticLongitudeDeg;
}

// ΔT at a moment of real days, in days, as the precise model reads it.
double DeltaTDays(double days) noexcept {
    return DeltaTDaysAtMjd(days + OriginModifiedJulianDate);
}

// The moment in TT when λ is TARGET degrees, near GUESS: a first step at
// the Sun's mean motion, then secant steps, the slope being the one between
// the last two moments tried.
double Crossing(double target, double guess) noexcept {
    double t = guess;
    double gap = std::remainder(target - LongitudeAt(t), 360.0); // −180° to 180°
    double slope = MeanMotionDegPerDay;
    for (int step = 0; step < 12; ++step) {
        const double move = gap / slope;
        const double next = t + move;
        if (std::abs(move) < 1e-9) { // about 0.1 ms
            return next;
        }
        const double nextGap = std::remainder(target - LongitudeAt(next), 360.0);
        if (nextGap != gap) {
            slope = (gap - nextGap) / move;
        }
        t = next;
        gap = nextGap;
    }
    return t;
}

} // namespace

std::array<SeasonInstant, 4> SeasonsOf(int year) noexcept {
    std::array<SeasonInstant, 4> seasons{};
    const double march = MarchEquinox2000 + (year - 2000) * TropicalYearDays;
    for (std::size_t i = 0; i < EverySeason.size(); ++i) {
        const Season season = EverySeason[i];
        const double guess = march + static_cast<double>(i) * TropicalYearDays / 4.0;
        const double tt = Crossing(SeasonLongitudeDeg(season), guess);
        // UT: the moment whose UT plus ΔT is TT; ΔT moves slowly enough that
        // two rounds settle it.
        double ut = tt - DeltaTDays(tt);
        ut = tt - DeltaTDays(ut);
        seasons[i] = {season, tt, ut};
    }
    return seasons;
}

CivilInstant CivilInstantOf(double days) noexcept {
    const auto seconds = static_cast<long long>(std::llround(days * SecondsPerDay));
    const sys_seconds moment = Origin + std::chrono::seconds(seconds);
    const sys_days day = floor<std::chrono::days>(moment);
    return {year_month_day(day), static_cast<long>((moment - day).count())};
}

CivilInstant CivilMinuteOf(double days) noexcept {
    // To the second, as the table writes it, then to the nearest minute.
    const CivilInstant second = CivilInstantOf(days);
    const sys_seconds moment = sys_days(second.day) + std::chrono::seconds(second.seconds);
    const sys_seconds minute = floor<minutes>(moment + std::chrono::seconds(30));
    const sys_days day = floor<std::chrono::days>(minute);
    return {year_month_day(day), static_cast<long>((minute - day).count())};
}

std::string InstantText(double days) {
    const CivilInstant instant = CivilInstantOf(days);
    char text[20];
    const auto s = static_cast<unsigned>(instant.seconds);
    char* end =
        WriteIsoDateTime(text, instant.day, s / 3600, s / 60 % 60, s % 60, TimeOfDay::Seconds);
    return std::string(text, static_cast<std::size_t>(end - text));
}

} // namespace tarvello
