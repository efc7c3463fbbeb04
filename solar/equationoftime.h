// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The equation of time by a compact published series: how far a sundial
// runs ahead of (positive) or behind (negative) the mean clock.
#pragma once

#include "datetime.h"

namespace tarvello {

// The equation of time at a moment, in minutes: Smart's series as Meeus
// gives it (Astronomical Algorithms, 2nd ed., 1998, eq. 28.3), from the
// Sun's mean longitude, its mean anomaly, the eccentricity of Earth's orbit
// (eqs. 25.2–25.4) and the mean obliquity (eq. 22.2), all in Julian
// centuries from J2000. The moment is taken as Terrestrial Time: ΔT moves the
// result by under 0.02 s in the years where ΔT is near a minute.
double EquationOfTimeMinutes(TDateTime moment);

} // namespace tarvello
