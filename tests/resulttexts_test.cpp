// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The declination and right-ascension texts, and the separator they use.
#include "solar/datetime.h"
#include "solar/errors.h"
#include "solar/formatsettings.h"
#include "solar/resulttexts.h"
#include "solar/sunposition.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace tarvello {
namespace {

class Texts : public ::testing::Test {};

const DecimalSeparator Comma(",");

// Replaces every "," of a text with another separator.
std::string WithSeparator(std::string text, const std::string& separator) {
    for (std::size_t at = text.find(','); at != std::string::npos;
         at = text.find(',', at + separator.size())) {
        text.replace(at, 1, separator);
    }
    return text;
}

struct DeclinationCase {
    double value;
    const char* numberText; // with "," as the separator
};

// The number texts of the declination table.
const DeclinationCase DeclinationCases[] = {
    {23.45, "23,45"},
    {-23.45, "-23,45"},
    {12.345, "12,35"}, // the double lies above 12.345
    {9.995, "9,99"},   // the double lies below 9.995
    {9.999, "10"},
    {0.125, ",13"},
    {-0.125, "-,13"},
    {-7.5, "-7,5"},
    {0.5, ",5"},
    {0.05, ",05"},
    {5.0, "5"},
    {10.001, "10"},
    {0.006, ",01"},
    {-0.006, "-,01"},
    {0.004, ",00"},
    {-0.004, ",00"},
    {0.001, ",00"},
    {0.0009, ""},
    {-0.0009, ""},
    {0.0, ""},
    {-0.0, ""},
    {100.5, "100,5"},
    // The product by 100 rounds to a half, the exact value lies below it
    // (0.015 is 0.01499999999999999944..., 2.675 is 2.67499999999999982...):
    // the product's error decides.
    {0.015, ",01"},
    {2.675, "2,67"},
    {1.115, "1,11"},
    {16.575, "16,57"},
    // And above it (23.445 is 23.44500000000000028..., 8.345 is 8.34500000000000063...).
    {23.445, "23,45"},
    {8.345, "8,35"},
};

TEST_F(Texts, DeclinationUnderEachSeparator) {
    for (const std::string separator : {",", ".", "\u066B"}) {
        for (const auto& c : DeclinationCases) {
            const std::string want = WithSeparator(c.numberText, separator) + " \u00B0";
            EXPECT_EQ(DeclinationText(c.value, DecimalSeparator(separator)), want)
                << "value " << c.value << " separator " << separator;
        }
    }
}

TEST_F(Texts, DeclinationDecidesOnTheExactBinaryValue) {
    // The doubles on either side of x.xx5 round on their own side.
    EXPECT_EQ(DeclinationText(std::nextafter(0.125, 0.0), Comma), ",12 \u00B0");
    EXPECT_EQ(DeclinationText(std::nextafter(9.995, 10.0), Comma), "10 \u00B0");
    EXPECT_EQ(DeclinationText(std::nextafter(0.005, 0.0), Comma), ",00 \u00B0");
    EXPECT_EQ(DeclinationText(0.005, Comma), ",01 \u00B0");
    EXPECT_EQ(DeclinationText(std::nextafter(0.001, 0.0), Comma), " \u00B0");
}

// Said whole: "0,74 °" rather than ",74 °", "0,00 °" rather than " °".
TEST_F(Texts, SpokenDeclinationIsWhole) {
    const struct {
        double value;
        const char* said;
    } cases[] = {
        {0.74, "0,74 \u00B0"},     {-0.5, "-0,5 \u00B0"},    {0.003, "0,00 \u00B0"},
        {0.0003, "0,00 \u00B0"},   {-0.0004, "0,00 \u00B0"}, {23.45, "23,45 \u00B0"},
        {-23.44, "-23,44 \u00B0"}, {10.0, "10 \u00B0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpokenDeclinationText(c.value, Comma), c.said) << c.value;
    }
    // A separator of several bytes.
    EXPECT_EQ(SpokenDeclinationText(0.74, DecimalSeparator("\u066B")), "0\u066B74 \u00B0");
}

TEST_F(Texts, DeclinationRefusesValuesWithoutAText) {
    EXPECT_THROW(DeclinationText(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(DeclinationText(-std::numeric_limits<double>::infinity()), EInvalidOp);
    EXPECT_THROW(DeclinationText(1e300), EInvalidOp);
}

struct RightAscensionCase {
    const char* name;
    double hours;
    const char* text;
};

const RightAscensionCase RightAscensionCases[] = {
    {"0", 0.0, "0 h 0 min"},
    {"6.5", 6.5, "6 h 30 min"},
    {"7.25", 7.25, "7 h 15 min"},
    {"12", 12.0, "12 h 0 min"},
    {"5.9999", 5.9999, "5 h 59 min"},
    {"3 + 59.99/60", 3.0 + 59.99 / 60.0, "3 h 59 min"},
    {"1.0166666", 1.0166666, "1 h 0 min"},
    {"2.3, the double lies below", 2.3, "2 h 17 min"},
    {"4.05, the double lies below", 4.05, "4 h 2 min"},
    {"4 h 46 min, the double lies just below: a rounded product gives 46", 4.766666666666667,
     "4 h 45 min"},
    {"23.999", 23.999, "23 h 59 min"},
    {"24", 24.0, "24 h 0 min"},
};

TEST_F(Texts, RightAscensionTruncatesToTheMinute) {
    for (const auto& c : RightAscensionCases) {
        EXPECT_EQ(RightAscensionText(c.hours), c.text) << c.name;
    }
}

TEST_F(Texts, RightAscensionRefusesValuesOutsideTheTurn) {
    EXPECT_THROW(RightAscensionText(-0.5), EInvalidOp);
    EXPECT_THROW(RightAscensionText(24.0001), EInvalidOp);
    EXPECT_THROW(RightAscensionText(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
}

struct ChainCase {
    const char* name;
    TDateTime picked;
    const char* declination; // with ","
    const char* rightAscension;
};

// Date to texts, through the whole calculation, at 00:00.
const ChainCase ChainCases[] = {
    {"2024-06-21", 45464.0, "23,45 \u00B0", "5 h 58 min"},
    {"2024-12-21", 45647.0, "-23,45 \u00B0", "18 h 0 min"},
    {"2003-04-29", 37740.0, "14,28 \u00B0", "2 h 16 min"},
    {"2024-03-20", 45371.0, "-,05 \u00B0", "23 h 52 min"},
    {"1997-09-23, just below 0.005 south", 35696.0, ",00 \u00B0", "12 h 7 min"},
    {"2026-09-23, just below 0.005 north", 46288.0, ",00 \u00B0", "12 h 7 min"},
    {"1974-03-21, below 0.001", 27109.0, " \u00B0", "23 h 52 min"},
    {"2059-09-23, below 0.001", 58341.0, " \u00B0", "12 h 7 min"},
    {"1900-12-31", 366.0, "-23,15 \u00B0", "18 h 39 min"},
    {"1901-01-02", 368.0, "-23 \u00B0", "18 h 47 min"},
    {"1900-12-31 12:00", 366.5, "-23,12 \u00B0", "18 h 41 min"},
    {"1899-12-29 00:00", -1.0, "-23,26 \u00B0", "18 h 31 min"},
    {"1899-12-29 06:00", -1.25, "-23,25 \u00B0", "18 h 32 min"},
    {"1900-10-12", 286.0, "-7,14 \u00B0", "13 h 15 min"},
    {"1800-01-01", -36522.0, "-23,04 \u00B0", "18 h 45 min"},
    {"0001-01-01", -693593.0, "-22,98 \u00B0", "18 h 44 min"},
    {"2024-03-22", 45373.0, ",74 \u00B0", "0 h 0 min"},
    {"2024-03-23", 45374.0, "1,14 \u00B0", "0 h 0 min"},
    {"2024-09-20", 45555.0, ",98 \u00B0", "12 h 0 min"},
    {"2024-09-21", 45556.0, ",59 \u00B0", "12 h 0 min"},
};

TEST_F(Texts, WholeChainFromDateToTexts) {
    const TDateTime epoch = ModelEpoch;
    for (const auto& c : ChainCases) {
        SCOPED_TRACE(c.name);
        const TSunPosition p = ComputeSunPosition(c.picked, epoch);
        EXPECT_EQ(DeclinationText(p.Declination, Comma), c.declination);
        EXPECT_EQ(RightAscensionText(RightAscensionHours(p)), c.rightAscension);
    }
}

TEST_F(Texts, EachCallTakesTheSeparatorItIsGiven) {
    EXPECT_EQ(DeclinationText(-7.5, Comma), "-7,5 \u00B0");
    EXPECT_EQ(DeclinationText(-7.5, DecimalSeparator(".")), "-7.5 \u00B0");
    EXPECT_EQ(DeclinationText(-7.5), "-7.5 \u00B0"); // "." when none is given
    EXPECT_EQ(DeclinationText(-7.5, Comma), "-7,5 \u00B0");
}

TEST_F(Texts, AFourByteSeparatorFitsBesideThreeDigits) {
    // The most a text below 1000 holds: a sign, three digits, four bytes of
    // separator, two decimals and " °", whole to its last byte.
    const DecimalSeparator wide("\U0001D7CE");
    EXPECT_EQ(DeclinationText(-123.45, wide), "-123\U0001D7CE45 \u00B0");
    EXPECT_EQ(DeclinationText(999.99, wide), "999\U0001D7CE99 \u00B0");
}

TEST_F(Texts, SeparatorMustBeOneCharacter) {
    EXPECT_EQ(DecimalSeparator().Text(), ".");
    EXPECT_EQ(DecimalSeparator("\u066B").Text(), "\u066B");
    // outside the basic plane, four bytes
    EXPECT_EQ(DecimalSeparator("\U0001D7CE").Text(), "\U0001D7CE");
    // Any graphic character standing alone: punctuation, a symbol, a letter.
    for (const char* separator : {"\u00B7", "\u2396", "\u00E9", "\u3001"}) {
        EXPECT_EQ(DecimalSeparator(separator).Text(), separator);
    }
    const char* bad[] = {"",
                         ",,",
                         ", ",
                         "\t",
                         "\n",
                         "\x7F",
                         "\xC2",
                         "\xC0\xAC",
                         "\xE2\x82",
                         "\xED\xA0\x80",
                         "\xF5\x80\x80\x80",
                         "\xC2\x85",
                         "\xE0\x80\xAC", // "," written overlong in three bytes
                         " ",            // a space separates, it shows nothing
                         "\u00A0",       // no-break space (Zs)
                         "\u0301",       // a combining accent (Mn) alone
                         "\u200B",       // zero-width space (Cf)
                         "\u2028",       // line separator (Zl)
                         "\u202E",       // right-to-left override (Cf)
                         "\uFEFF",       // byte order mark (Cf)
                         "\U000E0001",   // language tag (Cf)
                         "\uE000",       // private use (Co)
                         "\uFFFE",       // a noncharacter
                         "\U0010FFFF",   // a noncharacter at the very end
                         "\U00050000"};  // unassigned (Cn)
    for (const char* separator : bad) {
        EXPECT_THROW(DecimalSeparator{separator}, EConvertError) << '"' << separator << '"';
    }
}

} // namespace
} // namespace tarvello

namespace tarvello {
namespace {

TEST(EquationOfTimeText, SignMinutesAndWholeSeconds) {
    const struct {
        double minutes;
        const char* text;
    } cases[] = {
        {16.0 + 25.0 / 60.0, "+16 min 25 s"},
        {-(14.0 + 15.0 / 60.0), "-14 min 15 s"},
        {0.0, "+0 min 0 s"},
        {-0.0, "+0 min 0 s"},
        {-0.49 / 60.0, "+0 min 0 s"}, // rounds to zero: no "-0"
        {-0.51 / 60.0, "-0 min 1 s"},
        {0.125, "+0 min 8 s"}, // 7.5 s exactly: half away from zero
        {-0.125, "-0 min 8 s"},
        {29.51 / 60.0, "+0 min 30 s"}, // about the half minute
        {-30.49 / 60.0, "-0 min 30 s"},
        {59.51 / 60.0, "+1 min 0 s"}, // the seconds carry into the minute
        {-(3.0 + 59.6 / 60.0), "-4 min 0 s"},
        {720.0, "+720 min 0 s"},
        {-720.0, "-720 min 0 s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EquationOfTimeText(c.minutes), c.text) << c.minutes;
    }
}

TEST(EquationOfTimeText, RefusesValuesOutsideHalfADay) {
    EXPECT_THROW(EquationOfTimeText(720.001), EInvalidOp);
    EXPECT_THROW(EquationOfTimeText(-721.0), EInvalidOp);
    EXPECT_THROW(EquationOfTimeText(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(EquationOfTimeText(std::numeric_limits<double>::infinity()), EInvalidOp);
}

} // namespace
} // namespace tarvello
