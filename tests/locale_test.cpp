// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The decimal separator and the picker's date format follow the system
// locale. The system locale is read once per process, so CTest runs this
// program once per locale, with LC_ALL set.
#include "application.h"
#include "datepicker.h"
#include "errorboxguard.h"
#include "mainwindow.h"
#include "solar/formatsettings.h"
#include "solar/resulttexts.h"
#include "solar/sunposition.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#ifdef _WIN32
#include <windows.h>
#endif

using namespace tarvello;

namespace {

// Checks, for the one locale that LC_ALL names, how the window writes its decimal separator and
// dates and how it reads dates typed, pasted or stepped by a person. The tables of cases hold the
// rows of several locales, and the data functions pick out those of the current one. A typical
// test opens the form on a fixed day through OpenOn, sends real key, mouse or wheel events to its
// picker, presses Calcul and compares the field's text, the date and the two labels with what is
// wanted. A refused text must leave the date and the labels as they were. The form is reached
// through the global Form1, and a guard that lives as long as one test fails it if an unexpected
// error box opens.
struct LocaleCase {
    const char* locale;      // the value of LC_ALL
    const char* separator;   // the decimal separator it gives
    const char* declination; // Label1 for 2024-06-21
    const char* pickerText;  // the picker's text for 2024-06-21, or null when not checked
};

// The locales' own separators and short date formats (the year always in full).
const LocaleCase Cases[] = {
    {"fr_FR.UTF-8", ",", "23,45 \u00B0", "21/06/2024"},
    {"en_US.UTF-8", ".", "23.45 \u00B0", "6/21/2024"},
    {"de_CH.UTF-8", ".", "23.45 \u00B0", "21.06.2024"},
    {"C", ".", "23.45 \u00B0", "21 Jun 2024"},
    {"ar_EG.UTF-8", "\u066B", "23\u066B45 \u00B0", "21\u200F/6\u200F/2024"},
};

// The row of Cases whose name equals LC_ALL character for character, so "fr_FR" alone does not
// match "fr_FR.UTF-8". Null when LC_ALL is unset or names no row; callers check for that before
// reading the row.
const LocaleCase* CurrentCase() {
    const char* locale = std::getenv("LC_ALL");
    for (const auto& c : Cases) {
        if (locale != nullptr && std::strcmp(locale, c.locale) == 0) {
            return &c;
        }
    }
    // Reached both for an unset variable and for a locale without a row.
    return nullptr;
}

// One typed date: the date shown, how the person goes into the field, the
// keys, and what follows: the date calculated, or null where the text is
// refused, and the field's text after Calcul.
//
// Gestures: "tab" (the whole text selected), "ctrl+a", "home-shift-end",
// "click:N" (a click into section N, counted from 0), "click-end" (a click
// after the text). Keys are typed as written, with {BS}, {Del}, {Up} and
// {Enter} for those keys.
struct TypedCase {
    // Compared whole with LC_ALL; a row of another locale is not run.
    const char* locale;
    // Becomes the tag of the data row in the test's output. The same name may serve several
    // locales, since one run adds the rows of a single one.
    const char* name;
    // The day the window opens on. For a refused text it is also the date the picker must still
    // hold afterwards, and parts that the keys leave alone come from it: "06" typed over the month
    // of 21/12/2024 gives 21/06/2024.
    QDate shown;
    const char* gesture;
    const char* keys;
    // Also tells the test which set of checks to make, through isValid().
    QDate wanted;     // null: refused
    const char* text; // the field's text after Calcul
};

const QDate June21{2024, 6, 21};
const QDate December21{2024, 12, 21};
// A short month of a common year: typing 29022024 or 31121900 over it passes through days that the
// month shown does not have, and must still arrive at the date typed.
const QDate February2023{2023, 2, 15};
// A default QDate is null, so isValid() is false; that is how the tests recognise a row whose text
// must be refused.
const QDate Refused{};

// clang-format off
const TypedCase Typed[] = {
    // French: dd/MM/yyyy.
    {"fr_FR.UTF-8", "separators", June21, "ctrl+a", "21/12/2024", December21, "21/12/2024"},
    {"fr_FR.UTF-8", "digits only", June21, "ctrl+a", "21122024", December21, "21/12/2024"},
    {"fr_FR.UTF-8", "one-digit month", June21, "ctrl+a", "14/7/1950", {1950, 7, 14}, "14/07/1950"},
    {"fr_FR.UTF-8", "one-digit day and month", June21, "ctrl+a", "1/5/2024", {2024, 5, 1}, "01/05/2024"},
    {"fr_FR.UTF-8", "29 February while a common year is shown", February2023, "ctrl+a", "29022024", {2024, 2, 29}, "29/02/2024"},
    {"fr_FR.UTF-8", "31 December while February is shown", February2023, "ctrl+a", "31121900", {1900, 12, 31}, "31/12/1900"},
    {"fr_FR.UTF-8", "31 after a 30-day month", June21, "ctrl+a", "31/07/2024", {2024, 7, 31}, "31/07/2024"},
    {"fr_FR.UTF-8", "digits after a click into the day", June21, "click:0", "14071950", {1950, 7, 14}, "14/07/1950"},
    {"fr_FR.UTF-8", "a date after a click into the day", June21, "click:0", "22/03/2024", {2024, 3, 22}, "22/03/2024"},
    {"fr_FR.UTF-8", "a date after a click into the month", December21, "click:1", "22/03/2024", {2024, 3, 22}, "22/03/2024"},
    {"fr_FR.UTF-8", "a date after a click into the year", December21, "click:2", "22/03/2024", {2024, 3, 22}, "22/03/2024"},
    {"fr_FR.UTF-8", "a date after a click after the text", December21, "click-end", "22/03/2024", {2024, 3, 22}, "22/03/2024"},
    {"fr_FR.UTF-8", "digits after a click into the year", December21, "click:2", "22032024", {2024, 3, 22}, "22/03/2024"},
    {"fr_FR.UTF-8", "the month typed over", December21, "click:1", "06", {2024, 6, 21}, "21/06/2024"},
    {"fr_FR.UTF-8", "day and month typed over", December21, "click:0", "2203", {2024, 3, 22}, "22/03/2024"},
    {"fr_FR.UTF-8", "the year typed over", December21, "click:2", "1999", {1999, 12, 21}, "21/12/1999"},
    {"fr_FR.UTF-8", "a separator keeps the day", December21, "click:0", "/06", {2024, 6, 21}, "21/06/2024"},
    {"fr_FR.UTF-8", "BackSpace removes one character", December21, "click-end", "{BS}5", {2025, 12, 21}, "21/12/2025"},
    {"fr_FR.UTF-8", "BackSpace takes back a digit typed", December21, "click:0", "23{BS}2", {2024, 12, 22}, "22/12/2024"},
    {"fr_FR.UTF-8", "Delete removes one character", December21, "click:0", "{Del}3", {2024, 12, 23}, "23/12/2024"},
    {"fr_FR.UTF-8", "Home, Shift+End, then typed", June21, "home-shift-end", "21122024", December21, "21/12/2024"},
    {"fr_FR.UTF-8", "entered by Tab", June21, "tab", "22/03/2024", {2024, 3, 22}, "22/03/2024"},
    // The whole text selected, Up steps the locale's first part.
    {"fr_FR.UTF-8", "Up after Tab", June21, "tab", "{Up}", {2024, 6, 22}, "22/06/2024"},
    {"fr_FR.UTF-8", "a French month name", June21, "tab", "22 mars 2024", {2024, 3, 22}, "22/03/2024"},
    {"fr_FR.UTF-8", "Up steps what was typed", December21, "ctrl+a", "31/04/2024{Enter}{Up}", {2025, 4, 30}, "30/04/2025"},
    {"fr_FR.UTF-8", "letters that name no month", June21, "ctrl+a", "21/dc/2024", Refused, "21/dc/2024"},
    {"fr_FR.UTF-8", "a day April lacks", June21, "ctrl+a", "31/04/2024", Refused, "31/04/2024"},
    {"fr_FR.UTF-8", "29 February of a common year", June21, "ctrl+a", "29/02/2023", Refused, "29/02/2023"},
    {"fr_FR.UTF-8", "day 00", June21, "ctrl+a", "00/01/2024", Refused, "00/01/2024"},
    {"fr_FR.UTF-8", "a year before 0100", June21, "ctrl+a", "01/01/0099", Refused, "01/01/0099"},
    {"fr_FR.UTF-8", "incomplete year", June21, "ctrl+a", "22/03/202", Refused, "22/03/202"},
    {"fr_FR.UTF-8", "month 13", June21, "ctrl+a", "01/13/2024", Refused, "01/13/2024"},
    {"fr_FR.UTF-8", "the first of the month as 1er", June21, "tab", "1er mars 2024", {2024, 3, 1}, "01/03/2024"},
    {"fr_FR.UTF-8", "1er and digits", June21, "ctrl+a", "1er/03/2024", {2024, 3, 1}, "01/03/2024"},
    {"fr_FR.UTF-8", "a month name without its accent", June21, "tab", "22 decembre 2024", December21.addDays(1), "22/12/2024"},
    {"fr_FR.UTF-8", "an abbreviated month without its accent", June21, "tab", "22 dec 2024", December21.addDays(1), "22/12/2024"},
    {"fr_FR.UTF-8", "Escape after a whole date typed", June21, "ctrl+a", "22032024{Esc}", June21, "21/06/2024"},
    {"fr_FR.UTF-8", "Ctrl+Z after a whole date typed", June21, "ctrl+a", "22032024{^Z}", June21, "21/06/2024"},
    {"fr_FR.UTF-8", "Ctrl+Z, then Ctrl+Shift+Z", June21, "ctrl+a", "22032024{^Z}{^+Z}", {2024, 3, 22}, "22/03/2024"},
    // A paste is typed where it lands, by the same rules.
    {"fr_FR.UTF-8", "a date pasted after a click into the month", December21, "click:1", "{paste:22/03/2024}", {2024, 3, 22}, "22/03/2024"},
    {"fr_FR.UTF-8", "a month pasted over the month", December21, "click:1", "{paste:06}", {2024, 6, 21}, "21/06/2024"},
    {"fr_FR.UTF-8", "a date pasted with its line's end", June21, "ctrl+a", "{paste:22/03/2024\n}", {2024, 3, 22}, "22/03/2024"},
    {"fr_FR.UTF-8", "Ctrl+Z after a paste", June21, "click:2", "{paste:22032024}{^Z}", June21, "21/06/2024"},
    {"fr_FR.UTF-8", "a paste no date is written as long as", June21, "ctrl+a", "{paste:0123456789012345678901234567890123456789012345678901234567890123456789}", Refused, "0123456789012345678901234567890123456789012345678901234567890123456789"},
    {"fr_FR.UTF-8", "Ctrl+BackSpace takes the year, a new one replaces it", December21, "click-end", "{^BS}1999", {1999, 12, 21}, "21/12/1999"},
    {"fr_FR.UTF-8", "Ctrl+BackSpace twice, then a month and a year", December21, "click-end", "{^BS}{^BS}06/1999", {1999, 6, 21}, "21/06/1999"},
    {"fr_FR.UTF-8", "Ctrl+Delete takes the day, a new one replaces it", December21, "click:0", "{Home}{^Del}05", {2024, 12, 5}, "05/12/2024"},
    // American English: M/d/yyyy, one or two digits for month and day.
    {"en_US.UTF-8", "separators", June21, "ctrl+a", "12/21/2024", December21, "12/21/2024"},
    {"en_US.UTF-8", "digits only", June21, "ctrl+a", "12212024", December21, "12/21/2024"},
    {"en_US.UTF-8", "one-digit month", June21, "ctrl+a", "7/14/1950", {1950, 7, 14}, "7/14/1950"},
    {"en_US.UTF-8", "two-digit month and day", June21, "ctrl+a", "07/04/1950", {1950, 7, 4}, "7/4/1950"},
    {"en_US.UTF-8", "digits only, one-digit month", June21, "ctrl+a", "6212024", June21, "6/21/2024"},
    {"en_US.UTF-8", "29 February while a common year is shown", February2023, "ctrl+a", "2/29/2024", {2024, 2, 29}, "2/29/2024"},
    {"en_US.UTF-8", "digits after a click into the month", June21, "click:0", "12211900", {1900, 12, 21}, "12/21/1900"},
    {"en_US.UTF-8", "a date after a click into the month", June21, "click:0", "3/22/2024", {2024, 3, 22}, "3/22/2024"},
    {"en_US.UTF-8", "a date after a click into the year", December21, "click:2", "3/22/2024", {2024, 3, 22}, "3/22/2024"},
    {"en_US.UTF-8", "a date after a click after the text", December21, "click-end", "3/22/2024", {2024, 3, 22}, "3/22/2024"},
    {"en_US.UTF-8", "a French date after a click into the year", December21, "click:2", "22/03/2024", Refused, "22/03/2024"},
    {"en_US.UTF-8", "a date pasted after a click into the day", December21, "click:1", "{paste:3/22/2024}", {2024, 3, 22}, "3/22/2024"},
    // What was typed shows as typed: no separator is put between digits
    // the person ended with one, nor into digits alone that make no date.
    {"en_US.UTF-8", "a French date by Tab", June21, "tab", "21/12/2024", Refused, "21/12/2024"},
    {"en_US.UTF-8", "eight digits that make no date", June21, "tab", "12345678", Refused, "12345678"},
    {"en_US.UTF-8", "a day before a month name", June21, "tab", "22 March 2024", Refused, "22 March 2024"},
    {"fr_FR.UTF-8", "three digits for the day", June21, "tab", "221/03/2024", Refused, "221/03/2024"},
    {"en_US.UTF-8", "an abbreviated month", December21, "tab", "Mar 22 2024", {2024, 3, 22}, "3/22/2024"},
    {"en_US.UTF-8", "a month name and a comma", December21, "tab", "March 22, 2024", {2024, 3, 22}, "3/22/2024"},
    {"en_US.UTF-8", "a month name in lower case", December21, "tab", "mar/22/2024", {2024, 3, 22}, "3/22/2024"},
    {"en_US.UTF-8", "December", June21, "tab", "Dec 31 2024", {2024, 12, 31}, "12/31/2024"},
    {"en_US.UTF-8", "Up after Tab", June21, "tab", "{Up}", {2024, 7, 21}, "7/21/2024"},
    {"en_US.UTF-8", "June", December21, "tab", "Jun 25 2024", {2024, 6, 25}, "6/25/2024"},
    {"en_US.UTF-8", "December in full", June21, "tab", "December 31, 1999", {1999, 12, 31}, "12/31/1999"},
    {"en_US.UTF-8", "letters that name no month", June21, "tab", "Mxr 22 2024", Refused, "Mxr 22 2024"},
    {"en_US.UTF-8", "a day April lacks", June21, "ctrl+a", "4/31/2024", Refused, "4/31/2024"},
    {"en_US.UTF-8", "29 February of a common year", June21, "ctrl+a", "2/29/2023", Refused, "2/29/2023"},
    {"en_US.UTF-8", "day 00", June21, "ctrl+a", "1/00/2024", Refused, "1/00/2024"},
    {"en_US.UTF-8", "a year before 0100", June21, "ctrl+a", "1/1/0099", Refused, "1/1/0099"},
    // French month names are the typing's own, in every language.
    {"en_US.UTF-8", "a French month name", June21, "tab", "mars 22 2024", {2024, 3, 22}, "3/22/2024"},
    {"en_US.UTF-8", "a French month name with its accent", June21, "tab", "d\u00E9c. 24 2024", {2024, 12, 24}, "12/24/2024"},
    // Swiss German: dd.MM.yyyy.
    {"de_CH.UTF-8", "separators", June21, "ctrl+a", "21.12.2024", December21, "21.12.2024"},
    {"de_CH.UTF-8", "digits only", June21, "ctrl+a", "21122024", December21, "21.12.2024"},
    {"de_CH.UTF-8", "another separator typed", June21, "ctrl+a", "21/12/2024", December21, "21.12.2024"},
    {"de_CH.UTF-8", "a date after a click into the day", June21, "click:0", "22.03.2024", {2024, 3, 22}, "22.03.2024"},
    {"de_CH.UTF-8", "a date after a click into the year", December21, "click:2", "22/03/2024", {2024, 3, 22}, "22.03.2024"},
    {"de_CH.UTF-8", "a date after a click after the text", December21, "click-end", "22.03.2024", {2024, 3, 22}, "22.03.2024"},
    {"de_CH.UTF-8", "a German month name", June21, "tab", "22. M\u00E4rz 2024", {2024, 3, 22}, "22.03.2024"},
    {"de_CH.UTF-8", "a German month name without its umlaut", June21, "tab", "22. Marz 2024", {2024, 3, 22}, "22.03.2024"},
    {"de_CH.UTF-8", "entered by Tab", June21, "tab", "14.7.1950", {1950, 7, 14}, "14.07.1950"},
    {"de_CH.UTF-8", "a day April lacks", June21, "ctrl+a", "31.04.2024", Refused, "31.04.2024"},
    {"de_CH.UTF-8", "29 February of a common year", June21, "ctrl+a", "29.02.2023", Refused, "29.02.2023"},
    {"de_CH.UTF-8", "day 00", June21, "ctrl+a", "00.01.2024", Refused, "00.01.2024"},
    {"de_CH.UTF-8", "a year before 0100", June21, "ctrl+a", "01.01.0099", Refused, "01.01.0099"},
    {"de_CH.UTF-8", "a French month name", June21, "tab", "22 mars 2024", {2024, 3, 22}, "22.03.2024"},
    // Month names in the format (d MMM yyyy), and digits that are not the locale's.
    {"C", "month name", June21, "ctrl+a", "21 Dec 2024", December21, "21 Dec 2024"},
    {"C", "the month name typed over", {2024, 3, 22}, "click:1", "Jun", {2024, 6, 22}, "22 Jun 2024"},
    {"C", "a date after a click into the year", December21, "click:2", "22 Mar 2024", {2024, 3, 22}, "22 Mar 2024"},
    {"C", "digits for the month", June21, "ctrl+a", "21/12/2024", December21, "21 Dec 2024"},
    {"C", "unknown month", June21, "ctrl+a", "21 Dex 2024", Refused, "21 Dex 2024"},
    // The locale's order and marks, in the results' digits: one script in the window.
    {"ar_EG.UTF-8", "Latin digits", June21, "ctrl+a", "21122024", December21, "21\u200F/12\u200F/2024"},
    {"ar_EG.UTF-8", "Arabic-Indic digits", June21, "ctrl+a", "\u0662\u0661\u0661\u0662\u0662\u0660\u0662\u0664", December21,
     "21\u200F/12\u200F/2024"},
};
// clang-format on

// Keys typed into the open calendar (F4 first), then Enter and Calcul: the
// date calculated, or null where the field refuses what was typed; and the
// field's text.
struct CalendarTypedCase {
    const char* locale;
    const char* name;
    // Sent one character at a time as they stand, not through TypeKeys, so names in braces such as
    // {BS} have no meaning here.
    const char* keys;
    // A null date means that the picker must stay on 21 December 2024, the day each of these rows
    // starts from.
    QDate wanted;     // null: refused
    const char* text; // the field's text after Calcul
};

// clang-format off
const CalendarTypedCase CalendarTyped[] = {
    {"fr_FR.UTF-8", "a whole date", "22/03/2024", {2024, 3, 22}, "22/03/2024"},
    {"fr_FR.UTF-8", "digits alone", "22032024", {2024, 3, 22}, "22/03/2024"},
    {"fr_FR.UTF-8", "one-digit day and month", "1/5/1950", {1950, 5, 1}, "01/05/1950"},
    {"fr_FR.UTF-8", "a day number alone", "15", Refused, "15/"},
    {"fr_FR.UTF-8", "a day April lacks", "31/04/2024", Refused, "31/04/2024"},
    {"fr_FR.UTF-8", "a month name", "22 mars 2024", {2024, 3, 22}, "22/03/2024"},
    {"en_US.UTF-8", "a whole date", "6/15/2024", {2024, 6, 15}, "6/15/2024"},
    {"en_US.UTF-8", "another whole date", "3/22/2024", {2024, 3, 22}, "3/22/2024"},
    {"en_US.UTF-8", "digits alone", "03222024", {2024, 3, 22}, "3/22/2024"},
    {"en_US.UTF-8", "a day number alone", "15", Refused, "15"},
    {"en_US.UTF-8", "a French date", "22/03/2024", Refused, "22/03/2024"},
    {"de_CH.UTF-8", "a whole date", "22.03.2024", {2024, 3, 22}, "22.03.2024"},
    {"de_CH.UTF-8", "digits alone", "22032024", {2024, 3, 22}, "22.03.2024"},
    {"de_CH.UTF-8", "a day number alone", "15", Refused, "15."},
};
// clang-format on

// Types keys as a person would: {BS}, {Del}, {Up}, {Home}, {Esc} and {Enter}
// are those keys, {^BS}, {^Del} and {^Z} them with Ctrl, {^+Z} Ctrl+Shift+Z;
// {paste:TEXT} puts TEXT on the clipboard and presses Ctrl+V.
void TypeKeys(QWidget* widget, const QString& keys) {
    // A key written in braces, with the modifiers held while it is pressed; none unless the entry
    // gives them.
    struct Named {
        QString name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = {};
    };
    // Each name ends with its closing brace, so none is the beginning of another and the order of
    // the list does not matter.
    static const QList<Named> named = {
        {QStringLiteral("{BS}"), Qt::Key_Backspace},
        {QStringLiteral("{Del}"), Qt::Key_Delete},
        {QStringLiteral("{Up}"), Qt::Key_Up},
        {QStringLiteral("{Home}"), Qt::Key_Home},
        {QStringLiteral("{Esc}"), Qt::Key_Escape},
        {QStringLiteral("{Enter}"), Qt::Key_Return},
        {QStringLiteral("{^BS}"), Qt::Key_Backspace, Qt::ControlModifier},
        {QStringLiteral("{^Del}"), Qt::Key_Delete, Qt::ControlModifier},
        {QStringLiteral("{^Z}"), Qt::Key_Z, Qt::ControlModifier},
        {QStringLiteral("{^+Z}"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}};
    const QString paste = QStringLiteral("{paste:");
    // No step in the loop's head: each branch moves i past exactly what it has typed, one
    // character or a whole name in braces.
    for (qsizetype i = 0; i < keys.size();) {
        if (keys.mid(i).startsWith(paste)) {
            // The text to paste ends at the first closing brace, so it cannot hold one itself. For
            // "{paste:06}" at i = 0, the brace is at 9 and the opening takes 7 characters, which
            // leaves 9 - 0 - 7 = 2 characters, "06"; reading goes on at 10.
            const qsizetype end = keys.indexOf(QLatin1Char('}'), i);
            QGuiApplication::clipboard()->setText(
                keys.mid(i + paste.size(), end - i - paste.size()));
            // Goes through the clipboard and the real shortcut, so that the field's own handling
            // of a paste is what gets tested. The clipboard must be filled first.
            QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
            i = end + 1;
            continue;
        }
        // Looks for a named key beginning exactly at i. A brace that begins no known name is found
        // by nothing here and is typed as an ordinary character further down.
        const auto key = std::find_if(named.begin(), named.end(), [&](const auto& n) {
            return keys.mid(i).startsWith(n.name);
        });
        if (key != named.end()) {
            QTest::keyClick(widget, key->key, key->modifiers);
            // Skips the whole name: in "{BS}5" the key takes 4 characters, and the next round
            // types the 5.
            i += key->name.size();
        } else if (keys[i].isUpper() && keys[i].unicode() < 0x80) {
            // Shift comes first, as a key of its own.
            QTest::keyPress(widget, Qt::Key_Shift);
            // The letter carries the Shift modifier as well, since the key event before it does
            // not by itself mark the ones that follow.
            QTest::keyClicks(widget, keys.mid(i, 1), Qt::ShiftModifier);
            // Released after the one letter, so that the next character is typed without Shift.
            QTest::keyRelease(widget, Qt::Key_Shift, Qt::ShiftModifier);
            ++i;
        } else if (keys[i].unicode() < 0x80) {
            QTest::keyClicks(widget, keys.mid(i, 1));
            ++i;
        } else {
            // A letter no key of QTest's names, such as the "\u00E4" of "M\u00E4rz".
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, keys.mid(i, 1), {});
            ++i;
        }
    }
}

// Clicks into the field as a person would: into a section, or after the text.
void ClickInto(DatePicker* picker, const QString& gesture) {
    QLineEdit* edit = picker->lineEdit();
    // Two pixels from the right edge, at half the height: the place for "click-end". A "click:N"
    // gesture replaces it below.
    QPoint point(edit->width() - 2, edit->height() / 2);
    if (gesture.startsWith(QStringLiteral("click:"))) {
        // "click:" is six characters long, so the number starts at index 6: "click:2" gives
        // section 2, the third.
        const int section = gesture.mid(6).toInt();
        // The sections are found in the text as it stands now, because their places differ with
        // the locale and the date: the second one starts at 3 in 21/12/2024 but at 2 in 6/21/2024.
        const auto spans = picker->Format().Sections(edit->text());
        // Keeps the indexing below within the list; a section number the format does not have
        // fails here.
        QVERIFY(section < spans.size());
        // The caret is put into the middle of the section only to learn where that is on the
        // screen. In 21/12/2024, section 2 starts at 6 and is 4 long, which gives position 8,
        // between the two halves of the year.
        edit->setCursorPosition(spans[section].start + spans[section].length / 2);
        // The input method's cursor rectangle is in the line edit's own coordinates, the same ones
        // mouseClick expects.
        point = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        // Takes the caret away again, to the end and without selecting, so that it is the click
        // and not the measuring that brings it into the section.
        edit->end(false);
    }
    QTest::mouseClick(edit, Qt::LeftButton, {}, point);
    // A plain click must leave nothing selected; otherwise the keys that follow would replace the
    // selection, and the row would test another gesture.
    QVERIFY(!edit->hasSelectedText());
}

// The two texts the solar library gives for a date.
QStringList ResultsOf(QDate date) {
    // Works out the position directly from the library for midnight of that date, so the labels
    // are compared with a computation made outside the form.
    const TSunPosition p = ComputeSunPosition(
        EncodeDate(date.year(), unsigned(date.month()), unsigned(date.day())), ModelEpoch);
    // In the order Label1, Label2, as the tests gather the labels. The declination is written with
    // the application's current separator, so the expected text follows the locale as the label
    // does.
    return {QString::fromStdString(DeclinationText(p.Declination, Application()->Separator())),
            QString::fromStdString(RightAscensionText(RightAscensionHours(p)))};
}

// Turns a Qt date into the serial day number that the form's PickedDate() is compared with. Qt
// gives month and day as int, hence the conversions. The date must be valid: a refused row's null
// date is not to be passed here.
TDateTime SerialOf(QDate date) {
    return EncodeDate(date.year(), unsigned(date.month()), unsigned(date.day()));
}

// Opens the window as the program does, on a given day, active.
TForm1* OpenOn(QDate today) {
    // Gives a window that is active and can take the keyboard, or null if it does not become
    // active in the time Qt waits. Callers must check for null before using the form.
    TCalculation calculation;
    // Replaces the clock by a fixed day, so the picker's first date does not depend on when the
    // test runs. The day is captured by value because the function is kept after OpenOn has
    // returned.
    calculation.Today = [today] { return DecodeDate(SerialOf(today)); };
    Application()->CreateForm(Form1, std::move(calculation));
    Form1->show();
    Form1->activateWindow();
    // Keys and focus depend on the window being active, and the window system grants that only
    // some time after it is asked. Without the wait, the first keys could come too early.
    if (!QTest::qWaitForWindowActive(Form1)) {
        return nullptr;
    }
    return Form1;
}

} // namespace

