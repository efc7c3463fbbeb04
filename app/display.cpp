// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "display.h"

#include "qtinternals.h"

#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#ifdef TARVELLO_XCB
#include <xcb/xcb.h>
#endif

namespace tarvello {

namespace {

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

QtMessageHandler previousHandler = nullptr;
DisplayFailure failure;

// A message held back while the application starts; platform names the
// platform it says could not start, if it says that.
struct Held {
    QtMsgType type;
    QByteArray category;
    QString message;
    QString platform;
};
QList<Held> held;

QString Variable(const char* name) {
    return qEnvironmentVariable(name);
}

// Notes a platform a message of Qt's says did not start (qt::PlatformThatFailed
// reads Qt's words), and returns it; nothing for any other message.
QString NotePlatform(const QString& message) {
    const std::optional<qt::FailedPlatform> failed = qt::PlatformThatFailed(message);
    if (!failed) {
        return {};
    }
    if (failed->tried && !failure.tried.contains(failed->name)) {
        failure.tried.append(failed->name);
    }
    if (failed->missing && !failure.missing.contains(failed->name)) {
        failure.missing.append(failed->name);
    }
    return failed->name;
}

void StartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        const QByteArray line = UnreachableDisplayLine(failure).toLocal8Bit() + '\n';
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1); // no abort, and no core file
    }
    const QString platform = NotePlatform(message);
    held.append({type, QByteArray(context.category), message, platform});
}

// What went wrong with one platform, as a clause of the line.
QString Why(const QString& platform, bool missing) {
    if (missing) {
        return QStringLiteral("Qt's \"%1\" platform is not installed").arg(platform);
    }
    if (platform == QLatin1String("xcb")) {
        const QString display = Variable("DISPLAY");
        return display.isEmpty()
                   ? QStringLiteral("DISPLAY names no X display")
                   : QStringLiteral("the X display \"%1\" (DISPLAY) cannot be reached")
                         .arg(display);
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        const QString display = Variable("WAYLAND_DISPLAY");
        return QStringLiteral("the Wayland display \"%1\" (WAYLAND_DISPLAY) cannot be reached")
            .arg(display.isEmpty() ? QStringLiteral("wayland-0") : display);
    }
    return QStringLiteral("Qt's \"%1\" platform did not start").arg(platform);
}

QString UnreachableDisplayLine(const DisplayFailure& failed) {
    QStringList reasons;
    for (const QString& platform : failed.tried) {
        reasons.append(Why(platform, failed.missing.contains(platform)));
    }
    if (reasons.isEmpty()) {
        reasons.append(QStringLiteral("no display could be reached"));
    }
    // Only platforms that are not installed: the advice is about the one
    // asked for, not about displays.
    const bool onlyMissing =
        !failed.tried.isEmpty() && failed.missing.size() == failed.tried.size();
    const QString advice =
        onlyMissing ? QStringLiteral("set QT_QPA_PLATFORM to a platform that is installed (xcb or "
                                     "wayland), or leave it unset")
                    : QStringLiteral("run it from a desktop session, or set DISPLAY or "
                                     "WAYLAND_DISPLAY to a display that is running");
    return QStringLiteral("tarvello: cannot open a window: %1; %2")
        .arg(reasons.join(QStringLiteral(", and ")), advice);
}

} // namespace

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

DisplayGuard::DisplayGuard() {
    failure = {};
    previousHandler = qInstallMessageHandler(StartupMessage);
}

DisplayGuard::~DisplayGuard() {
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    // The application started: what Qt said on the way is said now, but
    // for the platforms it tried before the one that started.
    const QString started = QGuiApplication::platformName();
    for (const Held& message : std::exchange(held, {})) {
        if (!message.platform.isEmpty() && !started.isEmpty() &&
            !started.startsWith(message.platform)) {
            continue;
        }
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.message);
    }
}

// X's own focus, set as a program that has the keyboard may move it between
// its own windows. Asking the window manager is not enough: weston's, under
// Xwayland, takes no such request, and the program was left with no window
// active once the calendar had gone.
void TakeKeyboard(QWidget* window) {
#ifdef TARVELLO_XCB
    // (Qt's offscreen platform answers for X11 too, with no connection.)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && x11 != nullptr &&
        x11->connection() != nullptr) {
        xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT,
                            xcb_window_t(window->winId()), XCB_CURRENT_TIME);
        xcb_flush(x11->connection());
    }
#else
    (void)window;
#endif
}

} // namespace tarvello
