// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "datepicker.h"

#include "accessibility.h"
#include "catalogue.h"
#include "display.h"
#include "qtinternals.h"
#include "solar/refusals.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace tarvello {

namespace {

// How a refused text is marked: a pale red field and dark red text; the
// whole text selected (as it stays when the field is left), white on dark
// red, where the style's selection colour would hide the mark.
constexpr QColor RefusedBase{255, 221, 221};
constexpr QColor RefusedText{160, 0, 0};
constexpr QColor RefusedSelectedText{255, 255, 255};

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

} // namespace

Qt::WindowFlags CalendarDropDown::WindowFlagsOn(const QString& platform) {
    // A Wayland compositor places a window where it likes, but a popup
    // where its parent asks; elsewhere a tool window takes the keyboard as
    // a window of its own.
    if (platform.startsWith(QLatin1String("wayland"))) {
        return Qt::Popup | Qt::FramelessWindowHint;
    }
    return Qt::Tool | Qt::FramelessWindowHint;
}

CalendarDropDown::CalendarDropDown(DatePicker* picker)
    : QFrame(picker, WindowFlagsOn(QGuiApplication::platformName())), picker_(picker) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setWindowTitle(tr("Calendrier"));
    setAccessibleName(windowTitle());
    calendar_ = new QCalendarWidget(this);
    // Its months and days in the window's language, its weeks as the
    // locale begins them.
    calendar_->setLocale(WindowLocale());
    calendar_->setFirstDayOfWeek(QLocale::system().firstDayOfWeek());
    calendar_->setDateRange(FirstPickerDate, LastPickerDate);
    calendar_->setAccessibleName(windowTitle());
    // Digits typed into the calendar are a date typed: they go to the field
    // and its rules, not to the calendar's own little editor, which makes
    // other dates of them.
    calendar_->setDateEditEnabled(false);
    if (QTableView* grid = qt::CalendarGrid(calendar_)) {
        grid->installEventFilter(this);
    }
    // The month buttons show arrows only: screen readers need their names;
    // Tab reaches them, and they say the month they show.
    for (const bool next : {false, true}) {
        if (QAbstractButton* button = qt::CalendarMonthButton(calendar_, next)) {
            button->setAccessibleName(next ? tr("Mois suivant") : tr("Mois précédent"));
            button->setFocusPolicy(Qt::TabFocus);
            button->installEventFilter(this);
        }
    }
    // A year typed into the header, then Enter: the day stays chosen in
    // that year, and the keys go on working on the days.
    if (QSpinBox* year = qt::CalendarYearEdit(calendar_)) {
        connect(year, &QSpinBox::editingFinished, this, [this] {
            if (QTableView* grid = qt::CalendarGrid(calendar_)) {
                grid->setFocus(Qt::OtherFocusReason);
            }
        });
    }
    announcement_ = new Announcement(this);
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, &CalendarDropDown::KeepDay);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar_);
    connect(calendar_, &QCalendarWidget::activated, this, &CalendarDropDown::Take);
    connect(calendar_, &QCalendarWidget::clicked, this, &CalendarDropDown::Take);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_F4),
                                    QKeySequence(Qt::AltModifier | Qt::Key_Up)}) {
        connect(new QShortcut(key, this), &QShortcut::activated, this,
                &CalendarDropDown::CloseHere);
    }
}

void CalendarDropDown::KeepDay(int year, int month) {
    const QDate chosen = calendar_->selectedDate();
    if (chosen.year() != year || chosen.month() != month) {
        const QDate first(year, month, 1);
        calendar_->setSelectedDate(
            std::clamp(first.addDays(std::min(chosen.day(), first.daysInMonth()) - 1),
                       FirstPickerDate, LastPickerDate));
    }
    // What the month buttons say: the month they show, as they are
    // reached and as they are pressed.
    const QString shown = DescribeMonthButtons(year, month);
    bool pressed = false;
    for (const bool next : {false, true}) {
        if (QAbstractButton* button = qt::CalendarMonthButton(calendar_, next)) {
            pressed = pressed || button->hasFocus();
        }
    }
    if (pressed && isActiveWindow()) {
        announcement_->Say(
            tr("%1, jour choisi : %2", "a month button pressed: the month shown, the day chosen")
                .arg(shown, DaySaid(calendar_->selectedDate())));
    }
}