// The private slots are the tests. QtTest calls init() before and cleanup() after each of them,
// once per data row, and takes a slot ending in _data as the source of rows for the slot of the
// same name without it.
class LocaleTest : public QObject {
    Q_OBJECT

    std::optional<ErrorBoxGuard> guard_;

private slots:
    void separatorAndDateFormatFollowTheLocale() {
        const LocaleCase* c = CurrentCase();
        // An unknown locale is a failure here, not a skip, so that a run with a wrong LC_ALL does
        // not pass unnoticed.
        QVERIFY2(c != nullptr, "LC_ALL names no locale of the table");
        QCOMPARE(QString::fromStdString(Application()->Separator().Text()),
                 QString::fromUtf8(c->separator));
        TCalculation calculation;
        calculation.Today = [] { return DecodeDate(45464.0); }; // 2024-06-21
        Application()->CreateForm(Form1, std::move(calculation));
        // Read without showing the form or pressing Calcul: the result for the day given by Today
        // must be there as soon as the form is created.
        QCOMPARE(Form1->Label1->text(), QString::fromUtf8(c->declination));
        if (c->pickerText != nullptr) {
            QCOMPARE(Form1->datepick->currentText(), QString::fromUtf8(c->pickerText));
        }
    }

    // A new guard for each test or data row, so that a box is reported against the row during
    // which it opened.
    void init() { guard_.emplace(); }
    void cleanup() {
        // Destroys the guard and its timer before the window is closed, so it no longer watches
        // while the form goes away.
        guard_.reset();
        // A test that creates no form, such as the one for a locale change, can run by itself and
        // leave the pointer null.
        if (Form1 != nullptr) {
            Form1->close();
        }
    }

