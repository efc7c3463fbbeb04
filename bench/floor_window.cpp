// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The floor for the window program's start-up: the same widgets with the
// same look (fonts, colours, frames, icon, scroll area) at the designed
// places, and no program logic: no calculation, no locale reading, no error
// guards, no scaling, no fitting to the window frame.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {

QFont Font(int pixels) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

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
    window.setFont(Font(11));
    QPalette face = window.palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    window.setPalette(face);
    auto* client = new QWidget;
    client->setAutoFillBackground(true);
    client->resize(273, 129);

    auto* button = new QPushButton(QStringLiteral("Calcul"), client);
    button->setGeometry(96, 48, 89, 25);
    // The picker is an editable combo box holding the date's text.
    auto* picker = new QComboBox(client);
    picker->setEditable(true);
    picker->lineEdit()->setText(QStringLiteral("21/06/2024"));
    picker->setFont(Font(16));
    QPalette field = picker->palette();
    field.setColor(QPalette::Base, QColor(192, 220, 192));
    picker->setPalette(field);
    picker->setGeometry(72, 8, 129, 28);
    const auto result = [client](const QString& caption, const QString& text, int left) {
        auto* box = new QGroupBox(caption, client);
        box->setGeometry(left, 88, 129, 41);
        auto* label = new QLabel(text, box);
        label->setFont(Font(13));
        QPalette green = label->palette();
        green.setColor(QPalette::WindowText, QColor(0, 128, 0));
        label->setPalette(green);
        label->move(40, 17);
        label->adjustSize();
    };
    result(QStringLiteral("D\u00E9clinaison"), QStringLiteral("23,45 \u00B0"), 8);
    result(QStringLiteral("Ascension droite"), QStringLiteral("5 h 58 min"), 144);

    window.setWidget(client);
    window.move(284, 105);
    window.resize(291, 165);
    window.show();
    return application.exec();
}
