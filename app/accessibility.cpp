// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include "catalogue.h"
#include "datepicker.h"
#include "qtinternals.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace tarvello {

namespace {

// The words the calendar's grid says of its own.
struct CalendarWords {
    Q_DECLARE_TR_FUNCTIONS(tarvello::CalendarWords)
};

// A result: static text whose name is the caption and whose text is the
// result as it is said (the declination's value whole), readable character
// by character; each character's place is the one it has in the text shown
// (a zero said but not shown, at the character it stands before).
class ResultAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ResultAccessible(ResultLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return Text();
        }
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // The text interface: read only, no cursor, no selection.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        return Text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Text().size()); }
    QRect characterRect(int offset) const override {
        const QString said = Text();
        if (offset < 0 || offset >= said.size()) {
            return {};
        }
        const QString shown = Label()->text();
        const int at = std::min(ShownOffset(offset), int(shown.size()) - 1);
        if (at < 0) {
            return {};
        }
        const QFontMetrics metrics(Label()->font());
        const QRect area = Label()->contentsRect();
        const int left = metrics.horizontalAdvance(shown.left(at));
        const QRect box(area.left() + left, area.top(), metrics.horizontalAdvance(shown[at]),
                        metrics.height());
        return QRect(Label()->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point)) {
                return offset;
            }
        }
        return -1;
    }
    // A word is what lies between spaces: "-1", "min", "49". (Qt's own
    // reading of words never returns on a text that starts with a sign.)
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        if (type != QAccessible::WordBoundary) {
            return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
        }
        const QString shown = Text();
        const auto length = static_cast<int>(shown.size());
        int start = std::clamp(offset, 0, length);
        int end = start;
        while (start > 0 && shown[start - 1] != u' ') {
            --start;
        }
        while (end < length && shown[end] != u' ') {
            ++end;
        }
        *startOffset = start;
        *endOffset = end;
        return shown.mid(start, end - start);
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    const ResultLabel* Label() const { return static_cast<const ResultLabel*>(object()); }
    QString Text() const { return Label()->Spoken(); }
    // Where a character of the text said stands in the text shown: the two
    // differ only by what is said and not shown, between a common start and
    // a common end.
    int ShownOffset(int offset) const {
        const QString said = Text();
        const QString shown = Label()->text();
        int start = 0;
        while (start < said.size() && start < shown.size() && said[start] == shown[start]) {
            ++start;
        }
        const auto extra = int(said.size() - shown.size());
        return offset < start ? offset : std::max(start, offset - extra);
    }
};

// The date picker: an editable combo box named "Date" whose value is its
// text. Qt names an editable combo box after its text, so screen readers
// would say the date twice and never what it is.
class PickerAccessible : public QAccessibleWidget {
public:
    explicit PickerAccessible(DatePicker* picker)
        : QAccessibleWidget(picker, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return Picker()->currentText();
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.expandable = true;
        const QWidget* dropDown = Picker()->DropDown();
        state.expanded = dropDown != nullptr && dropDown->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }
    QStringList actionNames() const override {
        return {QAccessibleActionInterface::showMenuAction()};
    }
    void doAction(const QString& actionName) override {
        if (actionName == QAccessibleActionInterface::showMenuAction()) {
            Picker()->showPopup();
        }
    }

private:
    DatePicker* Picker() const { return static_cast<DatePicker*>(object()); }
};

