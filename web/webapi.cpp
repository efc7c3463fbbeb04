// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// What the page asks of the calculation, as plain C functions a browser's
// WebAssembly can call: the Sun's place for a date, the two texts the window
// shows for it, and why a date is refused. Texts are UTF-8 and stay valid
// until the next call of the same function.
#include "solar/datetime.h"
#include "solar/errors.h"
#include "solar/formatsettings.h"
#include "solar/refusals.h"
#include "solar/resulttexts.h"
#include "solar/sunposition.h"

#include <cstdio>
#include <string>

namespace {

using namespace tarvello;

// Why a date is not one the calculation takes, in French; empty when it is.
std::string Refusal(int year, int month, int day) {
    if (year < MinYear || year > MaxYear) {
        char text[64];
        std::snprintf(text, sizeof text, "L'ann\u00E9e doit aller de %04d \u00E0 %04d.", MinYear,
                      MaxYear);
        return text;
    }
    if (month < 1 || month > 12) {
        return MonthOutOfRange;
    }
    if (day < 1 || day > 31) {
        return DayOutOfRange;
    }
    if (static_cast<unsigned>(day) > DaysInMonth(year, static_cast<unsigned>(month))) {
        return MonthTooShort(year, static_cast<unsigned>(month));
    }
    return {};
}

std::string refusal;
std::string declination;
std::string ascension;

} // namespace

extern "C" {

// The reason a date is refused, or "" for a date the calculation takes.
const char* tarvello_refusal(int year, int month, int day) {
    refusal = Refusal(year, month, day);
    return refusal.c_str();
}

// The Sun's declination (degrees) and right ascension (hours) at 0 h of a
// date, into place[0] and place[1], as the window calculates them. 0 when
// done; 1 for a refused date or a calculation that failed.
int tarvello_position(int year, int month, int day, double* place) {
    if (!Refusal(year, month, day).empty()) {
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
const char* tarvello_declination_text(double degrees, const char* separator) {
    try {
        declination = DeclinationText(degrees, DecimalSeparator(separator));
    } catch (const Exception&) {
        declination.clear();
    }
    return declination.c_str();
}

const char* tarvello_right_ascension_text(double hours) {
    try {
        ascension = RightAscensionText(hours);
    } catch (const Exception&) {
        ascension.clear();
    }
    return ascension.c_str();
}

} // extern "C"
