// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include "datepicker.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QWindow>
#include <utility>

namespace tarvello {

namespace {

// A result: static text whose name is the caption and whose text is the
// result, readable character by character.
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
        const QString shown = Text();
        if (offset < 0 || offset >= shown.size()) {
            return {};
        }
        const QFontMetrics metrics(Label()->font());
        const QRect area = Label()->contentsRect();
        const int left = metrics.horizontalAdvance(shown.left(offset));
        const QRect box(area.left() + left, area.top(), metrics.horizontalAdvance(shown[offset]),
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
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    const QLabel* Label() const { return static_cast<const QLabel*>(object()); }
    QString Text() const { return Label()->text(); }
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

// The calendar's grid as screen readers need it: a table whose cells are
// named with their date as people say it ("21 décembre 2026"), under
// column headers named with their week day, with the current cell focused.
// Children are the grid's model cells in order (row by row, the week-day
// row first), as the view counts them in its focus events.
class CalendarGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit CalendarGridAccessible(QTableView* view)
        : QAccessibleWidget(view, QAccessible::Table) {}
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
    int ModelColumns() const { return View()->model()->columnCount(); }
    // The model's first column holds week numbers when they are shown.
    int FirstDayColumn() const { return ModelColumns() > 7 ? 1 : 0; }

    // The date of a day cell: its day, in the month shown or, for the days
    // of the first and last weeks that belong to the next or last month, in
    // that one.
    QDate DateAt(const QModelIndex& index) const {
        const QCalendarWidget* calendar = Calendar();
        const int day = index.data(Qt::DisplayRole).toInt();
        if (calendar == nullptr || day <= 0) {
            return {};
        }
        QDate month(calendar->yearShown(), calendar->monthShown(), 1);
        if (index.row() <= 2 && day > 20) {
            month = month.addMonths(-1);
        } else if (index.row() >= 4 && day < 15) {
            month = month.addMonths(1);
        }
        return QDate(month.year(), month.month(), day);
    }

    // The week day of a column, as its header is read.
    QString DayName(int column) const {
        const QCalendarWidget* calendar = Calendar();
        const int first = calendar != nullptr ? int(calendar->firstDayOfWeek()) : 1;
        const int day = (first - 1 + column - FirstDayColumn()) % 7 + 1;
        return French().standaloneDayName(day, QLocale::LongFormat);
    }

    static QLocale French() { return QLocale(QLocale::French, QLocale::France); }

    QAccessibleInterface* Cell(const QModelIndex& index) const;

    // QAccessibleInterface
    QString text(QAccessible::Text t) const override {
        const QCalendarWidget* calendar = Calendar();
        if (t == QAccessible::Name && calendar != nullptr) {
            return French().standaloneMonthName(calendar->monthShown(), QLocale::LongFormat) +
                   u' ' + QString::number(calendar->yearShown());
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return View()->model()->rowCount() * ModelColumns(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        return Cell(View()->model()->index(index / ModelColumns(), index % ModelColumns()));
    }
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = View()->currentIndex();
        return View()->hasFocus() && current.isValid() ? Cell(current) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTableInterface: the weeks and their days; the week-day row
    // gives the column headers.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
            return nullptr;
        }
        return Cell(View()->model()->index(row + 1, column + FirstDayColumn()));
    }
    int columnCount() const override { return 7; }
    int rowCount() const override { return View()->model()->rowCount() - 1; }
    QString columnDescription(int column) const override {
        return DayName(column + FirstDayColumn());
    }
    QString rowDescription(int) const override { return {}; }
    int selectedCellCount() const override {
        return int(View()->selectionModel()->selectedIndexes().size());
    }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : View()->selectionModel()->selectedIndexes()) {
            cells.append(Cell(index));
        }
        return cells;
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    mutable QHash<int, QAccessible::Id> cells_; // by child index
};

// One cell of the calendar's grid: a day, or a week-day header.
class CalendarCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CalendarCellAccessible(const CalendarGridAccessible* grid, int row, int column)
        : grid_(grid), row_(row), column_(column) {}

    QModelIndex Index() const { return grid_->View()->model()->index(row_, column_); }
    bool IsHeader() const { return row_ == 0; }

    bool isValid() const override { return grid_ != nullptr && Index().isValid(); }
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
        if (IsHeader()) {
            return QAccessible::ColumnHeader;
        }
        return column_ < grid_->FirstDayColumn() ? QAccessible::RowHeader : QAccessible::Cell;
    }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) {
            return {};
        }
        if (IsHeader()) {
            return column_ < grid_->FirstDayColumn() ? QString() : grid_->DayName(column_);
        }
        if (column_ < grid_->FirstDayColumn()) {
            return QStringLiteral("semaine %1").arg(Index().data(Qt::DisplayRole).toString());
        }
        const QDate date = grid_->DateAt(Index());
        return date.isValid()
                   ? CalendarGridAccessible::French().toString(date, QStringLiteral("d MMMM yyyy"))
                   : QString();
    }
    QRect rect() const override {
        const QTableView* view = grid_->View();
        const QRect cell = view->visualRect(Index());
        return QRect(view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        const QTableView* view = grid_->View();
        if (role() == QAccessible::Cell) {
            state.focusable = true;
            state.selectable = true;
            state.selected = view->selectionModel()->isSelected(Index());
            state.focused = view->hasFocus() && view->currentIndex() == Index();
        }
        state.invisible = !view->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        return nullptr;
    }

    // QAccessibleTableCellInterface, in the table's rows and columns.
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        if (IsHeader()) {
            return {};
        }
        return {grid_->child(column_)};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_ - grid_->FirstDayColumn(); }
    int rowIndex() const override { return row_ - 1; }
    bool isSelected() const override { return state().selected; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    const CalendarGridAccessible* grid_;
    int row_;
    int column_;
};

QAccessibleInterface* CalendarGridAccessible::Cell(const QModelIndex& index) const {
    if (!index.isValid()) {
        return nullptr;
    }
    const int key = index.row() * ModelColumns() + index.column();
    if (const auto found = cells_.constFind(key); found != cells_.constEnd()) {
        return QAccessible::accessibleInterface(*found);
    }
    auto* cell = new CalendarCellAccessible(this, index.row(), index.column());
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int CalendarGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (auto it = cells_.constBegin(); it != cells_.constEnd(); ++it) {
        if (QAccessible::accessibleInterface(it.value()) == child) {
            return it.key();
        }
    }
    return -1;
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
    if (auto* view = qobject_cast<QTableView*>(object);
        view != nullptr && view->objectName() == QLatin1String("qt_calendar_calendarview")) {
        return new CalendarGridAccessible(view);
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

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(ProgramInterface);
        return true;
    }();
    (void)installed;
}

} // namespace tarvello