QString CalendarDropDown::DescribeMonthButtons(int year, int month) {
    const QString shown = WindowLocale().toString(
        QDate(year, month, 1), tr("MMMM yyyy", "the month shown, as Qt writes dates"));
    for (const bool next : {false, true}) {
        if (QAbstractButton* button = qt::CalendarMonthButton(calendar_, next)) {
            button->setAccessibleDescription(shown);
        }
    }
    return shown;
}

bool CalendarDropDown::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && qt::IsCalendarGrid(watched)) {
        // Screen readers hear the day chosen, not only the grid: after the
        // grid's own focus, once the window has the keyboard.
        QTimer::singleShot(0, this, &CalendarDropDown::SayCurrentDay);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain =
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && key->text().size() == 1 && key->text()[0].isPrint() &&
            key->key() != Qt::Key_Space) {
            // A character typed into the grid begins a date in the field.
            CloseHere();
            picker_->TypeNewDate(*key);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void CalendarDropDown::Prepare() {
    // The window's own look, not the field's.
    setPalette(picker_->window()->palette());
    setFont(picker_->window()->font());
    ensurePolished();
    adjustSize();
    // Its window made, not shown.
    (void)winId();
}

void CalendarDropDown::Open(QDate day) {
    Prepare();
    calendar_->setSelectedDate(day);
    // The month shown, said by its buttons from the first opening on.
    DescribeMonthButtons(calendar_->yearShown(), calendar_->monthShown());
    adjustSize();
    const QPoint below = picker_->mapToGlobal(QPoint(picker_->width(), picker_->height()));
    QRect place(QPoint(below.x() - width(), below.y()), size());
    // A popup is kept on the screen by the compositor, which alone knows
    // where the window is; a tool window is kept there here.
    if (const QScreen* screen = picker_->screen(); screen != nullptr && windowType() != Qt::Popup) {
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
    // The keyboard on the days, wherever it was when the calendar closed.
    if (QTableView* grid = qt::CalendarGrid(calendar_)) {
        grid->setFocus(Qt::PopupFocusReason);
    } else {
        calendar_->setFocus(Qt::PopupFocusReason);
    }
}

void CalendarDropDown::SayCurrentDay() {
    if (QTableView* grid = qt::CalendarGrid(calendar_);
        grid != nullptr && grid->hasFocus() && grid->currentIndex().isValid()) {
        QAccessibleEvent focus(grid, QAccessible::Focus);
        focus.setChild(qt::TableEventChild(grid, grid->currentIndex()));
        QAccessible::updateAccessibility(&focus);
    }
}

bool CalendarDropDown::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate && isVisible() && !closingHere_) {
        closedByLeaving_.start();
        close();
    }
    return QFrame::event(event);
}

bool CalendarDropDown::JustLeft() const {
    // A click outside the calendar closes it before the click itself is
    // handled: on the field's arrow, that click is the one that closed it.
    return closedByLeaving_.isValid() && closedByLeaving_.elapsed() < 250;
}

void CalendarDropDown::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // Said once: not again as the calendar opens next.
    announcement_->hide();
    // The keyboard goes back to the picker.
    if (QWidget* window = picker_->window(); window->isVisible()) {
        if (closingHere_) {
            TakeKeyboard(window);
        }
        window->activateWindow();
        picker_->setFocus(Qt::PopupFocusReason);
    }
}

void CalendarDropDown::CloseHere() {
    closingHere_ = true;
    // The keyboard is the calendar's in X's own terms too, so that handing
    // it to the window is a change X tells the program of: under Xwayland,
    // weston's window manager leaves it on the window all along.
    if (isVisible()) {
        TakeKeyboard(this);
    }
    close();
    closingHere_ = false;
}

