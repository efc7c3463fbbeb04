// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "datetext.h"

#include <algorithm>

namespace tarvello {

namespace {

const QString IsoFormat = QStringLiteral("yyyy-MM-dd");

// The most digits a section takes, and its largest value.
int MaxDigits(DateText::Kind kind) {
    return kind == DateText::Kind::Year ? 4 : 2;
}
int MaxValue(DateText::Kind kind) {
    switch (kind) {
    case DateText::Kind::Day:
        return 31;
    case DateText::Kind::Month:
    case DateText::Kind::MonthName:
        return 12;
    case DateText::Kind::Year:
        break;
    }
    return 9999;
}

// Whether a section of digits can take no more: it has all its digits, or
// one more would pass the largest value (a day of 4 is 4, never 40).
bool Complete(DateText::Kind kind, int digits, int value) {
    return digits >= MaxDigits(kind) ||
           (kind != DateText::Kind::Year && value * 10 > MaxValue(kind));
}

// Punctuation, spaces and marks such as U+200F stand between sections.
bool IsSeparator(QChar c) {
    return !c.isLetterOrNumber();
}

// A French month name with its capital, "Avril".
QString MonthTitle(int month) {
    QString name = QLocale(QLocale::French, QLocale::France).standaloneMonthName(month);
    if (!name.isEmpty()) {
        name[0] = name[0].toUpper();
    }
    return name;
}

} // namespace

DateText::DateText(const QString& format, const QLocale& locale) : locale_(locale) {
    if (!Parse(format)) {
        Parse(IsoFormat);
    }
}

DateText DateText::ShortFormatOf(const QLocale& locale) {
    return DateText(locale.dateFormat(QLocale::ShortFormat), locale);
}

bool DateText::Parse(const QString& format) {
    pieces_.clear();
    fields_.clear();
    format_.clear();
    int days = 0;
    int months = 0;
    int years = 0;
    const auto addLiteral = [this](const QString& text) {
        if (!pieces_.isEmpty() && !pieces_.back().isField) {
            pieces_.back().literal += text;
        } else {
            pieces_.append({false, {}, text});
        }
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            // Quoted text; two quotes stand for one.
            QString quoted;
            qsizetype j = i + 1;
            for (; j < format.size(); ++j) {
                if (format[j] == u'\'') {
                    if (j + 1 < format.size() && format[j + 1] == u'\'') {
                        quoted += u'\'';
                        ++j;
                        continue;
                    }
                    break;
                }
                quoted += format[j];
            }
            addLiteral(quoted.isEmpty() && j == i + 1 ? QStringLiteral("'") : quoted);
            i = j + 1;
            continue;
        }
        if (!c.isLetter()) {
            addLiteral(QString(c));
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c) {
            ++run;
        }
        i += run;
        Field field{};
        if (c == u'd' && run <= 2) {
            field = {Kind::Day, int(run)};
            ++days;
        } else if (c == u'M' && run <= 2) {
            field = {Kind::Month, int(run)};
            ++months;
        } else if (c == u'M' && run <= 4) {
            field = {Kind::MonthName, int(run)};
            ++months;
        } else if (c == u'y' && (run == 2 || run == 4)) {
            // Two digits would not say which century: the year is in full.
            field = {Kind::Year, 4};
            ++years;
        } else {
            return false;
        }
        pieces_.append({true, field, {}});
        fields_.append(field);
    }
    if (days != 1 || months != 1 || years != 1) {
        return false;
    }
    for (const Piece& piece : pieces_) {
        if (piece.isField) {
            const char letter = piece.field.kind == Kind::Day    ? 'd'
                                : piece.field.kind == Kind::Year ? 'y'
                                                                 : 'M';
            format_ += QString(piece.field.digits, QLatin1Char(letter));
        } else {
            QString quoted = piece.literal;
            quoted.replace(u'\'', QLatin1String("''"));
            format_ += u'\'' + quoted + u'\'';
        }
    }
    return true;
}

QString DateText::Text(QDate date) const {
    return locale_.toString(date, format_);
}

