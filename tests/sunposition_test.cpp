// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The solar model against its reference tables.
#include "solar/datetime.h"
#include "solar/equationoftime.h"
#include "solar/errors.h"
#include "solar/sunposition.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

namespace tarvello {
namespace {

using namespace std::chrono;

// The reference tables give every quantity rounded to six decimals.
constexpr double SixDecimals = 5e-7;

// The epoch day itself has count 1, not 0: serial 367.0 gives 1 in the table below, so a serial
// from 0 up has a count of serial less 366.
const TDateTime Epoch = ModelEpoch;

// The tolerance is half a unit of the sixth decimal, the most that rounding can move a table
// value. A NaN on either side fails the comparison, so callers must skip absent values first. A
// failure evaluates the arguments again for its message, so keep them free of side effects.
#define EXPECT_FIELD(got, want)                                                                    \
    EXPECT_NEAR(got, want, SixDecimals) << #got << ": want " << (want) << " got " << (got)

// The rows fill this by position, and from the serial on each value is a plain number: a new or
// moved field shifts the values after it without a compile error.
struct Row {
    const char* name;
    TDateTime picked;
    double dayCount, meanLongitude, perigeeLongitude, meanAnomaly, trueLongitude, declination,
        rightAscension; // Unknown: not in the reference table
};
// NaN equals nothing, itself included, so a test for it needs std::isnan, not ==.
constexpr double Unknown = std::numeric_limits<double>::quiet_NaN();

// The model's reference table (binary64 arithmetic): the full rows first;
// then dates before the epoch, which count backwards from it, and the
// equinox crossings, which give the equinox point.
const Row Rows[] = {
    {"epoch 1901-01-01", 367.0, 1, 279.950647, 281.235047, -1.284400, 279.906729, -23.079929,
     18.721762},
    {"1901-01-02", 368.0, 2, 280.936295, 281.235094, -0.298799, 280.926077, -23.000231, 18.792934},
    {"2003-04-29", 37740.0, 37374, 37116.548760, 282.987841, 36833.560919, 37118.293439, 14.276672,
     2.267254},
    {"2024-06-21", 45464.0, 45098, 44729.688830, 283.350096, 44446.338733, 44730.132962, 23.449933,
     5.977388},
    {"2024-06-21 12:00", 45464.5, 45098.5, 44730.181653, 283.350120, 44446.831534, 44730.610035,
     23.448591, 6.013200},
    {"1900-12-31, the day before the epoch", 366.0, 0, 278.965000, Unknown, Unknown, Unknown,
     -23.151941, 18.650506},
    {"1900-12-31 12:00", 366.5, 0.5, 279.457824, Unknown, Unknown, Unknown, -23.116898, 18.686144},
    {"1899-12-29 00:00", -1.0, -367, -82.767575, Unknown, Unknown, Unknown, -23.259759, 18.525076},
    {"1899-12-29 06:00, later than its midnight", -1.25, -366.75, -82.521163, Unknown, Unknown,
     Unknown, -23.245881, 18.542928},
    {"1900-10-12, no longer the mirror of 1901-03-23", 286.0, -80, 200.113213, Unknown, Unknown,
     Unknown, -7.144053, 13.256734},
    {"1800-01-01", -36522.0, -36888, -36079.594152, Unknown, Unknown, Unknown, -23.039453,
     18.754616},
    {"0001-01-01, the first date", -693593.0, -693959, -683719.878807, Unknown, Unknown, Unknown,
     -22.982539, 18.733619},
    {"2024-03-22 March equinox", 45373.0, 45007, 44639.994921, Unknown, Unknown, Unknown, 0.744600,
     0.0},
    {"2024-03-23 March equinox", 45374.0, 45008, 44640.980569, Unknown, Unknown, Unknown, 1.139226,
     0.0},
    {"2024-09-20 September equinox", 45555.0, 45189, 44819.382738, Unknown, Unknown, Unknown,
     0.982855, 12.0},
    {"2024-09-21 September equinox", 45556.0, 45190, 44820.368385, Unknown, Unknown, Unknown,
     0.594124, 12.0},
};

// Each row goes through the model once, and the record it gives is checked field by field. The
// trace names the row, since inside the inner loop a failure can only call the value "got".
TEST(ComputeSunPosition, MatchesTheReferenceTable) {
    for (const auto& row : Rows) {
        SCOPED_TRACE(row.name);
        const TSunPosition p = ComputeSunPosition(row.picked, Epoch);
        // Exact equality holds because the table's counts are whole numbers, halves or quarters,
        // which binary64 stores without rounding.
        EXPECT_EQ(p.DayCount, row.dayCount);
        // Longitudes are compared without reduction to one turn: 44729.688830 for 2024-06-21 is
        // 124 turns and 89.688830 degrees. Wrapping them in the model would fail here.
        EXPECT_FIELD(p.MeanLongitude, row.meanLongitude);
        // Only these three fields can be Unknown in the table, so only they need the check before
        // the comparison.
        for (const auto& [got, want] : {std::pair{p.PerigeeLongitude, row.perigeeLongitude},
                                        std::pair{p.MeanAnomaly, row.meanAnomaly},
                                        std::pair{p.TrueLongitude, row.trueLongitude}}) {
            if (!std::isnan(want)) {
                EXPECT_FIELD(got, want);
            }
        }
        EXPECT_FIELD(p.Declination, row.declination);
        EXPECT_FIELD(RightAscensionHours(p), row.rightAscension);
    }
}

// The date is a calendar date here, so these rows also exercise EncodeDate, where the table above
// starts from serials.
struct DateRow {
    const char* name;
    year_month_day date;
    // A declination of NAN is left unchecked; the right ascension is compared in every row.
    double declination, rightAscension;
};

// Declination and right ascension of further dates at 00:00.
const DateRow DateRows[] = {
    {"1950-07-14", 1950y / 7 / 14, 21.809864, 7.535275},
    {"2000-01-01", 2000y / 1 / 1, -23.082525, 18.723392},
    {"2024-03-20", 2024y / 3 / 20, -0.045788, 23.868277},
    {"2024-03-21, last before the March crossing", 2024y / 3 / 21, 0.349562, 23.938199},
    {"2024-03-24, first after the March crossing", 2024y / 3 / 24, 1.533341, 0.082063},
    {"2024-09-19, last before the September crossing", 2024y / 9 / 19, 1.371130, 11.944644},
    {"2024-09-23, first after the September crossing", 2024y / 9 / 23, -0.184328, 12.155494},
    {"2024-12-21", 2024y / 12 / 21, -23.449430, 18.004527},
    {"1901-03-23 equinox", 1901y / 3 / 23, 0.667280, 0.0},
    {"1901-03-24 equinox", 1901y / 3 / 24, 1.061518, 0.0},
    {"4547-09-20, first branch just before 12 h", 4547y / 9 / 20, NAN, 11.996393},
    {"4547-09-21, second branch just after 12 h", 4547y / 9 / 21, NAN, 12.006042},
};

TEST(RightAscensionHours, MatchesTheDateTable) {
    for (const auto& row : DateRows) {
        SCOPED_TRACE(row.name);
        const TSunPosition p = ComputeSunPosition(EncodeDate(row.date), Epoch);
        if (!std::isnan(row.declination)) {
            EXPECT_FIELD(p.Declination, row.declination);
        }
        EXPECT_FIELD(RightAscensionHours(p), row.rightAscension);
    }
}

// Walks all 366 days of the year and compares in both directions: a listed date off the equinox
// point fails, and so does an unlisted date on it.
TEST(RightAscensionHours, OnlyTheFourEquinoxDatesOf2024SitOnTheEquinoxPoint) {
    const sys_days first{2024y / 1 / 1};
    const sys_days last{2024y / 12 / 31};
    const sys_days crossings[] = {sys_days{2024y / 3 / 22}, sys_days{2024y / 3 / 23},
                                  sys_days{2024y / 9 / 20}, sys_days{2024y / 9 / 21}};
    // Stepping in sys_days crosses month ends and 29 February without special handling; the end
    // date is included.
    for (sys_days d = first; d <= last; d += days{1}) {
        const double ra =
            RightAscensionHours(ComputeSunPosition(EncodeDate(year_month_day{d}), Epoch));
        // Exact comparison is meant: the equinox point is given as exactly 0 or 12, while
        // neighbouring days give ordinary values such as 23.938199 on 21 March and 0.082063 on 24
        // March.
        const bool onPoint = ra == 0.0 || ra == 12.0;
        const bool crossing =
            std::find(std::begin(crossings), std::end(crossings), d) != std::end(crossings);
        EXPECT_EQ(onPoint, crossing) << IsoDate(year_month_day{d}) << " gives " << ra;
    }
}

TEST(RightAscensionHours, RefusesARecordThatIsNotFinite) {
    TSunPosition p = ComputeSunPosition(45464.0, Epoch);
    p.MeanLongitude = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(RightAscensionHours(p), EInvalidOp);
    // Starts again from a good record, so that the infinite declination is the only bad field and
    // the earlier NaN cannot cause the error.
    p = ComputeSunPosition(45464.0, Epoch);
    p.Declination = std::numeric_limits<double>::infinity();
    // Catching by the type EMathError, rather than with EXPECT_THROW, gives access to the error's
    // kind.
    try {
        RightAscensionHours(p);
        // Reached only when nothing was thrown; FAIL records the failure and leaves the test.
        FAIL() << "no error";
    } catch (const EMathError& e) {
        EXPECT_EQ(e.Kind(), ErrorKind::InvalidOperation);
    }
}

TEST(ComputeSunPosition, TimeOfDayEntersTheCount) {
    // Later in the day is always later for the model, on either side of the epoch.
    EXPECT_LT(ComputeSunPosition(366.0, Epoch).DayCount, ComputeSunPosition(366.5, Epoch).DayCount);
    // Before serial 0 the whole part counts days back but the fraction still adds time of day:
    // -1.25 is 06:00 on day -1, later than -1.0 though the smaller number. The counts are -366.75
    // and -367.
    EXPECT_LT(ComputeSunPosition(-1.0, Epoch).DayCount, ComputeSunPosition(-1.25, Epoch).DayCount);
    // Noon on the epoch day: count 1 at its midnight, plus half a day.
    EXPECT_EQ(ComputeSunPosition(367.5, Epoch).DayCount, 1.5);
}

} // namespace
} // namespace tarvello

