// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "datetime.h"

#include "errors.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <string>

namespace tarvello {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Day zero of the values. chrono counts its days from 1970, so encoding subtracts this day and
// decoding adds it back.
constexpr sys_days Origin = sys_days{std::chrono::year{1899} / 12 / 30};

// chrono accepts years beyond 1..9999, so ok() alone does not settle it: the year is checked as
// well.
bool InRange(const year_month_day& date) {
    const int year = static_cast<int>(date.year());
    return date.ok() && year >= MinYear && year <= MaxYear;
}

} // namespace

TDateTime EncodeDate(int year, unsigned month, unsigned day) {
    // chrono keeps its fields narrower than these arguments: check them first.
    if (year < MinYear || year > MaxYear || month > 12 || day > 31) {
        throw EConvertError(ErrorKind::DateNotInCalendar,
                            {.year = year, .month = month, .day = day});
    }
    // 30 February passes the check above, which knows no month lengths; the overload called here
    // refuses it.
    return EncodeDate(std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day});
}

TDateTime EncodeDate(year_month_day date) {
    if (!InRange(date)) {
        throw EConvertError(ErrorKind::DateNotInCalendar,
                            {.year = static_cast<int>(date.year()),
                             .month = static_cast<unsigned>(date.month()),
                             .day = static_cast<unsigned>(date.day())});
    }
    // A whole number with its sign: 1899-12-31 gives 1, 1899-12-29 gives -1.
    return static_cast<double>((sys_days{date} - Origin).count());
}

TDateTime EncodeDateTime(year_month_day date, unsigned hour, unsigned minute, unsigned second) {
    // Checked before the date, so when both are wrong the error names the time. These limits also
    // keep the fraction below 1, so it can't carry into another day.
    if (hour > 23 || minute > 59 || second > 59) {
        throw EConvertError(ErrorKind::TimeNotInDay,
                            {.hour = hour, .minute = minute, .second = second});
    }
    const TDateTime day = EncodeDate(date);
    // The fraction of the day, to the nearest double.
    const double fraction = static_cast<double>((hour * 60 + minute) * 60 + second) / 86400.0;
    // Before the origin the fraction counts away from zero.
    return day < 0 ? day - fraction : day + fraction;
}

year_month_day DecodeDate(TDateTime value) {
    // A coarse bound, wider than the range at both ends: it keeps the cast to long and the day
    // arithmetic within their types, and InRange below decides exactly.
    if (!std::isfinite(value) || std::fabs(value) > 4.0e6) {
        throw EConvertError(ErrorKind::SerialOutOfRange);
    }
    // Truncation, not floor, because the fraction counts away from zero: -1.25 gives -1, which is
    // 1899-12-29, where floor would give the day before.
    const year_month_day date{Origin + days{static_cast<long>(std::trunc(value))}};
    if (!InRange(date)) {
        throw EConvertError(ErrorKind::SerialOutOfRange);
    }
    return date;
}

