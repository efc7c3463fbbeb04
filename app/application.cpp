// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "application.h"

#include "accessibility.h"
#include "catalogue.h"
#include "errortext.h"
#include "localesettings.h"
#include "solar/errors.h"

#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QWidget>

namespace tarvello {

namespace {

// The text an error carries, whatever its kind.
QString MessageOf(const std::exception_ptr& error) {
    try {
        // Rethrowing is how the type held in the pointer is reached; the first clause that matches
        // wins, so the catch-all stays last. The pointer must not be null, which Guarded ensures
        // by calling HandleException only when it caught something.
        std::rethrow_exception(error);
    } catch (const WindowError& e) {
        return e.Sentence();
    } catch (const Exception& e) {
        return ErrorSentence(e);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return UnexpectedErrorSentence();
    }
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Tarvello"));
    setDesktopFileName(QStringLiteral("tarvello"));
    QIcon icon;
    for (const int size : {16, 32, 48, 256}) {
        icon.addFile(QStringLiteral(":/icons/tarvello-%1.png").arg(size), QSize(size, size));
    }
    setWindowIcon(icon);
    // The catalogue is in place before any form can be made, as CreateForm needs this object built
    // first.
    LoadCatalogue(QLocale::system().uiLanguages());
    InstallAccessibleInterfaces();
    separator_ = SystemDecimalSeparator();
}

TApplication::~TApplication() {
    // The windows go before the application object.
    forms_.clear();
}

int TApplication::Run() {
    // Null when no form was made: the loop then runs with nothing shown.
    if (mainForm_ != nullptr) {
        mainForm_->show();
    }
    return exec();
}

void TApplication::HandleException(const std::exception_ptr& error) {
    // A window holding the mouse would keep it through the box.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    ShowException(MessageOf(error));
}

void TApplication::ShowException(const QString& message) {
    QMessageBox box(QMessageBox::Critical, title_, ErrorBoxText(message), QMessageBox::Ok,
                    activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    // This runs a nested event loop, so events keep passing through notify while the box is open,
    // and an error in one of them opens another box over it.
    box.exec();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // Stays false when the handler throws, so the sender sees the event as not handled.
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        // Read before the base class handles the event, so that what it sets off finds the new
        // separator. This also replaces one given to SetSeparator.
        separator_ = SystemDecimalSeparator();
    }
    return QApplication::event(event);
}

TApplication* Application() {
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

} // namespace tarvello
