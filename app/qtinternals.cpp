// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "qtinternals.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>

namespace tarvello::qt {

// Finds the calendar's inner widgets by object name, and translates between grid cells, dates and
// the child numbers of accessibility events. A lookup gives null when no child has that name and
// type. TableEventChild and TableEventCell are inverses and must keep the same numbering.
// PlatformThatFailed stands apart and reads Qt's startup messages.
QTableView* CalendarGrid(const QCalendarWidget* calendar) {
    return calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
}

bool IsCalendarGrid(const QObject* object) {
    return qobject_cast<const QTableView*>(object) != nullptr &&
           object->objectName() == QLatin1String("qt_calendar_calendarview");
}

QAbstractButton* CalendarMonthButton(const QCalendarWidget* calendar, bool next) {
    return calendar->findChild<QAbstractButton*>(next ? QStringLiteral("qt_calendar_nextmonth")
                                                      : QStringLiteral("qt_calendar_prevmonth"));
}

QAbstractButton* CalendarYearButton(const QCalendarWidget* calendar) {
    return calendar->findChild<QAbstractButton*>(QStringLiteral("qt_calendar_yearbutton"));
}

QSpinBox* CalendarYearEdit(const QCalendarWidget* calendar) {
    return calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
}

QDate CalendarCellDate(const QModelIndex& index, QDate month) {
    const int day = index.data(Qt::DisplayRole).toInt();
    // A week day's name reads as 0, so the heading row gives a null date.
    if (!month.isValid() || day <= 0) {
        return {};
    }
    // The first weeks' large days are the month before's, the last weeks'
    // small ones the month after's.
    if (index.row() <= 2 && day > 20) {
        // With weeks from Monday, May 2024 has 29 in row 1, which becomes 29 April; from January
        // the year steps back too.
        month = month.addMonths(-1);
    } else if (index.row() >= 4 && day < 15) {
        // When the month before fills row 1, day 1 opens row 2 and day 15 opens row 4, so a
        // smaller day from there on is the next month's.
        month = month.addMonths(1);
    }
    return QDate(month.year(), month.month(), day);
}

int TableEventChild(const QTableView* view, const QModelIndex& index) {
    const int columns = view->model()->columnCount() + 1;
    // With 7 model columns, row 1 and column 2 give 2 * 8 + 2 + 1 = 19.
    return (index.row() + 1) * columns + index.column() + 1;
}

QModelIndex TableEventCell(const QTableView* view, int child) {
    const int columns = view->model()->columnCount() + 1;
    const int row = child / columns - 1;
    const int column = child % columns - 1;
    // With 7 model columns, child 19 gives row 1, column 2, but 16 gives column -1, a row's
    // header.
    if (row < 0 || column < 0) {
        return {};
    }
    return view->model()->index(row, column);
}

int TableEventChildCount(const QTableView* view) {
    return (view->model()->rowCount() + 1) * (view->model()->columnCount() + 1);
}

std::optional<FailedPlatform> PlatformThatFailed(const QString& message) {
    static const QRegularExpression plugin(
        QStringLiteral("Could not (load|find) the Qt platform plugin \"([^\"]+)\""));
    if (message.contains(QLatin1String("Failed to create wl_display"))) {
        // This message names no platform, so the name is supplied here.
        return FailedPlatform{QStringLiteral("wayland"), false, false};
    }
    const QRegularExpressionMatch match = plugin.match(message);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return FailedPlatform{match.captured(2), true, match.captured(1) == QLatin1String("find")};
}

} // namespace tarvello::qt
