// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Why a day and month written down make no date, in the French both the
// window and the web page say it in.
#pragma once

#include <string>

namespace tarvello {

inline constexpr const char* DayOutOfRange = "Le jour doit aller de 1 \u00E0 31.";
inline constexpr const char* MonthOutOfRange = "Le mois doit aller de 1 \u00E0 12.";

// The days of a month (1..12) of a year of the calendar; with year 0, one
// not known yet, the most the month can have (29 for February).
unsigned DaysInMonth(int year, unsigned month);

// The sentence for a day past the end of its month (1..12): "Avril 2024 n'a
// que 30 jours.", the year on four digits; with year 0, "Février n'a que 29
// jours.".
std::string MonthTooShort(int year, unsigned month);

} // namespace tarvello
