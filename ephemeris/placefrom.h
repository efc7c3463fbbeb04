// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// What the full chain and a series share: the moment in each time scale,
// and the place from Earth's state and the nutation.
#pragma once

#include "apparentsun.h"

namespace tarvello {

// The moment as a Modified Julian Date in TT, and in UT1.
double TerrestrialMjd(TDateTime moment, TimeScale scale) noexcept;
double UniversalMjd(TDateTime moment, TimeScale scale) noexcept;

// The place at a moment (MJD, TT; ut1Mjd the same moment in UT1) from
// Earth's heliocentric position (au), velocity and barycentric velocity (au
// a day), and the nutation in longitude and obliquity (radians). Without
// LIGHTTIME, the Sun where it is at the moment.
ApparentPlace PlaceFrom(const double (&position)[3], const double (&velocity)[3],
                        const double (&baryVelocity)[3], double mjd, double ut1Mjd,
                        double nutationPsi, double nutationEpsilon, bool lightTime = true) noexcept;

} // namespace tarvello
