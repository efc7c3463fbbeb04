// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// What typing does to the date picker's text. An entry begins where the
// person starts typing and lasts until they click, move the caret, or leave
// the field. Each rule of it is one function below:
// - Where:     the entry replaces the selection, or else the section under
//              the caret; after BackSpace or Delete it goes in at the caret.
// - Parts:     what is typed falls into sections; a separator, or a section
//              that can take no more digits, starts the next one; digits the
//              person ended with a separator are one section, whatever they
//              hold ("21/" is the 21st month, refused, not "2/1/").
// - As typed:  a whole date typed without separators that is no date shows
//              as typed, not with separators put between its digits.
// - Advance:   each new section replaces the one after, and the caret moves
//              on when a section is complete.
// - Outgrow:   when what is typed holds more sections than the date has room
//              for from where it began, it is a whole date and replaces the
//              whole text. No keystroke joins new digits to old ones.
// - Take back: BackSpace takes back the last character typed.
// Letters are kept as typed: the reading says whether they name a month.
#pragma once

#include "datetext.h"

#include <QList>
#include <QString>

namespace tarvello {

class DateEntry {
public:
    explicit DateEntry(const DateText& format) : format_(format) {}

    bool Active() const noexcept { return active_; }
    void End() noexcept { active_ = false; }

    // Begins where the person starts typing: over the selection when there
    // is one (selectionLength > 0), else over the section at the caret.
    void Begin(const QString& text, int cursor, int selectionStart, int selectionLength);
    // Begins at the caret, replacing nothing (after BackSpace or Delete).
    void BeginAt(const QString& text, int cursor);

    // One character typed: a digit, a letter, or any other as a separator.
    void Type(QChar c);
    // Takes back the last character typed; false when none is left.
    bool TakeBack();

    // The field's text and caret as the entry leaves them.
    const QString& Text() const noexcept { return text_; }
    int Cursor() const noexcept { return cursor_; }

private:
    // A section as typed, with the separator typed after it.
    struct Part {
        QString chars;
        QString suffix; // the "er" of "1er"
        QString separator;
        bool closed = false; // it can take no more: complete, or a separator followed
    };

    QList<Part> Parts() const;
    bool EndedBySeparator(int at) const;
    bool Outgrows(const QList<Part>& parts) const;
    void Layout();
    void LayoutParts(const QList<Part>& parts);
    void LayoutInsert();

    const DateText& format_;
    bool active_ = false;
    bool inserting_ = false; // at the caret, not over sections
    QString start_;          // the text when the entry began
    int first_ = 0;          // the first section the entry types (over sections)
    bool whole_ = false;     // over the whole text
    int from_ = 0;           // where the entry goes in (at the caret)
    int to_ = 0;             // the end of what it replaces (at the caret)
    QString typed_;
    QString text_;
    int cursor_ = 0;
};

} // namespace tarvello