    // Hands over the index of a table entry and not the entry itself, which spares the struct from
    // being registered with Qt's type system. The index counts over the whole table, not over the
    // rows of this locale.
    void typedDateIsTheDateCalculatedOrRefused_data() {
        QTest::addColumn<int>("row");
        const char* locale = std::getenv("LC_ALL");
        bool any = false;
        for (int row = 0; row < int(std::size(Typed)); ++row) {
            if (locale != nullptr && std::strcmp(locale, Typed[row].locale) == 0) {
                QTest::newRow(Typed[row].name) << row;
                any = true;
            }
        }
        // A locale without rows, or no LC_ALL at all, skips the test; whether the locale is a
        // known one is checked by the separator's test.
        if (!any) {
            QSKIP("no typed dates for this locale");
        }
    }
    // Each row goes through the same stages: open on the day shown, enter the field by the
    // gesture, type, press Calcul, then check either that everything shows the wanted date or that
    // nothing but the field's text has changed and the refusal can be seen.
    void typedDateIsTheDateCalculatedOrRefused() {
        QFETCH(int, row);
        const TypedCase& c = Typed[row];
        TForm1* form = OpenOn(c.shown);
        QVERIFY(form != nullptr);
        DatePicker* picker = form->datepick;
        // The labels as they were for the day shown. A refused text must leave them exactly like
        // this.
        const QStringList before = {form->Label1->text(), form->Label2->text()};
        // A copy of the palette before anything is typed, since a refusal is recognised by a
        // background colour that differs from it.
        const QPalette designed = picker->palette();

        const QString gesture = QString::fromLatin1(c.gesture);
        if (gesture == "tab") {
            // Starts from the button, so that the picker is entered by a real Tab. This needs the
            // picker to come next after Calcul in the tab order.
            form->Calcul->setFocus();
            QTest::keyClick(form->Calcul, Qt::Key_Tab);
            QTRY_VERIFY(picker->hasFocus());
            // Entering by Tab must select the whole text; the rows that use this gesture rely on
            // their keys replacing all of it.
            QCOMPARE(picker->lineEdit()->selectedText(), picker->currentText());
        } else {
            picker->setFocus();
            QTRY_VERIFY(picker->hasFocus());
            if (gesture == "ctrl+a") {
                QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
            } else if (gesture == "home-shift-end") {
                QTest::keyClick(picker, Qt::Key_Home);
                // With Shift held, End extends the selection from the start, where Home has put
                // the caret, to the end of the text.
                QTest::keyClick(picker, Qt::Key_End, Qt::ShiftModifier);
            } else {
                ClickInto(picker, gesture);
            }
        }
        TypeKeys(picker, QString::fromUtf8(c.keys));
        // Checked before Calcul is pressed: a text that can be read must become the picker's date
        // while it is typed. A text to be refused is judged only after Calcul.
        if (c.wanted.isValid()) {
            QCOMPARE(picker->date(), c.wanted);
            QVERIFY2(picker->Refusal().isEmpty(), qPrintable(picker->Refusal()));
        }

        QTest::mouseClick(form->Calcul, Qt::LeftButton);
        // Holds for both outcomes. An accepted date is rewritten in the locale's format, so
        // 14/7/1950 becomes 14/07/1950, while a refused one stays as it was typed.
        QCOMPARE(picker->currentText(), QString::fromUtf8(c.text));
        if (c.wanted.isValid()) {
            // The form's own date is compared besides the picker's, because it is in another type
            // and comes by another way.
            QCOMPARE(form->PickedDate(), SerialOf(c.wanted));
            QCOMPARE(QStringList({form->Label1->text(), form->Label2->text()}),
                     ResultsOf(c.wanted));
            QVERIFY(picker->Refusal().isEmpty());
            // No trace of a refusal may remain: the background is the one the field had at the
            // start.
            QCOMPARE(picker->palette().color(QPalette::Base), designed.color(QPalette::Base));
        } else {
            // Never another date: refused where the person looks, and
            // nothing calculated.
            QCOMPARE(picker->date(), c.shown);
            QCOMPARE(QStringList({form->Label1->text(), form->Label2->text()}), before);
            QVERIFY(!picker->Refusal().isEmpty());
            // The reason has to be within reach of the mouse and of a screen reader alike, with
            // the same words in both. A message box would not do, as the guard fails a test in
            // which one opens.
            QCOMPARE(picker->toolTip(), picker->Refusal());
            QCOMPARE(picker->accessibleDescription(), picker->Refusal());
            QVERIFY(picker->palette().color(QPalette::Base) != designed.color(QPalette::Base));
            // The button carries the reason too, since it has just been pressed and may be where
            // the person's attention is.
            QCOMPARE(form->Calcul->accessibleDescription(), picker->Refusal());
        }
    }

