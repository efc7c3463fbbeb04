// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Calendar dates to date-time values and back, and the real-time day count.
#include "solar/datetime.h"
#include "solar/errors.h"
#include "solar/refusals.h"
#include "solar/sunposition.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace tarvello {
namespace {

using namespace std::chrono;

// Checks the calendar functions against known values: dates to serials and back, ISO text, the
// real-time day count, angles, and the reasons for refusing a date. A serial counts days from
// 1899-12-30 and its time of day moves away from zero, so before that day a serial and its real
// count differ, and RealDays and ValueOfRealDays lead from one to the other. The tests stand
// alone, except that SetZone changes the time zone of the whole process and must be undone.
struct DateCase {
    const char* name;
    int year;
    unsigned month;
    unsigned day;
    double serial; // days since 1899-12-30
};

// Serials from the design tables and the well-known calendar limits.
const DateCase DateCases[] = {
    {"origin 1899-12-30", 1899, 12, 30, 0.0},
    {"epoch 1901-01-01", 1901, 1, 1, 367.0},
    {"designed value 2003-04-29", 2003, 4, 29, 37740.0},
    {"2024-03-22", 2024, 3, 22, 45373.0},
    {"2024-06-21", 2024, 6, 21, 45464.0},
    {"1800-01-01", 1800, 1, 1, -36522.0},
    {"first day 0001-01-01", 1, 1, 1, -693593.0},
    {"last day 9999-12-31", 9999, 12, 31, 2958465.0},
    {"leap day 2000-02-29", 2000, 2, 29, 36585.0},
};

TEST(EncodeDate, GivesTheSerialOfEachDate) {
    for (const auto& c : DateCases) {
        SCOPED_TRACE(c.name);
        // Exact equality is fair here: whole days of this size have exact doubles.
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.serial);
        const year_month_day ymd{year{c.year}, month{c.month}, day{c.day}};
        EXPECT_EQ(EncodeDate(ymd), c.serial);
        EXPECT_EQ(DecodeDate(c.serial), ymd);
    }
}

