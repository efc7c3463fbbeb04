// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// What the window relies on in Qt beyond its documented interface, all in
// this one place: the parts of QCalendarWidget by their object names, how
// its grid lays out the days, how QTableView numbers the cells in the
// accessibility events it sends, and the words of Qt's warnings when a
// platform does not start. qtinternals_test checks each assumption of the
// calendar by name, and tests/desktop_test.sh the warnings, so that a Qt
// release that changes one fails there, loudly.
#pragma once

#include <QDate>
#include <QModelIndex>
#include <QString>
#include <optional>

class QAbstractButton;
class QCalendarWidget;
class QObject;
class QSpinBox;
class QTableView;

namespace tarvello::qt {

// The calendar's grid of days: a table whose first model row holds the
// week days and, when week numbers are shown, whose first column holds them.
QTableView* CalendarGrid(const QCalendarWidget* calendar);
bool IsCalendarGrid(const QObject* object);
// The buttons that show the month before and after, the year in the header,
// and the spin box that opens over it when it is clicked.
QAbstractButton* CalendarMonthButton(const QCalendarWidget* calendar, bool next);
QAbstractButton* CalendarYearButton(const QCalendarWidget* calendar);
QSpinBox* CalendarYearEdit(const QCalendarWidget* calendar);

// The date of a day cell of the grid, showing MONTH (its first day): the
// grid's six weeks begin in the month before and end in the month after.
QDate CalendarCellDate(const QModelIndex& index, QDate month);

// The child index by which QTableView names a cell in its accessibility
// events (focus, selection): its table counts a row and a column for its
// headers, hidden or not.
int TableEventChild(const QTableView* view, const QModelIndex& index);
// The cell a child index of those events names; invalid for a header's.
QModelIndex TableEventCell(const QTableView* view, int child);

// A platform that did not start, as Qt's warning names it: 'Could not load
// the Qt platform plugin "xcb"', 'Could not find the Qt platform plugin
// "wayland"' (no such plugin is installed), or Wayland's 'Failed to create
// wl_display'. Nothing for any other message.
struct FailedPlatform {
    QString name;
    bool tried = true;    // Qt tried its plugin (not so for Wayland's own words)
    bool missing = false; // Qt found no plugin of that name
};
std::optional<FailedPlatform> PlatformThatFailed(const QString& message);
// How many children those events count.
int TableEventChildCount(const QTableView* view);

} // namespace tarvello::qt