    // Selects the rows as the data function for the field does, but from the table of calendar
    // keys.
    void typedIntoTheOpenCalendarIsADateTypedIntoTheField_data() {
        QTest::addColumn<int>("row");
        const char* locale = std::getenv("LC_ALL");
        bool any = false;
        for (int row = 0; row < int(std::size(CalendarTyped)); ++row) {
            if (locale != nullptr && std::strcmp(locale, CalendarTyped[row].locale) == 0) {
                QTest::newRow(CalendarTyped[row].name) << row;
                any = true;
            }
        }
        if (!any) {
            QSKIP("no calendar keys for this locale");
        }
    }
    // The calendar is opened first and the keys are sent to whichever window has the keyboard.
    // Apart from that, the outcome must be the same as for a text typed straight into the field.
    void typedIntoTheOpenCalendarIsADateTypedIntoTheField() {
        QFETCH(int, row);
        const CalendarTypedCase& c = CalendarTyped[row];
        TForm1* form = OpenOn(December21);
        QVERIFY(form != nullptr);
        DatePicker* picker = form->datepick;
        const QStringList before = {form->Label1->text(), form->Label2->text()};
        picker->setFocus();
        QTRY_VERIFY(picker->hasFocus());
        QTest::keyClick(picker, Qt::Key_F4);
        QTRY_VERIFY(picker->DropDown()->isVisible());
        // Waits until the focus is inside the calendar. Keys sent before that would not test
        // typing into it.
        QTRY_VERIFY(picker->calendarWidget()->isAncestorOf(QApplication::focusWidget()));
        // Each key to the window that has the keyboard then, as the window
        // system sends them: the calendar's while it is open, else the
        // main window's, which gives it to its focus widget.
        const auto keyboardWindow = [&] {
            // Asked again for every key, because typing may close the calendar. The keys after
            // that belong to the main window, and a window chosen once would go on getting them.
            return picker->DropDown()->isVisible() ? picker->DropDown()->windowHandle()
                                                   : form->windowHandle();
        };
        for (const QChar key : QString::fromUtf8(c.keys)) {
            // Sends the character as text with no key code, so a slash or an accented letter needs
            // no entry in QTest's table of keys.
            QTest::sendKeyEvent(QTest::Click, keyboardWindow(), Qt::Key_unknown, key, {});
        }
        QTest::keyClick(keyboardWindow(), Qt::Key_Return);
        // Enter must leave the calendar closed, whether the typing had closed it already or not.
        QVERIFY(!picker->DropDown()->isVisible());
        QTest::mouseClick(form->Calcul, Qt::LeftButton);
        QCOMPARE(picker->currentText(), QString::fromUtf8(c.text));
        if (c.wanted.isValid()) {
            QCOMPARE(picker->date(), c.wanted);
            QCOMPARE(QStringList({form->Label1->text(), form->Label2->text()}),
                     ResultsOf(c.wanted));
        } else {
            QCOMPARE(picker->date(), December21);
            QVERIFY(!picker->Refusal().isEmpty());
            QCOMPARE(QStringList({form->Label1->text(), form->Label2->text()}), before);
        }
    }

