// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "application.h"
#include "mainwindow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Whether the window has somewhere to open: a display, or a platform chosen
// by hand. Without one, Qt would end the program with its own advice.
bool HasDisplay(int argc, char* argv[]) {
#if defined(__unix__) && !defined(__APPLE__)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 ||
            std::strncmp(argv[i], "-platform=", 10) == 0) {
            return true;
        }
    }
    return false;
#else
    (void)argc;
    (void)argv;
    return true;
#endif
}

} // namespace

int main(int argc, char* argv[]) {
    if (!HasDisplay(argc, argv)) {
        std::fputs("tarvello: no graphical display; run it from a desktop session, or set DISPLAY "
                   "or WAYLAND_DISPLAY\n",
                   stderr);
        return 1;
    }
    tarvello::TApplication application(argc, argv);
    application.SetTitle(QStringLiteral("Tarvello"));
    application.CreateForm(tarvello::Form1);
    return application.Run();
}
