// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "application.h"
#include "display.h"
#include "mainwindow.h"

#include <cstdio>
#include <memory>

// Starts the program: without a display it prints a line and returns 1 before the application is
// built, otherwise it creates the one form and returns what Run gives.
int main(int argc, char* argv[]) {
    if (!tarvello::HasDisplay(argc, argv)) {
        std::fputs("tarvello: no graphical display; run it from a desktop session, or set DISPLAY "
                   "or WAYLAND_DISPLAY\n",
                   stderr);
        return 1;
    }
    // Made before the application, whose constructor loads the platform plugin and can fail there.
    auto guard = std::make_unique<tarvello::DisplayGuard>();
    tarvello::TApplication application(argc, argv);
    guard.reset();
    application.SetTitle(QStringLiteral("Tarvello"));
    application.CreateForm(tarvello::Form1);
    return application.Run();
}
