// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "datepicker.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace tarvello {

namespace {

// How a refused text is marked: a pale red field and dark red text.
constexpr QColor RefusedBase{255, 221, 221};
constexpr QColor RefusedText{160, 0, 0};

// The date with one section moved by steps, the others kept; the day is
// held to the length of its month, and nothing wraps.
QDate Stepped(QDate date, DateText::Kind kind, int steps) {
    int year = date.year();
    int month = date.month();
    int day = date.day();
    switch (kind) {
    case DateText::Kind::Day:
        day = std::clamp(day + steps, 1, date.daysInMonth());
        break;
    case DateText::Kind::Month:
    case DateText::Kind::MonthName:
        month = std::clamp(month + steps, 1, 12);
        break;
    case DateText::Kind::Year:
        year = std::clamp(year + steps, FirstPickerDate.year(), LastPickerDate.year());
        break;
    }
    return QDate(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
}

// Takes the selected text out of a copy of the field's text, the cursor
// then standing where it was. Returns whether there was a selection.
bool RemoveSelection(const QLineEdit* edit, QString& text, int& cursor) {
    if (!edit->hasSelectedText()) {
        return false;
    }
    cursor = int(edit->selectionStart());
    text.remove(cursor, edit->selectedText().size());
    return true;
}

} // namespace

CalendarDropDown::CalendarDropDown(DatePicker* picker)
    : QFrame(picker, Qt::Tool | Qt::FramelessWindowHint), picker_(picker) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setWindowTitle(QStringLiteral("Calendrier"));
    setAccessibleName(QStringLiteral("Calendrier"));
    calendar_ = new QCalendarWidget(this);
    calendar_->setDateRange(FirstPickerDate, LastPickerDate);
    calendar_->setAccessibleName(QStringLiteral("Calendrier"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar_);
    connect(calendar_, &QCalendarWidget::activated, this, &CalendarDropDown::Take);
    connect(calendar_, &QCalendarWidget::clicked, this, &CalendarDropDown::Take);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_F4),
                                    QKeySequence(Qt::AltModifier | Qt::Key_Up)}) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);
    }
}

void CalendarDropDown::Open(QDate day) {
    // The window's own look, not the field's.
    setPalette(picker_->window()->palette());
    setFont(picker_->window()->font());
    calendar_->setSelectedDate(day);
    adjustSize();
    const QPoint below = picker_->mapToGlobal(QPoint(picker_->width(), picker_->height()));
    QRect place(QPoint(below.x() - width(), below.y()), size());
    if (const QScreen* screen = picker_->screen()) {
        const QRect room = screen->availableGeometry();
        if (place.bottom() > room.bottom()) {
            place.moveBottom(picker_->mapToGlobal(QPoint(0, 0)).y() - 1);
        }
        place.moveLeft(std::max(place.left(), room.left()));
    }
    move(place.topLeft());
    show();
    raise();
    activateWindow();
    calendar_->setFocus(Qt::PopupFocusReason);
}

bool CalendarDropDown::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate && isVisible()) {
        close();
    }
    return QFrame::event(event);
}

void CalendarDropDown::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // The keyboard goes back to the picker.
    if (QWidget* window = picker_->window(); window->isVisible()) {
        window->activateWindow();
        picker_->setFocus(Qt::PopupFocusReason);
    }
}

void CalendarDropDown::Take(QDate day) {
    picker_->setDate(day);
    close();
}

DatePicker::DatePicker(QWidget* parent)
    : QComboBox(parent), format_(DateText::ShortFormatOf(QLocale::system())), date_(2003, 4, 29) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->setText(format_.Text(date_));
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (!editing_) {
            EndEntry();
            Refresh();
        }
    });
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, [this] {
        if (!editing_) {
            EndEntry(); // a click or a movement ends the section being typed
        }
    });
}

DatePicker::~DatePicker() = default;

void DatePicker::setDate(QDate date) {
    if (!date.isValid()) {
        return;
    }
    date = std::clamp(date, FirstPickerDate, LastPickerDate);
    EndEntry();
    Edit(format_.Text(date), -1);
    SetRefusal({});
    if (date != date_) {
        date_ = date;
        emit dateChanged(date_);
    }
}

