// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Every whole date from 0001-01-01 to 9999-12-31: what must hold everywhere,
// and the double-precision chain against the model carried in extended
// precision.
#include "solar/datetime.h"
#include "solar/formatsettings.h"
#include "solar/resulttexts.h"
#include "solar/sunposition.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

namespace tarvello {
namespace {

using namespace std::chrono;

// Walks each whole day of ten spans of years through ComputeSunPosition and judges what comes out.
// One test needs no reference values: it checks ranges, the step from the day before, and that the
// two result texts read back to the numbers they were made from. The other recomputes each day
// with ExtendedChain and compares both the numbers and the texts. The fixture supplies the first
// and last day of a span, and each test keeps its running state in local variables, so the spans
// can run in any order or side by side.
const TDateTime Epoch = ModelEpoch;

constexpr double MaxObliquity = 23.45;        // the declination never passes the obliquity, degrees
constexpr double MaxDailyDeclination = 0.41;  // the declination moves less per day, degrees
// The mean advance is 24 h over about 365.25 days, some 0.066 h; the limit leaves room for the
// uneven pace over the year.
constexpr double MaxDailyAscension = 0.11;    // the right ascension advances less per day, hours
constexpr double DeclinationAgreement = 1e-9; // double against extended chain, degrees
constexpr double AscensionAgreement = 1e-7;   // double against extended chain, hours

// The model with every step in the extended format, as its algorithm is
// written: constants, sines and intermediates in long double, quantities the
// record holds rounded to double where they are made.
struct ExtendedResult {
    double declination;
    double rightAscension;
};

// Takes degrees. The L suffix matters: without it the factor would be rounded to double before the
// multiplication and the extra digits lost.
long double SinDegL(long double x) {
    return std::sin(x * 0.017453292519943295769236907684886127L);
}
long double CosDegL(long double x) {
    return std::cos(x * 0.017453292519943295769236907684886127L);
}
long double ToDegreesL(long double x) {
    return x * 57.295779513082320876798154814105170L;
}

ExtendedResult ExtendedChain(TDateTime picked) {
    // The epoch itself counts as day 1, not day 0: there L is 0.985647342 + 278.965 =
    // 279.950647342 degrees.
    const double dayCount = (RealDays(picked) - Epoch) + 1.0;
    const double L = static_cast<double>(0.985647342L * dayCount + 278.965L);
    const double W = static_cast<double>(4.69e-5L * dayCount + 281.235L);
    const double M = static_cast<double>(static_cast<long double>(L) - W);
    // A stays in long double, while L, W, M, V, lambda, X, delta and H are rounded to double.
    // Moving a rounding changes the reference the double chain is held to.
    const long double A = SinDegL(M) * 1.91934L + M;
    const double V = static_cast<double>(SinDegL(2.0L * M) * 0.02L + A);
    const double lambda = static_cast<double>(static_cast<long double>(V) + W);
    const long double s = SinDegL(23.45L);
    const double X = static_cast<double>(SinDegL(lambda) * s);
    const long double Xl = X;
    // The arcsine of X, written as an arctangent. X cannot exceed the sine of 23.45 degrees in
    // size, so the root stays real.
    const double delta = static_cast<double>(ToDegreesL(std::atan2(Xl, std::sqrt(1.0L - Xl * Xl))));

    // H is the cosine of the right ascension. It can pass 1 by more than rounding, since L is not
    // the lambda that delta came from: with L at 0 and delta at 0.7 degrees, H is about 1.00007.
    // The two branches below catch this before the square root would turn into NaN.
    const double H = static_cast<double>(CosDegL(L) / CosDegL(delta));
    double ra;
    if (H > 1.0) {
        ra = 0.0;
    } else if (H < -1.0) {
        ra = 12.0;
    } else {
        const long double c = CosDegL(23.45L);
        const long double t = SinDegL(L) * c;
        const long double Hl = H;
        const long double q = ToDegreesL(std::atan2(std::sqrt(1.0L - Hl * Hl), Hl)) / 15.0L;
        // The arctangent covers only 0 to 12 hours, so the sign of t, which is that of the sine of
        // L, picks the half of the circle. With H = 0, q is 6: the result is 6 h for a positive t
        // and 18 h otherwise.
        ra = static_cast<double>(t > 0.0L ? q : 24.0L - q);
    }
    return {delta, ra};
}

// The number a declination text shows, read back with the separator.
double ParseDeclination(std::string_view text, std::string_view separator) {
    // Counts bytes, not characters: the degree sign takes two in UTF-8. The text must end with
    // this suffix.
    text.remove_suffix(std::string_view(" \u00B0").size());
    double sign = 1.0;
    // The sign comes off first so that a zero can be put before a bare separator: "-,18" becomes
    // ",18", ".18", "0.18" and then -0.18.
    if (!text.empty() && text.front() == '-') {
        sign = -1.0;
        text.remove_prefix(1);
    }
    std::string plain(text);
    // The separator may be several bytes long, so all of it is replaced. std::from_chars knows
    // only the full stop, whatever the locale.
    if (const auto at = plain.find(separator); at != std::string::npos) {
        plain.replace(at, separator.size(), ".");
    }
    // A declination that rounds to zero is shown with no digits at all, only the unit.
    if (plain.empty()) {
        return 0.0;
    }
    if (plain.front() == '.') {
        plain.insert(0, "0");
    }
    double value = 0.0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    EXPECT_EQ(result.ptr, plain.data() + plain.size()) << "unreadable: " << text;
    return sign * value;
}

// The hours a right-ascension text shows: "h h m min".
double ParseRightAscension(std::string_view text) {
    // std::from_chars leaves its target alone when it finds no number, so 99 stays and fails the
    // checks on minutes or on the value.
    unsigned hours = 99;
    unsigned minutes = 99;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, hours);
    const std::string_view middle = " h ";
    EXPECT_EQ(std::string_view(r.ptr, middle.size()), middle) << text;
    r = std::from_chars(r.ptr + middle.size(), end, minutes);
    EXPECT_EQ(std::string_view(r.ptr, end), " min") << text;
    EXPECT_LT(minutes, 60u) << text;
    return hours + minutes / 60.0;
}

// The range in ten parts, so that CTest runs them side by side; each part
// starts from the day before it, for the day-to-day checks.
struct Years {
    // Both years belong to the span, from 1 January of the first to 31 December of the last.
    int first;
    int last;
};
// How a test's years read in its messages: "1001-2000".
void PrintTo(const Years& years, std::ostream* out) {
    *out << years.first << '-' << years.last;
}
// Each span starts the year after the previous one ends, so no day is left out or tested twice.
const Years Parts[] = {{1, 1000},    {1001, 2000}, {2001, 3000}, {3001, 4000}, {4001, 5000},
                       {5001, 6000}, {6001, 7000}, {7001, 8000}, {8001, 9000}, {9001, 9999}};

class WholeRange : public ::testing::TestWithParam<Years> {
protected:
    TDateTime First() const { return EncodeDate(GetParam().first, 1, 1); }
    TDateTime Last() const { return EncodeDate(GetParam().last, 12, 31); }
};

TEST_P(WholeRange, HoldsEverywhere) {
    // A separator outside ASCII, so that the texts are made and read back with one longer than a
    // byte.
    const DecimalSeparator arabic("\u066B");
    const std::string& separator = arabic.Text();
    // NaN means that there is no day before; the day-to-day checks are then skipped.
    double previousDeclination = NAN;
    double previousAscension = NAN;
    if (First() > FirstDate) {
        const TSunPosition before = ComputeSunPosition(First() - 1.0, Epoch);
        previousDeclination = before.Declination;
        previousAscension = RightAscensionHours(before);
    }
    int failures = 0;
    // Stops after about twenty failures, so that a broken model does not flood the log. Whole days
    // are exact in a double, so adding 1.0 never drifts.
    for (TDateTime d = First(); d <= Last() && failures < 20; d += 1.0) {
        const TSunPosition p = ComputeSunPosition(d, Epoch);
        const double delta = p.Declination;
        const double ra = RightAscensionHours(p);
        const std::string declinationText = DeclinationText(delta, arabic);
        const std::string ascensionText = RightAscensionText(ra);
        // Counts as well as describes, so it must be called once for each failure reported.
        const auto fail = [&] {
            ++failures;
            return ::testing::Message() << IsoDate(DecodeDate(d)) << ": declination " << delta
                                        << " right ascension " << ra;
        };
        // NaN compares false with everything, so it needs its own test here; the negated
        // comparisons further down fail on NaN by themselves.
        if (!std::isfinite(delta) || std::fabs(delta) > MaxObliquity) {
            ADD_FAILURE() << fail();
        }
        if (!std::isfinite(ra) || ra < 0.0 || ra > 24.0) {
            ADD_FAILURE() << fail();
        }
        if (!std::isnan(previousDeclination)) {
            if (!(std::fabs(delta - previousDeclination) < MaxDailyDeclination)) {
                ADD_FAILURE() << fail() << " after " << previousDeclination;
            }
            // Adding 24 before the remainder carries the step across midnight: from 23.98 to 0.05
            // gives 0.07. A small step backwards comes out near 24 and fails the upper limit.
            const double advance = std::fmod(ra - previousAscension + 24.0, 24.0);
            if (!(advance >= 0.0 && advance < MaxDailyAscension)) {
                ADD_FAILURE() << fail() << " after " << previousAscension;
            }
        }
        // Half of the last decimal shown, the most that rounding to hundredths can move the value.
        if (!(std::fabs(ParseDeclination(declinationText, separator) - delta) <= 0.005)) {
            ADD_FAILURE() << fail() << " shown as " << declinationText;
        }
        // Minutes are truncated: the value lies within the minute shown.
        const double shown = ParseRightAscension(ascensionText);
        // For example, 5.98 h is shown as "5 h 58 min", read back as 5.9667, and lies below
        // 5.9833.
        if (!(shown <= ra && ra < shown + 1.0 / 60.0)) {
            ADD_FAILURE() << fail() << " shown as " << ascensionText;
        }
        previousDeclination = delta;
        previousAscension = ra;
    }
}

TEST_P(WholeRange, DoubleChainAgreesWithTheExtendedModel) {
    if (std::numeric_limits<long double>::digits <= std::numeric_limits<double>::digits) {
        GTEST_SKIP() << "long double has no more digits than double here: no extended model";
    }
    double worstDeclination = 0.0;
    double worstAscension = 0.0;
    int differingTexts = 0;
    for (TDateTime d = First(); d <= Last(); d += 1.0) {
        const TSunPosition p = ComputeSunPosition(d, Epoch);
        const double ra = RightAscensionHours(p);
        const ExtendedResult want = ExtendedChain(d);
        worstDeclination = std::max(worstDeclination, std::fabs(p.Declination - want.declination));
        // A plain difference, with no wrap at 24 h: both chains must also fall on the same side of
        // the turn.
        worstAscension = std::max(worstAscension, std::fabs(ra - want.rightAscension));
        // Compared besides the numbers, because a tiny difference can still tip a rounded decimal
        // or a truncated minute.
        if (DeclinationText(p.Declination) != DeclinationText(want.declination) ||
            RightAscensionText(ra) != RightAscensionText(want.rightAscension)) {
            // Only the messages stop at ten; the count goes on for the final check.
            if (++differingTexts <= 10) {
                ADD_FAILURE() << IsoDate(DecodeDate(d)) << ": want "
                              << DeclinationText(want.declination) << " / "
                              << RightAscensionText(want.rightAscension) << " got "
                              << DeclinationText(p.Declination) << " / " << RightAscensionText(ra);
            }
        }
    }
    EXPECT_LT(worstDeclination, DeclinationAgreement);
    EXPECT_LT(worstAscension, AscensionAgreement);
    EXPECT_EQ(differingTexts, 0);
    RecordProperty("worst_declination_difference", std::to_string(worstDeclination));
    RecordProperty("worst_ascension_difference", std::to_string(worstAscension));
}

INSTANTIATE_TEST_SUITE_P(Years, WholeRange, ::testing::ValuesIn(Parts),
                         [](const ::testing::TestParamInfo<Years>& info) {
                             char name[24];
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, hence "To" and no hyphen. Padding to four digits, as in
                             // "Years0001To1000", keeps the names in order of year when sorted.
                             std::snprintf(name, sizeof name, "Years%04dTo%04d", info.param.first,
                                           info.param.last);
                             return std::string(name);
                         });

} // namespace
} // namespace tarvello