TEST(EncodeDate, RefusesDatesOutsideTheCalendar) {
    struct Bad {
        const char* name;
        int year;
        unsigned month;
        unsigned day;
    };
    // The standard month and day types keep their number in a byte, so the range has to be checked
    // before the conversion. After it, month 257 would pass as January.
    const Bad cases[] = {
        {"not a leap year", 2023, 2, 29},
        {"1900 is not a leap year", 1900, 2, 29},
        {"month 0", 2024, 0, 1},
        {"month 13", 2024, 13, 1},
        {"day 0", 2024, 1, 0},
        {"April 31", 2024, 4, 31},
        {"year 0", 0, 1, 1},
        {"year 10000", 10000, 1, 1},
        {"negative year", -5, 1, 1},
        // Past what a byte holds: 257 must not wrap to 1.
        {"month 257", 2024, 257, 1},
        {"month 256", 2024, 256, 1},
        {"day 257", 2024, 1, 257},
        {"day 256", 2024, 1, 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(EncodeDate(c.year, c.month, c.day), EConvertError);
    }
}

TEST(EncodeDateTime, FractionCountsAwayFromZeroBeforeTheOrigin) {
    EXPECT_EQ(EncodeDateTime(2024y / 6 / 21, 12, 0, 0), 45464.5);
    EXPECT_EQ(EncodeDateTime(1900y / 12 / 31, 12, 0, 0), 366.5);
    // The day is -1 and 06:00 is a quarter of a day, which is taken away rather than added: -1 -
    // 0.25 = -1.25.
    EXPECT_EQ(EncodeDateTime(1899y / 12 / 29, 6, 0, 0), -1.25);
    EXPECT_EQ(EncodeDateTime(1899y / 12 / 30, 6, 0, 0), 0.25);
    EXPECT_THROW(EncodeDateTime(2024y / 6 / 21, 24, 0, 0), EConvertError);
    EXPECT_THROW(EncodeDateTime(2024y / 6 / 21, 0, 60, 0), EConvertError);
    EXPECT_THROW(EncodeDateTime(2024y / 6 / 21, 0, 0, 60), EConvertError);
    EXPECT_EQ(EncodeDateTime(2024y / 6 / 21, 0, 0, 59), 45464.0 + 59.0 / 86400.0);
    // The chrono operators build 2024-02-30 without complaint, so EncodeDateTime has to check the
    // date as well as the time.
    EXPECT_THROW(EncodeDateTime(2024y / 2 / 30, 0, 0, 0), EConvertError);
}

TEST(EncodeDate, TheRangeAndTheEpochAreTheirDates) {
    EXPECT_EQ(FirstDate, EncodeDate(MinYear, 1, 1));
    EXPECT_EQ(LastDate, EncodeDate(MaxYear, 12, 31));
    EXPECT_EQ(ModelEpoch, EncodeDate(1901, 1, 1));
}

TEST(IsoDateTime, WritesTheTimeOfDayAsAsked) {
    // The longest form, with seconds, takes 19 characters.
    char text[20];
    const auto written = [&text](TimeOfDay shown) {
        // The string is built from the buffer and what the writer returns, so it does not rely on
        // a closing null in the buffer.
        return std::string(text, WriteIsoDateTime(text, 1899y / 12 / 29, 6, 5, 9, shown));
    };
    EXPECT_EQ(written(TimeOfDay::None), "1899-12-29");
    EXPECT_EQ(written(TimeOfDay::Minutes), "1899-12-29T06:05");
    EXPECT_EQ(written(TimeOfDay::Seconds), "1899-12-29T06:05:09");
}

// The whole part keeps its sign and the fraction is added as a positive amount: -1.25 becomes -1 +
// 0.25 = -0.75. Plain serials would put 06:00 before the midnight it follows.
TEST(RealDays, LaterTimeOfDayAlwaysCountsMore) {
    EXPECT_EQ(RealDays(367.0), 367.0);
    EXPECT_EQ(RealDays(366.5), 366.5);
    EXPECT_EQ(RealDays(-1.0), -1.0);
    EXPECT_EQ(RealDays(-1.25), -0.75); // 1899-12-29 06:00, a quarter day after its midnight
    EXPECT_EQ(RealDays(-36522.0), -36522.0);
    EXPECT_EQ(RealDays(-0.25), 0.25); // 1899-12-30 06:00 written with a negative zero day
    // The result is the second value less the first, so an earlier second value gives a negative
    // count.
    EXPECT_EQ(DaysBetween(367.0, 366.0), -1.0);
    // Midnight to 06:00 of the same day: -0.75 - (-1) = 0.25. Subtracting the serials themselves
    // would give -0.25.
    EXPECT_EQ(DaysBetween(-1.0, -1.25), 0.25);
    EXPECT_EQ(DaysBetween(367.0, 45464.5), 45097.5);
}

TEST(RealDays, AreUndoneByValueOfRealDays) {
    // 1899-12-29 06:00 is the value -1.25 and the real count -0.75.
    EXPECT_EQ(ValueOfRealDays(-0.75), -1.25);
    // -0.25 cannot join this list: it shares the real count 0.25 with the value 0.25, which is the
    // one that comes back. The fractions used are exact in binary, so the values can be compared
    // with no tolerance.
    for (const double value : {367.0, 366.5, 0.0, 0.25, -1.0, -1.25, -693593.5, 2958465.75}) {
        EXPECT_EQ(ValueOfRealDays(RealDays(value)), value) << value;
    }
}

TEST(DecodeDate, RefusesValuesWithoutADate) {
    // The fraction is cut off towards zero, giving day -1. Rounding down would give -2, a day too
    // early.
    EXPECT_EQ(DecodeDate(-1.25), 1899y / 12 / 29);
    EXPECT_EQ(DecodeDate(45464.5), 2024y / 6 / 21);
    // One day before 0001-01-01, and on the next line one day after 9999-12-31.
    EXPECT_THROW(DecodeDate(-693594.0), EConvertError);
    EXPECT_THROW(DecodeDate(2958466.0), EConvertError);
    // Converting a number this large to an integer is undefined in C++, so the range must be
    // tested on the double.
    EXPECT_THROW(DecodeDate(1e300), EConvertError);
    // NaN compares false with both limits, so a test for too small or too large alone would let it
    // through.
    EXPECT_THROW(DecodeDate(std::numeric_limits<double>::quiet_NaN()), EConvertError);
}

// Sets the local time zone of the C library: an Olson name on Unix, a TZ
// rule on Windows (whose C library reads no other); nullptr for the system's.
void SetZone(const char* zone) {
#ifdef _WIN32
    ::_putenv_s("TZ", zone != nullptr ? zone : "");
    ::_tzset();
#else
    // Changing the environment is not enough by itself: tzset, called after it, makes the C
    // library take up the new zone.
    if (zone != nullptr) {
        ::setenv("TZ", zone, 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
#endif
}

TEST(LocalDateOf, TakesTheCalendarDateOfTheLocalZone) {
#ifdef _WIN32
    constexpr const char* Utc = "UTC0";
    // In a TZ rule the sign is that of the hours to add to reach UTC, so -1 means one hour ahead
    // of it. With or without summer time, 23:30 UTC falls after midnight there.
    constexpr const char* Paris = "CET-1CEST";
#else
    constexpr const char* Utc = "UTC";
    constexpr const char* Paris = "Europe/Paris";
#endif
    // 2024-03-21 23:30 UTC is already 2024-03-22 in Paris.
    const sys_seconds moment = sys_days{2024y / 3 / 21} + 23h + 30min;
    SetZone(Utc);
    EXPECT_EQ(LocalDateOf(moment), 2024y / 3 / 21);
#ifndef _WIN32
    // Years a clock of nanoseconds cannot hold (it ends in 2262). Windows's
    // C library knows only 1970 to 3000, where today's date always is.
    EXPECT_EQ(LocalDateOf(sys_days{9995y / 6 / 1} + 12h), 9995y / 6 / 1);
    EXPECT_EQ(LocalDateOf(sys_days{1200y / 2 / 29} + 12h), 1200y / 2 / 29);
    // LocalDateOf gives a date past the last year EncodeDate accepts, and does not refuse it.
    EXPECT_EQ(LocalDateOf(sys_days{10000y / 1 / 1} + 1h), 10000y / 1 / 1);
#else
    EXPECT_EQ(LocalDateOf(sys_days{2999y / 6 / 1} + 12h), 2999y / 6 / 1);
#endif
    SetZone(Paris);
    EXPECT_EQ(LocalDateOf(moment), 2024y / 3 / 22);
    // Puts the system's zone back for the tests that follow. The checks above are EXPECT, not
    // ASSERT, so a failed one still reaches this line.
    SetZone(nullptr);
}

TEST(IsoDate, PadsEveryField) {
    EXPECT_EQ(IsoDate(1y / 1 / 1), "0001-01-01");
    EXPECT_EQ(IsoDate(2024y / 3 / 22), "2024-03-22");
    EXPECT_EQ(IsoDate(9999y / 12 / 31), "9999-12-31");
}

TEST(Degrees, AnglesKnownByTheirSinesComeOutRight) {
    // What the calculation relies on: the angles it turns come back whole.
    EXPECT_NEAR(std::sin(DegToRad(30.0)), 0.5, 1e-15);
    // Half of pi has no exact double, so the cosine comes out near 6e-17 instead of zero.
    EXPECT_NEAR(std::cos(DegToRad(90.0)), 0.0, 1e-15);
    EXPECT_NEAR(std::sin(DegToRad(-45.0)), -std::sqrt(0.5), 1e-15);
    EXPECT_DOUBLE_EQ(RadToDeg(std::atan2(1.0, 1.0)), 45.0);
    EXPECT_DOUBLE_EQ(RadToDeg(std::acos(-1.0)), 180.0);
    for (const double degrees : {-180.0, -23.44, 0.0, 0.25, 90.0, 359.75}) {
        EXPECT_NEAR(RadToDeg(DegToRad(degrees)), degrees, 1e-12) << degrees;
    }
}

TEST(EConvertError, CarriesItsKindAndTheValuesThatWentWrong) {
    // EXPECT_THROW would check only the type; catching the error by hand gives access to its
    // values. FAIL leaves the whole test, so a missing error skips the cases after it.
    try {
        EncodeDate(2023, 2, 29);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Kind(), ErrorKind::DateNotInCalendar);
        EXPECT_EQ(e.Values().year, 2023);
        EXPECT_EQ(e.Values().month, 2u);
        EXPECT_EQ(e.Values().day, 29u);
    }
    try {
        EncodeDateTime(2024y / 6 / 21, 7, 60, 5);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Kind(), ErrorKind::TimeNotInDay);
        EXPECT_EQ(e.Values().hour, 7u);
        EXPECT_EQ(e.Values().minute, 60u);
        EXPECT_EQ(e.Values().second, 5u);
    }
    try {
        DecodeDate(1e300);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Kind(), ErrorKind::SerialOutOfRange);
    }
}

