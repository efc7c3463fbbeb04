// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The window on a real X display under a window manager that frames it
// (run by desktop_test.sh, under Xvfb and openbox, once per style and
// scale): what only a real frame shows.
#include "application.h"
#include "mainwindow.h"
#include "solar/formatsettings.h"

#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QStyle>
#include <QtTest>

using namespace tarvello;

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "needs an X display");
        TCalculation calculation;
        calculation.Today = [] { return DecodeDate(45464.0); }; // 2024-06-21
        Application()->CreateForm(Form1, std::move(calculation));
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        // The window manager's frame is there once the outer size exceeds
        // the client area, and the window then takes its outer size.
        QTRY_VERIFY_WITH_TIMEOUT(Form1->frameGeometry().size() != Form1->size(), 10000);
    }

    void opensAtItsOuterSizeWithoutScrollBars() {
        const QSize frame = Form1->frameGeometry().size() - Form1->size();
        const double s = Form1->Scale();
        const QSize needed(qRound(273 * s), qRound(129 * s));
        // The designed outer size, unless its client area would be smaller
        // than the controls need.
        const QSize client(std::max(291 - frame.width(), needed.width()),
                           std::max(165 - frame.height(), needed.height()));
        QTRY_COMPARE(Form1->size(), client);
        QTest::qWait(200); // scroll bars show up on a later layout pass, if at all
        QVERIFY2(!Form1->horizontalScrollBar()->isVisible(), "a horizontal scroll bar shows");
        QVERIFY2(!Form1->verticalScrollBar()->isVisible(), "a vertical scroll bar shows");
        QVERIFY(Form1->viewport()->width() >= needed.width());
        QVERIFY(Form1->viewport()->height() >= needed.height());
        qInfo("scale %.3f, frame %dx%d, client %dx%d, style %s", s, frame.width(), frame.height(),
              Form1->width(), Form1->height(), qPrintable(Form1->style()->name()));
    }

    void resultsSitInsideTheirFrames() {
        for (QGroupBox* frame : {Form1->GroupBox1, Form1->GroupBox2}) {
            const QLabel* label = frame->findChild<QLabel*>();
            QVERIFY2(frame->contentsRect().contains(label->geometry()), qPrintable(frame->title()));
        }
    }

    void windowManagerGetsTheIcon() {
        QProcess xprop;
        xprop.start("xprop", {"-id", QString::number(Form1->winId()), "_NET_WM_ICON"});
        QVERIFY(xprop.waitForFinished(10000));
        const QString icon = QString::fromLocal8Bit(xprop.readAllStandardOutput());
        // One picture or more, at the sizes the scale asks for.
        QVERIFY2(icon.contains(QStringLiteral("Icon (")), qPrintable(icon.left(200)));
    }
};

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    application.SetTitle(QStringLiteral("Tarvello"));
    SetDecimalSeparator(",");
    DesktopTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "desktop_test.moc"
