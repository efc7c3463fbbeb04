// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// How the date picker writes a date and reads back what is typed: the
// sections of a short date format (day, month, year) and the literal text
// between them, with an explanation for every text that is no date.
#pragma once

#include "solar/datetime.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace tarvello {

// The first and last days the picker offers.
inline const QDate FirstPickerDate{100, 1, 1};
inline const QDate LastPickerDate{MaxYear, 12, 31};
// The date a picker holds before it is given one: the window's designed value.
inline const QDate DesignedPickerDate{2003, 4, 29};

class DateText {
    Q_DECLARE_TR_FUNCTIONS(tarvello::DateText)

public:
    enum class Kind { Day, Month, MonthName, Year };

    // One section of the format: what it holds and how many digits it may
    // take (a month name takes letters instead).
    struct Field {
        Kind kind;
        int digits; // digits written when shown: 1 or 2 (day, month), 4 (year)
    };

    // What a text says.
    struct Reading {
        enum class State {
            Date,    // a day of the range; date holds it
            Partial, // the beginning of a date: more is to be typed
            Refused, // no date of the range, however it goes on; reason says why
        };
        State state = State::Partial;
        QDate date;
        QString reason;
        // The values read so far, each in its own range (0 where none was read).
        int day = 0;
        int month = 0;
        int year = 0;
    };

    // A run of digits or of letters in a text: one section of a date.
    struct Span {
        int start = 0;
        int length = 0;
        int end() const noexcept { return start + length; }
    };

    // The sections of a Qt date format (d, dd, M, MM, MMM, MMMM, yy, yyyy,
    // quoted text), a two-digit year being shown in full. A format with
    // anything else, or lacking a day, month or year, gives yyyy-MM-dd.
    DateText(const QString& format, const QLocale& locale);

    // The locale's short date format, read as above.
    static DateText ShortFormatOf(const QLocale& locale);

    // Why a day past the end of its month (1..12) makes no date: "Avril
    // 2024 n'a que 30 jours.", the year on four digits; with year 0, one not
    // typed yet, "Février n'a que 29 jours.".
    static QString MonthTooShort(int year, unsigned month);

    // The format's fields, in order.
    const QList<Field>& Fields() const noexcept { return fields_; }

    // The text shown for a date of the range.
    QString Text(QDate date) const;

    // Reads a typed text. Sections are runs of digits or of letters, apart
    // from each other by any punctuation or space; digits alone fill one
    // section after another; the month may be written as a name of the
    // locale's. The day is checked against the month and year typed.
    Reading Read(const QString& text) const;

    // The sections of a text, in order, leaving out the format's own words
    // (the "\u0433." after a Bulgarian year).
    QList<Span> Sections(const QString& text) const;

    // The text written between section index and the next one.
    QString Separator(int index) const;

    // Whether section index, holding these characters, is complete: no
    // further digit could make a value of it. Letters are never complete.
    bool IsComplete(int index, const QString& section) const;

    // The format as French users read it, e.g. "jj/mm/aaaa".
    QString Pattern() const;

    // Whether a character stands between sections rather than in one.
    static bool IsSeparator(QChar c);
    // Whether LETTERS, right after DIGITS (JOINED: with nothing between
    // them), make the ordinal "1er"; AT END, also its beginning "1e".
    static bool IsOrdinal(const QString& digits, const QString& letters, bool joined, bool atEnd);

private:
    struct Piece {
        bool isField;
        Field field;     // when a field
        QString literal; // when not
    };

    bool Parse(const QString& format);
    void WriteFormat();
    QString PatternOf(const Field& field) const;
    bool IsFormatWord(const QString& letters, bool atEnd) const;
    // A month's names as typed: short and long, in a date and alone, folded.
    QStringList MonthNames(int month) const;
    int MonthNamed(const QString& letters) const;
    bool BeginsMonthName(const QString& letters) const;

    // The steps of Read, in order: each takes the reading so far.
    bool ReadNumber(const QString& digits, int& taken, Kind kind, bool atEnd, Reading& reading,
                    bool whole = false) const;
    bool ReadMonthName(const QString& letters, bool atEnd, Reading& reading) const;
    void CheckDayInMonth(Reading& reading) const;

    QString NotADate() const;

    QLocale locale_;
    QString format_;
    QList<Piece> pieces_;
    QList<Field> fields_;
    QStringList words_; // the format's own words, lower case
};

} // namespace tarvello
