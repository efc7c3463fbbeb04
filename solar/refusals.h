// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Why a year, month and day written down make no date of the range; each
// program says it in its own words.
#pragma once

namespace tarvello {

enum class DateRefusal {
    None,            // a date of the range
    YearOutOfRange,  // a year outside MinYear..MaxYear
    MonthOutOfRange, // a month outside 1..12
    DayOutOfRange,   // a day outside 1..31
    PastEndOfMonth,  // a day past the month's DaysInMonth
};

// The days of a month (1..12) of a year of the calendar; with year 0, one
// not known yet, the most the month can have (29 for February).
unsigned DaysInMonth(int year, unsigned month);

// The first reason, in that order, the fields make no date of the range.
DateRefusal RefusalOf(int year, int month, int day);

} // namespace tarvello
