// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "results.h"

#include "solar/equationoftime.h"
#include "solar/resulttexts.h"

namespace tarvello {

std::string DeclinationResult(const ResultInput& input) {
    return DeclinationText(input.position.Declination, input.separator);
}

std::string SpokenDeclinationResult(const ResultInput& input) {
    // "0,74 °" for ",74 °", "0,00 °" for " °": the value whole.
    return SpokenDeclinationText(input.position.Declination, input.separator);
}

std::string RightAscensionResult(const ResultInput& input) {
    return RightAscensionText(input.calculation.RightAscension(input.position));
}

std::string EquationOfTimeResult(const ResultInput& input) {
    // The model's right ascension is minutes off by design: the equation of
    // time comes from its own series.
    return EquationOfTimeText(EquationOfTimeMinutes(input.date));
}

} // namespace tarvello