void CalendarDropDown::Take(QDate day) {
    picker_->setDate(day);
    CloseHere();
}

DatePicker::DatePicker(QWidget* parent)
    : QComboBox(parent), format_(DateText::ShortFormatOf(QLocale::system())),
      date_(DesignedPickerDate) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    shown_ = date_;
    lineEdit()->setText(format_.Text(date_));
    lastText_ = lineEdit()->text();
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!editing_) {
            // Pasted, or changed by an input method: Ctrl+Z brings back
            // what it replaced.
            if (undo_.isEmpty() || undo_.back() != lastText_) {
                undo_.append(lastText_);
            }
            redo_.clear();
            EndEntry();
            Refresh();
        }
        lastText_ = text;
    });
    // A click or a movement of the caret ends the entry.
    const auto moved = [this] {
        if (!editing_) {
            EndEntry();
        }
    };
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, moved);
    connect(lineEdit(), &QLineEdit::selectionChanged, this, moved);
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
    date_ = date;
    shown_ = date;
    if (!hasFocus()) {
        SelectWhileAway();
    }
}

void DatePicker::SelectWhileAway() {
    // Its whole text selected while the field has not the focus, as Tab
    // selects it on the way in: screen readers then hear the date once,
    // with the field, not a second time as a selection.
    editing_ = true;
    lineEdit()->selectAll();
    editing_ = false;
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

void DatePicker::PrepareCalendar() {
    calendarWidget();
    dropDown_->Prepare();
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
    // A text that is no date stays as typed, marked and said as refused,
    // until a day is taken; the calendar opens on what of it can be read.
    if (reading.state != DateText::Reading::State::Date) {
        SetRefusal(reading.reason);
    }
    dropDown_->Open(OpeningDay(reading));
}

QDate DatePicker::OpeningDay(const DateText::Reading& reading) const {
    if (reading.state == DateText::Reading::State::Date) {
        return reading.date;
    }
    // The day and month typed, in the year typed or else the last one shown.
    if (reading.month > 0) {
        const int year = reading.year > 0 ? reading.year : date_.year();
        const QDate month(year, reading.month, 1);
        const int day = reading.day > 0 ? std::min(reading.day, month.daysInMonth()) : 1;
        return std::clamp(month.addDays(day - 1), FirstPickerDate, LastPickerDate);
    }
    return date_;
}

void DatePicker::TypeNewDate(const QKeyEvent& key) {
    EndEntry();
    lineEdit()->selectAll();
    Type(key.text()[0]);
    // The window takes the keyboard back after this first key: the entry
    // goes on through that.
    entryFromCalendar_ = true;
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
        if (currentText() != format_.Text(shown_)) {
            Remember();
            setDate(shown_); // back to the date shown before the typing
            // Selected whole, as Tab leaves it: what is typed next is a new
            // date, and screen readers say the date brought back.
            lineEdit()->selectAll();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        const Qt::KeyboardModifiers others = Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier;
        if (!(event->modifiers() & others)) {
            const bool backward = event->key() == Qt::Key_Backspace;
            if (event->modifiers() & Qt::ControlModifier) {
                ErasePart(backward);
            } else {
                Erase(backward);
            }
            event->accept();
            return;
        }
        break;
    }
    default:
        break;
    }
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        Undo(event->matches(QKeySequence::Redo));
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste) && Paste(QGuiApplication::clipboard()->text())) {
        event->accept();
        return;
    }
    // Every character typed goes to the entry, whatever it is: the reading
    // refuses what is no date, and nothing typed is dropped.
    const QString typed = event->text();
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && typed.size() == 1 && typed[0].isPrint()) {
        Type(typed[0]);
        event->accept();
        return;
    }
    // Other keys (the caret's, shortcuts) are the line's own; those that
    // move the caret end the entry by its signals, and Shift alone does not.
    QComboBox::keyPressEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
    // A click on the arrow while the calendar is open closes it, and only
    // that: the calendar closed as the click left it.
    if (dropDown_ != nullptr && dropDown_->JustLeft()) {
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void DatePicker::wheelEvent(QWheelEvent* event) {
    wheelDelta_ += event->angleDelta().y();
    const int steps = wheelDelta_ / 120;
    wheelDelta_ -= steps * 120;
    if (steps != 0) {
        // The section under the pointer, or the one last chosen when the
        // pointer is on none (the arrow).
        QLineEdit* edit = lineEdit();
        const QPoint at = edit->mapFrom(this, event->position().toPoint());
        int section = -1;
        if (edit->rect().contains(at)) {
            const int position = edit->cursorPositionAt(at);
            const QList<DateText::Span> spans = format_.Sections(currentText());
            for (int index = 0; index < spans.size() && section < 0; ++index) {
                if (position <= spans[index].end()) {
                    section = index;
                }
            }
        }
        Step(steps, section);
    }
    event->accept();
}

void DatePicker::focusInEvent(QFocusEvent* event) {
    if (!std::exchange(entryFromCalendar_, false)) {
        EndEntry();
    }
    takingFocus_ = true;
    QComboBox::focusInEvent(event);
    takingFocus_ = false;
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    Settle();
    // Not when the window itself loses the keyboard: the field keeps it.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        SelectWhileAway();
    }
}