bool DatePicker::HasDate() const {
    return format_.Read(currentText()).state == DateText::Reading::State::Date;
}

bool DatePicker::Settle() {
    EndEntry();
    const DateText::Reading reading = format_.Read(currentText());
    if (reading.state == DateText::Reading::State::Date) {
        setDate(reading.date);
        return true;
    }
    SetRefusal(reading.reason);
    return false;
}

void DatePicker::ShowRefusal() {
    if (!refusal_.isEmpty()) {
        // Beside the field, where it hides nothing of the window.
        QToolTip::showText(mapToGlobal(QPoint(width() + 4, 0)), refusal_, this);
    }
}

QCalendarWidget* DatePicker::calendarWidget() {
    if (dropDown_ == nullptr) {
        dropDown_ = new CalendarDropDown(this);
    }
    return dropDown_->Calendar();
}

QWidget* DatePicker::DropDown() const {
    return dropDown_;
}

void DatePicker::showPopup() {
    calendarWidget();
    if (dropDown_->isVisible()) {
        return;
    }
    const DateText::Reading reading = format_.Read(currentText());
    EndEntry();
    dropDown_->Open(reading.state == DateText::Reading::State::Date ? reading.date : date_);
}

void DatePicker::hidePopup() {
    if (dropDown_ != nullptr) {
        dropDown_->close();
    }
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!alt) {
            const int key = event->key();
            Step(key == Qt::Key_Up       ? 1
                 : key == Qt::Key_Down   ? -1
                 : key == Qt::Key_PageUp ? 10
                                         : -10);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter ends the typing here and presses nothing.
        Settle();
        event->ignore();
        return;
    case Qt::Key_Escape:
        if (currentText() != format_.Text(date_)) {
            setDate(date_); // back to the last date shown
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    const QString typed = event->text();
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && typed.size() == 1 && typed[0].isPrint()) {
        const QChar c = typed[0];
        if (c.isDigit()) {
            TypeDigit(c);
            event->accept();
            return;
        }
        const bool names = std::any_of(
            format_.Fields().begin(), format_.Fields().end(),
            [](const DateText::Field& f) { return f.kind == DateText::Kind::MonthName; });
        if (!c.isLetter()) {
            TypeSeparator();
            event->accept();
            return;
        }
        if (!names) {
            event->accept(); // no letter belongs in this date
            return;
        }
    }
    EndEntry();
    QComboBox::keyPressEvent(event);
}

void DatePicker::wheelEvent(QWheelEvent* event) {
    wheelDelta_ += event->angleDelta().y();
    const int steps = wheelDelta_ / 120;
    wheelDelta_ -= steps * 120;
    if (steps != 0) {
        Step(steps);
    }
    event->accept();
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    Settle();
}

void DatePicker::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && !restyling_ && refusal_.isEmpty()) {
        normal_ = palette();
    }
    QComboBox::changeEvent(event);
}

void DatePicker::TypeDigit(QChar digit) {
    QString text = lineEdit()->text();
    int cursor = lineEdit()->cursorPosition();
    if (RemoveSelection(lineEdit(), text, cursor)) {
        entering_ = true;
    } else if (!entering_) {
        // A new section is typed: the one at the cursor starts afresh.
        for (const DateText::Span& span : DateText::Sections(text)) {
            if (span.start <= cursor && cursor <= span.end()) {
                text.remove(span.start, span.length);
                cursor = span.start;
                break;
            }
        }
        entering_ = true;
    }
    text.insert(cursor, digit);
    ++cursor;
    typing_ = true;
    const QList<DateText::Span> spans = DateText::Sections(text);
    int index = 0;
    while (index < spans.size() && spans[index].end() < cursor) {
        ++index;
    }
    section_ = index;
    const int last = int(format_.Fields().size()) - 1;
    if (index < spans.size() &&
        format_.IsComplete(index, text.mid(spans[index].start, spans[index].length))) {
        if (index < last) {
            // On to the next section: typing there starts it afresh.
            cursor = NextSection(text, spans, index);
            entering_ = false;
            section_ = index + 1;
        } else {
            EndEntry(); // the last section is done
        }
    }
    Edit(text, cursor);
    Refresh();
}

