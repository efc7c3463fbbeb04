#include "resulttexts.h"

#include "errors.h"
#include "formatsettings.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace tarvello {

namespace {

constexpr std::string_view DegreeSuffix = " \u00B0";
constexpr std::string_view HoursInfix = " h ";
constexpr std::string_view MinutesSuffix = " min";
constexpr double LargestDeclination = 1e15; // keeps 100 x |v| well inside an exact int64

void AppendInteger(std::string& text, std::uint64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
}

// The whole number of hundredths nearest to m, halves away from zero, decided
// on the exact product 100 x m. The rounded product p and its rounding error
// e (exact, by fma) sum to the true product.
std::uint64_t RoundToHundredths(double m) {
    const double p = 100.0 * m;
    const double e = std::fma(100.0, m, -p);
    const double whole = std::floor(p);
    // p - whole is exact, and so is its distance to one half where it matters;
    // adding e then gives the sign of (true product - whole - 0.5) exactly.
    const double aboveHalf = ((p - whole) - 0.5) + e;
    return static_cast<std::uint64_t>(whole) + (aboveHalf >= 0.0 ? 1 : 0);
}

// The whole part of x * 60 for 0 <= x < 1, on the exact product.
unsigned WholeMinutes(double x) {
    const double p = x * 60.0;
    const double e = std::fma(x, 60.0, -p);
    double whole = std::floor(p);
    if (p == whole && e < 0.0) {
        whole -= 1.0;
    }
    return static_cast<unsigned>(whole);
}

} // namespace

std::string DeclinationText(double declination) {
    const double m = std::fabs(declination);
    if (!(m < LargestDeclination)) {
        throw EInvalidOp();
    }
    // 0.001 and 0.005 as doubles lie just above the decimal values, so these
    // comparisons decide as on the exact decimals.
    std::string text;
    if (m < 0.001) {
        // No number at all.
    } else if (m < 0.005) {
        text += DecimalSeparator();
        text += "00";
    } else {
        const std::uint64_t q = RoundToHundredths(m);
        if (std::signbit(declination)) {
            text += '-';
        }
        if (q >= 100) {
            AppendInteger(text, q / 100);
        }
        const unsigned cents = static_cast<unsigned>(q % 100);
        if (cents != 0) {
            text += DecimalSeparator();
            text += static_cast<char>('0' + cents / 10);
            if (cents % 10 != 0) {
                text += static_cast<char>('0' + cents % 10);
            }
        }
    }
    text += DegreeSuffix;
    return text;
}

std::string RightAscensionText(double hours) {
    if (!(hours >= 0.0 && hours <= 24.0)) {
        throw EInvalidOp();
    }
    const double whole = std::trunc(hours);
    // The difference is exact; the minutes come from the exact product.
    const unsigned minutes = WholeMinutes(hours - whole);
    std::string text;
    AppendInteger(text, static_cast<std::uint64_t>(whole));
    text += HoursInfix;
    AppendInteger(text, minutes);
    text += MinutesSuffix;
    return text;
}

} // namespace tarvello
