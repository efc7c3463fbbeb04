// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "yeardata.h"

#include "catalogue.h"
#include "solar/datetime.h"
#include "solar/equationoftime.h"
#include "solar/resulttexts.h"
#include "solar/sunposition.h"

#include <QTimeZone>
#include <cmath>

namespace tarvello {

// YEAR must not be 0: QDate has no such year, and since an invalid date also reports year 0, the
// loop would never end.
std::vector<YearDay> YearCurve(int year) {
    std::vector<YearDay> days;
    const QDate first(year, 1, 1);
    days.reserve(static_cast<std::size_t>(first.daysInYear()));
    // The loop stops when a day added to 31 December changes the year, so a leap year gives 366
    // entries without a case of its own.
    for (QDate date = first; date.year() == year; date = date.addDays(1)) {
        const TDateTime value = EncodeDate(date.year(), static_cast<unsigned>(date.month()),
                                           static_cast<unsigned>(date.day()));
        days.push_back({date, ComputeSunPosition(value, ModelEpoch).Declination,
                        EquationOfTimeMinutes(value)});
    }
    return days;
}

std::array<ShownSeason, 4> SeasonsShown(int year) {
    const QTimeZone zone = QTimeZone::systemTimeZone();
    // The zone's first change of offset: before it, its rules say nothing
    // the clock kept (mean solar time of a city, or nothing at all).
    const QDateTime firstChange =
        zone.hasTransitions()
            ? zone.nextTransition(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC)).atUtc
            : QDateTime();
    // Whether UT is used is settled season by season: in the year of the zone's first change, the
    // seasons before it are in UT and the later ones in local time.
    std::array<ShownSeason, 4> shown{};
    const auto seasons = SeasonsOf(year);
    for (std::size_t i = 0; i < seasons.size(); ++i) {
        // The instant is built in UTC first, as midnight plus seconds, so that the change to local
        // time can carry it over midnight into another date.
        const CivilInstant at = CivilMinuteOf(seasons[i].utDays);
        const QDateTime utc = QDateTime(QDate(static_cast<int>(at.day.year()),
                                              static_cast<int>(unsigned(at.day.month())),
                                              static_cast<int>(unsigned(at.day.day()))),
                                        QTime(0, 0), Qt::UTC)
                                  .addSecs(at.seconds);
        // A zone without transitions, such as a fixed offset, leaves firstChange invalid and so
        // shows UT. That test must come before the comparison, which means nothing with an invalid
        // date.
        const bool universal = !zone.isValid() || !firstChange.isValid() || utc < firstChange;
        shown[i] = {seasons[i].season, universal ? utc : utc.toTimeZone(zone), universal};
    }
    return shown;
}

QString YearWords::DeclinationShown(const YearDay& day, const DecimalSeparator& separator) {
    return QString::fromStdString(DeclinationText(day.declinationDeg, separator));
}

QString YearWords::EquationShown(const YearDay& day) {
    return QString::fromStdString(EquationOfTimeText(day.equationMinutes));
}

QString YearWords::Day(QDate date) {
    return WindowLocale().toString(date, tr("d MMMM yyyy", "a day, as Qt writes dates"));
}

// The spoken form of the declination is used here, "0,74 °" where DeclinationShown gives ",74 °".
// One arg call fills all three places in a single pass, so inserted text is not searched for
// markers.
QString YearWords::DaySaid(const YearDay& day, const DecimalSeparator& separator) {
    return tr("%1\u00A0: déclinaison %2, équation du temps %3",
              "a day of the year said: the day, its declination, its equation of time")
        .arg(Day(day.date),
             QString::fromStdString(SpokenDeclinationText(day.declinationDeg, separator)),
             EquationShown(day));
}

QString YearWords::SeasonName(Season season) {
    switch (season) {
    case Season::MarchEquinox:
        return tr("Équinoxe de mars");
    case Season::JuneSolstice:
        return tr("Solstice de juin");
    case Season::SeptemberEquinox:
        return tr("Équinoxe de septembre");
    case Season::DecemberSolstice:
        // December leaves the switch so that every path returns a name.
        break;
    }
    return tr("Solstice de décembre");
}

QString YearWords::SeasonLine(const ShownSeason& season) {
    const QString when = WindowLocale().toString(
        season.instant, tr("d MMMM yyyy, HH:mm", "a season's instant, as Qt writes dates"));
    // The abbreviation is read from the converted instant, so it follows the offset in force on
    // that day, summer time included.
    const QString zone =
        season.universal ? tr("UT", "universal time") : season.instant.timeZoneAbbreviation();
    return tr("%1\u00A0: %2 (%3)", "a season, its instant, its clock")
        .arg(SeasonName(season.season), when, zone);
}

QString YearWords::YearTitle(int year) {
    // The year is padded to four digits: 800 gives "0800".
    return tr("L'année %1").arg(year, 4, 10, QLatin1Char('0'));
}

} // namespace tarvello
