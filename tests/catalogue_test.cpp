// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The window's strings and the catalogue of their translations: every string
// the window shows or says goes through it, and the catalogue chosen also
// chooses the language of the dates said.
#include "application.h"
#include "catalogue.h"
#include "datepicker.h"
#include "datetext.h"
#include "errorboxguard.h"
#include "errortext.h"
#include "mainwindow.h"
#include "qtinternals.h"
#include "solar/errors.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTranslator>
#include <QtTest>
#include <optional>

using namespace tarvello;

namespace {

// Marks every string of the program's own: one that did not pass through
// the catalogue shows unmarked.
class MarkingCatalogue : public QTranslator {
public:
    // A null string tells Qt that this translator has nothing, and Qt then tries the next one or
    // keeps the source text. Contexts outside tarvello::, such as those of Qt's own widgets,
    // therefore stay unmarked.
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (source == nullptr || *source == '\0' || !QByteArray(context).startsWith("tarvello::")) {
            return {};
        }
        return u'\u2039' + QString::fromUtf8(source) + u'\u203A';
    }
    // The base class, with no file loaded, would call itself empty, and Qt sends no LanguageChange
    // event when an empty translator is installed.
    bool isEmpty() const override { return false; }
};

// Only the two ends are looked at: a sentence with values put inside it passes, while text joined
// on before or after the marks fails, as does an empty string.
bool Marked(const QString& text) {
    return text.startsWith(u'\u2039') && text.endsWith(u'\u203A');
}

// What a screen reader hears of the calendar's grid: the month shown, and
// the day that has the focus.
struct GridHeard {
    QString month;
    QString day;
};

// Opens the drop-down with F4 as a user would, and waits for it to show and then for its grid to
// take the focus, since the day heard is the grid's focused child. When either wait runs out both
// texts come back empty, so the caller's comparisons fail instead of this helper. The drop-down is
// left open for the caller to close.
GridHeard OpenCalendar(DatePicker* picker) {
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_F4);
    if (!QTest::qWaitFor([picker] { return picker->DropDown()->isVisible(); })) {
        return {};
    }
    QTableView* view = qt::CalendarGrid(picker->calendarWidget());
    if (view == nullptr || !QTest::qWaitFor([view] { return view->hasFocus(); })) {
        return {};
    }
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(view);
    QAccessibleInterface* cell = grid->focusChild();
    return {grid->text(QAccessible::Name),
            cell != nullptr ? cell->text(QAccessible::Name) : QString()};
}

} // namespace

// Qt Test runs each private slot as a test, except init and cleanup, which it runs around each
// test and each data row, and the slot ending in _data, which supplies the rows of the test it is
// named after.
class CatalogueTest : public QObject {
    Q_OBJECT

    std::optional<ErrorBoxGuard> guard_;

private slots:
    void init() { guard_.emplace(); }
    // Runs even when a failed check has returned early from the test, so neither its window nor
    // its languages are left to the next one. The null check matters because the test of language
    // lists opens no window.
    void cleanup() {
        guard_.reset();
        if (Form1 != nullptr) {
            Form1->close();
        }
        LoadCatalogue({});
    }

    void everyStringTheWindowShowsOrSaysPassesThroughTheCatalogue() {
        MarkingCatalogue marking;
        // Installed before the window opens, so that strings looked up while it is built are
        // marked too. The scope guard removes the translator on an early return as well, and being
        // declared after it, runs while it still exists.
        QCoreApplication::installTranslator(&marking);
        const auto uninstall =
            qScopeGuard([&marking] { QCoreApplication::removeTranslator(&marking); });
        TForm1* form = OpenWindow(StartingOn(45647.0)); // 2024-12-21
        form->activateWindow();
        // Keyboard focus needs an active window: without this wait the calendar's grid might never
        // report the focus that OpenCalendar waits for.
        QVERIFY(QTest::qWaitForWindowActive(form));
        const auto nameOf = [](QObject* object) {
            return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
        };
        DatePicker* picker = form->datepick;
        // Texts are gathered here and through the rest of the test, then checked in one loop at
        // the end.
        QStringList said = {
            form->windowTitle(),
            form->Calcul->text(),
            nameOf(form->Calcul),
            nameOf(picker),
            form->Calcul->accessibleDescription(), // the results said
        };
        for (const TForm1::ShownResult& shown : form->Results()) {
            said << shown.frame->title() << nameOf(shown.label);
        }
        const GridHeard heard = OpenCalendar(picker);
        // Of what is heard from the grid only the day joins the list; the month is compared in the
        // tests of each language instead.
        said << heard.day << picker->DropDown()->windowTitle() << nameOf(picker->DropDown())
             << nameOf(picker->calendarWidget());
        // False asks for the previous month's button, true for the next one's.
        for (const bool next : {false, true}) {
            QAbstractButton* button = qt::CalendarMonthButton(picker->calendarWidget(), next);
            QVERIFY(button != nullptr);
            said << nameOf(button)
                 << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description);
        }
        picker->DropDown()->close();

