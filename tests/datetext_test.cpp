// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// How the picker reads and writes dates under formats no test locale has:
// quoted text, two-digit years, formats it cannot read.
#include "datetext.h"

#include <QtTest>

using namespace tarvello;

// Checks DateText both ways: a date written out as text, and typed text read back into a date or
// into a state and a sentence saying why it is none. Qt Test calls each slot ending in _data first
// to fill a table, then runs the slot of the same name once per row, which fetches the columns by
// name. No state passes from one row to the next.
class DateTextTest : public QObject {
    Q_OBJECT

private slots:
    // In the first three rows the typed text leaves out something that shown has: the closing
    // word, the leading zeros, then the separators. Both texts must still read as 2024-03-09.
    void readsAndWritesEachFormat_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shown"); // the text of 2024-03-09
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("typed");
        // Formats as Qt's locale data gives them.
        QTest::newRow("quoted text after the year (bg_BG)") << "d.MM.yy '\u0433'."
                                                            << "bg_BG"
                                                            << "9.03.2024 \u0433."
                                                            << "j.mm.aaaa \u0433."
                                                            << "9.03.2024";
        QTest::newRow("year first (sv_SE)") << "yyyy-MM-dd"
                                            << "sv_SE"
                                            << "2024-03-09"
                                            << "aaaa-mm-jj"
                                            << "2024-3-9";
        // Without separators the digits are shared out by the width of each section: 03 is the
        // month, 09 the day and 2024 the year, which takes four digits although the format says
        // yy.
        QTest::newRow("two-digit year shown in full (es_PA)") << "MM/dd/yy"
                                                              << "es_PA"
                                                              << "03/09/2024"
                                                              << "mm/jj/aaaa"
                                                              << "03092024";
        // The fallback holds for writing, the pattern and reading alike, so the year comes first
        // even under a French locale.
        QTest::newRow("a format it cannot read falls back to ISO") << "dddd d MMMM yyyy"
                                                                   << "fr_FR"
                                                                   << "2024-03-09"
                                                                   << "aaaa-mm-jj"
                                                                   << "2024-03-09";
    }
    void readsAndWritesEachFormat() {
        QFETCH(QString, format);
        QFETCH(QString, locale);
        QFETCH(QString, shown);
        QFETCH(QString, pattern);
        QFETCH(QString, typed);
        const DateText text(format, QLocale(locale));
        QCOMPARE(text.Text(QDate(2024, 3, 9)), shown);
        QCOMPARE(text.Pattern(), pattern);
        for (const QString& written : {shown, typed}) {
            const DateText::Reading reading = text.Read(written);
            QCOMPARE(int(reading.state), int(DateText::Reading::State::Date));
            QCOMPARE(reading.date, QDate(2024, 3, 9));
        }
    }

    // Partial marks a text still on its way to a date, Refused one that typing on cannot mend.
    // 22/0 is Partial, as one more digit can make the month 01 to 09; 01/00 is Refused, as its
    // month is complete and zero.
    void saysWhyATextIsNoDate_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("reason");
        const int partial = int(DateText::Reading::State::Partial);
        const int refused = int(DateText::Reading::State::Refused);
        QTest::newRow("empty") << "" << partial << "Aucune date\u00A0: jj/mm/aaaa.";
        QTest::newRow("a beginning")
            << "22/0" << partial << "Date incompl\u00E8te\u00A0: jj/mm/aaaa.";
        QTest::newRow("day 32") << "32" << refused << "Le jour doit aller de 1 \u00E0 31.";
        QTest::newRow("month 00") << "01/00" << refused << "Le mois doit aller de 1 \u00E0 12.";
        // April has 30 days in whichever year, so the refusal need not wait for the year, and the
        // sentence names the month alone.
        QTest::newRow("31 April, the year still to come")
            << "31/04" << refused << "Avril n'a que 30 jours.";
        QTest::newRow("29 February of a common year")
            << "29/02/2023" << refused << "F\u00E9vrier 2023 n'a que 28 jours.";
        // The 24 may still grow into a year of four digits. In the next row a separator closes the
        // year at two, which gives it a reason of its own.
        QTest::newRow("a year of two digits")
            << "01/02/24 " << partial << "Date incompl\u00E8te\u00A0: jj/mm/aaaa.";
        QTest::newRow("a year of two digits, more after")
            << "01/02/24/" << refused << "L'ann\u00E9e s'\u00E9crit avec quatre chiffres.";
        QTest::newRow("year 0099")
            << "01/01/0099" << refused << "L'ann\u00E9e doit aller de 0100 \u00E0 9999.";
        QTest::newRow("letters after the day")
            << "2er/02/2024" << refused << "Ce texte n'est pas une date\u00A0: jj/mm/aaaa.";
        QTest::newRow("letters after the first")
            << "1re/02/2024" << refused << "Ce texte n'est pas une date\u00A0: jj/mm/aaaa.";
        QTest::newRow("more after the date")
            << "01/02/2024/5" << refused << "Ce texte n'est pas une date\u00A0: jj/mm/aaaa.";
    }
    void saysWhyATextIsNoDate() {
        QFETCH(QString, typed);
        QFETCH(int, state);
        QFETCH(QString, reason);
        const DateText text(QStringLiteral("dd/MM/yyyy"),
                            QLocale(QLocale::French, QLocale::France));
        const DateText::Reading reading = text.Read(typed);
        QCOMPARE(int(reading.state), state);
        QCOMPARE(reading.reason, reason);
    }

    // Digits ended by a separator are one section: the reason is that
    // section's, as the field shows what was typed.
    void readsASectionAsTypedBetweenSeparators_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        // The separator closes 21 as the month, though M/d could also split it into month 2 and
        // day 1.
        QTest::newRow("the 21st month") << "21/12/2024"
                                        << "Le mois doit aller de 1 \u00E0 12.";
        QTest::newRow("the 22nd month, a month name after") << "22 March 2024"
                                                            << "Le mois doit aller de 1 \u00E0 12.";
        // With no separator the widths decide: month 12, day 34, year 5678. The day is the first
        // section out of range.
        QTest::newRow("eight digits, a 34th day") << "12345678"
                                                  << "Le jour doit aller de 1 \u00E0 31.";
    }
    void readsASectionAsTypedBetweenSeparators() {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        const DateText text(QStringLiteral("M/d/yyyy"),
                            QLocale(QLocale::English, QLocale::UnitedStates));
        const DateText::Reading reading = text.Read(typed);
        QCOMPARE(int(reading.state), int(DateText::Reading::State::Refused));
        QCOMPARE(reading.reason, reason);
    }

    void aPatternEndingInAFullStopEndsTheSentenceOnce() {
        // Bulgarian's short format ends with "\u0433." (the year's word).
        const DateText text(QStringLiteral("d.MM.yy '\u0433'."), QLocale(QStringLiteral("bg_BG")));
        // The pattern brings its own full stop here, while after jj/mm/aaaa the sentence has to
        // add one.
        QCOMPARE(text.Read(QString()).reason,
                 QStringLiteral("Aucune date\u00A0: j.mm.aaaa \u0433."));
        QCOMPARE(text.Read(QStringLiteral("9.03.2024 \u0433. 5")).reason,
                 QStringLiteral("Ce texte n'est pas une date\u00A0: j.mm.aaaa \u0433."));
    }

    // The months carry the suffix u because Qt Test checks each value against the type of its
    // column at run time, and a plain 4 would be an int.
    void saysHowManyDaysTheMonthHas_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<unsigned>("month");
        QTest::addColumn<QString>("said");
        QTest::newRow("April") << 2024 << 4u << "Avril 2024 n'a que 30 jours.";
        QTest::newRow("a common February") << 2023 << 2u << "F\u00E9vrier 2023 n'a que 28 jours.";
        QTest::newRow("a leap February") << 2024 << 2u << "F\u00E9vrier 2024 n'a que 29 jours.";
        QTest::newRow("1900, no leap year") << 1900 << 2u << "F\u00E9vrier 1900 n'a que 28 jours.";
        QTest::newRow("a year of three digits") << 500 << 6u << "Juin 0500 n'a que 30 jours.";
        QTest::newRow("August") << 2024 << 8u << "Ao\u00FBt 2024 n'a que 31 jours.";
        // Year 0 stands for a year not typed yet: February then gets 29 days, the most it can
        // have, and the sentence leaves the year out.
        QTest::newRow("the year not known yet") << 0 << 2u << "F\u00E9vrier n'a que 29 jours.";
        QTest::newRow("November, the year not known yet")
            << 0 << 11u << "Novembre n'a que 30 jours.";
    }
    void saysHowManyDaysTheMonthHas() {
        QFETCH(int, year);
        QFETCH(unsigned, month);
        QFETCH(QString, said);
        QCOMPARE(DateText::MonthTooShort(year, month), said);
    }
};

// The guiless main starts only a core application, so the test runs without a display.
QTEST_GUILESS_MAIN(DateTextTest)

#include "datetext_test.moc"
