// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The seasons of a year: the instants when the Sun's apparent geocentric
// ecliptic longitude of date is 0°, 90°, 180° and 270°, from the precise
// model.
#pragma once

#include <array>
#include <chrono>
#include <string>

namespace tarvello {

enum class Season { MarchEquinox, JuneSolstice, SeptemberEquinox, DecemberSolstice };

// The four seasons, in the order of the year, and the longitude that marks
// each (degrees).
inline constexpr std::array<Season, 4> EverySeason{
    Season::MarchEquinox, Season::JuneSolstice, Season::SeptemberEquinox, Season::DecemberSolstice};
inline constexpr double SeasonLongitudeDeg(Season season) noexcept {
    return 90.0 * static_cast<int>(season);
}

// A moment, as the days of real time since 1899-12-30 00:00 count it.
struct SeasonInstant {
    Season season;
    double ttDays; // in Terrestrial Time
    double utDays; // in Universal Time: TT less the precise model's ΔT
};

// The seasons of YEAR (1..9999, proleptic Gregorian; a year's December
// solstice at its end, its March equinox at its start), found to well under
// a millisecond of the model's own longitude by Newton's method on
// ApparentSun. The model's error is epv00's: within about 15 mas over
// 1900–2100, some 0.4 s of time (the Sun moves 2.46″ of longitude a minute);
// in UT add the error of ΔT, seconds near the present and hours at the ends
// of the range.
std::array<SeasonInstant, 4> SeasonsOf(int year) noexcept;

// A moment as YYYY-MM-DDTHH:MM:SS, rounded to the second; the year is
// written on four digits (it must lie within 1..9999 once rounded).
std::string InstantText(double days);

// The calendar date and the time of day, in seconds since midnight, of a
// moment rounded to the second.
struct CivilInstant {
    std::chrono::year_month_day day;
    long seconds; // 0..86399
};
CivilInstant CivilInstantOf(double days) noexcept;
// The same, rounded to the second and then to the nearest minute, as the
// window and the page list the seasons: seconds is a whole number of minutes.
CivilInstant CivilMinuteOf(double days) noexcept;

} // namespace tarvello