// The calendar's grid as screen readers need it: a list named with the
// month shown ("décembre 2026") whose items are its days, each named with
// its week day and its date as people say them ("lundi 21 décembre 2026"),
// the current one focused. (As a table, screen readers would read a whole
// week at each move to another row, never saying which day it is on.) Its
// children are numbered as the view numbers them in its focus events
// (qt::TableEventChild); the week days' row, the week numbers and Qt's own
// headers stand among them empty and unseen. A day belongs to the month
// shown when it was made: another month's days are other objects, so that a
// screen reader that keeps what it was told of an object never hears the
// month before for the one shown.
class CalendarGridAccessible : public QAccessibleWidget {
public:
    explicit CalendarGridAccessible(QTableView* view)
        : QAccessibleWidget(view, QAccessible::List) {}
    ~CalendarGridAccessible() override {
        for (const QAccessible::Id id : std::as_const(cells_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    QTableView* View() const { return static_cast<QTableView*>(object()); }
    const QCalendarWidget* Calendar() const {
        for (QObject* up = View()->parent(); up != nullptr; up = up->parent()) {
            if (auto* calendar = qobject_cast<QCalendarWidget*>(up)) {
                return calendar;
            }
        }
        return nullptr;
    }
    // The first day of the month shown.
    QDate Page() const {
        const QCalendarWidget* calendar = Calendar();
        return calendar != nullptr ? QDate(calendar->yearShown(), calendar->monthShown(), 1)
                                   : QDate();
    }
    // The model's first row holds the week days; its first column the week
    // numbers, when they are shown.
    int FirstDayColumn() const { return View()->model()->columnCount() > 7 ? 1 : 0; }
    bool IsDay(const QModelIndex& index) const {
        return index.isValid() && index.row() > 0 && index.column() >= FirstDayColumn();
    }

    // The child a child index names, of the month shown.
    QAccessibleInterface* Cell(int child) const;
    QAccessibleInterface* CellOf(const QModelIndex& index) const {
        return index.isValid() ? Cell(qt::TableEventChild(View(), index)) : nullptr;
    }

    // QAccessibleInterface
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Page().isValid()) {
            return WindowLocale().standaloneMonthName(Page().month(), QLocale::LongFormat) + u' ' +
                   QString::number(Page().year());
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return qt::TableEventChildCount(View()); }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < childCount() ? Cell(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = View()->currentIndex();
        return View()->hasFocus() && IsDay(current) ? CellOf(current) : nullptr;
    }

private:
    // The children made, by month shown and child index; those of months
    // shown before the last two are let go.
    mutable QHash<std::pair<qint64, int>, QAccessible::Id> cells_;
    mutable QList<qint64> pages_;
};

// One child of the calendar's grid: a day, or one of the empty places of
// the week days' row, the week numbers and Qt's own headers.
class CalendarCellAccessible : public QAccessibleInterface {
public:
    CalendarCellAccessible(const CalendarGridAccessible* grid, QDate page, int child)
        : grid_(grid), page_(page), child_(child) {}

    QModelIndex Index() const { return qt::TableEventCell(grid_->View(), child_); }
    bool IsDay() const { return grid_->IsDay(Index()); }

    bool isValid() const override { return grid_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_->window(); }
    QAccessibleInterface* parent() const override {
        return const_cast<CalendarGridAccessible*>(grid_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override {
        return IsDay() ? QAccessible::ListItem : QAccessible::Client;
    }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !IsDay()) {
            return {};
        }
        const QDate date = qt::CalendarCellDate(Index(), page_);
        return date.isValid() ? DaySaid(date) : QString();
    }
    QRect rect() const override {
        if (!IsDay()) {
            return {};
        }
        const QTableView* view = grid_->View();
        const QRect cell = view->visualRect(Index());
        return QRect(view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        const QTableView* view = grid_->View();
        if (IsDay()) {
            state.focusable = true;
            state.selectable = true;
            state.selected = view->selectionModel()->isSelected(Index());
            state.focused = view->hasFocus() && view->currentIndex() == Index();
        }
        state.invisible = !IsDay() || !view->isVisible();
        return state;
    }

    QDate Page() const { return page_; }
    int Child() const { return child_; }

private:
    const CalendarGridAccessible* grid_;
    QDate page_;
    int child_;
};

QAccessibleInterface* CalendarGridAccessible::Cell(int child) const {
    const QDate page = Page();
    const qint64 pageKey = page.toJulianDay();
    if (pages_.isEmpty() || pages_.back() != pageKey) {
        pages_.removeAll(pageKey);
        pages_.append(pageKey);
        while (pages_.size() > 2) {
            const qint64 gone = pages_.takeFirst();
            for (auto it = cells_.begin(); it != cells_.end();) {
                if (it.key().first == gone) {
                    QAccessible::deleteAccessibleInterface(it.value());
                    it = cells_.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
    const std::pair key{pageKey, child};
    if (const auto found = cells_.constFind(key); found != cells_.constEnd()) {
        return QAccessible::accessibleInterface(*found);
    }
    auto* cell = new CalendarCellAccessible(this, page, child);
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int CalendarGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const CalendarCellAccessible*>(child);
    return cell != nullptr && cell->parent() == this && cell->Page() == Page() ? cell->Child() : -1;
}

// The application: its windows, as Qt lists them, and the calendar also
// when it is a popup (on Wayland), which Qt would leave out of the tree.
class ApplicationAccessible : public QAccessibleObject {
public:
    explicit ApplicationAccessible(QObject* application) : QAccessibleObject(application) {}

    static QObjectList Windows() {
        QObjectList windows;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            QAccessibleInterface* root = window->accessibleRoot();
            if (root == nullptr || root->object() == nullptr || window->type() == Qt::Desktop) {
                continue;
            }
            if (window->type() != Qt::Popup ||
                qobject_cast<CalendarDropDown*>(root->object()) != nullptr) {
                windows.append(root->object());
            }
        }
        return windows;
    }

    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    int childCount() const override { return int(Windows().size()); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == nullptr ? -1 : int(Windows().indexOf(child->object()));
    }
    QAccessibleInterface* child(int index) const override {
        const QObjectList windows = Windows();
        return index >= 0 && index < windows.size()
                   ? QAccessible::queryAccessibleInterface(windows[index])
                   : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        QWindow* window = QGuiApplication::focusWindow();
        return window != nullptr ? window->accessibleRoot() : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? QGuiApplication::applicationName() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Application; }
    QAccessible::State state() const override { return {}; }
};

QAccessibleInterface* ProgramInterface(const QString&, QObject* object) {
    if (object != nullptr && object == QCoreApplication::instance()) {
        return new ApplicationAccessible(object);
    }
    if (auto* label = qobject_cast<ResultLabel*>(object)) {
        return new ResultAccessible(label);
    }
    if (auto* picker = qobject_cast<DatePicker*>(object)) {
        return new PickerAccessible(picker);
    }
    if (qt::IsCalendarGrid(object)) {
        return new CalendarGridAccessible(static_cast<QTableView*>(object));
    }
    if (auto* announcement = qobject_cast<Announcement*>(object)) {
        return new QAccessibleWidget(announcement, QAccessible::Notification);
    }
    // The main window and the calendar's are frames, whatever kind of
    // widget they are made of.
    if (qobject_cast<CalendarDropDown*>(object) != nullptr ||
        (object != nullptr && object->inherits("tarvello::TForm1"))) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, 1, 1);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Announcement::Say(const QString& message) {
    hide();
    setAccessibleName(message);
    show();
}

QString DaySaid(QDate date) {
    return WindowLocale().toString(
        date, CalendarWords::tr("dddd d MMMM yyyy", "a day said, as Qt writes dates"));
}

bool ToldToScreenReaders(const QAccessibleEvent& event) {
    switch (event.type()) {
    case QAccessible::Focus:
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
    case QAccessible::SelectionWithin:
        return !qt::IsCalendarGrid(event.object()) ||
               static_cast<const QWidget*>(event.object())->hasFocus();
    case QAccessible::TextSelectionChanged:
        // The date field keeps its whole text selected while it has not the
        // focus (DatePicker::SelectWhileAway), and has it so as it takes the
        // focus, which says its text: that is no selection made.
        if (auto* line = qobject_cast<const QLineEdit*>(event.object()); line != nullptr) {
            if (const auto* picker = qobject_cast<const DatePicker*>(line->parent())) {
                return line->hasFocus() && !picker->TakingFocus();
            }
        }
        return true;
    default:
        return true;
    }
}

namespace {

// Qt's table view tells screen readers that its current cell has the focus,
// and what it selects, also while it has not the focus itself: as a month
// button turned the calendar's page, the grid sent its day as focused twice
// a press while the button kept the focus, and Orca, flooded, said months
// late or not at all, and days unasked, some of another page. Those events
// go no further; the grid says its day as it takes the focus.
QAccessible::UpdateHandler platformHandler = nullptr;
void TellScreenReaders(QAccessibleEvent* event) {
    if (!ToldToScreenReaders(*event)) {
        return;
    }
    if (platformHandler != nullptr) {
        platformHandler(event);
        return;
    }
    // With no handler of its own, Qt hands the event to the platform's
    // bridge to screen readers itself.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(TellScreenReaders);
}

} // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(ProgramInterface);
        platformHandler = QAccessible::installUpdateHandler(TellScreenReaders);
        return true;
    }();
    (void)installed;
}

} // namespace tarvello
