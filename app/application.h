// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The application object: title, icon, the forms it owns, the guards that
// catch every error leaving a handler, and the error box that reports it.
#pragma once

#include "solar/formatsettings.h"

#include <QApplication>
#include <QString>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace tarvello {

class TApplication : public QApplication {
    Q_OBJECT

public:
    // Names the application "Tarvello" (the window class the desktop
    // matches), sets its icon, and takes the decimal separator from the
    // system locale.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The title that captions every error box.
    void SetTitle(const QString& title) { title_ = title; }

    // The decimal separator the window's texts write: the system locale's,
    // read again when it changes; a test may set another.
    const DecimalSeparator& Separator() const { return separator_; }
    void SetSeparator(DecimalSeparator separator) { separator_ = std::move(separator); }

    // Makes a form, stores it in reference, then runs its creation handler
    // under a guard: an error that leaves FormCreate is reported and creation
    // completes. The first form made becomes the main window. The application
    // owns the form until it ends.
    template <typename Form, typename... Args> void CreateForm(Form*& reference, Args&&... args) {
        auto form = std::make_unique<Form>(std::forward<Args>(args)...);
        reference = form.get();
        Guarded([form = reference] { form->FormCreate(); });
        if (mainForm_ == nullptr) {
            mainForm_ = form.get();
        }
        forms_.push_back(std::move(form));
    }

    // Shows the main window and runs the event loop until it is closed.
    // Returns the exit code, 0.
    int Run();

    // Runs work; an error that leaves it goes to HandleException.
    template <typename Work> void Guarded(Work&& work) {
        std::exception_ptr error;
        try {
            std::forward<Work>(work)();
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            HandleException(error);
        }
    }

    // Reports an error in the error box and returns.
    void HandleException(const std::exception_ptr& error);

    // The error box: the critical icon, one OK button, the title as caption,
    // the message with its full stop; modal to the whole application, over
    // the active window. Returns when it is dismissed.
    void ShowException(const QString& message);

    // Every event is handled under a guard: an error that leaves a handler
    // is reported, and the loop goes on.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    // Reads the decimal separator again when the system locale changes.
    bool event(QEvent* event) override;

private:
    QString title_;
    DecimalSeparator separator_;
    QWidget* mainForm_ = nullptr;
    std::vector<std::unique_ptr<QWidget>> forms_;
};

// The running application object, or null when there is none of this kind.
TApplication* Application();

// A slot that runs an object's handler under the application's guard, so
// that an error leaving the handler is reported before it could unwind
// through the toolkit's own frames.
template <typename Object> auto GuardedHandler(Object* object, void (Object::*handler)()) {
    return [object, handler] {
        if (TApplication* application = Application()) {
            application->Guarded([&] { (object->*handler)(); });
        } else {
            (object->*handler)();
        }
    };
}

} // namespace tarvello