void DatePicker::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && !restyling_ && refusal_.isEmpty()) {
        normal_ = palette();
    }
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        FitToStyle();
    }
}

void DatePicker::SetDesignedGeometry(const QRect& designed) {
    designed_ = designed;
    FitToStyle();
}

QSize DatePicker::FittedSize(QSize designed) const {
    // The widest text of a date: month names differ, digits seldom do.
    int widest = 0;
    for (int month = 1; month <= 12; ++month) {
        widest =
            std::max(widest, fontMetrics().horizontalAdvance(format_.Text(QDate(2888, month, 28))));
    }
    // A style may draw a field lower than it asks for without its frame and arrow.
    const int height = std::max(designed.height(), minimumSizeHint().height());
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect = QRect(QPoint(), QSize(designed.width(), height));
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The line's own margins: the style's text margins, two pixels a side
    // and the caret.
    const QMargins margins = lineEdit()->textMargins();
    const int shown = field.width() - margins.left() - margins.right() - 2 * 2 - 1;
    return {designed.width() + std::max(0, widest - shown), height};
}

void DatePicker::FitToStyle() {
    if (!designed_.isValid()) {
        return;
    }
    // The style sets the line's margins as it polishes it.
    ensurePolished();
    lineEdit()->ensurePolished();
    const QSize size = FittedSize(designed_.size());
    // Grown around its centre both ways, so that a taller field keeps its
    // distance from the button under it.
    const QSize grown = size - designed_.size();
    setGeometry(QRect(QPoint(designed_.left() - grown.width() / 2,
                             std::max(0, designed_.top() - grown.height() / 2)),
                      size));
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && (event->type() == QEvent::MouseButtonPress ||
                                  event->type() == QEvent::MouseButtonDblClick)) {
        EndEntry(); // a click starts a new entry, even where the caret already is
    }
    // The middle button pastes the selection where it pressed, which put the
    // caret there: typed as a click there and the same keys would type it.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
        QGuiApplication::clipboard()->supportsSelection()) {
        lineEdit()->deselect();
        Paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    // A text dropped on the field is pasted where it is dropped.
    if (watched == lineEdit() && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->mimeData()->hasText()) {
            lineEdit()->deselect();
            lineEdit()->setCursorPosition(lineEdit()->cursorPositionAt(drop->position().toPoint()));
            Paste(drop->mimeData()->text());
            drop->acceptProposedAction();
            return true;
        }
    }
    // The line's own menu, its Paste typed at the caret like Ctrl+V. Its
    // actions have no names: Paste is the one of the line's own words.
    if (watched == lineEdit() && event->type() == QEvent::ContextMenu) {
        std::unique_ptr<QMenu> menu(lineEdit()->createStandardContextMenu());
        // (Qt's own words, in Qt's catalogue, not ours.)
        static constexpr const char* Line = "QLineEdit";
        const QString paste = QCoreApplication::translate(Line, "&Paste");
        for (QAction* action : menu->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) == paste) {
                disconnect(action, &QAction::triggered, lineEdit(), nullptr);
                connect(action, &QAction::triggered, this,
                        [this] { Paste(QGuiApplication::clipboard()->text()); });
            }
        }
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

