// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// ΔT = TT − UT: how far the Earth's rotation lags behind uniform time.
#pragma once

namespace tarvello {

// ΔT in seconds for a moment given as a decimal year (2024.5 is the middle of
// 2024). From −500 to 2150 the polynomials of Espenak and Meeus (the fits
// behind NASA's Five Millennium Canon of Solar Eclipses, the last of them,
// 2050–2150, joining the parabola); outside them the long-term parabola
// −20 + 32·((y − 1820)/100)². Far from the present ΔT
// is uncertain: about a minute around the year 1000 and some hours at the
// ends of the range.
double DeltaTSeconds(double decimalYear) noexcept;

} // namespace tarvello
