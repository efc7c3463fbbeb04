// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The window on a real display (run by desktop_test.sh): under Xvfb and
// openbox, once per style and scale, and under weston: what only a real
// frame, a real compositor and real popups show.
#include "application.h"
#include "catalogue.h"
#include "datepicker.h"
#include "design.h"
#include "mainwindow.h"
#include "solar/formatsettings.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QtTest>

using namespace tarvello;

bool X11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
bool Wayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(X11() || Wayland(), "needs an X or a Wayland display");
        // A face a palette of one's own can give (qt6ct), when asked for.
        if (const QString face = qEnvironmentVariable("TARVELLO_TEST_FACE"); !face.isEmpty()) {
            QPalette palette = QApplication::palette();
            palette.setColor(QPalette::Window, QColor(face));
            palette.setColor(QPalette::Button, QColor(face));
            QApplication::setPalette(palette);
        }
        TCalculation calculation;
        calculation.Today = [] { return DecodeDate(45464.0); }; // 2024-06-21
        Application()->CreateForm(Form1, std::move(calculation));
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        // The window manager's frame is there once the outer size exceeds
        // the client area, and the window then takes its outer size.
        // (Weston's, under Xwayland, says nothing of its frame.)
        if (qEnvironmentVariableIsEmpty("TARVELLO_KEYS_DISPLAY")) {
            QTRY_VERIFY_WITH_TIMEOUT(Form1->frameGeometry().size() != Form1->size(), 10000);
        }
    }

    void opensAtItsOuterSizeWithoutScrollBars() {
        const QSize frame = Form1->frameGeometry().size() - Form1->size();
        const double s = Form1->Scale();
        const QSize needed(qRound(design::ClientSize.width() * s),
                           qRound(design::ClientSize.height() * s));
        // The designed outer size, unless its client area would be smaller
        // than the controls need.
        const QSize client(std::max(design::OuterSize.width() - frame.width(), needed.width()),
                           std::max(design::OuterSize.height() - frame.height(), needed.height()));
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
        for (const TForm1::ShownResult& shown : Form1->Results()) {
            QVERIFY2(shown.frame->contentsRect().contains(shown.label->geometry()),
                     qPrintable(shown.frame->title()));
        }
    }

    // On X11 all of it; on weston's headless backend, which has no seat, the
    // kind of window and the accessibility tree (a Wayland popup is placed
    // by its parent only once a seat has given input, see the README).
    void calendarOpensUnderTheFieldWithTheKeyboard() {
        DatePicker* picker = Form1->datepick;
        if (X11()) {
            Form1->raise();
            Form1->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Form1, 10000));
            picker->setFocus();
            QTRY_VERIFY(picker->hasFocus());
            QTest::keyClick(picker, Qt::Key_F4);
        } else {
            // Weston's headless seat has no keyboard: nothing is focused there.
            picker->showPopup();
        }
        QTRY_VERIFY(picker->DropDown() != nullptr && picker->DropDown()->isVisible());
        QWidget* dropDown = picker->DropDown();
        const auto close = qScopeGuard([dropDown] { dropDown->close(); });
        // A popup on Wayland, placed by its parent; a tool window on X11.
        QCOMPARE(dropDown->windowType(), Wayland() ? Qt::Popup : Qt::Tool);
        // It is among the application's windows for screen readers.
        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
        bool listed = false;
        for (int i = 0; i < application->childCount(); ++i) {
            listed = listed || application->child(i)->object() == dropDown;
        }
        QVERIFY2(listed, "the calendar is not in the accessibility tree");
        if (!X11()) {
            return;
        }
        // It takes the keyboard, and sits under the field, the right edges
        // meeting, as the window manager placed it.
        QTRY_VERIFY(picker->calendarWidget()->isAncestorOf(QApplication::focusWidget()));
        const QRect field(picker->mapToGlobal(QPoint(0, 0)), picker->size());
        const QRect calendar = dropDown->frameGeometry();
        QVERIFY2(std::abs(calendar.top() - (field.bottom() + 1)) <= 4, "not under the field");
        QVERIFY2(std::abs(calendar.right() - field.right()) <= 4, "the right edges do not meet");
        // The keys reach it: a day on, and Enter takes it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(picker->date(), QDate(2024, 6, 22));
        QTRY_VERIFY(!dropDown->isVisible());
        // (The keyboard's way back to the field is the window manager's to
        // give; window_test checks that the program asks for it.)
        picker->setDate(QDate(2024, 6, 21));
    }

    // Run by desktop_test.sh as an X client of weston's Xwayland alone, its
    // keys typed from outside into weston's window, which has the keyboard
    // of the display outside: the calendar opened with
    // F4 and closed by each of its keys gives the keyboard back to the
    // window, which then takes the digits typed, the pointer out of it.
    void theKeyboardIsTheWindowsAgainAsTheCalendarCloses() {
        const QString keysDisplay = qEnvironmentVariable("TARVELLO_KEYS_DISPLAY");
        if (keysDisplay.isEmpty()) {
            QSKIP("needs keys sent into weston's window (desktop_test.sh)");
        }
        const auto press = [&](const QString& key) {
            QProcess xdotool;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("DISPLAY"), keysDisplay);
            xdotool.setProcessEnvironment(environment);
            xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
            QVERIFY(xdotool.waitForFinished());
        };
        DatePicker* picker = Form1->datepick;
        QTRY_VERIFY_WITH_TIMEOUT(Form1->isActiveWindow(), 10000);
        picker->setFocus();
        QTRY_VERIFY(picker->hasFocus());
        for (const char* closing : {"Escape", "F4", "alt+Up", "Return"}) {
            press(QStringLiteral("F4"));
            QTRY_VERIFY(picker->DropDown() != nullptr && picker->DropDown()->isActiveWindow());
            press(QString::fromUtf8(closing));
            QTRY_VERIFY(!picker->DropDown()->isVisible());
            QTRY_VERIFY2(Form1->isActiveWindow() && picker->hasFocus(), closing);
        }
        press(QStringLiteral("ctrl+a"));
        for (const char* digit : {"2", "2", "0", "3", "2", "0", "2", "4"}) {
            press(QString::fromUtf8(digit));
        }
        QTRY_COMPARE(picker->currentText(), picker->Format().Text(QDate(2024, 3, 22)));
    }

    // The middle button pastes X's selection where it pressed, typed there
    // as the same keys would be: a whole date replaces the whole text, and a
    // part's digits only the part they landed in.
    void aMiddleClickPastesAsTyped() {
        if (!X11()) {
            QSKIP("the selection to paste is X11's");
        }
        DatePicker* picker = Form1->datepick;
        QLineEdit* edit = picker->lineEdit();
        const auto restore = qScopeGuard([picker] { picker->setDate(QDate(2024, 6, 21)); });
        // The locale's own texts: a whole date, and a day alone.
        const DateText& format = picker->Format();
        const QString march22 = format.Text(QDate(2024, 3, 22));
        const QStringList cases[] = {{march22, march22},
                                     {QStringLiteral("05"), format.Text(QDate(2024, 12, 5))}};
        for (const QStringList& c : cases) {
            picker->setDate(QDate(2024, 12, 21));
            // Inside the day, between its digits.
            const auto spans = format.Sections(edit->text());
            const QList<DateText::Field>& fields = format.Fields();
            const auto day = std::find_if(fields.begin(), fields.end(), [](const auto& field) {
                return field.kind == DateText::Kind::Day;
            });
            edit->setCursorPosition(spans[int(day - fields.begin())].start + 1);
            const QPoint point = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            edit->end(false);
            QGuiApplication::clipboard()->setText(c[0], QClipboard::Selection);
            QTest::mouseClick(edit, Qt::MiddleButton, {}, point);
            QVERIFY2(picker->Settle(), qPrintable(edit->text()));
            QCOMPARE(edit->text(), c[1]);
        }
    }

    // The results as the screen shows them: the text's farthest pixel from
    // the face it is drawn on stands at 4.5:1 from it at least.
    void resultsReadAtFourAndAHalfToOneOnTheScreen() {
        if (!X11()) {
            QSKIP("the screen is grabbed on X11");
        }
        Form1->raise();
        QTest::qWait(300); // painted
        const QImage shot = Form1->screen()
                                ->grabWindow(Form1->winId())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        const double ratio = shot.devicePixelRatio();
        const auto luminance = [](QRgb c) {
            const auto linear = [](int v) {
                const double f = v / 255.0;
                return f <= 0.04045 ? f / 12.92 : std::pow((f + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) +
                   0.0722 * linear(qBlue(c));
        };
        for (const TForm1::ShownResult& shown : Form1->Results()) {
            const QLabel* label = shown.label;
            const QRect area(label->mapTo(Form1, QPoint(0, 0)) * ratio, label->size() * ratio);
            QHash<QRgb, int> counts;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    ++counts[shot.pixel(x, y)];
                }
            }
            QRgb face = 0;
            for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
                if (it.value() > counts.value(face)) {
                    face = it.key();
                }
            }
            double best = 1.0;
            QRgb text = face;
            for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
                const double lf = luminance(face);
                const double lt = luminance(it.key());
                const double ratioOf = (std::max(lf, lt) + 0.05) / (std::min(lf, lt) + 0.05);
                if (ratioOf > best) {
                    best = ratioOf;
                    text = it.key();
                }
            }
            qInfo("%s: %s on %s, %.2f:1", qPrintable(label->text()),
                  qPrintable(QColor(text).name()), qPrintable(QColor(face).name()), best);
            QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1 stands at %2:1 from its face")
                                                 .arg(label->text())
                                                 .arg(best)));
        }
    }

    void windowManagerGetsTheIcon() {
        if (!X11()) {
            QSKIP("the icon property is X11's");
        }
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
    // The window in French, the language these tests read, whatever the
    // machine's.
    LoadCatalogue({QStringLiteral("fr")});
    application.SetSeparator(DecimalSeparator(","));
    DesktopTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "desktop_test.moc"
