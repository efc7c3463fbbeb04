// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "dateentry.h"

#include <algorithm>

namespace tarvello {

namespace {

// Whether a text holds a section with a separator after it: a date is
// being typed, not one more character of a section.
bool SectionThenSeparator(const QString& typed) {
    const auto section = std::find_if_not(typed.begin(), typed.end(), DateText::IsSeparator);
    return std::find_if(section, typed.end(), DateText::IsSeparator) != typed.end();
}

// Where the first section of a text begins, or -1 when it has none.
int FirstSectionIn(const QString& text) {
    const auto section = std::find_if_not(text.begin(), text.end(), DateText::IsSeparator);
    return section == text.end() ? -1 : int(section - text.begin());
}

} // namespace

void DateEntry::Begin(const QString& text, int cursor, int selectionStart, int selectionLength) {
    BeginAt(text, cursor);
    inserting_ = false;
    first_ = 0;
    const QList<DateText::Span> sections = format_.Sections(text);
    const int fields = int(format_.Fields().size());
    if (selectionLength > 0) {
        const auto selected = std::find_if(sections.begin(), sections.end(), [&](const auto& s) {
            return s.start == selectionStart && s.length == selectionLength;
        });
        if (selectionStart == 0 && selectionLength >= text.size()) {
            whole_ = true;
        } else if (selected != sections.end() && selected - sections.begin() < fields) {
            first_ = int(selected - sections.begin());
        } else {
            // Part of the text: typed over like any text field.
            inserting_ = true;
            from_ = selectionStart;
            to_ = selectionStart + selectionLength;
        }
        return;
    }
    if (sections.isEmpty()) {
        whole_ = true;
    } else if (sections.size() > fields) {
        inserting_ = true; // no date's sections to type over: at the caret
    } else {
        const auto at = std::find_if(sections.begin(), sections.end(),
                                     [cursor](const auto& s) { return cursor <= s.end(); });
        first_ = at == sections.end() ? int(sections.size()) - 1 : int(at - sections.begin());
    }
}

void DateEntry::BeginAt(const QString& text, int cursor) {
    active_ = true;
    typed_.clear();
    start_ = text;
    text_ = text;
    cursor_ = cursor;
    inserting_ = true;
    whole_ = false;
    from_ = cursor;
    to_ = cursor;
}

void DateEntry::Type(QChar c) {
    if (!inserting_ && typed_.isEmpty() && DateText::IsSeparator(c)) {
        // Before anything is typed, a separator moves on to the next section
        // and keeps this one.
        const QList<DateText::Span> sections = format_.Sections(start_);
        if (!whole_ && first_ + 1 < sections.size()) {
            ++first_;
            cursor_ = sections[first_].start;
        }
        return;
    }
    typed_ += c;
    Layout();
}

bool DateEntry::TakeBack() {
    if (!active_ || typed_.isEmpty()) {
        return false;
    }
    typed_.chop(1);
    Layout();
    return true;
}

// Whether the digits typed around position at run on to a separator the
// person typed after them.
bool DateEntry::EndedBySeparator(int at) const {
    int end = at;
    while (end < typed_.size() && typed_[end].isDigit()) {
        ++end;
    }
    return end < typed_.size() && DateText::IsSeparator(typed_[end]);
}

QList<DateEntry::Part> DateEntry::Parts() const {
    QList<Part> parts;
    for (int at = 0; at < typed_.size(); ++at) {
        const QChar c = typed_[at];
        if (DateText::IsSeparator(c)) {
            if (!parts.isEmpty()) {
                parts.back().separator += c;
                parts.back().closed = true;
            }
            continue;
        }
        // The "er" of "1er" stays with its day.
        if (!c.isDigit() && !parts.isEmpty() && parts.back().separator.isEmpty() &&
            parts.back().chars[0].isDigit() &&
            format_.Fields().value(first_ + int(parts.size()) - 1).kind == DateText::Kind::Day &&
            DateText::IsOrdinal(parts.back().chars, parts.back().suffix + c, true, true)) {
            Part& day = parts.back();
            day.suffix += c;
            day.closed = DateText::IsOrdinal(day.chars, day.suffix, true, false);
            continue;
        }
        // Digits after letters, or letters after digits, start a section.
        if (!parts.isEmpty() && !parts.back().closed &&
            parts.back().chars[0].isDigit() != c.isDigit()) {
            parts.back().closed = true;
        }
        if (parts.isEmpty() || parts.back().closed) {
            parts.append(Part{});
        }
        Part& part = parts.back();
        part.chars += c;
        part.closed = c.isDigit() && !EndedBySeparator(at + 1) &&
                      format_.IsComplete(first_ + int(parts.size()) - 1, part.chars);
    }
    return parts;
}

bool DateEntry::Outgrows(const QList<Part>& parts) const {
    // A separator typed last opens one section more.
    const int opened = !parts.isEmpty() && !parts.back().separator.isEmpty() ? 1 : 0;
    return first_ + int(parts.size()) + opened > format_.Fields().size();
}

void DateEntry::Layout() {
    if (inserting_) {
        LayoutInsert();
        return;
    }
    QList<Part> parts = Parts();
    if (!whole_ && Outgrows(parts)) {
        whole_ = true;
        first_ = 0;
        parts = Parts();
    }
    LayoutParts(parts);
    // Digits alone over the whole text, that make no date: as typed.
    if (whole_ && std::all_of(typed_.begin(), typed_.end(), [](QChar c) { return c.isDigit(); }) &&
        format_.Read(text_).state == DateText::Reading::State::Refused) {
        text_ = typed_;
        cursor_ = int(text_.size());
    }
}

void DateEntry::LayoutParts(const QList<Part>& parts) {
    const int fields = int(format_.Fields().size());
    const QList<DateText::Span> sections =
        whole_ ? QList<DateText::Span>() : format_.Sections(start_);
    const QString before = whole_ ? QString() : start_.left(sections[first_].start);
    QString typed;
    for (int i = 0; i < parts.size(); ++i) {
        typed += parts[i].chars + parts[i].suffix;
        if (i + 1 < parts.size()) {
            typed +=
                parts[i].separator.isEmpty() ? format_.Separator(first_ + i) : parts[i].separator;
        }
    }
    // What the text keeps after the sections typed over.
    const int used = int(parts.size());
    const int last = first_ + std::max(used, 1) - 1;
    const QString after = last < sections.size() ? start_.mid(sections[last].end()) : QString();
    text_ = before + typed + after;
    cursor_ = int(before.size() + typed.size());
    if (parts.isEmpty() || !parts.back().closed) {
        return;
    }
    // The section is done: the caret moves on to the next one.
    if (const int next = FirstSectionIn(after); next >= 0) {
        cursor_ += next;
    } else if (!after.isEmpty()) {
        cursor_ = int(text_.size());
    } else if (first_ + used < fields) {
        const Part& part = parts.back();
        text_ += part.separator.isEmpty() ? format_.Separator(first_ + used - 1) : part.separator;
        cursor_ = int(text_.size());
    }
}

void DateEntry::LayoutInsert() {
    text_ = start_.left(from_) + typed_ + start_.mid(to_);
    cursor_ = from_ + int(typed_.size());
    const bool opens =
        !typed_.isEmpty() && DateText::IsSeparator(typed_.back()) && cursor_ == text_.size();
    const int sections = int(format_.Sections(text_).size()) + (opens ? 1 : 0);
    if (SectionThenSeparator(typed_) && sections > format_.Fields().size()) {
        inserting_ = false;
        whole_ = true;
        first_ = 0;
        LayoutParts(Parts());
    }
}

} // namespace tarvello
