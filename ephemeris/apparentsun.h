// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The precise model: the Sun's apparent geocentric place, referred to the
// true equator and equinox of date, from ERFA.
#pragma once

#include "solar/datetime.h"

namespace tarvello {

// What the moments given count in: Universal Time (turned into Terrestrial
// Time by ΔT) or Terrestrial Time itself.
enum class TimeScale { UT, TT };

struct ApparentPlace {
    double declinationDeg;      // δ, degrees, −90 to 90
    double rightAscensionHours; // α, hours, 0 to less than 24
};

// The Sun's apparent place at a moment of years 1..9999: Earth's position and
// velocity (epv00), one light-time step for the Sun, annual aberration (the
// Sun's deflection of its own light left out), and the IAU 2006/2000A
// precession-nutation with frame bias. epv00 is made for 1900–2100; outside
// it the place degrades slowly (a few arcseconds over 1000–3000), and far
// from the present ΔT is the larger uncertainty. Never fails.
ApparentPlace ApparentSun(TDateTime moment, TimeScale scale) noexcept;

} // namespace tarvello