QList<DateText::Span> DateText::Sections(const QString& text) {
    QList<Span> spans;
    for (int i = 0; i < text.size();) {
        if (IsSeparator(text[i])) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < text.size() && !IsSeparator(text[i])) {
            ++i;
        }
        spans.append({start, i - start});
    }
    return spans;
}

QString DateText::Separator(int index) const {
    QString separator;
    int field = -1;
    for (const Piece& piece : pieces_) {
        if (piece.isField) {
            if (++field > index) {
                break;
            }
        } else if (field == index) {
            separator += piece.literal;
        }
    }
    return separator;
}

bool DateText::IsComplete(int index, const QString& section) const {
    if (index < 0 || index >= fields_.size() || section.isEmpty()) {
        return false;
    }
    const Kind kind = fields_[index].kind;
    if (!section[0].isDigit()) {
        return false; // a month name ends where the person types a separator
    }
    int value = 0;
    for (const QChar c : section) {
        value = value * 10 + std::max(c.digitValue(), 0);
    }
    return Complete(kind, int(section.size()), value);
}

QString DateText::PatternOf(const Field& field) const {
    switch (field.kind) {
    case Kind::Day:
        return field.digits == 2 ? QStringLiteral("jj") : QStringLiteral("j");
    case Kind::Month:
        return field.digits == 2 ? QStringLiteral("mm") : QStringLiteral("m");
    case Kind::MonthName:
        return QStringLiteral("mmm");
    case Kind::Year:
        break;
    }
    return QStringLiteral("aaaa");
}

QString DateText::NotADate() const {
    return QStringLiteral("Ce texte n'est pas une date\u00A0: %1.").arg(Pattern());
}

QString DateText::Pattern() const {
    QString pattern;
    for (const Piece& piece : pieces_) {
        pattern += piece.isField ? PatternOf(piece.field) : piece.literal;
    }
    // Marks that only steer the direction of the text say nothing here.
    pattern.remove(QChar(0x200F));
    pattern.remove(QChar(0x200E));
    return pattern.trimmed();
}

bool DateText::ReadField(const Field& field, const QString& text, int& position, int& value,
                         Reading& reading) const {
    const int start = position;
    const int size = int(text.size());
    const auto refuse = [&](const QString& reason) {
        reading.state = Reading::State::Refused;
        reading.reason = reason;
        return false;
    };
    if (field.kind == Kind::MonthName && position < size && text[position].isLetter()) {
        while (position < size && text[position].isLetter()) {
            ++position;
        }
        const QString typed = text.mid(start, position - start);
        bool couldGrow = false;
        for (int month = 1; month <= 12; ++month) {
            for (const QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
                QString name = locale_.monthName(month, type);
                name.remove(u'.');
                if (typed.compare(name, Qt::CaseInsensitive) == 0) {
                    value = month;
                    return true;
                }
                couldGrow = couldGrow || name.startsWith(typed, Qt::CaseInsensitive);
            }
        }
        if (couldGrow && position == size) {
            reading.state = Reading::State::Partial;
            return false;
        }
        return refuse(QStringLiteral("Mois inconnu\u00A0: %1.").arg(typed));
    }
    // Digits, one at a time, until the section can take no more.
    value = 0;
    int digits = 0;
    while (position < size && text[position].isDigit() && digits < MaxDigits(field.kind)) {
        value = value * 10 + text[position].digitValue();
        ++digits;
        ++position;
        if (Complete(field.kind, digits, value)) {
            break;
        }
    }
    const bool atEnd = position == size;
    if (digits == 0) {
        if (atEnd) {
            reading.state = Reading::State::Partial;
            return false;
        }
        return refuse(NotADate());
    }
    if (field.kind == Kind::Year) {
        if (digits < 4) {
            if (atEnd) {
                reading.state = Reading::State::Partial;
                return false;
            }
            return refuse(QStringLiteral("L'ann\u00E9e s'\u00E9crit avec quatre chiffres."));
        }
        if (value < FirstPickerDate.year()) {
            return refuse(QStringLiteral("L'ann\u00E9e doit aller de 0100 \u00E0 9999."));
        }
        return true;
    }
    const bool complete = Complete(field.kind, digits, value);
    if (value > MaxValue(field.kind) || (value == 0 && (complete || !atEnd))) {
        return refuse(field.kind == Kind::Day
                          ? QStringLiteral("Le jour doit aller de 1 \u00E0 31.")
                          : QStringLiteral("Le mois doit aller de 1 \u00E0 12."));
    }
    if (atEnd && !complete) {
        reading.state = Reading::State::Partial;
        return false;
    }
    return true;
}

