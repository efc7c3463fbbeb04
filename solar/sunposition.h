// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The Sun's equatorial coordinates by a short closed-form model: a day count
// from the epoch, linear mean longitude and longitude of perigee, a two-term
// equation of the centre, a fixed obliquity, and the spherical conversion.
#pragma once

#include "datetime.h"

namespace tarvello {

// The intermediate solar quantities of one moment. Angles in degrees, never
// reduced to one turn: the longitudes grow with the distance from the epoch.
struct TSunPosition {
    double DayCount;         // days from the epoch plus one; 1 at the epoch, negative before it
    double MeanLongitude;    // the Sun's mean longitude L, degrees
    double PerigeeLongitude; // the longitude of perigee W, degrees
    double MeanAnomaly;      // M = L - W, degrees
    double TrueLongitude;    // lambda = L plus the equation of the centre, degrees
    double Declination;      // delta, degrees, within [-23.45, 23.45]
};

// The model's epoch, 1901-01-01 00:00: the day its count starts from.
inline constexpr TDateTime ModelEpoch = 367.0;

// The solar quantities of a picked moment.
// picked: any date-time value of years 1..9999, with or without a time of day.
// epoch: the model's epoch, ModelEpoch.
// The day count is the signed distance in days of real time from the epoch,
// plus one: 0 on 1900-12-31, negative before. Never fails.
TSunPosition ComputeSunPosition(TDateTime picked, TDateTime epoch) noexcept;

// The right ascension of a position, in hours, from 0 to 24 inclusive.
// Reads MeanLongitude and Declination only. Where the model's arc-cosine
// argument overshoots 1 or -1 as the Sun crosses an equinox, the result is
// that equinox point: 0 h past +1, 12 h past -1.
// Throws EInvalidOp when either field read is not finite.
double RightAscensionHours(const TSunPosition& position);

} // namespace tarvello
