// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "refusals.h"

#include "datetime.h"

#include <chrono>

namespace tarvello {

// Finds why a date's fields name no day, testing year, then month, then day, so that DaysInMonth
// gets a month it can handle.
unsigned DaysInMonth(int year, unsigned month) {
    using namespace std::chrono;
    // A leap year stands for the year not known yet.
    const std::chrono::year known{year != 0 ? year : 2000};
    return static_cast<unsigned>(
        year_month_day_last{known / std::chrono::month{month} / last}.day());
}

DateRefusal RefusalOf(int year, int month, int day) {
    if (year < MinYear || year > MaxYear) {
        return DateRefusal::YearOutOfRange;
    }
    if (month < 1 || month > 12) {
        return DateRefusal::MonthOutOfRange;
    }
    if (day < 1 || day > 31) {
        return DateRefusal::DayOutOfRange;
    }
    // Day is at least 1 here, so the cast keeps its value; 31 April exceeds 30 and is refused.
    if (static_cast<unsigned>(day) > DaysInMonth(year, static_cast<unsigned>(month))) {
        return DateRefusal::PastEndOfMonth;
    }
    return DateRefusal::None;
}

} // namespace tarvello
