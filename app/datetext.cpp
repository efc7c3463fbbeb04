// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "datetext.h"

#include "catalogue.h"
#include "solar/refusals.h"

#include <algorithm>
#include <optional>
#include <utility>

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
    return MaxYear;
}

// Whether a section of digits can take no more: it has all its digits, or
// one more would pass the largest value (a day of 4 is 4, never 40).
bool Complete(DateText::Kind kind, int digits, int value) {
    return digits >= MaxDigits(kind) ||
           (kind != DateText::Kind::Year && value * 10 > MaxValue(kind));
}

// The runs of digits or of letters of a text: a digit after a letter, or
// a letter after a digit, starts a run of its own.
QList<DateText::Span> Runs(const QString& text) {
    QList<DateText::Span> runs;
    for (int i = 0; i < text.size();) {
        if (DateText::IsSeparator(text[i])) {
            ++i;
            continue;
        }
        const int start = i;
        const bool digits = text[i].isDigit();
        while (i < text.size() && !DateText::IsSeparator(text[i]) && text[i].isDigit() == digits) {
            ++i;
        }
        runs.append({start, i - start});
    }
    return runs;
}

// A month name as people type it: no full stop, any case.
// A month's name as it is compared: without its full stop, in lower case,
// and without accents, which people often leave out ("decembre").
QString Folded(QString name) {
    name.remove(u'.');
    name = name.toLower().normalized(QString::NormalizationForm_D);
    name.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return name;
}

} // namespace

namespace {

// A sentence that ends with a pattern ending in a full stop (Bulgarian's
// "\u0433.") has one full stop, not two.
QString EndedOnce(QString sentence) {
    if (sentence.endsWith(QStringLiteral(".."))) {
        sentence.chop(1);
    }
    return sentence;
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

namespace {

// A quoted literal of a format, from the quote at start: its text (two
// quotes stand for one; '' alone is a quote) and where the format goes on.
std::pair<QString, qsizetype> QuotedLiteral(const QString& format, qsizetype start) {
    QString quoted;
    qsizetype j = start + 1;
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
    return {quoted.isEmpty() && j == start + 1 ? QStringLiteral("'") : quoted, j + 1};
}

// The field a run of one format letter stands for: d and dd the day, M and
// MM the month's number, MMM and MMMM its name, yy and yyyy the year (in
// full: two digits would not say which century). Nothing for any other.
std::optional<DateText::Field> FieldOfLetters(QChar letter, qsizetype run) {
    using Kind = DateText::Kind;
    if (letter == u'd' && run <= 2) {
        return DateText::Field{Kind::Day, int(run)};
    }
    if (letter == u'M' && run <= 2) {
        return DateText::Field{Kind::Month, int(run)};
    }
    if (letter == u'M' && run <= 4) {
        return DateText::Field{Kind::MonthName, int(run)};
    }
    if (letter == u'y' && (run == 2 || run == 4)) {
        return DateText::Field{Kind::Year, 4};
    }
    return std::nullopt;
}

} // namespace

bool DateText::Parse(const QString& format) {
    pieces_.clear();
    fields_.clear();
    format_.clear();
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
            const auto [literal, next] = QuotedLiteral(format, i);
            addLiteral(literal);
            i = next;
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
        const std::optional<Field> field = FieldOfLetters(c, run);
        if (!field) {
            return false;
        }
        pieces_.append({true, *field, {}});
        fields_.append(*field);
    }
    // One day, one month and one year.
    const auto count = [this](auto isKind) {
        return std::count_if(fields_.begin(), fields_.end(), isKind);
    };
    if (count([](const Field& f) { return f.kind == Kind::Day; }) != 1 ||
        count([](const Field& f) { return f.kind == Kind::Month || f.kind == Kind::MonthName; }) !=
            1 ||
        count([](const Field& f) { return f.kind == Kind::Year; }) != 1) {
        return false;
    }
    WriteFormat();
    return true;
}

void DateText::WriteFormat() {
    words_.clear();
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
            for (const Span& word : Runs(piece.literal)) {
                words_.append(piece.literal.mid(word.start, word.length).toLower());
            }
        }
    }
}

QString DateText::Text(QDate date) const {
    // The locale's order and separators, in the digits the results are
    // written in: one script in the window.
    QString text = locale_.toString(date, format_);
    for (QChar& c : text) {
        if (c.isDigit() && c.unicode() >= 0x80) {
            c = QChar(u'0' + c.digitValue());
        }
    }
    return text;
}

bool DateText::IsSeparator(QChar c) {
    // Punctuation, spaces and marks such as U+200F stand between sections.
    return !c.isLetterOrNumber();
}