// The order is year, month, day, then the length of the month. In April, 32 is DayOutOfRange
// because no month has it, while 31 is PastEndOfMonth.
TEST(RefusalOf, GivesTheFirstReasonTheFieldsMakeNoDate) {
    const struct {
        int year, month, day;
        DateRefusal refusal;
    } cases[] = {
        {2024, 4, 30, DateRefusal::None},
        {2024, 2, 29, DateRefusal::None},
        {1, 1, 1, DateRefusal::None},
        {9999, 12, 31, DateRefusal::None},
        {0, 1, 1, DateRefusal::YearOutOfRange},
        {10000, 1, 1, DateRefusal::YearOutOfRange},
        {0, 13, 32, DateRefusal::YearOutOfRange}, // the year first
        {2024, 0, 1, DateRefusal::MonthOutOfRange},
        {2024, 13, 40, DateRefusal::MonthOutOfRange},
        {2024, 1, 0, DateRefusal::DayOutOfRange},
        {2024, 4, 32, DateRefusal::DayOutOfRange},
        {2024, 4, 31, DateRefusal::PastEndOfMonth},
        {2023, 2, 29, DateRefusal::PastEndOfMonth},
        {1900, 2, 29, DateRefusal::PastEndOfMonth},
        {2000, 2, 30, DateRefusal::PastEndOfMonth},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RefusalOf(c.year, c.month, c.day), c.refusal)
            << c.year << '-' << c.month << '-' << c.day;
    }
}

