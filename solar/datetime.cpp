// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "datetime.h"

#include "errors.h"

#include <cmath>
#include <ctime>
#include <string>

namespace tarvello {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr sys_days Origin = sys_days{std::chrono::year{1899} / 12 / 30};

std::string DateForMessage(int year, unsigned month, unsigned day) {
    return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
}

bool InRange(const year_month_day& date) {
    const int year = static_cast<int>(date.year());
    return date.ok() && year >= MinYear && year <= MaxYear;
}

} // namespace

TDateTime EncodeDate(int year, unsigned month, unsigned day) {
    // chrono keeps its fields narrower than these arguments: check them first.
    if (year < MinYear || year > MaxYear || month > 12 || day > 31) {
        throw EConvertError("Date incorrecte : " + DateForMessage(year, month, day));
    }
    return EncodeDate(std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day});
}

TDateTime EncodeDate(year_month_day date) {
    if (!InRange(date)) {
        throw EConvertError("Date incorrecte : " +
                            DateForMessage(static_cast<int>(date.year()),
                                           static_cast<unsigned>(date.month()),
                                           static_cast<unsigned>(date.day())));
    }
    return static_cast<double>((sys_days{date} - Origin).count());
}

TDateTime EncodeDateTime(year_month_day date, unsigned hour, unsigned minute, unsigned second) {
    if (hour > 23 || minute > 59 || second > 59) {
        throw EConvertError("Heure incorrecte : " + std::to_string(hour) + ":" +
                            std::to_string(minute) + ":" + std::to_string(second));
    }
    const TDateTime day = EncodeDate(date);
    // The fraction of the day, to the nearest double.
    const double fraction = static_cast<double>((hour * 60 + minute) * 60 + second) / 86400.0;
    // Before the origin the fraction counts away from zero.
    return day < 0 ? day - fraction : day + fraction;
}

year_month_day DecodeDate(TDateTime value) {
    if (!std::isfinite(value) || std::fabs(value) > 4.0e6) {
        throw EConvertError("Date incorrecte");
    }
    const year_month_day date{Origin + days{static_cast<long>(std::trunc(value))}};
    if (!InRange(date)) {
        throw EConvertError("Date incorrecte");
    }
    return date;
}

char* WriteIsoDate(char* out, year_month_day date) noexcept {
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
    return std::string(text, WriteIsoDate(text, date));
}

double RealDays(TDateTime value) {
    if (!(value < 0)) {
        return value;
    }
    // The integral part is the day; the fraction below it is a time after
    // that day's midnight. Both subtractions are exact.
    const double day = std::trunc(value);
    const double fraction = day - value;
    return day + fraction;
}

std::chrono::year_month_day LocalDateOf(std::chrono::sys_seconds moment) {
    const auto seconds = static_cast<std::time_t>(moment.time_since_epoch().count());
    std::tm local{};
#ifdef _WIN32
    const bool found = localtime_s(&local, &seconds) == 0;
#else
    const bool found = localtime_r(&seconds, &local) != nullptr;
#endif
    if (!found || local.tm_year > 32767 - 1900 || local.tm_year < -32767 - 1900) {
        throw EConvertError("Date locale introuvable");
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

} // namespace tarvello