void DatePicker::TypeSeparator() {
    // A separator ends the section that holds the cursor, and only that one:
    // after a section that was complete, the cursor has moved on already and
    // stands at the start of the next section, where a separator does nothing.
    QString text = lineEdit()->text();
    int cursor = lineEdit()->cursorPosition();
    RemoveSelection(lineEdit(), text, cursor);
    const QList<DateText::Span> spans = DateText::Sections(text);
    const int last = int(format_.Fields().size()) - 1;
    for (int index = 0; index < spans.size() && index < last; ++index) {
        const DateText::Span& span = spans[index];
        if (span.start < cursor && cursor <= span.end()) {
            cursor = NextSection(text, spans, index);
            section_ = index + 1;
            entering_ = false;
            Edit(text, cursor);
            Refresh();
            return;
        }
    }
}

int DatePicker::NextSection(QString& text, const QList<DateText::Span>& spans, int index) const {
    if (index + 1 < spans.size()) {
        return spans[index + 1].start;
    }
    // The text ends with this section: the separator is written.
    if (spans[index].end() == text.size()) {
        text += format_.Separator(index);
    }
    return int(text.size());
}

void DatePicker::Step(int steps) {
    EndEntry();
    const DateText::Reading reading = format_.Read(currentText());
    const QDate from = reading.state == DateText::Reading::State::Date ? reading.date : date_;
    // The section under the cursor, or the one chosen last.
    const QLineEdit* edit = lineEdit();
    const int atCursor = SectionAtCursor();
    const bool chosen = hasFocus() && atCursor >= 0 &&
                        (!edit->hasSelectedText() || edit->selectedText() != edit->text());
    const int index = chosen ? atCursor : section_;
    if (index < 0 || index >= format_.Fields().size()) {
        return;
    }
    section_ = index;
    setDate(Stepped(from, format_.Fields()[index].kind, steps));
    // The section stepped is selected, so that typing replaces it.
    const QList<DateText::Span> spans = DateText::Sections(currentText());
    if (index < spans.size()) {
        editing_ = true;
        lineEdit()->setSelection(spans[index].start, spans[index].length);
        editing_ = false;
    }
}

void DatePicker::EndEntry() noexcept {
    entering_ = false;
    typing_ = false;
}

void DatePicker::Edit(const QString& text, int cursor) {
    editing_ = true;
    QLineEdit* edit = lineEdit();
    if (edit->text() != text) {
        edit->setText(text);
    }
    edit->setCursorPosition(cursor < 0 ? int(text.size()) : cursor);
    editing_ = false;
}

void DatePicker::Refresh() {
    const DateText::Reading reading = format_.Read(currentText());
    switch (reading.state) {
    case DateText::Reading::State::Date:
        SetRefusal({});
        if (reading.date != date_) {
            date_ = reading.date;
            emit dateChanged(date_);
        }
        break;
    case DateText::Reading::State::Refused:
        // A refusal waits for the end of the date being typed: the sections
        // still to come may mend it.
        SetRefusal(typing_ ? QString() : reading.reason);
        break;
    case DateText::Reading::State::Partial:
        SetRefusal(hasFocus() ? QString() : reading.reason);
        break;
    }
}

void DatePicker::SetRefusal(const QString& reason) {
    if (reason == refusal_) {
        return;
    }
    const bool wasRefused = !refusal_.isEmpty();
    refusal_ = reason;
    restyling_ = true;
    if (reason.isEmpty()) {
        setPalette(normal_);
    } else {
        if (!wasRefused) {
            normal_ = palette();
        }
        QPalette refused = normal_;
        refused.setColor(QPalette::Base, RefusedBase);
        refused.setColor(QPalette::Text, RefusedText);
        setPalette(refused);
    }
    restyling_ = false;
    setToolTip(reason);
    setAccessibleDescription(reason);
    lineEdit()->setAccessibleDescription(reason);
    if (!reason.isEmpty()) {
        emit refused(reason);
    }
}

int DatePicker::SectionAtCursor() const {
    const int cursor = lineEdit()->cursorPosition();
    const QList<DateText::Span> spans = DateText::Sections(currentText());
    for (int index = 0; index < spans.size(); ++index) {
        if (cursor <= spans[index].end()) {
            return index;
        }
    }
    return spans.isEmpty() ? -1 : int(spans.size()) - 1;
}

} // namespace tarvello