bool DatePicker::Paste(const QString& text) {
    // Its lines as one: a date copied with its line's end, or over lines.
    const QString pasted = text.simplified();
    if (pasted.isEmpty()) {
        return false;
    }
    // No date is written longer; a longer text goes in as it is, refused.
    constexpr qsizetype LongestTyped = 64;
    if (pasted.size() > LongestTyped) {
        lineEdit()->insert(pasted);
        return true;
    }
    EndEntry();
    for (const QChar c : pasted) {
        if (c.isPrint()) {
            Type(c);
        }
    }
    return true;
}

void DatePicker::Type(QChar c) {
    if (!entry_.Active()) {
        Remember();
        const QLineEdit* edit = lineEdit();
        entry_.Begin(edit->text(), edit->cursorPosition(),
                     edit->hasSelectedText() ? int(edit->selectionStart()) : -1,
                     int(edit->selectedText().size()));
    }
    entry_.Type(c);
    ShowEntry();
}

void DatePicker::Erase(bool backward) {
    if (backward && entry_.TakeBack()) {
        ShowEntry();
        return;
    }
    Remember();
    // One character, or the selection, as in any text field; what is typed
    // next goes in at the caret.
    const QLineEdit* edit = lineEdit();
    QString text = edit->text();
    int cursor = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        cursor = int(edit->selectionStart());
        text.remove(cursor, edit->selectedText().size());
    } else if (backward && cursor > 0) {
        text.remove(--cursor, 1);
    } else if (!backward && cursor < text.size()) {
        text.remove(cursor, 1);
    }
    entry_.BeginAt(text, cursor);
    ShowEntry();
}

void DatePicker::ErasePart(bool backward) {
    // The section before the caret, or after it, as a whole; what is typed
    // next goes in its place.
    Remember();
    const QLineEdit* edit = lineEdit();
    QString text = edit->text();
    int cursor = edit->cursorPosition();
    const QList<DateText::Span> spans = format_.Sections(text);
    const DateText::Span* part = nullptr;
    for (const DateText::Span& span : spans) {
        if (backward ? span.start < cursor : span.end() > cursor) {
            part = &span;
            if (!backward) {
                break;
            }
        }
    }
    if (part != nullptr) {
        const int from = backward ? part->start : std::max(part->start, cursor);
        const int to = backward ? std::min(part->end(), cursor) : part->end();
        text.remove(from, to - from);
        cursor = from;
    }
    entry_.BeginAt(text, cursor);
    ShowEntry();
}

void DatePicker::Remember() {
    const QString text = currentText();
    if (undo_.isEmpty() || undo_.back() != text) {
        undo_.append(text);
    }
    redo_.clear();
}

void DatePicker::Undo(bool redo) {
    QStringList& from = redo ? redo_ : undo_;
    QStringList& to = redo ? undo_ : redo_;
    // A text to go back to that is not the one shown.
    while (!from.isEmpty() && from.back() == currentText()) {
        from.removeLast();
    }
    if (from.isEmpty()) {
        return;
    }
    to.append(currentText());
    EndEntry();
    Edit(from.takeLast(), -1);
    Refresh();
}

void DatePicker::ShowEntry() {
    Edit(entry_.Text(), entry_.Cursor());
    section_ = std::max(SectionAtCursor(), 0);
    Refresh();
}

QDate DatePicker::SteppedFrom() const {
    const DateText::Reading reading = format_.Read(currentText());
    if (reading.state == DateText::Reading::State::Date) {
        return reading.date;
    }
    if (reading.day > 0 && reading.month > 0 && reading.year > 0) {
        const QDate month(reading.year, reading.month, 1);
        return month.addDays(std::min(reading.day, month.daysInMonth()) - 1);
    }
    return date_;
}

