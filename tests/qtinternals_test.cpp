// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Each thing the window assumes of Qt beyond its documented interface
// (qtinternals.h), checked against Qt itself, each failure naming the
// assumption a new Qt release broke. Run on a real display with the
// accessibility bridge on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON and an AT-SPI
// bus), so that Qt sends its accessibility events as it does for a screen
// reader.
#include "qtinternals.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

namespace {

// The focus events Qt sends for the calendar's grid, by the child they name.
QList<int> focusChildren;
QObject* watchedGrid = nullptr;

void Record(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus && event->object() == watchedGrid) {
        focusChildren.append(event->child());
    }
}

} // namespace

using namespace tarvello;

class QtInternalsTest : public QObject {
    Q_OBJECT

    QCalendarWidget* calendar_ = nullptr;

private slots:
    void initTestCase() {
        // What QApplication::exec() does first: the accessibility bridge
        // starts from the application's root.
        QAccessible::setRootObject(qApp);
    }
    void init() {
        calendar_ = new QCalendarWidget;
        calendar_->setFirstDayOfWeek(Qt::Monday);
        calendar_->setSelectedDate(QDate(2024, 12, 21));
        calendar_->show();
        calendar_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(calendar_));
    }
    void cleanup() {
        QAccessible::installUpdateHandler(nullptr);
        watchedGrid = nullptr;
        delete calendar_;
    }

    void theCalendarsPartsAreFoundByTheirNames() {
        QVERIFY2(qt::CalendarGrid(calendar_) != nullptr,
                 "QCalendarWidget no longer has a QTableView named qt_calendar_calendarview");
        QVERIFY2(qt::IsCalendarGrid(qt::CalendarGrid(calendar_)),
                 "qt::IsCalendarGrid misses the grid");
        QVERIFY2(qt::CalendarMonthButton(calendar_, false) != nullptr,
                 "QCalendarWidget no longer has a button named qt_calendar_prevmonth");
        QVERIFY2(qt::CalendarMonthButton(calendar_, true) != nullptr,
                 "QCalendarWidget no longer has a button named qt_calendar_nextmonth");
        QVERIFY2(qt::CalendarYearButton(calendar_) != nullptr,
                 "QCalendarWidget no longer has a button named qt_calendar_yearbutton");
        QVERIFY2(qt::CalendarYearEdit(calendar_) != nullptr,
                 "QCalendarWidget no longer has a QSpinBox named qt_calendar_yearedit");
        // The header's year edit is the one that opens over the year.
        QTest::mouseClick(qt::CalendarYearButton(calendar_), Qt::LeftButton);
        QVERIFY2(qt::CalendarYearEdit(calendar_)->isVisible(),
                 "a click on qt_calendar_yearbutton no longer opens qt_calendar_yearedit");
    }

    void theGridsFocusEventsNumberItsCellsAsAssumed() {
        // The bridge comes on once it has reached the accessibility bus.
        QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(),
                                  "the accessibility bridge is off: no event to check", 10000);
        QTableView* grid = qt::CalendarGrid(calendar_);
        watchedGrid = grid;
        QAccessible::installUpdateHandler(Record);
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown,
                                  Qt::Key_End, Qt::Key_Home}) {
            focusChildren.clear();
            QTest::keyClick(grid, key);
            QVERIFY2(!focusChildren.isEmpty(),
                     "QTableView sends no focus event as its current cell moves");
            const QModelIndex current = grid->currentIndex();
            QVERIFY2(
                focusChildren.last() == qt::TableEventChild(grid, current),
                qPrintable(QStringLiteral("QTableView numbers the cell at row %1, column %2 as "
                                          "child %3, not as qt::TableEventChild's %4")
                               .arg(current.row())
                               .arg(current.column())
                               .arg(focusChildren.last())
                               .arg(qt::TableEventChild(grid, current))));
            QCOMPARE(qt::TableEventCell(grid, focusChildren.last()), current);
            QVERIFY(focusChildren.last() < qt::TableEventChildCount(grid));
        }
    }

    void theGridsCellsHoldTheDaysAsAssumed_data() {
        QTest::addColumn<QDate>("month");
        QTest::newRow("December 2024, from a Monday") << QDate(2024, 12, 1);
        QTest::newRow("February 2021, four weeks exactly") << QDate(2021, 2, 1);
        QTest::newRow("March 2026, six weeks") << QDate(2026, 3, 1);
    }
    void theGridsCellsHoldTheDaysAsAssumed() {
        QFETCH(QDate, month);
        QTableView* grid = qt::CalendarGrid(calendar_);
        QAbstractItemModel* model = grid->model();
        QVERIFY2(model->rowCount() == 7,
                 "the grid no longer has a row of week days above six weeks");
        QVERIFY2(model->columnCount() == 8,
                 "the grid no longer has a column of week numbers and seven days");
        for (int row = 1; row < model->rowCount(); ++row) {
            for (int column = 1; column < model->columnCount(); ++column) {
                calendar_->setCurrentPage(month.year(), month.month());
                const QModelIndex index = model->index(row, column);
                const QDate assumed = qt::CalendarCellDate(index, month);
                // Clicking a cell chooses its day: Qt's own answer.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(index).center());
                QVERIFY2(calendar_->selectedDate() == assumed,
                         qPrintable(QStringLiteral("the cell at row %1, column %2 of %3 holds %4, "
                                                   "not qt::CalendarCellDate's %5")
                                        .arg(row)
                                        .arg(column)
                                        .arg(month.toString(Qt::ISODate))
                                        .arg(calendar_->selectedDate().toString(Qt::ISODate))
                                        .arg(assumed.toString(Qt::ISODate))));
            }
        }
    }
};

QTEST_MAIN(QtInternalsTest)
#include "qtinternals_test.moc"
