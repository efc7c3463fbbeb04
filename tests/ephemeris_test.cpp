// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The precise model: the Sun's apparent place against a published one and
// against astropy, and ΔT against its table. Nothing here is computed from
// the closed-form model.
#include "ephemeris/apparentsun.h"
#include "ephemeris/deltat.h"
#include "ephemeris/earthnodes.h"
#include "ephemeris/seasons.h"
#include "solar/equationoftime.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <sstream>
#include <string>

namespace tarvello {
namespace {

constexpr double ArcsecondsPerDegree = 3600.0;
constexpr double SecondsPerHour = 3600.0;

// The full chain at each moment, and the series a table uses, which
// interpolates between nodes kept from one moment to the next: both must
// meet the same published and independent places.
struct Evaluator {
    const char* name;
    bool series;
};

void PrintTo(const Evaluator& evaluator, std::ostream* out) {
    *out << evaluator.name;
}

class PreciseModel : public testing::TestWithParam<Evaluator> {
protected:
    ApparentPlace Place(TDateTime moment, TimeScale scale) {
        return GetParam().series ? series_.At(moment, scale) : ApparentSun(moment, scale);
    }

private:
    ApparentSunSeries series_;
};

TEST_P(PreciseModel, MatchesMeeusExample25b) {
    // Jean Meeus, Astronomical Algorithms (2nd ed., 1998), example 25.b: the
    // Sun's apparent place for 1992 October 13.0 TD by the full VSOP87
    // theory, α = 13h13m30.749s, δ = −7°47′01.74″. The book's IAU 1980
    // nutation accounts for the difference allowed.
    constexpr double WantAlphaSeconds = 13 * 3600.0 + 13 * 60.0 + 30.749;
    constexpr double WantDeltaArcseconds = -(7 * 3600.0 + 47 * 60.0 + 1.74);
    constexpr double AlphaTolerance = 0.02; // seconds of time
    constexpr double DeltaTolerance = 0.2;  // arcseconds
    const ApparentPlace place = Place(EncodeDate(1992, 10, 13), TimeScale::TT);
    const double alpha = place.rightAscensionHours * SecondsPerHour;
    const double delta = place.declinationDeg * ArcsecondsPerDegree;
    EXPECT_NEAR(alpha, WantAlphaSeconds, AlphaTolerance)
        << "want α " << WantAlphaSeconds << " s got " << alpha;
    EXPECT_NEAR(delta, WantDeltaArcseconds, DeltaTolerance)
        << "want δ " << WantDeltaArcseconds << "″ got " << delta;
}

TEST_P(PreciseModel, AgreesWithAstropyFrom1000To3000) {
    // tests/golden/precise.tsv, made by make-precise.py beside it: astropy's
    // get_sun transformed to TETE at 0h TT.
    constexpr double DeltaTolerance = 0.01;  // arcseconds
    constexpr double AlphaTolerance = 0.001; // seconds of time
    std::ifstream golden(TARVELLO_GOLDEN_DIR "/precise.tsv");
    ASSERT_TRUE(golden) << "no golden file";
    int rows = 0;
    double worstDelta = 0.0;
    double worstAlpha = 0.0;
    for (std::string line; std::getline(golden, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string day;
        double alpha = 0.0;
        double delta = 0.0;
        fields >> day >> alpha >> delta;
        const int year = std::stoi(day.substr(0, 4));
        const auto month = static_cast<unsigned>(std::stoi(day.substr(5, 2)));
        const auto date = static_cast<unsigned>(std::stoi(day.substr(8, 2)));
        const ApparentPlace place = Place(EncodeDate(year, month, date), TimeScale::TT);
        const double dDelta = std::fabs(place.declinationDeg - delta) * ArcsecondsPerDegree;
        double dAlpha = std::fabs(place.rightAscensionHours - alpha);
        dAlpha = std::min(dAlpha, 24.0 - dAlpha) * SecondsPerHour;
        worstDelta = std::max(worstDelta, dDelta);
        worstAlpha = std::max(worstAlpha, dAlpha);
        EXPECT_LT(dDelta, DeltaTolerance)
            << day << ": want δ " << delta << " got " << place.declinationDeg;
        EXPECT_LT(dAlpha, AlphaTolerance)
            << day << ": want α " << alpha << " got " << place.rightAscensionHours;
        ++rows;
    }
    EXPECT_GT(rows, 250);
    RecordProperty("worst_declination_arcsec", std::to_string(worstDelta));
    RecordProperty("worst_right_ascension_s", std::to_string(worstAlpha));
}

INSTANTIATE_TEST_SUITE_P(Evaluators, PreciseModel,
                         testing::Values(Evaluator{"FullChain", false}, Evaluator{"Series", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ApparentSunSeries, KeepsCloseToTheFullChainOverTheWholeRange) {
    // The interpolation's own error, measured against the full chain at
    // random moments a few days apart, so that nodes are both reused and
    // made afresh, with a jump now and then. Within the golden file's
    // milliarcseconds up to 4000; beyond, epv00's terms in powers of time
    // grow its short periods, and with them the error, to some tens of mas
    // at 9999, where ΔT's own uncertainty is hours.
    const struct {
        const char* era;
        int firstYear;
        int lastYear;
        double declinationMas;
        double ascensionMas; // on the sky: times cos δ
    } eras[] = {
        // The largest differences over 4,000,000 random moments in each
        // era (bench/interpolation_error), plus 20 %: 1.21 and 2.96 mas,
        // 15.7 and 41.2 mas.
        {"0001-4000", 1, 4000, 1.45, 3.55},
        {"4000-9999", 4000, 9999, 18.8, 49.5},
    };
    std::mt19937_64 random(20261221);
    std::uniform_real_distribution<double> nearby(0.0, 5.0);
    for (const auto& era : eras) {
        std::uniform_real_distribution<double> anywhere(EncodeDate(era.firstYear, 1, 1),
                                                        EncodeDate(era.lastYear, 12, 31));
        ApparentSunSeries series;
        TDateTime moment = anywhere(random);
        for (int i = 0; i < 2000; ++i) {
            moment = i % 50 == 0 ? anywhere(random) : moment + nearby(random);
            const ApparentPlace want = ApparentSun(moment, TimeScale::UT);
            const ApparentPlace got = series.At(moment, TimeScale::UT);
            const double dDelta = std::fabs(got.declinationDeg - want.declinationDeg) * 3.6e6;
            double dAlpha = std::fabs(got.rightAscensionHours - want.rightAscensionHours);
            dAlpha = std::min(dAlpha, 24.0 - dAlpha) * 15.0 * 3.6e6 *
                     std::cos(want.declinationDeg * std::numbers::pi / 180.0);
            EXPECT_LT(dDelta, era.declinationMas) << era.era << " at " << moment;
            EXPECT_LT(dAlpha, era.ascensionMas) << era.era << " at " << moment;
        }
    }
}

TEST(ApparentSunSeries, GivesAMomentTheSamePlaceWhateverCameBefore) {
    // A table's row must not change with the range around it: the nodes
    // are fixed moments, not the moments asked. The second moment's nodes
    // are some shipped, some made.
    for (const TDateTime moment : {EncodeDateTime(std::chrono::year{2024} / 3 / 20, 3, 6, 0),
                                   EncodeDateTime(std::chrono::year{1899} / 12 / 27, 12, 0, 0)}) {
        ApparentSunSeries fresh;
        const ApparentPlace alone = fresh.At(moment, TimeScale::UT);
        for (const double before : {-400.0, -3.0, -1.5, 0.25, 2.0, 9.0}) {
            ApparentSunSeries series;
            (void)series.At(moment + before, TimeScale::UT);
            (void)series.At(moment - 6000.0, TimeScale::UT);
            (void)series.At(moment + before / 2, TimeScale::UT);
            const ApparentPlace again = series.At(moment, TimeScale::UT);
            EXPECT_EQ(again.declinationDeg, alone.declinationDeg) << moment << " after " << before;
            EXPECT_EQ(again.rightAscensionHours, alone.rightAscensionHours)
                << moment << " after " << before;
        }
    }
}

TEST(ShippedNodes, AreTheNodesErfaMakesOver1900To2100) {
    // Every node the program carries against epv00, nut06a and nut00b at
    // its moment: the position and velocity as ERFA gives them (to a
    // centimetre and a tenth of a micrometre a second), the slower
    // quantities to a float's precision. Missing or stale nodes fail here.
    for (long long index = FirstShippedNode; index < FirstShippedNode + ShippedNodeCount; ++index) {
        const std::optional<EarthNode> shipped = ShippedEarthNode(index);
        ASSERT_TRUE(shipped.has_value()) << "no shipped node " << index;
        const EarthNode made = MakeEarthNode(index);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            ASSERT_NEAR(shipped->position[axis], made.position[axis], 1e-13) << index;
            ASSERT_NEAR(shipped->velocity[axis], made.velocity[axis], 1e-15) << index;
            ASSERT_NEAR(shipped->sunVelocity[axis], made.sunVelocity[axis],
                        1e-7 * std::fabs(made.sunVelocity[axis]))
                << index;
        }
        ASSERT_NEAR(shipped->nutationPsi, made.nutationPsi, 1e-7 * std::fabs(made.nutationPsi))
            << index;
        ASSERT_NEAR(shipped->nutationEpsilon, made.nutationEpsilon,
                    1e-7 * std::fabs(made.nutationEpsilon))
            << index;
    }
    EXPECT_FALSE(ShippedEarthNode(FirstShippedNode - 1).has_value());
    EXPECT_FALSE(ShippedEarthNode(FirstShippedNode + ShippedNodeCount).has_value());
}

TEST(ShippedNodes, CoverEveryMomentOf1900To2100) {
    // The four nodes around the first and the last moment of those years,
    // in UT and in TT, are all shipped.
    const double origin = OriginModifiedJulianDate;
    for (const TDateTime moment : {EncodeDate(1900, 1, 1), EncodeDate(2100, 12, 31) + 0.99999}) {
        for (const double deltaDays : {0.0, DeltaTDaysAtMjd(RealDays(moment) + origin)}) {
            const double at = (RealDays(moment) + origin + deltaDays) / NodeSpacingDays;
            const auto first = static_cast<long long>(std::floor(at)) - 1;
            for (long long index = first; index < first + 4; ++index) {
                EXPECT_TRUE(ShippedEarthNode(index).has_value()) << moment << " " << index;
            }
        }
    }
}

TEST(ApparentSun, UniversalTimeIsLaterByDeltaT) {
    // The same instant given in UT and in TT: UT + ΔT = TT, and the
    // equation of time, which counts from UT1, the same from either (ΔT
    // itself read at UT or at TT: 0.01 s apart in 2024, some tenths of a
    // second by 9999, where ΔT is hours and grows a minute a year).
    const struct {
        TDateTime ut;
        double equationSeconds;
    } cases[] = {
        {EncodeDateTime(std::chrono::year{2024} / 6 / 21, 12, 0, 0), 0.02},
        {EncodeDateTime(std::chrono::year{9999} / 11 / 3, 0, 0, 0), 0.5},
    };
    for (const auto& c : cases) {
        const double deltaT = DeltaTDaysAtMjd(RealDays(c.ut) + OriginModifiedJulianDate) * 86400.0;
        const ApparentPlace fromUt = ApparentSun(c.ut, TimeScale::UT);
        const ApparentPlace fromTt = ApparentSun(c.ut + deltaT / 86400.0, TimeScale::TT);
        EXPECT_NEAR(fromUt.rightAscensionHours, fromTt.rightAscensionHours, 1e-7) << c.ut;
        EXPECT_NEAR(fromUt.declinationDeg, fromTt.declinationDeg, 1e-6) << c.ut;
        EXPECT_NEAR(fromUt.equationOfTimeMinutes * 60.0, fromTt.equationOfTimeMinutes * 60.0,
                    c.equationSeconds)
            << c.ut;
    }
    const double deltaT2024 = DeltaTSeconds(2024.0 + (172.0 - 0.5) / 365.2425);
    EXPECT_NEAR(deltaT2024, 69.2, 0.5);
}

TEST(EquationOfTime, TheCompactSeriesKeepsItsDistanceFromThePreciseModelFarFromNow) {
    // The window's series is made for the present; far from it, its terms
    // drift from the precise model's equation of time. Every 30th day of a
    // century in each era, at 0 h UT, within the largest distance measured
    // every third day (tarvello-table, both models: 27.8, 6.50, 4.42, 8.21,
    // 16.3, 83.3 and 520 s) and 1.5 % more: close enough that a wrong sign
    // in a term of the series' longitude, anomaly, eccentricity or
    // obliquity shows in one era or another.
    const struct {
        int firstYear;
        double seconds;
    } eras[] = {{1, 28.2},     {1000, 6.6},  {1500, 4.5},  {2500, 8.35},
                {3000, 16.55}, {5000, 84.5}, {9899, 527.0}};
    for (const auto& era : eras) {
        const TDateTime first = EncodeDate(era.firstYear, 1, 1);
        const TDateTime last = EncodeDate(era.firstYear + 100, 12, 31);
        double largest = 0.0;
        for (TDateTime day = first; day <= last; day += 30.0) {
            const double series = EquationOfTimeMinutes(day);
            const double precise = ApparentSun(day, TimeScale::UT).equationOfTimeMinutes;
            largest = std::max(largest, std::fabs(series - precise) * 60.0);
        }
        EXPECT_LT(largest, era.seconds) << "from " << era.firstYear;
    }
}

TEST(DeltaT, IsTheMeasuredOneJoinedToTheLongTermParabola) {
    // Measured ΔT = TT − UT1, from the IERS (as USNO's deltat.data gives it
    // at the start of each year).
    const struct {
        double year;
        double seconds;
    } measured[] = {
        // Where the splines smooth it by up to 0.64 s, the measured values.
        {1965.0, 35.73},   {1968.0, 38.29},   {1970.0, 40.18},   {1972.0, 42.23},
        {1990.0, 56.8553}, {2000.0, 63.8285}, {2010.0, 66.0699}, {2020.0, 69.3612},
    };
    for (const auto& m : measured) {
        // USNO gives the years before 1973 to a hundredth of a second.
        EXPECT_NEAR(DeltaTSeconds(m.year), m.seconds, m.year < 1973 ? 0.015 : 0.01)
            << "year " << m.year;
    }
    // No step where the measured series meet each other and the parabola:
    // the splines and the IERS months (1962-02), the last month and the
    // forecast (2023), the forecast and the parabola (2500), the splines and
    // the early join (720 BC), the early join and the parabola (1520 BC).
    for (const double join : {1962.0841, 2023.6651, 2500.0, -720.0, -1520.0}) {
        EXPECT_NEAR(DeltaTSeconds(join - 1e-6), DeltaTSeconds(join + 1e-6), 1e-3) << "at " << join;
        const double before = DeltaTSeconds(join - 1e-3) - DeltaTSeconds(join - 2e-3);
        const double after = DeltaTSeconds(join + 2e-3) - DeltaTSeconds(join + 1e-3);
        EXPECT_NEAR(before / 1e-3, after / 1e-3, 0.5) << "slope at " << join;
    }
    // Far from the measurements, Morrison and Stephenson's long-term law:
    // ΔT grows with the square of the centuries, 32 s a century squared,
    // so that ten centuries apart it changes by 64 s more each century; by
    // 9999 a row's universal time lags its terrestrial one by about 2.5 days.
    for (const double year : {-2500.0, 5000.0, 9899.0}) {
        const double bend =
            DeltaTSeconds(year + 100.0) - 2.0 * DeltaTSeconds(year) + DeltaTSeconds(year - 100.0);
        EXPECT_NEAR(bend, 64.0, 1e-6) << "at " << year;
    }
    EXPECT_NEAR(DeltaTSeconds(9999.0) / 86400.0, 2.48, 0.01);
    EXPECT_GT(DeltaTSeconds(5000.0), DeltaTSeconds(3000.0));
}

// The seasons to the minute as the US Naval Observatory tabulates them
// (Earth's Seasons, UTC), against the precise model in UT; UTC and UT1 are
// within a second, and the Observatory rounds to the minute.
TEST(Seasons, MeetTheNavalObservatorysToTheMinute) {
    const struct {
        int year;
        std::array<const char*, 4> minutes; // March, June, September, December
    } cases[] = {
        {2000, {"2000-03-20T07:35", "2000-06-21T01:48", "2000-09-22T17:27", "2000-12-21T13:37"}},
        {2024, {"2024-03-20T03:06", "2024-06-20T20:51", "2024-09-22T12:44", "2024-12-21T09:21"}},
    };
    constexpr double ToleranceDays = 61.0 / 86400.0; // the minute, rounded or cut
    for (const auto& c : cases) {
        const auto seasons = SeasonsOf(c.year);
        for (std::size_t i = 0; i < 4; ++i) {
            const auto published = ReadIsoDateTime(c.minutes[i]);
            ASSERT_TRUE(published);
            const double want = RealDays(published->Value());
            EXPECT_NEAR(seasons[i].utDays, want, ToleranceDays)
                << c.year << " season " << i << ": want " << c.minutes[i] << ", got "
                << InstantText(seasons[i].utDays);
            EXPECT_EQ(seasons[i].season, EverySeason[i]);
        }
    }
}

// To the nearest minute of the second the table writes: half a minute and
// more goes up, across midnight too.
TEST(Seasons, AreListedToTheNearestMinute) {
    const auto at = [](int h, int m, double s) {
        return RealDays(EncodeDate(2024, 3, 20)) + (h * 3600 + m * 60 + s) / 86400.0;
    };
    const struct {
        double days;
        const char* want; // the day and the minute
    } cases[] = {
        {at(3, 6, 29.4), "2024-03-20 03:06"},
        {at(3, 6, 29.6), "2024-03-20 03:07"},
        {at(3, 6, 30.0), "2024-03-20 03:07"},
        {at(23, 59, 31.0), "2024-03-21 00:00"},
    };
    for (const auto& c : cases) {
        const CivilInstant minute = CivilMinuteOf(c.days);
        char text[32];
        std::snprintf(text, sizeof text, "%s %02ld:%02ld", IsoDate(minute.day).c_str(),
                      minute.seconds / 3600, minute.seconds / 60 % 60);
        EXPECT_STREQ(text, c.want);
        EXPECT_EQ(minute.seconds % 60, 0);
    }
}

// Every year's four seasons in its own year, in order, about a quarter of a
// year apart, UT behind TT by the model's ΔT.
TEST(Seasons, FallInTheirYearInOrder) {
    for (const int year : {1, 2, 1582, 1600, 2024, 4000, 9998, 9999}) {
        const auto seasons = SeasonsOf(year);
        for (std::size_t i = 0; i < 4; ++i) {
            for (const double days : {seasons[i].utDays, seasons[i].ttDays}) {
                EXPECT_EQ(static_cast<int>(CivilInstantOf(days).day.year()), year)
                    << year << " season " << i << ": " << InstantText(days);
            }
            const double decimalYear = year + (0.22 + 0.25 * static_cast<double>(i));
            EXPECT_NEAR((seasons[i].ttDays - seasons[i].utDays) * 86400.0,
                        DeltaTSeconds(decimalYear), 0.02 * DeltaTSeconds(decimalYear) + 1.0)
                << year << " season " << i;
            if (i > 0) {
                // 89 to 94 days: the seasons' lengths as Earth's orbit makes them.
                const double length = seasons[i].ttDays - seasons[i - 1].ttDays;
                EXPECT_GT(length, 88.0) << year << " season " << i;
                EXPECT_LT(length, 95.0) << year << " season " << i;
            }
        }
    }
}

} // namespace
} // namespace tarvello
