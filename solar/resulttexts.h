// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The texts the window shows for a calculation.
#pragma once

#include "formatsettings.h"

#include <string>

namespace tarvello {

// The declination as a signed number of degrees with at most two decimals,
// then " \u00B0": "23,45 \u00B0", "-,05 \u00B0", ",00 \u00B0", " \u00B0" (below 0.001).
// Rounds half away from zero on the exact binary value; no leading zero, a
// final decimal zero dropped, the separator omitted on whole numbers.
// declination: degrees, finite, magnitude below 1e15 (the model stays within 23.45).
// Throws EInvalidOp for a value outside that.
std::string DeclinationText(double declination, const DecimalSeparator& separator = {});

// The same declination made whole for the ear: a zero before the separator
// where the text has no whole degrees ("0,74 \u00B0", "-0,5 \u00B0", "0,00 \u00B0"),
// and "0,00 \u00B0" where it holds no number at all. What a screen reader is
// given to say; the text shown stays DeclinationText's.
std::string SpokenDeclinationText(double declination, const DecimalSeparator& separator = {});

// The right ascension as whole hours and truncated whole minutes: "18 h 39 min".
// hours: from 0 to 24 inclusive. Throws EInvalidOp for a value outside that.
std::string RightAscensionText(double hours);

// The equation of time as a signed whole number of minutes and seconds,
// rounded to the nearest second (half away from zero): "+16 min 25 s",
// "-14 min 15 s", "+0 min 0 s". The sign is always written, "+" for a
// value that rounds to zero. minutes: from −720 to 720. Throws EInvalidOp
// for a value outside that.
std::string EquationOfTimeText(double minutes);

} // namespace tarvello
