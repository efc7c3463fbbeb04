// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Date-time values: days since 1899-12-30 00:00 as a double, on the proleptic
// Gregorian calendar, years 1 to 9999.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvello {

// Days since 1899-12-30 00:00. The integral part is the date; the fraction is
// the time of day. Before 1899-12-30 the value is negative and its fraction
// counts away from zero: 1899-12-29 06:00 is -1.25.
using TDateTime = double;

// 1899-12-30 00:00, where date-time values count from, as a Julian date and
// as a Modified Julian Date.
inline constexpr double OriginJulianDate = 2415018.5;
inline constexpr double OriginModifiedJulianDate = 15018.0;

inline constexpr int MinYear = 1;
inline constexpr int MaxYear = 9999;
// The values of the first and last days of that range.
inline constexpr TDateTime FirstDate = -693593.0; // 0001-01-01
inline constexpr TDateTime LastDate = 2958465.0;  // 9999-12-31

// The value of midnight of a calendar date.
// year 1..9999, month 1..12, day 1..length of that month.
// Throws EConvertError for a date that is not in the calendar or not in range.
TDateTime EncodeDate(int year, unsigned month, unsigned day);

// The same for a calendar date given as a chrono date.
TDateTime EncodeDate(std::chrono::year_month_day date);

// The value of a date at a time of day: hour 0..23, minute 0..59, second 0..59.
// Throws EConvertError when any part is out of range.
TDateTime EncodeDateTime(std::chrono::year_month_day date, unsigned hour, unsigned minute,
                         unsigned second);

// The calendar date of a value (its integral part, taken toward zero).
// Throws EConvertError when the value is not finite or its date lies outside
// years 1..9999.
std::chrono::year_month_day DecodeDate(TDateTime value);

// Writes a calendar date as YYYY-MM-DD (ten characters) at out; returns the
// end. The year must be within 1..9999.
char* WriteIsoDate(char* out, std::chrono::year_month_day date) noexcept;

// How much of the time of day a date-time is written with.
enum class TimeOfDay { None, Minutes, Seconds };

// How many characters a date-time takes written so: 10, 16 or 19.
constexpr std::size_t IsoLength(TimeOfDay shown) noexcept {
    return shown == TimeOfDay::None ? 10 : shown == TimeOfDay::Minutes ? 16 : 19;
}

// Writes a date-time as YYYY-MM-DD, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS
// at out; returns the end (IsoLength characters on). The year must be within
// 1..9999, hour 0..23, minute and second 0..59.
char* WriteIsoDateTime(char* out, std::chrono::year_month_day date, unsigned hour, unsigned minute,
                       unsigned second, TimeOfDay shown) noexcept;

// A date-time as YYYY-MM-DD, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS names
// it: the day, the time of day, and how much of it is written.
struct IsoDateTime {
    std::chrono::year_month_day day;
    unsigned hour = 0, minute = 0, second = 0;
    using Time = TimeOfDay;
    Time time = Time::None;

    // The date-time value it names.
    TDateTime Value() const;
};

// Reads a date-time written as WriteIsoDateTime writes it; nothing when the
// text is in no such form or names no day of the calendar (years 1..9999,
// proleptic Gregorian). Reads only ASCII digits and the separators,
// whatever the locale.
std::optional<IsoDateTime> ReadIsoDateTime(std::string_view text);

// A fixed number of ASCII digits at text[at..], as a number; nothing when
// any of them is not a digit or the text is shorter.
std::optional<unsigned> ReadDigits(std::string_view text, std::size_t at, std::size_t count);

// A calendar date as YYYY-MM-DD.
std::string IsoDate(std::chrono::year_month_day date);

// The value as a signed count of days of real time since 1899-12-30 00:00:
// equal to the value from that day on; before it the fraction is turned so
// that a later time of day always gives a larger count (-1.25 gives -0.75).
double RealDays(TDateTime value);

// The value of a signed count of days of real time since 1899-12-30 00:00:
// RealDays undone (-0.75 gives -1.25).
TDateTime ValueOfRealDays(double days);

// The signed span in days of real time from one value to another: positive
// when to is later.
inline double DaysBetween(TDateTime from, TDateTime to) {
    return RealDays(to) - RealDays(from);
}

// The local calendar date of a moment, counted in seconds so that any year a
// clock can show is read right. The year may lie outside 1..9999.
// Throws EConvertError when the zone's rules give no date for it.
std::chrono::year_month_day LocalDateOf(std::chrono::sys_seconds moment);

// Today's local calendar date, from the clock in seconds; its year may lie
// outside 1..9999.
std::chrono::year_month_day LocalToday();

// Degrees to radians and back.
inline constexpr double DegreesPerRadian = 57.295779513082320876798154814105;   // 180/pi
inline constexpr double RadiansPerDegree = 0.017453292519943295769236907684886; // pi/180
inline double DegToRad(double degrees) {
    return degrees * RadiansPerDegree;
}
inline double RadToDeg(double radians) {
    return radians * DegreesPerRadian;
}

} // namespace tarvello