TEST(DaysInMonth, CountsLeapYearsAndTheYearNotKnownYet) {
    EXPECT_EQ(DaysInMonth(2024, 12), 31u);
    EXPECT_EQ(DaysInMonth(2024, 4), 30u);
    EXPECT_EQ(DaysInMonth(2000, 2), 29u);
    EXPECT_EQ(DaysInMonth(1900, 2), 28u);
    EXPECT_EQ(DaysInMonth(2023, 2), 28u);
    // Year 0 is free to mean an unknown year, since RefusalOf turns it down as a real one.
    EXPECT_EQ(DaysInMonth(0, 2), 29u); // the most February can have
}

TEST(IsoDateTime, ReadsWhatIsWrittenAndNothingElse) {
    // Each form written, read back the same; the reader beside its writer.
    const struct {
        std::chrono::year_month_day day;
        unsigned hour, minute, second;
        TimeOfDay shown;
    } cases[] = {
        {1y / 1 / 1, 0, 0, 0, TimeOfDay::None},
        {2024y / 2 / 29, 23, 59, 0, TimeOfDay::Minutes},
        {9999y / 12 / 31, 23, 59, 59, TimeOfDay::Seconds},
    };
    for (const auto& c : cases) {
        char text[20];
        const std::string written(
            text, WriteIsoDateTime(text, c.day, c.hour, c.minute, c.second, c.shown));
        const auto read = ReadIsoDateTime(written);
        // ASSERT ends the test here, as reading the members of an empty optional below would be
        // undefined.
        ASSERT_TRUE(read.has_value()) << written;
        EXPECT_EQ(read->day, c.day) << written;
        EXPECT_EQ(read->time, c.shown) << written;
        // A text without a time stands for the whole day, so its value is the plain serial of the
        // date.
        EXPECT_EQ(read->Value(), c.shown == TimeOfDay::None
                                     ? EncodeDate(c.day)
                                     : EncodeDateTime(c.day, c.hour, c.minute, c.second))
            << written;
    }
    // Besides impossible dates and times, the reader refuses a missing leading zero, digits that
    // are not ASCII and a space after the date.
    for (const char* text : {"2023-02-29", "0000-01-01", "2024-06-21T24:00", "2024-06-21T12:00:60",
                             "2024-6-21", "\u0662\u0660\u0662\u0664-06-21", "2024-06-21 "}) {
        EXPECT_FALSE(ReadIsoDateTime(text).has_value()) << text;
    }
}

} // namespace
} // namespace tarvello