    void anUnfinishedTextIsSteppedFromWhatItSays() {
        TForm1* form = OpenOn(QDate(2024, 6, 21));
        QVERIFY(form != nullptr);
        DatePicker* picker = form->datepick;
        picker->setFocus();
        QTRY_VERIFY(picker->hasFocus());
        // 22 March with a year of two digits so far, as the locale writes it.
        const QString whole = picker->Format().Text(QDate(2024, 3, 22));
        const auto fields = picker->Format().Fields();
        // Two characters are cut from the end of the text below, which shortens the year only if
        // the year is the last field.
        if (fields.back().kind != DateText::Kind::Year) {
            QSKIP("the locale writes the year first");
        }
        // For French, 22/03/2024 becomes 22/03/20, and for American English 3/22/2024 becomes
        // 3/22/20. Neither is a whole date, so the picker cannot take it as one.
        const QString unfinished = whole.left(whole.size() - 2);
        if (std::any_of(unfinished.begin(), unfinished.end(),
                        [](QChar c) { return c.unicode() > 127; })) {
            // This applies to the Arabic format, which has right-to-left marks between its parts.
            QSKIP("the locale's date is not typed on an ASCII keyboard");
        }
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(picker, unfinished);
        int day = 0;
        // The place of the day among the fields: 0 for dd/MM/yyyy, 1 for M/d/yyyy. The loop has no
        // bound of its own and needs a format with a day field.
        while (fields[day].kind != DateText::Kind::Day) {
            ++day;
        }
        // The caret into the day, as a click puts it, then Up: the day of
        // what was typed, the rest as typed.
        const auto spans = picker->Format().Sections(picker->currentText());
        // One past the start, which is between the two digits of 22, so the caret is inside the
        // day and not at its border.
        picker->lineEdit()->setCursorPosition(spans[day].start + 1);
        QTest::keyClick(picker, Qt::Key_Up);
        QString expected = unfinished;
        // Replacing exactly two characters works because 22 and 23 both have two digits; the
        // separators and the other parts keep their places.
        expected.replace(spans[day].start, 2, QStringLiteral("23"));
        QCOMPARE(picker->currentText(), expected);
        // Stepping an unfinished text changes the text only. The picker's date stays the one the
        // window opened with.
        QCOMPARE(picker->date(), QDate(2024, 6, 21));
        // The year still being typed steps as the number it is, 20 to 21.
        picker->lineEdit()->setCursorPosition(int(picker->currentText().size()));
        QTest::keyClick(picker, Qt::Key_Up);
        // The last two characters are the whole of the year typed so far, which is why 20 becomes
        // 21 and is not completed to four digits first.
        expected.replace(expected.size() - 2, 2, QStringLiteral("21"));
        QCOMPARE(picker->currentText(), expected);
    }