QList<DateText::Span> DateText::Sections(const QString& text) const {
    QList<Span> sections = Runs(text);
    Span before;
    sections.removeIf([&](const Span& run) {
        const QString letters = text.mid(run.start, run.length);
        const bool atEnd = run.end() == text.size();
        const bool left =
            IsFormatWord(letters, atEnd) || IsOrdinal(text.mid(before.start, before.length),
                                                      letters, run.start == before.end(), atEnd);
        before = run;
        return left;
    });
    return sections;
}

bool DateText::IsOrdinal(const QString& digits, const QString& letters, bool joined, bool atEnd) {
    // French writes the first of the month "1er", its letters right after
    // the day's digit: a rule of the typing, in every language.
    const QString Suffix = QStringLiteral("er");
    return joined && (digits == u"1" || digits == u"01") &&
           (letters.toLower() == Suffix || (atEnd && Suffix.startsWith(letters.toLower())));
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
    if (index < 0 || index >= fields_.size() || section.isEmpty() || !section[0].isDigit()) {
        return false;
    }
    int value = 0;
    for (const QChar c : section) {
        value = value * 10 + std::max(c.digitValue(), 0);
    }
    return Complete(fields_[index].kind, int(section.size()), value);
}

QString DateText::PatternOf(const Field& field) const {
    switch (field.kind) {
    case Kind::Day:
        return field.digits == 2 ? tr("jj", "the day, on two digits") : tr("j", "the day");
    case Kind::Month:
        return field.digits == 2 ? tr("mm", "the month, on two digits") : tr("m", "the month");
    case Kind::MonthName:
        return tr("mmm", "the month, by its name");
    case Kind::Year:
        break;
    }
    return tr("aaaa", "the year, on four digits");
}