DateText::Reading DateText::Read(const QString& typed) const {
    const QString text = typed.trimmed();
    const int size = int(text.size());
    Reading reading;
    reading.reason = text.isEmpty()
                         ? QStringLiteral("Aucune date\u00A0: %1.").arg(Pattern())
                         : QStringLiteral("Date incompl\u00E8te\u00A0: %1.").arg(Pattern());
    int day = 0;
    int month = 0;
    int year = 0;
    int position = 0;
    bool read = true; // every section so far read in full
    bool previousComplete = false;
    for (qsizetype i = 0; i < pieces_.size() && read; ++i) {
        const Piece& piece = pieces_[i];
        if (!piece.isField) {
            const bool trailing = std::none_of(pieces_.begin() + i, pieces_.end(),
                                               [](const Piece& p) { return p.isField; });
            if (position == size) {
                read = trailing;
                break;
            }
            const QString literal = piece.literal.trimmed();
            if (std::any_of(literal.begin(), literal.end(),
                            [](QChar c) { return !IsSeparator(c); })) {
                // Words, such as the "\u0433." after a Bulgarian year: as written.
                int start = position;
                while (start < size && text[start].isSpace()) {
                    ++start;
                }
                const QString rest = text.mid(start);
                if (rest.startsWith(literal, Qt::CaseInsensitive)) {
                    position = start + int(literal.size());
                } else if (literal.startsWith(rest, Qt::CaseInsensitive)) {
                    position = size;
                } else {
                    reading.state = Reading::State::Refused;
                    reading.reason = NotADate();
                    return reading;
                }
            } else {
                const int start = position;
                while (position < size && IsSeparator(text[position])) {
                    ++position;
                }
                // Digits alone may follow a section that can take no more.
                if (position == start && !(previousComplete && text[position].isDigit())) {
                    reading.state = Reading::State::Refused;
                    reading.reason = NotADate();
                    return reading;
                }
            }
            continue;
        }
        int value = 0;
        const int start = position;
        read = ReadField(piece.field, text, position, value, reading);
        if (reading.state == Reading::State::Refused) {
            return reading;
        }
        previousComplete = read && Complete(piece.field.kind, position - start, value);
        if (!read) {
            break;
        }
        switch (piece.field.kind) {
        case Kind::Day:
            day = value;
            break;
        case Kind::Month:
        case Kind::MonthName:
            month = value;
            break;
        case Kind::Year:
            year = value;
            break;
        }
    }
    if (read && position < size) {
        reading.state = Reading::State::Refused;
        reading.reason = NotADate();
        return reading;
    }
    // The day against the month, and against the year once it is known.
    if (day > 0 && month > 0) {
        const int longest =
            month == 2 && year == 0 ? 29 : QDate(year > 0 ? year : 2001, month, 1).daysInMonth();
        if (day > longest) {
            reading.state = Reading::State::Refused;
            reading.reason =
                year > 0
                    ? QStringLiteral("%1 %2 n'a que %3 jours.")
                          .arg(MonthTitle(month))
                          .arg(year, 4, 10, QLatin1Char('0'))
                          .arg(longest)
                    : QStringLiteral("%1 n'a que %2 jours.").arg(MonthTitle(month)).arg(longest);
            return reading;
        }
    }
    if (read && day > 0 && month > 0 && year > 0) {
        reading.state = Reading::State::Date;
        reading.date = QDate(year, month, day);
        reading.reason.clear();
    }
    return reading;
}

} // namespace tarvello
