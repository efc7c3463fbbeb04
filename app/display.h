// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The window's way to a display: whether there is one to try, a clear
// line, instead of Qt's abort, when the one named cannot be reached, and
// the keyboard moved between its windows where the platform needs it.
#pragma once

class QWidget;

namespace tarvello {

// Whether the window has somewhere to open: a display, or a platform chosen
// by hand (QT_QPA_PLATFORM, -platform).
bool HasDisplay(int argc, char* argv[]);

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

// On X11, gives the keyboard to WINDOW, one of the program's own, from the
// program's window that has it; elsewhere nothing. The window manager is
// not asked: weston's, under Xwayland, takes no such request.
void TakeKeyboard(QWidget* window);

} // namespace tarvello