        // Every refusal of a date typed.
        for (const char* typed : {"", "22/0", "32", "01/13", "31/04", "29/02/2023", "01/02/24/",
                                  "01/01/0099", "2er/02/2024", "01/zz"}) {
            // Setting the text by code does not count as finishing an edit, so Settle is called by
            // hand before the refusal is read. Each text must really be refused: 31/04 names a day
            // April lacks, 29/02/2023 a leap day in a common year. An accepted one that left an
            // empty refusal would fail the check for marks.
            picker->lineEdit()->setText(QString::fromUtf8(typed));
            picker->Settle();
            said << picker->Refusal();
        }
        // Asked for directly, not through a date typed in the field.
        said << DateText::MonthTooShort(0, 2);
        // The error box's sentences.
        for (const ErrorKind kind : {ErrorKind::InvalidOperation, ErrorKind::DateNotInCalendar,
                                     ErrorKind::TimeNotInDay, ErrorKind::SerialOutOfRange,
                                     ErrorKind::NoLocalDate, ErrorKind::SeparatorNotOneCharacter}) {
            // The kinds are listed by hand, the same six that WhatFailed of the table program
            // handles. A kind added later is not covered until it is added to this list.
            said << ErrorSentence(Exception(kind));
        }
        said << UnexpectedErrorSentence();
        for (const QString& text : said) {
            // The first unmarked text ends the test and is shown in quotes, so that an empty one
            // can be seen in the message.
            QVERIFY2(Marked(text), qPrintable(u'"' + text + u'"'));
        }
        // The date itself goes in the sentence the catalogue gives.
        QVERIFY2(heard.day.contains(QStringLiteral("21")), qPrintable(heard.day));
    }

    void theCatalogueChosenChoosesTheLanguageOfTheDaysSaid() {
        // English comes first in the list, yet German is expected: the catalogues must be sought
        // in the folder named here, since among the built-in ones en-US would win.
        QVERIFY(LoadCatalogue({QStringLiteral("en-US"), QStringLiteral("de-DE")},
                              QStringLiteral(":/test-i18n")));
        QCOMPARE(WindowLocale().language(), QLocale::German);
        TForm1* form = OpenWindow(StartingOn(45647.0)); // 2024-12-21
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCOMPARE(form->Calcul->text(), QStringLiteral("Berechnen"));
        // A string the catalogue lacks stays as written.
        QCOMPARE(form->GroupBox1->title(), QStringLiteral("D\u00E9clinaison"));
        const GridHeard heard = OpenCalendar(form->datepick);
        QCOMPARE(heard.month, QStringLiteral("Dezember 2024"));
        QCOMPARE(heard.day, QStringLiteral("Samstag, 21. Dezember 2024"));
        form->datepick->DropDown()->close();
    }

    // The first of the user's languages that has a catalogue: French's or
    // English's, built in.
    void theFirstLanguageWithACatalogueIsTheWindows_data() {
        // The column names and types must match the QFETCH lines of the test below. The language
        // travels as an int, hence the casts on both sides.
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<int>("language");
        QTest::newRow("English") << QStringList{"en-US", "en"} << int(QLocale::English);
        QTest::newRow("British English") << QStringList{"en-GB"} << int(QLocale::English);
        // German has no built-in catalogue, so both its entries are passed over and en-US decides.
        QTest::newRow("German, then English")
            << QStringList{"de-DE", "de", "en-US"} << int(QLocale::English);
        // A regional tag is enough to choose its language: fr-CH gives French although en is also
        // in the list.
        QTest::newRow("French, then English")
            << QStringList{"fr-CH", "fr", "en"} << int(QLocale::French);
        QTest::newRow("English, then French") << QStringList{"en", "fr"} << int(QLocale::English);
    }
    void theFirstLanguageWithACatalogueIsTheWindows() {
        QFETCH(QStringList, languages);
        QFETCH(int, language);
        QVERIFY(LoadCatalogue(languages));
        QCOMPARE(int(WindowLocale().language()), language);
    }

    // Checks the English wording itself, where the marking test checks only that strings pass
    // through the catalogue.
    void theWindowSpeaksEnglish() {
        QVERIFY(LoadCatalogue({QStringLiteral("en-GB")}));
        TForm1* form = OpenWindow(StartingOn(45647.0)); // 2024-12-21
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        const auto nameOf = [](QObject* object) {
            return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
        };
        QCOMPARE(form->windowTitle(), QStringLiteral("Equatorial coordinates of the Sun"));
        QCOMPARE(form->Calcul->text(), QStringLiteral("Calculate"));
        QCOMPARE(nameOf(form->datepick), QStringLiteral("Date"));
        const QStringList captions = {QStringLiteral("Declination"),
                                      QStringLiteral("Right ascension"),
                                      QStringLiteral("Equation of time")};
        // Results must give its entries in the order of the captions: declination, right
        // ascension, equation of time.
        for (int i = 0; i < captions.size(); ++i) {
            QCOMPARE(form->Results().at(i).frame->title(), captions[i]);
            QCOMPARE(nameOf(form->Results().at(i).label), captions[i]);
        }
        // What is said after Calculate; the numbers keep the locale's
        // separator.
        const QString separator = QString::fromStdString(Application()->Separator().Text());
        // Nothing has been clicked yet, so opening the window must already have produced these
        // results. With a comma as the separator the first one reads -23,45.
        QCOMPARE(form->Calcul->accessibleDescription(),
                 QStringLiteral("Declination -23%1 \u00B0, right ascension 18 h 0 min, "
                                "equation of time +1 min 56 s")
                     .arg(separator + QStringLiteral("45")));
        // The calendar: its month, its days said, its month buttons.
        const GridHeard heard = OpenCalendar(form->datepick);
        QCOMPARE(heard.month, QStringLiteral("December 2024"));
        QCOMPARE(heard.day, QStringLiteral("Saturday 21 December 2024"));
        QCOMPARE(form->datepick->calendarWidget()->locale().language(), QLocale::English);
        for (const bool next : {false, true}) {
            QAbstractButton* button =
                qt::CalendarMonthButton(form->datepick->calendarWidget(), next);
            QVERIFY(button != nullptr);
            QCOMPARE(nameOf(button),
                     next ? QStringLiteral("Next month") : QStringLiteral("Previous month"));
            // Both buttons describe the month now shown, not the one they lead to.
            QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description),
                     QStringLiteral("December 2024"));
        }
        form->datepick->DropDown()->close();
        // A refusal, in the field's pattern as English writes it.
        DatePicker* picker = form->datepick;
        const DateText format = DateText::ShortFormatOf(QLocale::system());
        // French patterns write the day as j and the year as a, as in jj/mm/aaaa; neither letter
        // may remain in the English one.
        QVERIFY(!format.Pattern().contains(u'j') && !format.Pattern().contains(u'a'));
        // (Refused in every order of day, month and year, the year last.)
        picker->lineEdit()->setText(QStringLiteral("01/01/0099"));
        // The click stands in for Settle here: pressing Calculate must itself take up the typed
        // text and refuse it, 0099 being just below the first year accepted, 0100.
        QTest::mouseClick(form->Calcul, Qt::LeftButton);
        QCOMPARE(picker->Refusal(), QStringLiteral("The year must be from 0100 to 9999."));
        // The error box's sentences.
        QCOMPARE(UnexpectedErrorSentence(), QStringLiteral("Unexpected error"));
        // A month typed in French, the typing's own, or in English.
        for (const char* typed : {"22 mars 2024", "22 March 2024"}) {
            // The same pattern and locale must read both month names, and both give 22 March 2024.
            const DateText::Reading reading =
                DateText(QStringLiteral("d MMM yyyy"), QLocale::system()).Read(typed);
            QCOMPARE(reading.date, QDate(2024, 3, 22));
        }
    }

    void withNoCatalogueOfTheLanguagesTheWindowKeepsItsFrench() {
        // False says that no catalogue matched, and the window's language is then French, not the
        // first one asked for.
        QVERIFY(!LoadCatalogue({QStringLiteral("ja-JP"), QStringLiteral("ko-KR")}));
        QCOMPARE(WindowLocale().language(), QLocale::French);
        // French's own catalogue is built in, and changes nothing.
        QVERIFY(LoadCatalogue({QStringLiteral("fr-CA")}));
        QCOMPARE(WindowLocale().language(), QLocale::French);
        // The same day as in the tests above, 21 December 2024, as the texts expected below show.
        TForm1* form = OpenWindow(StartingOn(45647.0));
        QCOMPARE(form->Calcul->text(), QStringLiteral("Calcul"));
        const GridHeard heard = OpenCalendar(form->datepick);
        QCOMPARE(heard.month, QStringLiteral("d\u00E9cembre 2024"));
        QCOMPARE(heard.day, QStringLiteral("samedi 21 d\u00E9cembre 2024"));
        form->datepick->DropDown()->close();
    }
};

// Written out instead of using QTEST_MAIN because the window needs a TApplication with its title
// set. The test object is declared after the application, so it is destroyed first.
int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    application.SetTitle(QStringLiteral("Tarvello"));
    // Cleanup closes the window after a test; without this, closing the last window would ask the
    // application to quit while other tests still have to run.
    QApplication::setQuitOnLastWindowClosed(false);
    CatalogueTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "catalogue_test.moc"
