// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// What the year's view shows: each day's declination and equation of time
// by the window's own model, as its results give them, and the seasons by
// the precise model, at the computer's clock where its zone's rules reach.
#pragma once

#include "ephemeris/seasons.h"
#include "solar/formatsettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

namespace tarvello {

// One day of the year at 0 h UT.
struct YearDay {
    QDate date;
    double declinationDeg;  // as the window's model gives it
    double equationMinutes; // the equation of time, as the window's series gives it
};

// Every day of YEAR (1..9999), in order.
std::vector<YearDay> YearCurve(int year);

// A season as the view lists it: its instant at the computer's clock, or in
// UT where the zone's rules do not reach that year.
struct ShownSeason {
    Season season;
    QDateTime instant; // to the nearest minute; local time, or UTC when universal
    bool universal;
};
std::array<ShownSeason, 4> SeasonsShown(int year);

class YearWords {
    Q_DECLARE_TR_FUNCTIONS(tarvello::YearWords)

public:
    // "21 mars 2027 : déclinaison 0,06 °, équation du temps -7 min 21 s":
    // the day in the window's language and its two texts, the declination
    // said whole (SpokenDeclinationText).
    static QString DaySaid(const YearDay& day, const DecimalSeparator& separator);
    // A day in words, as the window's language writes it: "21 décembre 2024".
    static QString Day(QDate date);
    // The texts the results would show for the day.
    static QString DeclinationShown(const YearDay& day, const DecimalSeparator& separator);
    static QString EquationShown(const YearDay& day);
    // "Équinoxe de mars"
    static QString SeasonName(Season season);
    // "Équinoxe de mars : 20 mars 2027, 21:25 (UTC+01:00)"
    static QString SeasonLine(const ShownSeason& season);
    // The view's title: "L'année 2027"
    static QString YearTitle(int year);
};

} // namespace tarvello