QString DateText::NotADate() const {
    return EndedOnce(
        tr("Ce texte n'est pas une date\u00A0: %1.", "the pattern of a date").arg(Pattern()));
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

bool DateText::IsFormatWord(const QString& letters, bool atEnd) const {
    const QString typed = letters.toLower();
    return std::any_of(words_.begin(), words_.end(), [&](const QString& word) {
        return typed == word || (atEnd && word.startsWith(typed));
    });
}

QStringList DateText::MonthNames(int month) const {
    // The locale's names, the window's language's, and French's, which
    // the typing takes in every language (as it takes "1er").
    QStringList names;
    for (const QLocale& locale : {locale_, WindowLocale(), QLocale(QLocale::French)}) {
        for (const QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
            names << Folded(locale.monthName(month, type))
                  << Folded(locale.standaloneMonthName(month, type));
        }
    }
    return names;
}

int DateText::MonthNamed(const QString& letters) const {
    const QString typed = Folded(letters);
    for (int month = 1; month <= 12; ++month) {
        if (MonthNames(month).contains(typed)) {
            return month;
        }
    }
    return 0;
}

bool DateText::BeginsMonthName(const QString& letters) const {
    const QString typed = Folded(letters);
    for (int month = 1; month <= 12; ++month) {
        const QStringList names = MonthNames(month);
        if (std::any_of(names.begin(), names.end(),
                        [&](const QString& name) { return name.startsWith(typed); })) {
            return true;
        }
    }
    return false;
}

namespace {

DateText::Reading& Refuse(DateText::Reading& reading, const QString& reason) {
    reading.state = DateText::Reading::State::Refused;
    reading.reason = reason;
    return reading;
}

void Store(DateText::Reading& reading, DateText::Kind kind, int value) {
    switch (kind) {
    case DateText::Kind::Day:
        reading.day = value;
        break;
    case DateText::Kind::Month:
    case DateText::Kind::MonthName:
        reading.month = value;
        break;
    case DateText::Kind::Year:
        reading.year = value;
        break;
    }
}

} // namespace

// One section's digits, from the start of a run: as many as the section
// takes, stopping where it can take no more; or, whole, the run itself,
// which a separator ended (the person's own section, whatever it holds).
// Sets taken to the digits used; false when the text cannot be a date or
// ends before the section does.
bool DateText::ReadNumber(const QString& digits, int& taken, Kind kind, bool atEnd,
                          Reading& reading, bool whole) const {
    int value = 0;
    taken = 0;
    while (taken < digits.size() && (whole || taken < MaxDigits(kind))) {
        value = std::min(value * 10 + digits[taken].digitValue(), 100000);
        ++taken;
        if (!whole && Complete(kind, taken, value)) {
            break;
        }
    }
    if (whole && kind != Kind::Year && taken > MaxDigits(kind)) {
        Refuse(reading, kind == Kind::Day ? tr("Le jour doit aller de 1 à 31.")
                                          : tr("Le mois doit aller de 1 à 12."));
        return false;
    }
    atEnd = atEnd && taken == digits.size();
    if (kind == Kind::Year) {
        if (taken != MaxDigits(kind)) {
            if (atEnd && taken < MaxDigits(kind)) {
                return false; // more digits may come
            }
            Refuse(reading, tr("L'année s'écrit avec quatre chiffres."));
            return false;
        }
        if (value < FirstPickerDate.year()) {
            Refuse(reading, tr("L'année doit aller de %1 à %2.")
                                .arg(FirstPickerDate.year(), 4, 10, QLatin1Char('0'))
                                .arg(LastPickerDate.year()));
            return false;
        }
    } else {
        const bool complete = Complete(kind, taken, value);
        if (value > MaxValue(kind) || (value == 0 && (complete || !atEnd))) {
            Refuse(reading, kind == Kind::Day ? tr("Le jour doit aller de 1 à 31.")
                                              : tr("Le mois doit aller de 1 à 12."));
            return false;
        }
        if (!complete && atEnd) {
            return false; // a second digit may come
        }
    }
    Store(reading, kind, value);
    return true;
}

// A month written as a name of the locale's, in full or abbreviated.
bool DateText::ReadMonthName(const QString& letters, bool atEnd, Reading& reading) const {
    if (const int month = MonthNamed(letters); month > 0) {
        reading.month = month;
        return true;
    }
    if (!(atEnd && BeginsMonthName(letters))) {
        Refuse(reading, tr("Mois inconnu\u00A0: %1.", "the letters typed").arg(letters));
    }
    return false;
}

// The day against the month, and against the year once it is known.
void DateText::CheckDayInMonth(Reading& reading) const {
    if (reading.day == 0 || reading.month == 0) {
        return;
    }
    const auto month = static_cast<unsigned>(reading.month);
    if (static_cast<unsigned>(reading.day) <= DaysInMonth(reading.year, month)) {
        return;
    }
    Refuse(reading, MonthTooShort(reading.year, month));
}

QString DateText::MonthTooShort(int year, unsigned month) {
    // The month's name starts the sentence.
    QString name = WindowLocale().standaloneMonthName(static_cast<int>(month), QLocale::LongFormat);
    if (!name.isEmpty()) {
        name[0] = name[0].toUpper();
    }
    const auto days = static_cast<int>(DaysInMonth(year, month));
    if (year == 0) {
        return tr("%1 n'a que %2 jours.", "the month, its days; its year not known yet")
            .arg(name)
            .arg(days);
    }
    return tr("%1 %2 n'a que %3 jours.", "the month, its year, its days")
        .arg(name)
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(days);
}

DateText::Reading DateText::Read(const QString& typed) const {
    const QString text = typed.trimmed();
    Reading reading;
    if (text.isEmpty()) {
        reading.reason =
            EndedOnce(tr("Aucune date\u00A0: %1.", "the pattern of a date").arg(Pattern()));
        return reading;
    }
    reading.reason =
        EndedOnce(tr("Date incomplète\u00A0: %1.", "the pattern of a date").arg(Pattern()));
    const QList<Span> sections = Sections(text);
    int field = 0;
    bool complete = true; // each section so far read in full
    for (const Span& section : sections) {
        const QString chars = text.mid(section.start, section.length);
        const bool atEnd = section.end() == text.size();
        // A section stands apart from the one before, by a separator.
        if (section.start > 0 && !IsSeparator(text[section.start - 1])) {
            return Refuse(reading, NotADate());
        }
        if (!chars[0].isDigit()) {
            const bool month = field < fields_.size() && (fields_[field].kind == Kind::Month ||
                                                          fields_[field].kind == Kind::MonthName);
            if (!month) {
                return Refuse(reading, NotADate());
            }
            complete = ReadMonthName(chars, atEnd, reading);
            ++field;
            if (!complete) {
                break;
            }
            continue;
        }
        // Digits alone go on into the next section once one is complete;
        // digits a separator ends are one section, as the person typed it.
        const bool separated = !atEnd && IsSeparator(text[section.end()]);
        for (int used = 0; used < chars.size() && complete;) {
            if (field >= fields_.size()) {
                return Refuse(reading, NotADate());
            }
            int taken = 0;
            complete =
                ReadNumber(chars.mid(used), taken, fields_[field].kind, atEnd, reading, separated);
            used += taken;
            ++field;
        }
        if (!complete) {
            break;
        }
    }
    if (reading.state == Reading::State::Refused) {
        return reading;
    }
    CheckDayInMonth(reading);
    if (reading.state == Reading::State::Refused) {
        return reading;
    }
    if (complete && field > fields_.size()) {
        return Refuse(reading, NotADate());
    }
    if (complete && field == fields_.size()) {
        reading.state = Reading::State::Date;
        reading.date = QDate(reading.year, reading.month, reading.day);
        reading.reason.clear();
    }
    return reading;
}

} // namespace tarvello
