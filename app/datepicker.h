// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The date picker: a field that shows one date in the locale's short format,
// takes a typed date section by section, refuses in plain sight a text that
// is no date, and drops down a month calendar.
#pragma once

#include "dateentry.h"
#include "datetext.h"

#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFrame>
#include <QPalette>
#include <optional>

class QCalendarWidget;
class QKeyEvent;

namespace tarvello {

class Announcement;
class DatePicker;

// The drop-down: a month calendar in a frameless window of its own, so that
// it takes the keyboard and screen readers see it. Enter or a click takes
// the day; Escape, F4, Alt+Up or leaving it close it with the date as it was.
class CalendarDropDown : public QFrame {
    Q_OBJECT

public:
    explicit CalendarDropDown(DatePicker* picker);

    // The kind of window it is on a platform: a popup on Wayland, whose
    // compositor places only popups by their parent; a tool window elsewhere.
    static Qt::WindowFlags WindowFlagsOn(const QString& platform);

    QCalendarWidget* Calendar() const noexcept { return calendar_; }
    // Made ready to open at once: styled, laid out, its window made.
    void Prepare();
    // Opens on a day, under the picker with the right edges meeting.
    void Open(QDate day);

    // Whether it has just closed because the person clicked outside it.
    bool JustLeft() const;

protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Take(QDate day);
    // Closes it by the person's own key or click in it: the keyboard goes
    // back to the window, not left to the window manager.
    void CloseHere();
    // On another month shown, the day chosen moves to it, held to its length.
    void KeepDay(int year, int month);
    // The month shown, as its buttons now describe it to screen readers.
    QString DescribeMonthButtons(int year, int month);
    // Tells screen readers the focus is on the day chosen.
    void SayCurrentDay();

    DatePicker* picker_;
    QCalendarWidget* calendar_;
    Announcement* announcement_ = nullptr;
    QElapsedTimer closedByLeaving_;
    bool closingHere_ = false;
};

class DatePicker : public QComboBox {
    Q_OBJECT

public:
    explicit DatePicker(QWidget* parent = nullptr);
    ~DatePicker() override;

    // The date shown; while the text is no date, the last date shown.
    QDate date() const noexcept { return date_; }
    // Shows a date of the range and clears any refusal.
    void setDate(QDate date);

    // Why the text is refused, in French; empty while it is not.
    const QString& Refusal() const noexcept { return refusal_; }
    // Ends the typing: a date is shown in full, anything else is marked as
    // refused. Returns whether the text is a date.
    bool Settle();
    // Shows why the text is refused beside the field, as a tooltip.
    void ShowRefusal();

    const DateText& Format() const noexcept { return format_; }
    // Whether it is taking the focus now, its text selected as it was.
    bool TakingFocus() const noexcept { return takingFocus_; }

    // Where the design puts the field. The field takes that place, grown
    // around its centre where the style needs more room to show the widest
    // date in full with its arrow; it grows again when the style changes.
    void SetDesignedGeometry(const QRect& designed);

    // The drop-down's calendar, made when first asked for.
    QCalendarWidget* calendarWidget();
    // Makes the drop-down ready before it is first asked for, so that it
    // opens as fast the first time as later: a Wayland compositor grants a
    // popup only to a key press that has not been released yet.
    void PrepareCalendar();
    // The drop-down window, or null before it first opens.
    QWidget* DropDown() const;

    // Opens and closes the drop-down calendar (F4, Alt+Down, the arrow).
    void showPopup() override;
    // A key typed into the open calendar: the beginning of a new date,
    // typed over the whole text by the field's own rules.
    void TypeNewDate(const QKeyEvent& key);
    void hidePopup() override;

signals:
    // The text has just been refused, for this reason.
    void refused(const QString& reason);
    // The refusal shown has gone: the text is a date again, or being typed.
    void refusalCleared();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A character typed into the entry, which begins here when none is under way.
    void Type(QChar c);
    // A text pasted at the caret (Ctrl+V, or a middle click at the pointer):
    // typed there by the typing's rules, or, when longer than any date is
    // written, put in as it stands. Returns false when there is nothing to paste.
    bool Paste(const QString& text);
    // BackSpace (backward) or Delete.
    void Erase(bool backward);
    void ShowEntry();
    // Steps a section: SECTION, or else the one under the caret or chosen last.
    void Step(int steps, int section = -1);
    // Ctrl+BackSpace (backward) or Ctrl+Delete: a whole section.
    void ErasePart(bool backward);
    // Keeps the text shown for Ctrl+Z before it changes.
    void Remember();
    // Ctrl+Z, or Ctrl+Shift+Z (REDO).
    void Undo(bool redo);
    // The date the arrows step from: the text's, or its values held to the
    // month's length, or else the last date shown.
    QDate SteppedFrom() const;
    std::optional<QString> SteppedText(int steps, int index) const;
    // The day the calendar opens on for a text read so.
    QDate OpeningDay(const DateText::Reading& reading) const;
    void EndEntry() noexcept;
    void SelectWhileAway();
    void Edit(const QString& text, int cursor);
    void Refresh();
    void SetRefusal(const QString& reason);
    // The size the style needs for a field of the designed size.
    QSize FittedSize(QSize designed) const;
    void FitToStyle();
    // The section holding the cursor, or -1.
    int SectionAtCursor() const;

    DateText format_;
    DateEntry entry_{format_};
    QDate date_;
    QDate shown_;      // the date shown before the typing, which Escape brings back
    QStringList undo_; // texts Ctrl+Z goes back to, the last first
    QStringList redo_;
    QString lastText_; // the text as it stood before its last change
    QString refusal_;
    QPalette normal_;
    CalendarDropDown* dropDown_ = nullptr;
    QRect designed_;
    int section_ = 0;                // the section the arrows step when no other is chosen
    int wheelDelta_ = 0;             // the wheel's turn not yet stepped, in eighths of a degree
    bool editing_ = false;           // the text is being changed here, not by the person
    bool restyling_ = false;         // the palette is being changed here
    bool entryFromCalendar_ = false; // an entry begun in the calendar goes on here
    bool takingFocus_ = false;
};

} // namespace tarvello