char* WriteIsoDate(char* out, year_month_day date) noexcept {
    // Fills the field from its last digit back, so short numbers get leading zeros: 33 in width 4
    // becomes 0033.
    const auto put = [&out](unsigned value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            out[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        out += width;
    };
    put(static_cast<unsigned>(static_cast<int>(date.year())), 4);
    *out++ = '-';
    put(static_cast<unsigned>(date.month()), 2);
    *out++ = '-';
    put(static_cast<unsigned>(date.day()), 2);
    return out;
}

// No terminating zero is written; the caller needs room for IsoLength(shown) characters and takes
// the length from the returned end.
char* WriteIsoDateTime(char* out, year_month_day date, unsigned hour, unsigned minute,
                       unsigned second, TimeOfDay shown) noexcept {
    out = WriteIsoDate(out, date);
    if (shown == TimeOfDay::None) {
        return out;
    }
    const auto two = [&out](unsigned value) {
        *out++ = static_cast<char>('0' + value / 10);
        *out++ = static_cast<char>('0' + value % 10);
    };
    *out++ = 'T';
    two(hour);
    *out++ = ':';
    two(minute);
    if (shown == TimeOfDay::Seconds) {
        *out++ = ':';
        two(second);
    }
    return out;
}

std::string IsoDate(year_month_day date) {
    char text[10];
    // The text fills the ten characters exactly, so the string is built from the two pointers and
    // not from a terminated text.
    return std::string(text, WriteIsoDate(text, date));
}

double RealDays(TDateTime value) {
    // Written as a negation so that NaN is returned unchanged too.
    if (!(value < 0)) {
        return value;
    }
    // The integral part is the day; the fraction below it is a time after
    // that day's midnight. Both subtractions are exact.
    const double day = std::trunc(value);
    // For -2.75 (1899-12-28 18:00) the day is -2 and the fraction 0.75, which gives -1.25. Between
    // -1 and 0 the day is zero, so -0.25 and 0.25 both give 0.25.
    const double fraction = day - value;
    return day + fraction;
}

TDateTime ValueOfRealDays(double days) {
    if (!(days < 0)) {
        return days;
    }
    // The day before, and the time after its midnight counted away from
    // zero. Both subtractions are exact.
    const double day = std::floor(days);
    // For -1.25 the floor is -2 and the time after midnight 0.75, which gives -2.75. A negative
    // count never gives a value between -1 and 0.
    return day - (days - day);
}

std::chrono::year_month_day LocalDateOf(std::chrono::sys_seconds moment) {
    const auto seconds = static_cast<std::time_t>(moment.time_since_epoch().count());
    std::tm local{};
#ifdef _WIN32
    // The Windows function takes its arguments in the other order and returns zero on success,
    // where localtime_r returns a null pointer on failure.
    const bool found = localtime_s(&local, &seconds) == 0;
#else
    const bool found = localtime_r(&seconds, &local) != nullptr;
#endif
    // tm_year counts from 1900 and chrono's year holds -32767..32767. The limits are shifted
    // instead of tm_year, so 1900 is added only once the sum is known to fit.
    if (!found || local.tm_year > 32767 - 1900 || local.tm_year < -32767 - 1900) {
        throw EConvertError(ErrorKind::NoLocalDate);
    }
    return std::chrono::year{local.tm_year + 1900} /
           std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
           std::chrono::day{static_cast<unsigned>(local.tm_mday)};
}

std::chrono::year_month_day LocalToday() {
    // time() counts seconds: the clock's nanoseconds would overflow outside
    // the years 1678 to 2262.
    return LocalDateOf(std::chrono::sys_seconds{std::chrono::seconds{std::time(nullptr)}});
}

std::optional<unsigned> ReadDigits(std::string_view text, std::size_t at, std::size_t count) {
    // from_chars takes no sign for an unsigned type, so all count
    // characters must be digits.
    if (at + count > text.size()) {
        return std::nullopt;
    }
    const char* first = text.data() + at;
    const char* last = first + count;
    unsigned value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // In "2a" the reading stops after the 2 without an error; only the end pointer shows that a
    // character was left over.
    if (ec != std::errc{} || ptr != last) {
        return std::nullopt;
    }
    return value;
}

TDateTime IsoDateTime::Value() const {
    return time == Time::None ? EncodeDate(day) : EncodeDateTime(day, hour, minute, second);
}

std::optional<IsoDateTime> ReadIsoDateTime(std::string_view text) {
    const auto year = ReadDigits(text, 0, 4);
    const auto month = ReadDigits(text, 5, 2);
    const auto day = ReadDigits(text, 8, 2);
    // Once the day has been read, the text has at least ten characters, so both separators looked
    // at after it lie inside the text.
    if (!year || !month || !day || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    IsoDateTime given;
    given.day = std::chrono::year{static_cast<int>(*year)} / std::chrono::month{*month} /
                std::chrono::day{*day};
    // Two digits reach 99 at most, which chrono's fields can hold, so month 13 or 30 February
    // arrives here intact and is refused. Four digits can't pass MaxYear; only year 0000 needs the
    // second test.
    if (!given.day.ok() || *year < MinYear) {
        return std::nullopt;
    }
    if (text.size() == IsoLength(TimeOfDay::None)) {
        return given;
    }
    const auto hour = ReadDigits(text, 11, 2);
    const auto minute = ReadDigits(text, 14, 2);
    // A text of exactly ten characters has already returned, so text[10] exists; text[13] is
    // looked at only after the minute was read beyond it.
    if (text[10] != 'T' || !hour || !minute || text[13] != ':' || *hour > 23 || *minute > 59) {
        return std::nullopt;
    }
    given.hour = *hour;
    given.minute = *minute;
    given.time = IsoDateTime::Time::Minutes;
    if (text.size() == IsoLength(TimeOfDay::Minutes)) {
        return given;
    }
    const auto second = ReadDigits(text, 17, 2);
    // The length is tested first, so text[16] is read only in a text of 19 characters. Anything
    // after the seconds, such as a zone letter, makes the whole text refused.
    if (text.size() != IsoLength(TimeOfDay::Seconds) || text[16] != ':' || !second ||
        *second > 59) {
        return std::nullopt;
    }
    given.second = *second;
    given.time = IsoDateTime::Time::Seconds;
    return given;
}

} // namespace tarvello
