// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// For the window's tests: the window made as the program makes it, on a
// clock that says today is a chosen day.
#pragma once

#include "application.h"
#include "datepicker.h"
#include "mainwindow.h"
#include "solar/datetime.h"

#include <QTest>
#include <utility>

namespace tarvello {

// The solar calculation, on a clock that says today is the given day.
inline TCalculation StartingOn(TDateTime today) {
    TCalculation c;
    c.Today = [today] { return DecodeDate(today); };
    return c;
}

// A window made as the program makes it, through the creation guard, on a
// chosen day, and shown: painted once, and what it does after its first
// paint done.
inline TForm1* OpenWindow(TCalculation calculation) {
    Application()->CreateForm(Form1, std::move(calculation));
    Form1->show();
    if (QTest::qWaitForWindowExposed(Form1)) {
        QTest::qWait(1);
    }
    return Form1;
}

// Types a text over the picker's whole text, as a person does after
// Ctrl+A in the field.
inline void TypeOver(DatePicker* picker, const QString& text) {
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(picker, text);
}

} // namespace tarvello
