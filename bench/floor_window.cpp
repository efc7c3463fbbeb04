// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The floor for the window program's start-up: the same widgets with the
// same look (fonts, colours, frames, icon, scroll area) at the designed
// places, and no program logic: no calculation, no locale reading, no error
// guards, no scaling, no fitting to the window frame.
#include "design.h"
#include "look.h"
#include "results.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

using tarvello::look::DesignedFont;

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QIcon icon;
    for (const int size : {16, 32, 48, 256}) {
        icon.addFile(QStringLiteral(":/icons/tarvello-%1.png").arg(size), QSize(size, size));
    }
    application.setWindowIcon(icon);

    QScrollArea window;
    window.setWindowTitle(QStringLiteral("Coordonn\u00E9es \u00E9quatoriales du Soleil"));
    window.setFrameShape(QFrame::NoFrame);
    window.setFont(DesignedFont(tarvello::look::WindowFontPixels));
    QPalette face = window.palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    window.setPalette(face);
    auto* client = new QWidget;
    client->setAutoFillBackground(true);
    client->resize(tarvello::design::ClientSize);

    auto* button = new QPushButton(QStringLiteral("Calcul"), client);
    button->setGeometry(tarvello::design::Calcul);
    // The picker is an editable combo box holding the date's text.
    auto* picker = new QComboBox(client);
    picker->setEditable(true);
    picker->lineEdit()->setText(QStringLiteral("21/06/2024"));
    picker->setFont(DesignedFont(tarvello::look::PickerFontPixels));
    QPalette field = picker->palette();
    field.setColor(QPalette::Base, tarvello::look::FieldFace);
    field.setColor(QPalette::Text, tarvello::look::FieldText);
    picker->setPalette(field);
    picker->setGeometry(tarvello::design::Picker);
    auto* year = new QPushButton(QStringLiteral("L'ann\u00E9e\u2026"), client);
    year->setGeometry(tarvello::design::YearButton);
    // Each result's frame, with its widest text.
    for (const tarvello::WindowResult& row : tarvello::WindowResults) {
        auto* box = new QGroupBox(QString::fromUtf8(row.caption), client);
        box->setGeometry(row.frame);
        auto* label = new QLabel(QString::fromUtf8(row.widest[0]), box);
        label->setFont(DesignedFont(tarvello::look::ResultFontPixels));
        QPalette green = label->palette();
        green.setColor(QPalette::WindowText, tarvello::look::ResultGreen);
        label->setPalette(green);
        label->move(tarvello::design::ResultLabel);
        label->adjustSize();
    }

    window.setWidget(client);
    window.move(tarvello::design::WindowPlace);
    window.resize(tarvello::design::OuterSize);
    window.show();
    return application.exec();
}
