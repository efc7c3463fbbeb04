// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// What the page asks of the calculation, as plain C functions a browser's
// WebAssembly can call (each kept and exported by its mark, so that a new
// one is written here alone): the Sun's place for a date, the two texts the window
// shows for it, and why a date is refused, the page saying it in its own
// words. Texts are UTF-8 and stay valid
// until the next call of the same function.
#include "solar/datetime.h"
#include "solar/equationoftime.h"
#include "solar/errors.h"
#include "solar/formatsettings.h"
#include "solar/refusals.h"
#include "solar/resulttexts.h"
#include "solar/sunposition.h"

#include <emscripten/emscripten.h>
#include <limits>
#include <string>

namespace {

using namespace tarvello;

// The numbers the page reads.
static_assert(static_cast<int>(DateRefusal::None) == 0 &&
              static_cast<int>(DateRefusal::YearOutOfRange) == 1 &&
              static_cast<int>(DateRefusal::MonthOutOfRange) == 2 &&
              static_cast<int>(DateRefusal::DayOutOfRange) == 3 &&
              static_cast<int>(DateRefusal::PastEndOfMonth) == 4);

std::string declination;
std::string ascension;
std::string equation;

} // namespace

extern "C" {

// Why a date is refused, as the page's table of sentences numbers the
// reasons: 0 for a date the calculation takes, then 1 the year, 2 the month,
// 3 the day, 4 a day past the month's end.
EMSCRIPTEN_KEEPALIVE int tarvello_refusal(int year, int month, int day) {
    return static_cast<int>(RefusalOf(year, month, day));
}

// The days of a month (1..12) of a year.
EMSCRIPTEN_KEEPALIVE int tarvello_days_in_month(int year, int month) {
    return month >= 1 && month <= 12
               ? static_cast<int>(DaysInMonth(year, static_cast<unsigned>(month)))
               : 0;
}

// The Sun's declination (degrees) and right ascension (hours) at 0 h of a
// date, into place[0] and place[1], as the window calculates them. 0 when
// done; 1 for a refused date or a calculation that failed.
EMSCRIPTEN_KEEPALIVE int tarvello_position(int year, int month, int day, double* place) {
    if (RefusalOf(year, month, day) != DateRefusal::None) {
        return 1;
    }
    try {
        const TDateTime date =
            EncodeDate(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
        const TSunPosition position = ComputeSunPosition(date, ModelEpoch);
        place[0] = position.Declination;
        place[1] = RightAscensionHours(position);
        return 0;
    } catch (const Exception&) {
        return 1;
    }
}

// The window's texts, with the decimal separator given (one character).
// Empty when the separator or the value cannot be written.
EMSCRIPTEN_KEEPALIVE const char* tarvello_declination_text(double degrees, const char* separator) {
    try {
        declination = DeclinationText(degrees, DecimalSeparator(separator));
    } catch (const Exception&) {
        declination.clear();
    }
    return declination.c_str();
}

// The declination's text made whole for the ear ("0,74 °"), with the
// decimal separator given; empty when it cannot be written.
EMSCRIPTEN_KEEPALIVE const char* tarvello_spoken_declination_text(double degrees,
                                                                  const char* separator) {
    static std::string spoken;
    try {
        spoken = SpokenDeclinationText(degrees, DecimalSeparator(separator));
    } catch (const Exception&) {
        spoken.clear();
    }
    return spoken.c_str();
}

// The equation of time's text at 0 h of a date, as the window shows it;
// empty for a refused date.
EMSCRIPTEN_KEEPALIVE const char* tarvello_equation_of_time_text(int year, int month, int day) {
    equation.clear();
    if (RefusalOf(year, month, day) == DateRefusal::None) {
        try {
            equation = EquationOfTimeText(EquationOfTimeMinutes(
                EncodeDate(year, static_cast<unsigned>(month), static_cast<unsigned>(day))));
        } catch (const Exception&) {
            equation.clear();
        }
    }
    return equation.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tarvello_right_ascension_text(double hours) {
    try {
        ascension = RightAscensionText(hours);
    } catch (const Exception&) {
        ascension.clear();
    }
    return ascension.c_str();
}

// The Sun's declination at 0 h of a date, in degrees, as the window
// calculates it (whatever its right ascension does); not a number for a
// refused date.
EMSCRIPTEN_KEEPALIVE double tarvello_declination(int year, int month, int day) {
    if (RefusalOf(year, month, day) != DateRefusal::None) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return ComputeSunPosition(
               EncodeDate(year, static_cast<unsigned>(month), static_cast<unsigned>(day)),
               ModelEpoch)
        .Declination;
}

// The equation of time at 0 h of a date, in minutes, as the window's series
// gives it; not a number for a refused date.
EMSCRIPTEN_KEEPALIVE double tarvello_equation_of_time_minutes(int year, int month, int day) {
    if (RefusalOf(year, month, day) != DateRefusal::None) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return EquationOfTimeMinutes(
        EncodeDate(year, static_cast<unsigned>(month), static_cast<unsigned>(day)));
}

} // extern "C"