namespace tarvello {
namespace {

TEST(EquationOfTime, GivesMeeusWorkedExample) {
    // Meeus, Astronomical Algorithms (2nd ed.), example 28.b: 1992 October
    // 13.0 TD by the same series, E = +13 min 42.7 s.
    const double minutes = EquationOfTimeMinutes(EncodeDate(1992, 10, 13));
    // Compared in seconds: 13 min 42.7 s is 822.7 s. The book's figure is rounded to 0.1 s, so it
    // may be off by 0.05 s, and 0.06 leaves little beyond that.
    EXPECT_NEAR(minutes * 60.0, 13 * 60 + 42.7, 0.06);
}

TEST(EquationOfTime, KeepsWithinSecondsOfDe405) {
    // skyfield over JPL's DE405 at 0 h UT1: Greenwich apparent sidereal
    // time less the Sun's apparent right ascension, plus 12 h. The series
    // keeps within 3.9 s of it over 1960-2050 (tests/sky/eot_against_de405.py).
    const struct {
        int year;
        unsigned month, day;
        // Signed, in minutes and decimals: -14.188388 is about -14 min 11.3 s.
        double minutes;
    } cases[] = {
        {2024, 2, 11, -14.188388}, // near its least
        {2024, 11, 3, 16.453694},  // near its most
        {2024, 6, 21, -1.813654},  {2024, 12, 21, 1.957369}, {2000, 1, 1, -3.047198},
        {2027, 4, 15, -0.219549},  {2027, 9, 1, -0.236902},  {1992, 10, 13, 13.706548},
    };
    for (const auto& c : cases) {
        const double minutes = EquationOfTimeMinutes(EncodeDate(c.year, c.month, c.day));
        // Both sides are turned into seconds so that the bound reads in the unit the series'
        // accuracy is stated in. For 1992-10-13 the reference is 822.39 s, about 0.3 s from the
        // worked example's 822.7 s, so one result can satisfy both tests.
        EXPECT_NEAR(minutes * 60.0, c.minutes * 60.0, 3.9)
            << c.year << '-' << c.month << '-' << c.day;
    }
}

} // namespace
} // namespace tarvello
