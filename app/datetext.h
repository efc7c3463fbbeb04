// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// How the date picker writes a date and reads back what is typed: the
// sections of a short date format (day, month, year) and the literal text
// between them, with a French explanation for every text that is no date.
#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

namespace tarvello {

// The first and last days the picker offers.
inline const QDate FirstPickerDate{100, 1, 1};
inline const QDate LastPickerDate{9999, 12, 31};

class DateText {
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
    };

    // A text's run of letters or digits: where one section stands in it.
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

    // The format as Qt writes it, the year in full.
    const QString& Format() const noexcept { return format_; }
    const QList<Field>& Fields() const noexcept { return fields_; }

    // The text shown for a date of the range.
    QString Text(QDate date) const;

    // Reads a typed text. The day is checked against the month and year
    // typed; separators may be the locale's or any other punctuation; day
    // and month may take one digit or two, the year takes four.
    Reading Read(const QString& text) const;

    // The runs of letters or digits of a text, in order: the first run is
    // the first section, and so on.
    static QList<Span> Sections(const QString& text);

    // The text written between section index and the next one.
    QString Separator(int index) const;

    // Whether a section holding these characters is complete: no further
    // character could make a value of it.
    bool IsComplete(int index, const QString& section) const;

    // The format as French users read it, e.g. "jj/mm/aaaa".
    QString Pattern() const;

private:
    struct Piece {
        bool isField;
        Field field;     // when a field
        QString literal; // when not
    };

    bool Parse(const QString& format);
    QString PatternOf(const Field& field) const;
    // The reason given for a text that is no date.
    QString NotADate() const;
    // Reads a field at position; sets value and moves position past it.
    bool ReadField(const Field& field, const QString& text, int& position, int& value,
                   Reading& reading) const;

    QLocale locale_;
    QString format_;
    QList<Piece> pieces_;
    QList<Field> fields_;
};

} // namespace tarvello
