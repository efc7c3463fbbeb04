// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "resulttexts.h"

#include "errors.h"
#include "formatsettings.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tarvello {

namespace {

constexpr char DegreeSuffix[] = " \u00B0";
constexpr char HoursInfix[] = " h ";
constexpr char MinutesSuffix[] = " min";
constexpr double LargestDeclination = 1e15; // keeps 100 x |v| well inside an exact int64

// Writes a text in place into a string made long enough beforehand, then
// cuts it to length: no copy, and no allocation for texts that fit the
// string's own small buffer.
class TextBuilder {
public:
    explicit TextBuilder(std::string& text) : text_(text), end_(text.data()) {}

    // A literal: its length is known here, so the copy is a few moves.
    template <std::size_t N> void Append(const char (&literal)[N]) noexcept {
        std::memcpy(end_, literal, N - 1);
        end_ += N - 1;
    }
    // The separator: one to four bytes.
    void Append(const std::string& separator) noexcept {
        for (const char c : separator) {
            *end_++ = c;
        }
    }
    void Append(char c) noexcept { *end_++ = c; }
    void AppendInteger(std::uint64_t value) noexcept {
        end_ = std::to_chars(end_, text_.data() + text_.size(), value).ptr;
    }
    void Finish() { text_.resize(static_cast<std::size_t>(end_ - text_.data())); }

private:
    std::string& text_;
    char* end_;
};

// Room for a declination text: sign, integral digits, a separator of up to
// four bytes, two decimals, " \u00B0" (three bytes).
constexpr std::size_t DeclinationRoom(double magnitude) {
    return magnitude < 1000.0 ? 13 : 25;
}
constexpr std::size_t RightAscensionRoom = 11; // "24 h 59 min"

// The whole number of hundredths nearest to m, halves away from zero, decided
// on the exact product 100 x m: the rounded product p and its rounding error e
// (exact, by fma) sum to the true product.
std::uint64_t RoundToHundredths(double m) noexcept {
    const double p = 100.0 * m;
    const double e = std::fma(100.0, m, -p);
    const auto whole = static_cast<std::uint64_t>(p);
    // p - whole is exact, and so is its distance to one half where it
    // matters; adding e gives the sign of (true product - whole - 0.5).
    const double aboveHalf = ((p - static_cast<double>(whole)) - 0.5) + e;
    return whole + (aboveHalf >= 0.0 ? 1 : 0);
}

// The whole part of x * 60 for 0 <= x < 1, taken on the exact product.
unsigned WholeMinutes(double x) noexcept {
    const double p = x * 60.0;
    const double e = std::fma(x, 60.0, -p);
    auto whole = static_cast<unsigned>(p);
    if (static_cast<double>(whole) == p && e < 0.0) {
        --whole;
    }
    return whole;
}

} // namespace

std::string DeclinationText(double declination, const DecimalSeparator& separator) {
    const double m = std::fabs(declination);
    if (!(m < LargestDeclination)) {
        throw EInvalidOp();
    }
    // 0.001 and 0.005 as doubles lie just above the decimal values, so these
    // comparisons decide as on the exact decimals.
    std::string result(DeclinationRoom(m), '\0');
    TextBuilder text(result);
    if (m < 0.001) {
        // No number at all.
    } else if (m < 0.005) {
        text.Append(separator.Text());
        text.Append("00");
    } else {
        const std::uint64_t q = RoundToHundredths(m);
        if (std::signbit(declination)) {
            text.Append('-');
        }
        if (q >= 100) {
            text.AppendInteger(q / 100);
        }
        const auto cents = static_cast<unsigned>(q % 100);
        if (cents != 0) {
            text.Append(separator.Text());
            text.Append(static_cast<char>('0' + cents / 10));
            if (cents % 10 != 0) {
                text.Append(static_cast<char>('0' + cents % 10));
            }
        }
    }
    text.Append(DegreeSuffix);
    text.Finish();
    return result;
}

std::string SpokenDeclinationText(double declination, const DecimalSeparator& separator) {
    std::string text = DeclinationText(declination, separator);
    const std::string& mark = separator.Text();
    if (text.front() == ' ') {
        // No number: the declination is within a thousandth of zero.
        return "0" + mark + "00" + text;
    }
    const std::size_t digits = text.front() == '-' ? 1 : 0;
    if (text.compare(digits, mark.size(), mark) == 0) {
        text.insert(digits, 1, '0');
    }
    return text;
}

std::string RightAscensionText(double hours) {
    if (!(hours >= 0.0 && hours <= 24.0)) {
        throw EInvalidOp();
    }
    const auto whole = static_cast<unsigned>(hours);
    // The difference is exact; the minutes come from the exact product.
    const unsigned minutes = WholeMinutes(hours - whole);
    std::string result(RightAscensionRoom, '\0');
    TextBuilder text(result);
    text.AppendInteger(whole);
    text.Append(HoursInfix);
    text.AppendInteger(minutes);
    text.Append(MinutesSuffix);
    text.Finish();
    return result;
}

std::string EquationOfTimeText(double minutes) {
    if (!(std::fabs(minutes) <= 720.0)) {
        throw EInvalidOp();
    }
    const auto seconds = static_cast<long>(std::round(std::fabs(minutes) * 60.0));
    std::string text = minutes < 0.0 && seconds > 0 ? "-" : "+";
    text += std::to_string(seconds / 60);
    text += " min ";
    text += std::to_string(seconds % 60);
    text += " s";
    return text;
}

} // namespace tarvello
