// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The window's way to a display: whether there is one to try, and a clear
// line, instead of Qt's abort, when the one named cannot be reached.
#pragma once

#include <QString>
#include <QStringList>

namespace tarvello {

// Whether the window has somewhere to open: a display, or a platform chosen
// by hand (QT_QPA_PLATFORM, -platform).
bool HasDisplay(int argc, char* argv[]);

// What failed, for the one line said instead: each platform Qt tried, and
// whether its plugin was missing rather than its display unreachable.
struct DisplayFailure {
    QStringList tried;   // "xcb", "wayland", ...
    QStringList missing; // those of them with no plugin installed
};

// The line said when no platform could be started, naming the displays from
// the environment: 'tarvello: cannot open a window: the X display ":251"
// (DISPLAY) cannot be reached; run it from a desktop session, ...'.
QString UnreachableDisplayLine(const DisplayFailure& failure);

// While the application starts, Qt's messages are held back: its fatal error
// when no platform starts becomes the line above and exit status 1; when the
// object goes, the application has started and the messages held are said.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

} // namespace tarvello
