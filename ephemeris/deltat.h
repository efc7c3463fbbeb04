// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// ΔT = TT − UT: how far the Earth's rotation lags behind uniform time.
#pragma once

namespace tarvello {

// ΔT in seconds for a moment given as a decimal year (2024.5 is the middle of
// 2024): as it was measured from 720 BC to the last month of the IERS series
// the build carries (make-deltat.py names the sources; 2023-09 now), and
// outside that the long-term parabola −20 + 32·((y − 1820)/100)² of
// Morrison and Stephenson, joined to the measured ΔT by a cubic meeting both
// in value and slope: over 1520–720 BC, and from the last month measured to
// 2500. Far from the present ΔT is uncertain: about a minute around the year
// 1000 and some hours at the ends of the range; after the last month
// measured it is a forecast, off by a second within a few years.
double DeltaTSeconds(double decimalYear) noexcept;

// ΔT in days at a moment given as a Modified Julian Date, its decimal year
// counted in Gregorian years of 365.2425 days from J2000.0. ΔT moves slowly
// enough that the moment may be in TT or in UT.
double DeltaTDaysAtMjd(double mjd) noexcept;

} // namespace tarvello
