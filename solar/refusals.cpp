// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "refusals.h"

#include <array>
#include <chrono>

namespace tarvello {

namespace {

// As French writes a month's name at the start of a sentence.
constexpr std::array<const char*, 12> MonthTitles = {
    "Janvier", "F\u00E9vrier", "Mars",      "Avril",   "Mai",      "Juin",
    "Juillet", "Ao\u00FBt",    "Septembre", "Octobre", "Novembre", "D\u00E9cembre"};

} // namespace

unsigned DaysInMonth(int year, unsigned month) {
    using namespace std::chrono;
    // A leap year stands for the year not known yet.
    const std::chrono::year known{year != 0 ? year : 2000};
    return static_cast<unsigned>(
        year_month_day_last{known / std::chrono::month{month} / last}.day());
}

std::string MonthTooShort(int year, unsigned month) {
    std::string text = MonthTitles[month - 1];
    if (year != 0) {
        const std::string digits = std::to_string(year);
        text += " " + std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
    }
    return text + " n'a que " + std::to_string(DaysInMonth(year, month)) + " jours.";
}

} // namespace tarvello