    // The steps build on one another, each starting from the date the one before has left, so a
    // step added or taken out changes the dates expected after it.
    void arrowsAndWheelStepTheSectionAtTheCursor() {
        TForm1* form = OpenOn(QDate(2024, 1, 31));
        QVERIFY(form != nullptr);
        DatePicker* picker = form->datepick;
        picker->setFocus();
        QTRY_VERIFY(picker->hasFocus());
        const auto sectionOf = [picker](DateText::Kind kind) {
            const auto& fields = picker->Format().Fields();
            for (int i = 0; i < fields.size(); ++i) {
                // A month written as a name, as in the C locale's format, counts as the month, so
                // the same test serves both kinds of format.
                if (fields[i].kind == kind || (kind == DateText::Kind::Month &&
                                               fields[i].kind == DateText::Kind::MonthName)) {
                    return i;
                }
            }
            // Stands for a field the format does not have. The callers use the result as an index
            // without checking it, so they need a format with day, month and year.
            return -1;
        };
        const auto putCursorIn = [picker](int section) {
            const auto spans = picker->Format().Sections(picker->currentText());
            picker->lineEdit()->setCursorPosition(spans[section].start);
        };
        putCursorIn(sectionOf(DateText::Kind::Day));
        // The day neither wraps to 1 nor carries into February.
        QTest::keyClick(picker, Qt::Key_Up); // 31 January is the month's last day
        QCOMPARE(picker->date(), QDate(2024, 1, 31));
        QTest::keyClick(picker, Qt::Key_Down);
        QCOMPARE(picker->date(), QDate(2024, 1, 30));
        putCursorIn(sectionOf(DateText::Kind::Month));
        QTest::keyClick(picker, Qt::Key_Up); // the day is held to February's length
        QCOMPARE(picker->date(), QDate(2024, 2, 29));
        putCursorIn(sectionOf(DateText::Kind::Year));
        QTest::keyClick(picker, Qt::Key_Up);
        // From 29 February 2024 one year up there is no such day, so it is held to the 28th.
        QCOMPARE(picker->date(), QDate(2025, 2, 28));
        // A page key steps by ten, from 2025 to 2015.
        QTest::keyClick(picker, Qt::Key_PageDown);
        QCOMPARE(picker->date(), QDate(2015, 2, 28));
        // The wheel steps the section under the pointer, a notch at a time,
        // wherever the caret is.
        const auto wheelOver = [picker](int section) {
            QLineEdit* edit = picker->lineEdit();
            // Remembered because the caret is about to be moved for measuring, and the test must
            // show that the wheel does not depend on it.
            const int caret = edit->cursorPosition();
            const auto spans = picker->Format().Sections(picker->currentText());
            edit->setCursorPosition(spans[section].start + spans[section].length / 2);
            // The rectangle is in the line edit's coordinates, while the event goes to the picker,
            // so the point has to be carried over.
            const QPoint over = edit->mapTo(
                picker, edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
            edit->setCursorPosition(caret);
            // An angle of 120 is one notch of an ordinary wheel in Qt's units, and positive means
            // away from the person, which steps up. The point is needed both in the picker's
            // coordinates and in the screen's.
            QWheelEvent notch(over, picker->mapToGlobal(QPointF(over)), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(picker, &notch);
        };
        wheelOver(sectionOf(DateText::Kind::Year));
        QCOMPARE(picker->date(), QDate(2016, 2, 28));
        // The caret goes into the year on purpose while the wheel turns over the day. The 28th
        // becoming the 29th, with the year still 2016, shows that the pointer decides.
        putCursorIn(sectionOf(DateText::Kind::Year));
        wheelOver(sectionOf(DateText::Kind::Day));
        QCOMPARE(picker->date(), QDate(2016, 2, 29));
        // Typing after a step replaces the section stepped.
        QTest::keyClicks(picker, "27");
        // The caret had been put into the year, yet the digits replace the day, so the wheel's
        // step must have made the day the section being typed over.
        QCOMPARE(picker->date(), QDate(2016, 2, 27));
    }

    void localeChangeReadsTheSeparatorAgain() {
        const LocaleCase* c = CurrentCase();
        QVERIFY(c != nullptr);
        // A separator that no locale of the table uses, so the comparison at the end can succeed
        // only if the event made the application read the setting anew.
        Application()->SetSeparator(DecimalSeparator("x"));
        QEvent change(QEvent::LocaleChange);
        // sendEvent returns after the event has been handled, so there is nothing to wait for
        // before the separator is read.
        QCoreApplication::sendEvent(Application(), &change);
        QCOMPARE(QString::fromStdString(Application()->Separator().Text()),
                 QString::fromUtf8(c->separator));
    }

#ifdef _WIN32
    // Changes the real setting of the user who runs the test. What is needed is therefore
    // collected first, then the setting is put back, and only then are the results compared.
    void windowsSettingIsReadAgainOnLocaleChange() {
        // The user changes the decimal symbol in Windows' regional settings;
        // Windows tells running programs (WM_SETTINGCHANGE "intl"), which Qt
        // makes a LocaleChange event.
        wchar_t saved[8] = {};
        // The 8 is the size of the buffer in characters, with the closing null. The old symbol
        // must be in hand before the new one is written.
        QVERIFY(::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8) > 0);
        QVERIFY(::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L"!"));
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(Application(), &change);
        // A copy, because the application's separator is replaced again before this value is
        // compared.
        const std::string changed = Application()->Separator().Text();
        TCalculation calculation;
        calculation.Today = [] { return DecodeDate(45464.0); }; // 2024-06-21
        Application()->CreateForm(Form1, std::move(calculation));
        // The form was created while "!" was in force, so its label shows whether a new result
        // uses the separator just read.
        const QString declination = Form1->Label1->text();
        // Comes before the comparisons because a failed one leaves the function at once, and the
        // user's setting would stay changed. No check that can return early may be put between the
        // change and this line.
        QVERIFY(::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved));
        // The same event again, so that the application goes back to the restored symbol for the
        // tests that follow.
        QCoreApplication::sendEvent(Application(), &change);
        QCOMPARE(QString::fromStdString(changed), QStringLiteral("!"));
        QVERIFY2(declination.contains(QLatin1Char('!')), qPrintable(declination));
        QCOMPARE(QString::fromStdString(Application()->Separator().Text()),
                 QString::fromUtf8(CurrentCase()->separator));
    }
#endif
};

// A main of its own, because the tests need the program's TApplication and not a plain
// QApplication.
int main(int argc, char* argv[]) {
    // Declared before the test object: Qt needs the application before any widget is made, and it
    // is destroyed last, after the test and the timer its guard may hold.
    TApplication application(argc, argv);
    application.SetTitle(QStringLiteral("Tarvello"));
    LocaleTest test;
    // Runs the slots and returns non-zero when a test fails, which is how CTest learns of it.
    return QTest::qExec(&test, argc, argv);
}

#include "locale_test.moc"
