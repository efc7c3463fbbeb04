// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The precise model: the Sun's apparent geocentric place, referred to the
// true equator and equinox of date, from ERFA.
#pragma once

#include "earthnodes.h"
#include "solar/datetime.h"
#include "timescale.h"

#include <array>
#include <climits>

namespace tarvello {

struct ApparentPlace {
    double declinationDeg;      // δ, degrees, −90 to 90
    double rightAscensionHours; // α, hours, 0 to less than 24
    // The equation of time: apparent solar time less mean solar time (UT1),
    // Greenwich apparent sidereal time less α, plus 12 h, less UT1, in
    // minutes from −720 to 720; positive when the Sun is ahead of the clock.
    double equationOfTimeMinutes;
    // λ, the apparent ecliptic longitude of date: the same place referred
    // to the true ecliptic and equinox of date (the mean obliquity with the
    // nutation in obliquity), degrees, 0 to less than 360.
    double eclipticLongitudeDeg;
};

// The Sun's apparent place at a moment of years 1..9999: Earth's position and
// velocity (epv00), one light-time step for the Sun, annual aberration (the
// Sun's deflection of its own light left out), and the IAU 2006/2000A
// precession-nutation with frame bias. epv00 is made for 1900–2100, where
// its Earth is within 11 km of JPL's (some 15 mas); by its own notes that
// grows about twice by 1800 and 2200, ten times by 1500 and 2500 and sixty
// times (about 1″) by 1000 and 3000, more beyond, and far from the present
// ΔT is the larger uncertainty. Never fails. Without
// LIGHTTIME, the Sun where it is at the moment rather than where its light
// left it (for a test that the step is there).
ApparentPlace ApparentSun(TDateTime moment, TimeScale scale, bool lightTime = true) noexcept;

// The same place for many moments near each other, as a table asks, at a
// fraction of the cost. Earth's motion is smooth and the nutation series
// differs from its short form (IAU 2000B, cheap) by a nearly smooth amount:
// both are computed in full only at fixed moments 4 days apart (nodes),
// and interpolated between them, the short nutation series being computed
// at every moment. The nodes of 1900–2100 are made once and shipped with
// the program, so that there a moment costs the same whatever came before;
// elsewhere each is made when first needed, and moments more than a few
// days apart cost more than ApparentSun (up to four fresh nodes each). The
// nodes do not depend on what was asked before, so a moment's place is the
// same whatever the sequence; it differs from ApparentSun's by at most 1.3
// mas in declination and 3.1 mas in right ascension (times cos δ) over
// years 1..4000, growing after to 16 and 42 mas by 9999 (epv00's terms in
// powers of time swell its short periods): the largest over 4,000,000
// random moments in each era, rounded up. One object per thread.
class ApparentSunSeries {
public:
    ApparentPlace At(TDateTime moment, TimeScale scale) noexcept;

private:
    struct Kept {
        long long index = LLONG_MIN;
        EarthNode node;
    };
    const EarthNode& Node(long long index) noexcept;

    // Four around the moment asked; a few more kept for the next.
    std::array<Kept, 8> kept_{};
};

} // namespace tarvello
