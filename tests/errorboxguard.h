// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// For the window's tests: an error box that no test waits for fails the
// running test at once and is closed, instead of holding the test until its
// time runs out.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace tarvello {

class ErrorBoxGuard {
public:
    ErrorBoxGuard() {
        QObject::connect(&timer_, &QTimer::timeout, [] { Check(); });
        timer_.start(20);
    }

    // While a test waits for a box of its own, the guard lets it be.
    class Expecting {
    public:
        Expecting() { ++Expected(); }
        ~Expecting() { --Expected(); }
        Expecting(const Expecting&) = delete;
        Expecting& operator=(const Expecting&) = delete;
    };

private:
    static int& Expected() {
        static int expected = 0;
        return expected;
    }

    static void Check() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (Expected() > 0 || box == nullptr) {
            return;
        }
        const QByteArray text = ("an error box nobody waited for: " + box->text()).toUtf8();
        box->done(QMessageBox::Ok);
        QTest::qFail(text.constData(), __FILE__, __LINE__);
    }

    QTimer timer_;
};

} // namespace tarvello
