// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The window's results, one row each: the window builds their frames from
// this table, says them after "Calcul" in the order it gives, and its tests
// read it. A new result is a row here and the function that gives its text.
#pragma once

#include "design.h"
#include "solar/datetime.h"
#include "solar/formatsettings.h"
#include "solar/sunposition.h"

#include <QRect>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace tarvello {

// Where today's date and the right ascension come from. The window uses the
// clock and the solar model; a test may put its own.
struct TCalculation {
    // The local calendar date; its year may lie outside the picker's range.
    std::function<std::chrono::year_month_day()> Today = LocalToday;
    std::function<double(const TSunPosition&)> RightAscension = RightAscensionHours;
};

// What a result's text is made from: one calculation of the day shown.
struct ResultInput {
    TDateTime date; // the day shown, at 0 h UT
    const TSunPosition& position;
    const DecimalSeparator& separator;
    const TCalculation& calculation;
};

struct WindowResult {
    // The frame's caption, in French; the window shows it through its
    // catalogue (TForm1's context). The result's accessible name too.
    const char* caption;
    // The frame's designed place in the client area; the window grows to
    // hold every frame.
    QRect frame;
    // The label's name and its text until the first calculation.
    const char* designName;
    // Its place in what is said after "Calcul": 1 first.
    int spokenPlace;
    // The text for a calculation; it may throw (EInvalidOp), and then the
    // label keeps the text it had.
    std::string (*text)(const ResultInput&);
    // The same result as screen readers should say it, where the text
    // alone would be heard wrong (",74 °" as a missing value); null where
    // the text says it.
    std::string (*spoken)(const ResultInput&);
    // Whether text may throw: such results are made after all the others,
    // so that a failure leaves the rest shown.
    bool mayFail;
    // The widest texts it shows over the whole range, with "," for the
    // decimal separator: the frame must hold each of them.
    std::array<std::string_view, 2> widest;
};

std::string DeclinationResult(const ResultInput& input);
std::string SpokenDeclinationResult(const ResultInput& input);
std::string RightAscensionResult(const ResultInput& input);
std::string EquationOfTimeResult(const ResultInput& input);

inline constexpr std::array WindowResults{
    WindowResult{QT_TRANSLATE_NOOP("tarvello::TForm1", "Déclinaison"),
                 {8, 88, 129, 41},
                 "Label1",
                 1,
                 DeclinationResult,
                 SpokenDeclinationResult,
                 false,
                 {"-23,45 \u00B0", "-23,44 \u00B0"}},
    WindowResult{QT_TRANSLATE_NOOP("tarvello::TForm1", "Ascension droite"),
                 {144, 88, 129, 41},
                 "Label2",
                 2,
                 RightAscensionResult,
                 nullptr,
                 true,
                 {"23 h 59 min", "20 h 58 min"}},
    WindowResult{QT_TRANSLATE_NOOP("tarvello::TForm1", "Équation du temps"),
                 // Below the two, centred, as far from them as they are from
                 // each other.
                 {72, 136, 129, 41},
                 "Label3",
                 3,
                 EquationOfTimeResult,
                 nullptr,
                 false,
                 {"+16 min 29 s", "-14 min 13 s"}},
};

namespace design {

namespace results_detail {

constexpr QSize Needed() {
    int right = std::max({Picker.right(), Calcul.right(), YearButton.right()});
    int bottom = std::max({Picker.bottom(), Calcul.bottom(), YearButton.bottom()});
    for (const WindowResult& result : WindowResults) {
        right = std::max(right, result.frame.right());
        bottom = std::max(bottom, result.frame.bottom());
    }
    // A pixel below the lowest frame: its top and height scaled one by one
    // may end a pixel past the scaled client area.
    return {right + 1, bottom + 2};
}

} // namespace results_detail

// The client area the controls need, before scaling, and the designed
// outer size, frame included.
inline constexpr QSize ClientSize = results_detail::Needed();
inline constexpr QSize OuterSize = ClientSize + WindowFrame;

} // namespace design

} // namespace tarvello