// A text not yet a date, without all three parts to step from (22/03/20):
// the text with the part's own number stepped, the rest kept as typed.
// Nothing where the part holds no number, or the text has a date to step
// from (SteppedFrom).
std::optional<QString> DatePicker::SteppedText(int steps, int index) const {
    const QString text = currentText();
    const DateText::Reading reading = format_.Read(text);
    if (reading.state == DateText::Reading::State::Date ||
        (reading.day > 0 && reading.month > 0 && reading.year > 0)) {
        return std::nullopt;
    }
    const QList<DateText::Span> spans = format_.Sections(text);
    if (index >= spans.size()) {
        return std::nullopt;
    }
    const QString digits = text.mid(spans[index].start, spans[index].length);
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); })) {
        return std::nullopt;
    }
    int low = 1;
    int high = 12;
    switch (format_.Fields()[index].kind) {
    case DateText::Kind::Day:
        high = reading.month > 0
                   ? int(DaysInMonth(reading.year, static_cast<unsigned>(reading.month)))
                   : 31;
        break;
    case DateText::Kind::Month:
    case DateText::Kind::MonthName:
        break;
    case DateText::Kind::Year:
        // A year still being typed is a number of its own digits.
        low = digits.size() < 4 ? 0 : FirstPickerDate.year();
        high = LastPickerDate.year();
        break;
    }
    const int stepped = std::clamp(digits.toInt() + steps, low, high);
    return text.left(spans[index].start) +
           QString::number(stepped).rightJustified(int(digits.size()), QLatin1Char('0')) +
           text.mid(spans[index].end());
}

void DatePicker::Step(int steps, int section) {
    const QDate from = SteppedFrom();
    Remember();
    EndEntry();
    // The section under the cursor, or the one chosen last.
    const QLineEdit* edit = lineEdit();
    const int atCursor = SectionAtCursor();
    const bool chosen = hasFocus() && atCursor >= 0 &&
                        (!edit->hasSelectedText() || edit->selectedText() != edit->text());
    const int index = section >= 0 ? section : chosen ? atCursor : section_;
    if (index < 0 || index >= format_.Fields().size()) {
        return;
    }
    section_ = index;
    if (const std::optional<QString> text = SteppedText(steps, index)) {
        Edit(*text, -1);
        Refresh();
    } else {
        setDate(Stepped(from, format_.Fields()[index].kind, steps));
    }
    // The section stepped is selected, so that typing replaces it.
    const QList<DateText::Span> spans = format_.Sections(currentText());
    if (index < spans.size()) {
        editing_ = true;
        lineEdit()->setSelection(spans[index].start, spans[index].length);
        editing_ = false;
    }
}

void DatePicker::EndEntry() noexcept {
    entry_.End();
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
        date_ = reading.date;
        break;
    case DateText::Reading::State::Refused:
        // A refusal waits for the end of the date being typed: the sections
        // still to come may mend it.
        SetRefusal(entry_.Active() ? QString() : reading.reason);
        break;
    case DateText::Reading::State::Partial:
        // Still being typed, also from the calendar before the field has
        // the keyboard back.
        SetRefusal(hasFocus() || entry_.Active() ? QString() : reading.reason);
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
        refused.setColor(QPalette::Highlight, RefusedText);
        refused.setColor(QPalette::HighlightedText, RefusedSelectedText);
        setPalette(refused);
    }
    restyling_ = false;
    setToolTip(reason);
    setAccessibleDescription(reason);
    lineEdit()->setAccessibleDescription(reason);
    if (!reason.isEmpty()) {
        emit refused(reason);
    } else {
        emit refusalCleared();
    }
}

int DatePicker::SectionAtCursor() const {
    const int cursor = lineEdit()->cursorPosition();
    const QList<DateText::Span> spans = format_.Sections(currentText());
    for (int index = 0; index < spans.size(); ++index) {
        if (cursor <= spans[index].end()) {
            return index;
        }
    }
    return spans.isEmpty() ? -1 : int(spans.size()) - 1;
}

} // namespace tarvello
