// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The main window on its real widgets: start-up, the button, the picker, the
// labels, and the error route.
#include "accessibility.h"
#include "application.h"
#include "catalogue.h"
#include "datepicker.h"
#include "design.h"
#include "errorboxguard.h"
#include "errortext.h"
#include "look.h"
#include "mainwindow.h"
#include "qtinternals.h"
#include "readablegreen.h"
#include "results.h"
#include "solar/errors.h"
#include "solar/formatsettings.h"
#include "solar/resulttexts.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCalendarWidget>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

using namespace tarvello;

namespace {

// The relative luminance and the contrast ratio of colours as the
// accessibility rules (WCAG 2) define them, worked out here apart from the
// program's own.
double WcagLuminance(const QColor& c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
double WcagContrast(const QColor& a, const QColor& b) {
    const double la = WcagLuminance(a);
    const double lb = WcagLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What an error box showed, read while it was up.
struct BoxSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool okButton = false;
    bool mainWindowVisible = false;
    bool applicationModal = false;
};

// Waits for the next error box, notes what it shows, and presses its OK
// button, as a user would.
class BoxWatcher {
public:
    BoxWatcher() { Poll(); }
    ~BoxWatcher() { *alive_ = false; }

    const std::optional<BoxSeen>& Seen() const { return seen_; }

private:
    void Poll() {
        QTimer::singleShot(5, [this, alive = alive_] {
            if (!*alive) {
                return;
            }
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                if (++tries_ < 400) {
                    Poll();
                }
                return;
            }
            BoxSeen seen;
            seen.caption = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttons = int(box->buttons().size());
            seen.okButton = box->button(QMessageBox::Ok) != nullptr;
            seen.mainWindowVisible = Form1 != nullptr && Form1->isVisible();
            seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
            seen_ = seen;
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
    }

    ErrorBoxGuard::Expecting expecting_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::optional<BoxSeen> seen_;
    int tries_ = 0;
};

const QString Invalid = QStringLiteral("Op\u00E9ration en virgule flottante incorrecte");

// The same, with a right ascension that fails while fail is true.
TCalculation FailingWhile(TDateTime today, const bool& fail) {
    TCalculation c = StartingOn(today);
    c.RightAscension = [&fail](const TSunPosition& p) {
        return fail ? throw EInvalidOp() : RightAscensionHours(p);
    };
    return c;
}

// The same, with a right ascension that always fails.
TCalculation FailingRightAscension(TDateTime today) {
    static const bool always = true;
    return FailingWhile(today, always);
}

// The client area a window should have inside a frame: the designed outer
// size less the frame, but never less than the scaled controls need.
QSize FittedClientSize(const TForm1* form) {
    const QSize frame = form->frameGeometry().size() - form->size();
    const double s = form->Scale();
    return QSize(
        std::max(design::OuterSize.width() - frame.width(), qRound(design::ClientSize.width() * s)),
        std::max(design::OuterSize.height() - frame.height(),
                 qRound(design::ClientSize.height() * s)));
}

// Waits until the window is on screen and has taken its outer size.
void Settle(TForm1* form) {
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTRY_COMPARE(form->size(), FittedClientSize(form));
}

// Puts a style on the application for one test; the one before comes back after.
class StyleForTest {
public:
    explicit StyleForTest(const QString& style)
        : previous_(QApplication::style()->name()),
          installed_(QApplication::setStyle(style) != nullptr) {}
    ~StyleForTest() { QApplication::setStyle(previous_); }
    StyleForTest(const StyleForTest&) = delete;
    StyleForTest& operator=(const StyleForTest&) = delete;
    bool Installed() const { return installed_; }

private:
    QString previous_;
    bool installed_;
};

// The styles people meet: Qt's own, and adwaita-qt6's, which the setup
// installs. Named, so that a machine's plugins neither add nor drop rows.
void Styles() {
    QTest::addColumn<QString>("style");
#ifdef _WIN32
    // Qt's own: the Windows build carries no other.
    for (const char* style : {"Fusion", "Windows"}) {
#else
    for (const char* style :
         {"Fusion", "Windows", "Adwaita", "Adwaita-Dark", "HighContrast", "HighContrastInverse"}) {
#endif
        QTest::newRow(style) << QString::fromLatin1(style);
    }
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

    std::optional<ErrorBoxGuard> guard_;

private slots:
    void init() {
        Application()->SetSeparator(DecimalSeparator(","));
        guard_.emplace();
    }
    void cleanup() {
        guard_.reset();
        if (Form1 != nullptr) {
            Form1->close();
        }
    }

    void startUpFillsBothLabelsForToday_data() {
        QTest::addColumn<double>("today");
        QTest::addColumn<QString>("declination");
        QTest::addColumn<QString>("rightAscension");
        // Texts of the whole-chain reference table.
        QTest::newRow("2024-06-21") << 45464.0 << "23,45 \u00B0"
                                    << "5 h 58 min";
        QTest::newRow("2024-12-21") << 45647.0 << "-23,45 \u00B0"
                                    << "18 h 0 min";
        QTest::newRow("2003-04-29") << 37740.0 << "14,28 \u00B0"
                                    << "2 h 16 min";
        QTest::newRow("2024-03-21, no box") << 45372.0 << ",35 \u00B0"
                                            << "23 h 56 min";
        QTest::newRow("2024-03-22, equinox") << 45373.0 << ",74 \u00B0"
                                             << "0 h 0 min";
    }
    void startUpFillsBothLabelsForToday() {
        QFETCH(double, today);
        QFETCH(QString, declination);
        QFETCH(QString, rightAscension);
        BoxWatcher watcher;
        TForm1* form = OpenWindow(StartingOn(today));
        QCOMPARE(form->PickedDate(), today);
        QCOMPARE(form->Label1->text(), declination);
        QCOMPARE(form->Label2->text(), rightAscension);
        QCOMPARE(EpochDate, 367.0);
        QVERIFY(!watcher.Seen().has_value());
    }

    void windowHasItsDesignedSettings() {
        TForm1* form = OpenWindow(StartingOn(45464.0));
        QCOMPARE(form->windowTitle(),
                 QStringLiteral("Coordonn\u00E9es \u00E9quatoriales du Soleil"));
        QCOMPARE(form->windowIconText(), QStringLiteral("Tarvello"));
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Tarvello"));
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Tarvello"));
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(form->Calcul->text(), QStringLiteral("Calcul"));
        QCOMPARE(form->GroupBox1->title(), QStringLiteral("D\u00E9clinaison"));
        QCOMPARE(form->GroupBox2->title(), QStringLiteral("Ascension droite"));
        QCOMPARE(form->GroupBox3->title(), QStringLiteral("\u00C9quation du temps"));

        const double s = form->Scale();
        const auto at = [s](QRect r) {
            return QRect(qRound(r.left() * s), qRound(r.top() * s), qRound(r.width() * s),
                         qRound(r.height() * s));
        };
        QCOMPARE(form->Calcul->geometry(), at(design::Calcul));
        QCOMPARE(form->datepick->geometry(), at(design::Picker));
        // The designed places of the two results, and the third under them,
        // the window longer by its frame.
        QCOMPARE(form->GroupBox1->geometry(), at(QRect(8, 88, 129, 41)));
        QCOMPARE(form->GroupBox2->geometry(), at(QRect(144, 88, 129, 41)));
        QCOMPARE(form->GroupBox3->geometry(), at(QRect(72, 136, 129, 41)));
        // The year's view opens from under them, the window longer again:
        // 291 by 246.
        QCOMPARE(form->YearButton->geometry(), at(QRect(96, 184, 89, 25)));
        QCOMPARE(design::OuterSize, QSize(291, 246));
        QVERIFY(form->GroupBox3->geometry().top() > form->GroupBox1->geometry().bottom());
        // Every result of the table, in its frame at its place, captioned
        // and named by its row, inside the client area.
        QCOMPARE(form->Results().size(), WindowResults.size());
        for (std::size_t i = 0; i < WindowResults.size(); ++i) {
            const TForm1::ShownResult& shown = form->Results()[i];
            QCOMPARE(shown.row, &WindowResults[i]);
            QCOMPARE(shown.frame->title(), QString::fromUtf8(WindowResults[i].caption));
            QCOMPARE(shown.frame->geometry(), at(WindowResults[i].frame));
            QVERIFY(shown.frame->contentsRect().contains(shown.label->geometry()));
            QVERIFY2(QRect(QPoint(0, 0), design::ClientSize).contains(WindowResults[i].frame),
                     WindowResults[i].designName);
            QCOMPARE(shown.label->objectName(), QString::fromUtf8(WindowResults[i].designName));
        }
        // Label1, Label2 and Label3 name the labels of the first three rows.
        QCOMPARE(form->Label1, form->Results()[0].label);
        QCOMPARE(form->Label3, form->Results()[2].label);
        // The designed outer size and place, frame included, as far as the
        // frame leaves the controls the client area they need.
        Settle(form);
        QCOMPARE(form->frameGeometry().topLeft(), design::WindowPlace);
        QCOMPARE(form->frameGeometry().size(), design::OuterSize);
        QVERIFY(form->width() >= qRound(design::ClientSize.width() * s) &&
                form->height() >= qRound(design::ClientSize.height() * s));

        // clMoneyGreen, the designed field.
        QCOMPARE(form->datepick->palette().color(QPalette::Base), QColor(192, 220, 192));
        QCOMPARE(look::FieldFace, QColor(192, 220, 192));
        QCOMPARE(form->datepick->palette().color(QPalette::Text), QColor(Qt::black));
        // The drop-down calendar keeps the usual look.
        QVERIFY(form->datepick->calendarWidget()->palette().color(QPalette::Base) !=
                QColor(192, 220, 192));
        // The designed green, clGreen, or the green next to it that reads on
        // this face (resultsAreReadableOnEveryFace has the rule).
        for (const TForm1::ShownResult& shown : form->Results()) {
            const QColor green = shown.label->palette().color(QPalette::WindowText);
            QVERIFY2(green.red() <= 2 && green.blue() <= 2 && std::abs(green.green() - 128) <= 16,
                     qPrintable(green.name()));
        }
        QCOMPARE(form->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Button));
        QCOMPARE(form->font().pixelSize(), 11);
        QCOMPARE(form->datepick->font().pixelSize(), qRound(16 * s));
        QCOMPARE(form->Label1->font().pixelSize(), qRound(13 * s));
        QCOMPARE(QFontMetrics(form->font()).height() == 13, s == 1.0);
#ifdef _WIN32
        // Windows has the designed face: it is the one drawn, in every part.
        for (const QFont& font : {form->font(), form->datepick->font(), form->Label1->font()}) {
            QCOMPARE(QFontInfo(font).family(), QStringLiteral("MS Sans Serif"));
        }
#endif

        QCOMPARE(form->datepick->calendarWidget()->minimumDate(), QDate(100, 1, 1));
        QCOMPARE(form->datepick->calendarWidget()->maximumDate(), QDate(9999, 12, 31));
        QVERIFY(form->Calcul->autoDefault());
    }

    void resizingMovesNothingAndScrollsWhenTooSmall() {
        TForm1* form = OpenWindow(StartingOn(45464.0));
        Settle(form);
        const QRect button = form->Calcul->geometry();
        const QRect box = form->GroupBox2->geometry();
        QVERIFY(!form->horizontalScrollBar()->isVisible());
        QVERIFY(!form->verticalScrollBar()->isVisible());
        form->resize(form->width() * 2, form->height() * 2);
        QCOMPARE(form->Calcul->geometry(), button);
        QCOMPARE(form->GroupBox2->geometry(), box);
        form->resize(120, 60);
        QTRY_VERIFY(form->horizontalScrollBar()->isVisible());
        QTRY_VERIFY(form->verticalScrollBar()->isVisible());
        QCOMPARE(form->Calcul->geometry(), button);
        // Scrolled to the far corner, the right-most and the lowest controls
        // come into view: the right ascension's frame, the equation of time's.
        form->horizontalScrollBar()->setValue(form->horizontalScrollBar()->maximum());
        form->verticalScrollBar()->setValue(form->verticalScrollBar()->maximum());
        const QRect seen = form->viewport()->rect();
        const QPoint corner = form->widget()->mapTo(
            form->viewport(),
            QPoint(box.right(), std::max_element(form->Results().begin(), form->Results().end(),
                                                 [](const auto& a, const auto& b) {
                                                     return a.frame->geometry().bottom() <
                                                            b.frame->geometry().bottom();
                                                 })
                                    ->frame->geometry()
                                    .bottom()));
        QVERIFY2(seen.contains(corner), "the frames' far corner stays out of view");
    }

    void calendarDropsDownUnderThePickersRightEdge() {
        TForm1* form = OpenWindow(StartingOn(45464.0));
        Settle(form);
        form->move(400, 300); // room on the left for the calendar
        // A click on the arrow at the field's right end.
        QTest::mouseClick(form->datepick, Qt::LeftButton, {},
                          QPoint(form->datepick->width() - 5, form->datepick->height() / 2));
        QWidget* dropDown = form->datepick->DropDown();
        QVERIFY2(dropDown != nullptr && dropDown->isVisible(), "no calendar");
        // A window of its own, which screen readers see; not a popup.
        QVERIFY(dropDown->isWindow());
        QCOMPARE(dropDown->windowType(), Qt::Tool);
        QVERIFY(dropDown->windowFlags() & Qt::FramelessWindowHint);
        const QPoint pickerRight = form->datepick->mapToGlobal(QPoint(form->datepick->width(), 0));
        QCOMPARE(dropDown->geometry().right() + 1, pickerRight.x());
        QVERIFY(dropDown->geometry().top() >= pickerRight.y());
        QVERIFY(form->datepick->calendarWidget()->palette().color(QPalette::Base) !=
                QColor(192, 220, 192));
        QTRY_VERIFY(form->datepick->calendarWidget()->isAncestorOf(QApplication::focusWidget()));
        dropDown->close();
    }

    void calendarFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    }
    void calendarFromTheKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TForm1* form = OpenWindow(StartingOn(45464.0)); // 2024-06-21
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        DatePicker* picker = form->datepick;
        QCalendarWidget* calendar = picker->calendarWidget();
        const auto open = [&] {
            picker->setFocus();
            QTest::keyClick(picker, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QTRY_VERIFY(picker->DropDown()->isVisible());
            QTRY_VERIFY(calendar->isAncestorOf(QApplication::focusWidget()));
        };
        const auto press = [](int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); };

        // Arrows move the day, Page Up and Down the month, Enter takes the day.
        open();
        QCOMPARE(calendar->selectedDate(), QDate(2024, 6, 21));
        press(Qt::Key_Right);
        press(Qt::Key_Down); // a week on
        press(Qt::Key_PageDown);
        QCOMPARE(calendar->selectedDate(), QDate(2024, 7, 29));
        press(Qt::Key_PageUp);
        press(Qt::Key_PageUp);
        press(Qt::Key_Left);
        QCOMPARE(calendar->selectedDate(), QDate(2024, 5, 28));
        QCOMPARE(picker->date(), QDate(2024, 6, 21)); // nothing taken yet
        press(Qt::Key_Return);
        QTRY_VERIFY(!picker->DropDown()->isVisible());
        QCOMPARE(picker->date(), QDate(2024, 5, 28));
        QTRY_VERIFY(picker->hasFocus());

        // Escape closes it and leaves the date as it was.
        open();
        press(Qt::Key_Right);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!picker->DropDown()->isVisible());
        QCOMPARE(picker->date(), QDate(2024, 5, 28));
        QTRY_VERIFY(picker->hasFocus());

        // Going elsewhere closes it too.
        open();
        form->activateWindow();
        QTRY_VERIFY(!picker->DropDown()->isVisible());
        QCOMPARE(picker->date(), QDate(2024, 5, 28));

        // The window's labels wait for Calcul.
        QCOMPARE(form->Label1->text(), QStringLiteral("23,45 \u00B0"));
    }

    void theCalendarKeepsTheDayAsTheMonthOrYearShownChanges_data() {
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QDate>("kept");
        QTest::newRow("a year typed into the header")
            << QDate(2024, 6, 21) << "year 2030" << QDate(2030, 6, 21);
        QTest::newRow("29 February, a common year typed")
            << QDate(2024, 2, 29) << "year 2023" << QDate(2023, 2, 28);
        QTest::newRow("the next month's button")
            << QDate(2024, 1, 31) << "next" << QDate(2024, 2, 29);
        QTest::newRow("the last month's button")
            << QDate(2024, 3, 31) << "previous" << QDate(2024, 2, 29);
    }
    void theCalendarKeepsTheDayAsTheMonthOrYearShownChanges() {
        QFETCH(QDate, shown);
        QFETCH(QString, how);
        QFETCH(QDate, kept);
        TForm1* form = OpenWindow(
            StartingOn(EncodeDate(shown.year(), unsigned(shown.month()), unsigned(shown.day()))));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        DatePicker* picker = form->datepick;
        QCalendarWidget* calendar = picker->calendarWidget();
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_F4);
        QTRY_VERIFY(picker->DropDown()->isVisible());
        QTableView* grid = qt::CalendarGrid(calendar);
        QTRY_VERIFY(grid->hasFocus());
        if (how.startsWith(QStringLiteral("year"))) {
            QTest::mouseClick(qt::CalendarYearButton(calendar), Qt::LeftButton);
            QSpinBox* year = qt::CalendarYearEdit(calendar);
            QTRY_VERIFY(year->hasFocus());
            QTest::keyClicks(year, how.mid(5));
            QTest::keyClick(year, Qt::Key_Return);
        } else {
            QTest::mouseClick(qt::CalendarMonthButton(calendar, how == "next"), Qt::LeftButton);
        }
        QCOMPARE(calendar->selectedDate(), kept);
        QCOMPARE(grid->currentIndex().data().toInt(), kept.day());
        // The keys go on working on the days.
        if (!grid->hasFocus()) {
            grid->setFocus(); // a click on a month button leaves the focus where it was
        }
        QTRY_VERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(calendar->selectedDate(), kept.addDays(1));
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_VERIFY(!picker->DropDown()->isVisible());
        QCOMPARE(picker->date(), kept.addDays(1));
    }

    void theMonthButtonsAreReachedByTabAndSayTheMonth() {
        TForm1* form = OpenWindow(StartingOn(45464.0)); // 2024-06-21
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        DatePicker* picker = form->datepick;
        QCalendarWidget* calendar = picker->calendarWidget();
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_F4);
        QTRY_VERIFY(qt::CalendarGrid(calendar)->hasFocus());
        QAbstractButton* next = qt::CalendarMonthButton(calendar, true);
        // From the first opening on, they say the month shown.
        QCOMPARE(QAccessible::queryAccessibleInterface(next)->text(QAccessible::Description),
                 QStringLiteral("juin 2024"));
        QSet<QWidget*> reached;
        for (int presses = 0; presses < 4 && !next->hasFocus(); ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.insert(QApplication::focusWidget());
        }
        QVERIFY2(next->hasFocus(), "Tab never reaches the next month's button");
        QVERIFY(reached.contains(qt::CalendarMonthButton(calendar, false)));
        QTest::keyClick(next, Qt::Key_Space);
        QCOMPARE(calendar->selectedDate(), QDate(2024, 7, 21));
        QCOMPARE(QAccessible::queryAccessibleInterface(next)->text(QAccessible::Description),
                 QStringLiteral("juillet 2024"));
        // And it is said at once with the day chosen, as the button keeps
        // the focus.
        auto* notice = picker->DropDown()->findChild<Announcement*>();
        QVERIFY(notice != nullptr && notice->isVisible());
        QCOMPARE(notice->accessibleName(),
                 QStringLiteral("juillet 2024, jour choisi : dimanche 21 juillet 2024"));
        // Screen readers hear nothing of the grid's day while the button
        // has the focus: Qt's table says its current cell has the focus as
        // the page turns (Orca, flooded, said months late, and days unasked).
        QTableView* grid = qt::CalendarGrid(calendar);
        QAccessibleEvent cellFocus(grid, QAccessible::Focus);
        cellFocus.setChild(qt::TableEventChild(grid, grid->currentIndex()));
        QAccessibleEvent cellSelected(grid, QAccessible::SelectionAdd);
        cellSelected.setChild(cellFocus.child());
        QVERIFY(!ToldToScreenReaders(cellFocus));
        QVERIFY(!ToldToScreenReaders(cellSelected));
        QAccessibleEvent buttonFocus(next, QAccessible::Focus);
        QVERIFY(ToldToScreenReaders(buttonFocus));
        QTest::keyClick(next, Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_VERIFY(grid->hasFocus());
        QVERIFY(ToldToScreenReaders(cellFocus));
        // Said once: closed and opened again, the calendar says it no more.
        picker->DropDown()->close();
        QVERIFY(!notice->isVisible());
        QTest::keyClick(picker, Qt::Key_F4);
        QTRY_VERIFY(picker->DropDown()->isVisible());
        QVERIFY(!notice->isVisible());
        picker->DropDown()->close();
    }

    // Opened first on the month the calendar already shows (today's, as
    // the program starts), the month buttons say it too.
    void theMonthButtonsSayTheMonthAtTheFirstOpening() {
        const QDate today = QDate::currentDate();
        TForm1* form = OpenWindow(
            StartingOn(EncodeDate(today.year(), unsigned(today.month()), unsigned(today.day()))));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        DatePicker* picker = form->datepick;
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_F4);
        QTRY_VERIFY(picker->DropDown()->isVisible());
        const QString month = QLocale(QLocale::French).toString(today, QStringLiteral("MMMM yyyy"));
        for (const bool next : {false, true}) {
            QAbstractButton* button = qt::CalendarMonthButton(picker->calendarWidget(), next);
            QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description),
                     month);
        }
        picker->DropDown()->close();
    }

    // The date field keeps its whole text selected while it has not the
    // focus: screen readers are told of no selection then (Orca said
    // "selected" on F4 and on leaving the field after typing), only of one
    // made in the field.
    void theFieldsSelectionWhileAwayIsNotSaid() {
        TForm1* form = OpenWindow(StartingOn(45464.0)); // 2024-06-21
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        DatePicker* picker = form->datepick;
        QLineEdit* edit = picker->lineEdit();
        QAccessibleTextSelectionEvent selection(edit, 0, int(edit->text().size()));
        picker->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        form->Calcul->setFocus();
        QTRY_VERIFY(!edit->hasFocus());
        QCOMPARE(edit->selectedText(), edit->text());
        QVERIFY(!ToldToScreenReaders(selection));
        picker->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(ToldToScreenReaders(selection));
    }

    void aTextThatIsNoDateStaysAsTheCalendarOpens() {
        TForm1* form = OpenWindow(StartingOn(45464.0)); // 2024-06-21
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        DatePicker* picker = form->datepick;
        // The day and month of 22 March, as the locale writes them, the year
        // left to come.
        const auto& fields = picker->Format().Fields();
        if (fields.back().kind != DateText::Kind::Year) {
            QSKIP("the locale writes the year first");
        }
        const QString whole = picker->Format().Text(QDate(2024, 3, 22));
        const auto spans = picker->Format().Sections(whole);
        TypeOver(picker, whole.left(spans.back().start));
        const QString typed = picker->currentText();
        QTest::keyClick(picker, Qt::Key_F4);
        QTRY_VERIFY(picker->DropDown()->isVisible());
        QTRY_VERIFY(picker->calendarWidget()->isAncestorOf(QApplication::focusWidget()));
        // It opens on the day and month typed, the text is kept and said
        // to be no date yet.
        QCOMPARE(picker->calendarWidget()->selectedDate(), QDate(2024, 3, 22));
        QCOMPARE(picker->currentText(), typed);
        QCOMPARE(picker->Refusal(),
                 QStringLiteral("Date incompl\u00E8te\u00A0: %1.").arg(picker->Format().Pattern()));
        QCOMPARE(form->Calcul->accessibleDescription(), picker->Refusal());
        // Escape leaves the text as it was, to be finished.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!picker->DropDown()->isVisible());
        QCOMPARE(picker->currentText(), typed);
        QCOMPARE(picker->date(), QDate(2024, 6, 21));
    }

    void aRefusedTextLooksRefusedWithTheFocusElsewhere() {
        TForm1* form = OpenWindow(StartingOn(45464.0)); // 2024-06-21
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        DatePicker* picker = form->datepick;
        // The style's selection, as the field shows a date it takes.
        const QColor selection = picker->palette().color(QPalette::Highlight);
        // A date without its year, left with Tab: refused, and still
        // selected as the field keeps its text while away.
        const QString whole = picker->Format().Text(QDate(2024, 3, 22));
        const auto spans = picker->Format().Sections(whole);
        const qsizetype cut = picker->Format().Fields().back().kind == DateText::Kind::Year
                                  ? spans.back().start
                                  : spans.front().start + spans.front().length;
        TypeOver(picker, whole.left(cut));
        QTest::keyClick(picker, Qt::Key_Tab);
        QTRY_VERIFY(!picker->hasFocus());
        QTRY_VERIFY(!picker->Refusal().isEmpty());
        QVERIFY(picker->lineEdit()->hasSelectedText());
        // What shows: the refusal's dark red, none of the style's selection.
        const QImage shown = picker->lineEdit()->grab().toImage();
        int selected = 0;
        int darkRed = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                selected += pixel.rgb() == selection.rgb();
                darkRed += pixel.red() > 120 && pixel.green() < 40 && pixel.blue() < 40;
            }
        }
        QCOMPARE(selected, 0);
        QVERIFY2(darkRed > 20, qPrintable(QString::number(darkRed)));
    }

    void aClickOnTheArrowWhileTheCalendarIsOpenClosesIt() {
        TForm1* form = OpenWindow(StartingOn(45464.0));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        DatePicker* picker = form->datepick;
        const QPoint arrow(picker->width() - 5, picker->height() / 2);
        QTest::mouseClick(picker, Qt::LeftButton, {}, arrow);
        QTRY_VERIFY(picker->DropDown()->isVisible());
        // The click outside the calendar first takes the keyboard from it.
        form->activateWindow();
        QTRY_VERIFY(!picker->DropDown()->isVisible());
        QTest::mouseClick(picker, Qt::LeftButton, {}, arrow);
        QTest::qWait(50);
        QVERIFY(!picker->DropDown()->isVisible());
        // Later, a click opens it again.
        QTest::qWait(300);
        QTest::mouseClick(picker, Qt::LeftButton, {}, arrow);
        QTRY_VERIFY(picker->DropDown()->isVisible());
        picker->DropDown()->close();
    }

    void screenReadersGetTheWindowAndTheResults() {
        TForm1* form = OpenWindow(StartingOn(45464.0)); // 2024-06-21
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name),
                 QStringLiteral("Coordonn\u00E9es \u00E9quatoriales du Soleil"));

        // Each result of 2024-06-21, by its designed name: the window's
        // designed texts for that day, and skyfield over DE405 for the
        // equation of time (-1 min 48.8 s).
        const QHash<QString, QString> values = {
            {QStringLiteral("Label1"), QStringLiteral("23,45 \u00B0")},
            {QStringLiteral("Label2"), QStringLiteral("5 h 58 min")},
            {QStringLiteral("Label3"), QStringLiteral("-1 min 49 s")}};
        for (const TForm1::ShownResult& shown : form->Results()) {
            const QString designName = QString::fromUtf8(shown.row->designName);
            QVERIFY2(values.contains(designName), qPrintable("no reference for " + designName));
            const struct {
                QLabel* label;
                QGroupBox* frame;
                QByteArray name;
                QByteArray value;
            } r{shown.label, shown.frame, QByteArray(shown.row->caption),
                values.value(designName).toUtf8()};
            QAccessibleInterface* result = QAccessible::queryAccessibleInterface(r.label);
            QCOMPARE(result->role(), QAccessible::StaticText);
            QCOMPARE(result->text(QAccessible::Name), QString::fromUtf8(r.name));
            QCOMPARE(result->text(QAccessible::Value), QString::fromUtf8(r.value));
            QAccessibleTextInterface* text = result->textInterface();
            QVERIFY2(text != nullptr, "no text interface");
            QCOMPARE(text->characterCount(), int(QString::fromUtf8(r.value).size()));
            QCOMPARE(text->text(0, text->characterCount()), QString::fromUtf8(r.value));
            int start = -1;
            int end = -1;
            QCOMPARE(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end),
                     QString::fromUtf8(r.value).section(u' ', 0, 0));
            // The frame labels the result.
            bool labelledByFrame = false;
            for (const auto& [other, relation] : result->relations(QAccessible::Label)) {
                labelledByFrame = labelledByFrame || other->object() == r.frame;
            }
            QVERIFY2(labelledByFrame, r.name.constData());
        }

        // The button tells what a calculation gave (the equation of time of
        // 2024-06-21 by skyfield over DE405: -1 min 48.8 s).
        QCOMPARE(form->Calcul->accessibleDescription(),
                 QStringLiteral("D\u00E9clinaison 23,45 \u00B0, ascension droite 5 h 58 min, "
                                "\u00E9quation du temps -1 min 49 s"));
        form->datepick->setDate(QDate(2024, 12, 21));
        QTest::mouseClick(form->Calcul, Qt::LeftButton);
        QCOMPARE(form->Calcul->accessibleDescription(),
                 QStringLiteral("D\u00E9clinaison -23,45 \u00B0, ascension droite 18 h 0 min, "
                                "\u00E9quation du temps +1 min 56 s"));
        // A result that starts with its sign is read word by word too.
        QAccessibleTextInterface* declination =
            QAccessible::queryAccessibleInterface(form->Label1)->textInterface();
        int start = -1;
        int end = -1;
        QCOMPARE(declination->textAtOffset(0, QAccessible::WordBoundary, &start, &end),
                 QStringLiteral("-23,45"));
        QCOMPARE(declination->textAtOffset(7, QAccessible::WordBoundary, &start, &end),
                 QStringLiteral("\u00B0"));
        QCOMPARE(QAccessible::queryAccessibleInterface(form->Label1)->textInterface()->text(0, 99),
                 QStringLiteral("-23,45 \u00B0"));

        // A declination under a degree shows as the designed format writes
        // it (",74 °", and " °" alone at zero) and is said whole.
        const struct {
            QDate day;
            const char* shown;
            const char* said;
        } small[] = {{QDate(2024, 3, 22), ",74 \u00B0", "0,74 \u00B0"},
                     {QDate(2024, 3, 20), "-,05 \u00B0", "-0,05 \u00B0"},
                     {QDate(1974, 3, 21), " \u00B0", "0,00 \u00B0"}};
        for (const auto& c : small) {
            form->datepick->setDate(c.day);
            QTest::mouseClick(form->Calcul, Qt::LeftButton);
            QCOMPARE(form->Label1->text(), QString::fromUtf8(c.shown));
            QAccessibleInterface* result = QAccessible::queryAccessibleInterface(form->Label1);
            QCOMPARE(result->text(QAccessible::Value), QString::fromUtf8(c.said));
            QAccessibleTextInterface* text = result->textInterface();
            QCOMPARE(text->text(0, text->characterCount()), QString::fromUtf8(c.said));
            // Each character said has a place on the label, the zero too.
            for (int offset = 0; offset < text->characterCount(); ++offset) {
                QVERIFY2(!text->characterRect(offset).isEmpty() ||
                             QString::fromUtf8(c.said)[offset] == u' ',
                         qPrintable(QStringLiteral("%1 at %2").arg(c.said).arg(offset)));
            }
            QVERIFY2(form->Calcul->accessibleDescription().startsWith(
                         QStringLiteral("D\u00E9clinaison ") + QString::fromUtf8(c.said) + u','),
                     qPrintable(form->Calcul->accessibleDescription()));
        }
    }

    void theButtonSaysTheResultsAgainOnceARefusalIsMended() {
        TForm1* form = OpenWindow(StartingOn(45464.0));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        DatePicker* picker = form->datepick;
        const QString results = form->Calcul->accessibleDescription();
        picker->setFocus();
        // 29 February 2023, as the locale writes dates.
        const QString day28 = picker->Format().Text(QDate(2023, 2, 28));
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(picker,
                         QString(day28).replace(QStringLiteral("28"), QStringLiteral("29")));
        QTest::mouseClick(form->Calcul, Qt::LeftButton);
        QCOMPARE(form->Calcul->accessibleDescription(),
                 QStringLiteral("F\u00E9vrier 2023 n'a que 28 jours."));
        // Mended without a calculation: the button says what the window
        // shows, and that it is another day's.
        TypeOver(picker, day28);
        QVERIFY(picker->Refusal().isEmpty());
        QCOMPARE(form->Calcul->accessibleDescription(),
                 QStringLiteral("R\u00E9sultats du 21 juin 2024, pas de la date saisie\u00A0: ") +
                     results);
    }

    void theResultsSayTheirDayAndInstantAndWhenTheFieldShowsAnother() {
        TForm1* form = OpenWindow(StartingOn(45647.0)); // 2024-12-21
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        DatePicker* picker = form->datepick;
        const QString results = form->Calcul->accessibleDescription();
        QVERIFY2(results.startsWith(QStringLiteral("D\u00E9clinaison -23,4")), qPrintable(results));
        const QString declination = form->Label1->text();
        const QString standFor =
            QStringLiteral("Pour le 21 d\u00E9cembre 2024, \u00E0 0\u00A0h\u00A0UT.");
        for (QWidget* shown :
             {static_cast<QWidget*>(form->Label1), static_cast<QWidget*>(form->Label2),
              static_cast<QWidget*>(form->Label3), static_cast<QWidget*>(form->GroupBox1)}) {
            QCOMPARE(shown->toolTip(), standFor);
        }
        QCOMPARE(
            QAccessible::queryAccessibleInterface(form->Label1)->text(QAccessible::Description),
            standFor);
        // 22 March typed over it and the field left with Shift+Tab, not
        // sent: the results are said as 21 December's, and not the field's.
        TypeOver(picker, picker->Format().Text(QDate(2024, 3, 22)));
        QTest::keyClick(picker, Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_VERIFY(!picker->hasFocus());
        QCOMPARE(picker->date(), QDate(2024, 3, 22));
        QCOMPARE(form->Label1->text(), declination);
        QCOMPARE(form->Calcul->accessibleDescription(),
                 QStringLiteral(
                     "R\u00E9sultats du 21 d\u00E9cembre 2024, pas de la date saisie\u00A0: ") +
                     results);
        const QString another = QStringLiteral("Pour le 21 d\u00E9cembre 2024, \u00E0 "
                                               "0\u00A0h\u00A0UT\u00A0; la date saisie n'est pas "
                                               "encore calcul\u00E9e.");
        QCOMPARE(form->Label1->toolTip(), another);
        QCOMPARE(
            QAccessible::queryAccessibleInterface(form->Label3)->text(QAccessible::Description),
            another);
        // Typed back, the results are the field's again; calculated, the new day's.
        TypeOver(picker, picker->Format().Text(QDate(2024, 12, 21)));
        QCOMPARE(form->Calcul->accessibleDescription(), results);
        QCOMPARE(form->Label2->toolTip(), standFor);
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(picker, picker->Format().Text(QDate(2024, 3, 22)));
        QTest::mouseClick(form->Calcul, Qt::LeftButton);
        QVERIFY2(
            form->Calcul->accessibleDescription().startsWith(QStringLiteral("D\u00E9clinaison 0,")),
            qPrintable(form->Calcul->accessibleDescription()));
        QCOMPARE(form->Label1->toolTip(),
                 QStringLiteral("Pour le 22 mars 2024, \u00E0 0\u00A0h\u00A0UT."));
    }

    void escapeInThePickerBringsBackTheLastDate() {
        TForm1* form = OpenWindow(StartingOn(45464.0));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        DatePicker* picker = form->datepick;
        picker->setFocus();
        QTRY_VERIFY(picker->hasFocus());
        const QString shown = picker->currentText();
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(picker, "3102"); // the beginning of a date February lacks
        QVERIFY(picker->currentText() != shown);
        QTest::keyClick(picker, Qt::Key_Escape);
        QCOMPARE(picker->currentText(), shown);
        QCOMPARE(picker->date(), QDate(2024, 6, 21));
        QVERIFY(picker->Refusal().isEmpty());
        // Selected whole, as Tab leaves it: screen readers say the date back,
        // and what is typed next is a new date.
        QCOMPARE(picker->lineEdit()->selectedText(), shown);
    }

    // The field's own menu pastes as Ctrl+V does, and a text dropped on it
    // is pasted where it drops: typed there, so that a whole date inside
    // the day replaces the whole text.
    void theMenusPasteAndADropAreTypedWhereTheyLand() {
        TForm1* form = OpenWindow(StartingOn(45647.0)); // 2024-12-21
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        DatePicker* picker = form->datepick;
        QLineEdit* edit = picker->lineEdit();
        picker->setFocus();
        QTRY_VERIFY(picker->hasFocus());
        const QString march22 = picker->Format().Text(QDate(2024, 3, 22));
        const auto byTheMenu = [&](QPoint at) {
            QGuiApplication::clipboard()->setText(march22);
            bool pasted = false;
            QTimer::singleShot(0, this, [&pasted] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                for (QAction* action : menu != nullptr ? menu->actions() : QList<QAction*>()) {
                    if (action->text().startsWith(
                            QCoreApplication::translate("QLineEdit", "&Paste"))) {
                        action->trigger();
                        pasted = true;
                    }
                }
                if (menu != nullptr) {
                    menu->close();
                }
            });
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
            QApplication::sendEvent(edit, &event);
            return pasted;
        };
        const auto byADrop = [&](QPoint at) {
            QMimeData data;
            data.setText(march22);
            // A drag comes in and moves before it drops: Qt delivers a drop
            // only after them.
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &drop);
            return drop.isAccepted();
        };
        const std::pair<const char*, std::function<bool(QPoint)>> ways[] = {
            {"the menu's Paste", byTheMenu}, {"a drop", byADrop}};
        for (const auto& [way, paste] : ways) {
            picker->setDate(QDate(2024, 12, 21));
            edit->setCursorPosition(1);
            QVERIFY2(paste(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()), way);
            QVERIFY2(picker->Settle(), qPrintable(QStringLiteral("%1: %2").arg(way, edit->text())));
            QCOMPARE(picker->date(), QDate(2024, 3, 22));
        }
    }

    void theCalendarSaysEachDayAsPeopleSayIt() {
        TForm1* form = OpenWindow(StartingOn(45647.0)); // 2024-12-21
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        DatePicker* picker = form->datepick;
        picker->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_F4);
        QTRY_VERIFY(picker->DropDown()->isVisible());
        QTableView* view = qt::CalendarGrid(picker->calendarWidget());
        QVERIFY(view != nullptr);
        QTRY_VERIFY(view->hasFocus());
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(view);
        // What a screen reader hears: the child the view's focus events
        // name (qtinternals_test checks that numbering against Qt's own
        // events), which is the grid's focused child. Every child the
        // events can name is there, and a month's cells are not another's.
        const auto heard = [&] {
            QAccessibleInterface* cell =
                grid->child(qt::TableEventChild(view, view->currentIndex()));
            return cell != nullptr && cell == grid->focusChild() && cell->state().focused
                       ? cell->text(QAccessible::Name)
                       : QString();
        };
        const auto allThere = [&] {
            for (int child = 0; child < grid->childCount(); ++child) {
                QAccessibleInterface* cell = grid->child(child);
                if (cell == nullptr || grid->indexOfChild(cell) != child) {
                    return false;
                }
            }
            return grid->childCount() > qt::TableEventChild(view, view->model()->index(6, 7));
        };
        QVERIFY(allThere());

        // On opening, a day at a time, and from month to month, as the keys
        // move (Home and End to the month's first and last day).
        QCOMPARE(heard(), QStringLiteral("samedi 21 d\u00E9cembre 2024"));
        QAccessibleInterface* december21 = grid->focusChild();
        const std::pair<Qt::Key, const char*> moves[] = {
            {Qt::Key_Right, "dimanche 22 d\u00E9cembre 2024"},
            {Qt::Key_Down, "dimanche 29 d\u00E9cembre 2024"},
            {Qt::Key_PageDown, "mercredi 29 janvier 2025"},
            {Qt::Key_Home, "mercredi 1 janvier 2025"},
            {Qt::Key_Left, "mardi 31 d\u00E9cembre 2024"},
            {Qt::Key_End, "mardi 31 d\u00E9cembre 2024"},
            {Qt::Key_PageUp, "samedi 30 novembre 2024"},
            {Qt::Key_Up, "samedi 23 novembre 2024"},
            {Qt::Key_PageDown, "lundi 23 d\u00E9cembre 2024"},
            {Qt::Key_Left, "dimanche 22 d\u00E9cembre 2024"},
            {Qt::Key_Down, "dimanche 29 d\u00E9cembre 2024"},
        };
        for (const auto& [key, said] : moves) {
            QTest::keyClick(view, key);
            QCOMPARE(heard(), QString::fromUtf8(said));
            QCOMPARE(view->currentIndex().data().toInt(),
                     picker->calendarWidget()->selectedDate().day());
        }
        QVERIFY(allThere());
        QVERIFY(grid->focusChild() != december21);

        // The grid: a list named with the month shown, of its six weeks'
        // days in order, the neighbouring months' days under their own
        // month; the rest of its children unseen and unnamed.
        QCOMPARE(grid->role(), QAccessible::List);
        QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("d\u00E9cembre 2024"));
        QVERIFY(grid->tableInterface() == nullptr);
        QStringList days;
        for (int child = 0; child < grid->childCount(); ++child) {
            QAccessibleInterface* cell = grid->child(child);
            if (cell->role() == QAccessible::ListItem) {
                QVERIFY(!cell->state().invisible);
                days.append(cell->text(QAccessible::Name));
            } else {
                QVERIFY(cell->state().invisible && cell->text(QAccessible::Name).isEmpty());
            }
        }
        QCOMPARE(days.size(), 42);
        QCOMPARE(days.first(), QStringLiteral("lundi 25 novembre 2024"));
        QCOMPARE(days[6], QStringLiteral("dimanche 1 d\u00E9cembre 2024"));
        QCOMPARE(days.last(), QStringLiteral("dimanche 5 janvier 2025"));
        QCOMPARE(grid->focusChild()->text(QAccessible::Name),
                 QStringLiteral("dimanche 29 d\u00E9cembre 2024"));
        QVERIFY(grid->focusChild()->state().focused);

        // The month buttons say what they do, and the month they show.
        for (const auto& [next, said] :
             {std::pair{false, "Mois pr\u00E9c\u00E9dent"}, std::pair{true, "Mois suivant"}}) {
            QAbstractButton* button = qt::CalendarMonthButton(picker->calendarWidget(), next);
            QVERIFY(button != nullptr);
            QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                     QString::fromUtf8(said));
            QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description),
                     QStringLiteral("d\u00E9cembre 2024"));
        }
        picker->DropDown()->close();
    }

    void thePickerIsANamedComboBox() {
        TForm1* form = OpenWindow(StartingOn(45464.0));
        QAccessibleInterface* picker = QAccessible::queryAccessibleInterface(form->datepick);
        QCOMPARE(picker->role(), QAccessible::ComboBox);
        QCOMPARE(picker->text(QAccessible::Name), QStringLiteral("Date"));
        QCOMPARE(picker->text(QAccessible::Value), form->datepick->currentText());
        QVERIFY(picker->state().collapsed);
        picker->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(form->datepick->DropDown()->isVisible());
        QVERIFY(picker->state().expanded);
        // The open calendar is a window of the program's, in the tree.
        QAccessibleInterface* calendar =
            QAccessible::queryAccessibleInterface(form->datepick->DropDown());
        QCOMPARE(calendar->role(), QAccessible::Window);
        QCOMPARE(calendar->text(QAccessible::Name), QStringLiteral("Calendrier"));
        bool listed = false;
        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
        for (int i = 0; i < application->childCount(); ++i) {
            listed = listed || application->child(i)->object() == form->datepick->DropDown();
        }
        QVERIFY2(listed, "the calendar is not among the application's windows");
        form->datepick->DropDown()->close();
    }

    void resultsAndRefusalsAreAnnouncedAsNotifications() {
        // Screen readers speak a notification when it shows: each message
        // must show it anew, under the message as its name.
        class ShowCounter : public QObject {
        public:
            int shows = 0;

        protected:
            bool eventFilter(QObject* watched, QEvent* event) override {
                shows += event->type() == QEvent::Show ? 1 : 0;
                return QObject::eventFilter(watched, event);
            }
        } counter;
        TForm1* form = OpenWindow(StartingOn(45464.0));
        auto* notice = form->findChild<Announcement*>();
        QVERIFY(notice != nullptr);
        notice->installEventFilter(&counter);
        QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(notice);
        QCOMPARE(notification->role(), QAccessible::Notification);
        QVERIFY(!notice->focusPolicy());

        form->datepick->setDate(QDate(2024, 12, 21));
        // The compact series' equation of time, 1.5 s short of DE405's
        // +1 min 57.4 s that day.
        const QString results =
            QStringLiteral("D\u00E9clinaison -23,45 \u00B0, ascension droite 18 h 0 min, "
                           "\u00E9quation du temps +1 min 56 s");
        for (int press = 1; press <= 2; ++press) { // heard again when pressed again
            QTest::mouseClick(form->Calcul, Qt::LeftButton);
            QCOMPARE(counter.shows, press);
            QCOMPARE(notification->text(QAccessible::Name), results);
            QVERIFY(notice->isVisible());
        }

        // A text that is no date, put in the field: 29 February 2023.
        const QString day28 = form->datepick->Format().Text(QDate(2023, 2, 28));
        form->datepick->lineEdit()->setText(
            QString(day28).replace(QStringLiteral("28"), QStringLiteral("29")));
        QCOMPARE(counter.shows, 3);
        QCOMPARE(notification->text(QAccessible::Name),
                 QStringLiteral("F\u00E9vrier 2023 n'a que 28 jours."));
    }

    void aFailedRightAscensionIsAnnouncedWithTheDeclinationAlone() {
        bool fail = false;
        TForm1* form = OpenWindow(FailingWhile(45464.0, fail));
        fail = true;
        form->datepick->setDate(QDate(2024, 12, 21));
        BoxWatcher watcher;
        QTest::mouseClick(form->Calcul, Qt::LeftButton);
        QVERIFY(watcher.Seen().has_value());
        QCOMPARE(form->Calcul->accessibleDescription(),
                 QStringLiteral("D\u00E9clinaison -23,45 \u00B0"));
    }

    void resultsSitInsideTheirFramesUnderEveryStyle_data() {
        Styles();
    }
    void resultsSitInsideTheirFramesUnderEveryStyle() {
        QFETCH(QString, style);
        const StyleForTest styled(style);
        QVERIFY2(styled.Installed(), qPrintable(style + " is not installed"));
        TForm1* form = OpenWindow(StartingOn(45647.0)); // 2024-12-21
        // Each result with each of its widest texts: the frame holds them.
        for (const TForm1::ShownResult& shown : form->Results()) {
            for (const std::string_view widest : shown.row->widest) {
                QGroupBox* frame = shown.frame;
                shown.label->setText(QString::fromUtf8(widest));
                shown.label->adjustSize();
                QStyleOptionGroupBox option;
                option.initFrom(frame);
                option.text = frame->title();
                option.subControls = QStyle::SC_All;
                option.lineWidth = 1;
                // The content rectangle the style gives the frame itself.
                const QRect content = frame->contentsRect();
                const QRect caption = frame->style()->subControlRect(
                    QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
                const auto* label = frame->findChild<QLabel*>();
                QVERIFY2(
                    content.contains(label->geometry()),
                    qPrintable(QStringLiteral("%1: want inside (%2,%3 %4x%5), got (%6,%7 %8x%9)")
                                   .arg(style)
                                   .arg(content.x())
                                   .arg(content.y())
                                   .arg(content.width())
                                   .arg(content.height())
                                   .arg(label->x())
                                   .arg(label->y())
                                   .arg(label->width())
                                   .arg(label->height())));
                QVERIFY(!caption.intersects(label->geometry()));
                // In the middle of the content, as much room above as below,
                // at the designed left edge.
                const int above = label->geometry().top() - content.top();
                const int below = content.bottom() - label->geometry().bottom();
                QVERIFY2(std::abs(above - below) <= 1,
                         qPrintable(QStringLiteral("%1: %2 px above, %3 below")
                                        .arg(style)
                                        .arg(above)
                                        .arg(below)));
                QCOMPARE(label->x(), std::max(qRound(40 * form->Scale()), content.left()));
            }
        }
        form->close();
    }

    // Every date's texts, a few days apart over the whole range, are no
    // wider than the widest the table gives for their result, so the fit
    // above covers them all.
    void theWidestTextsAreTheWidestOfTheRange() {
        const QFontMetrics metrics(look::DesignedFont(look::ResultFontPixels));
        const DecimalSeparator comma(",");
        const TCalculation calculation;
        QHash<QString, int> widths;
        const auto width = [&](const QString& text) {
            auto known = widths.find(text);
            if (known == widths.end()) {
                known = widths.insert(text, metrics.horizontalAdvance(text));
            }
            return known.value();
        };
        for (const WindowResult& row : WindowResults) {
            int widest = 0;
            for (const std::string_view text : row.widest) {
                widest = std::max(widest, width(QString::fromUtf8(text)));
            }
            QString seen;
            int seenWidth = 0;
            const double first = EncodeDate(MinYear, 1, 1);
            const double last = EncodeDate(MaxYear, 12, 31);
            for (double date = first; date <= last; date += 3) {
                const TSunPosition position = ComputeSunPosition(date, ModelEpoch);
                std::string text;
                try {
                    text = row.text({date, position, comma, calculation});
                } catch (const EInvalidOp&) {
                    continue; // no text on that day
                }
                const QString shown = QString::fromStdString(text);
                if (width(shown) > seenWidth) {
                    seen = shown;
                    seenWidth = width(shown);
                }
            }
            QVERIFY2(seenWidth <= widest, qPrintable(QStringLiteral("%1: want at most %2 px, got "
                                                                    "\"%3\" at %4 px")
                                                         .arg(QString::fromUtf8(row.designName))
                                                         .arg(widest)
                                                         .arg(seen)
                                                         .arg(seenWidth)));
        }
    }

    void theFieldShowsTheWholeDateAndItsArrowUnderEveryStyle_data() {
        Styles();
    }
    void theFieldShowsTheWholeDateAndItsArrowUnderEveryStyle() {
        QFETCH(QString, style);
        const StyleForTest styled(style);
        QVERIFY2(styled.Installed(), qPrintable(style + " is not installed"));
        TForm1* form = OpenWindow(StartingOn(45647.0)); // 2024-12-21
        DatePicker* picker = form->datepick;
        QLineEdit* edit = picker->lineEdit();
        // The caret at the end, as the line paints it: the first character
        // is then still inside the line when the text is not scrolled off.
        edit->end(false);
        picker->grab();
        const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        const int first = end - edit->fontMetrics().horizontalAdvance(edit->text());
        QVERIFY2(first >= 0,
                 qPrintable(QStringLiteral("%1: the text starts at %2").arg(style).arg(first)));
        // The arrow is drawn: more than the field's colour in its place.
        QStyleOptionComboBox option;
        option.initFrom(picker);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QRect arrow = picker->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxArrow, picker);
        const QImage image = picker->grab().toImage();
        QSet<QRgb> colours;
        for (int y = arrow.top(); y <= arrow.bottom(); ++y) {
            for (int x = arrow.left(); x <= arrow.right(); ++x) {
                colours.insert(image.pixel(x, y));
            }
        }
        QVERIFY2(colours.size() >= 3, qPrintable(QStringLiteral("%1: no arrow drawn").arg(style)));
        // Still above the button, with room between them, and in the window.
        const int gap = form->Calcul->geometry().top() - picker->geometry().bottom() - 1;
        QVERIFY2(gap >= 4,
                 qPrintable(QStringLiteral("%1: %2 pixels between the field and the button")
                                .arg(style)
                                .arg(gap)));
        QVERIFY(picker->geometry().top() >= 0);
        form->close();
    }

    void resultsAreReadableOnEveryFace_data() {
        Styles();
        // Faces a palette of one's own can give (qt6ct), under Fusion.
        QTest::newRow("a mid-grey face") << QStringLiteral("Fusion #808080");
        QTest::newRow("a darker grey face") << QStringLiteral("Fusion #5f5f5f");
        QTest::newRow("a light grey face") << QStringLiteral("Fusion #c0c0c0");
    }
    void resultsAreReadableOnEveryFace() {
        QFETCH(QString, style);
        const QStringList parts = style.split(u' ');
        const StyleForTest styled(parts[0]);
        QVERIFY2(styled.Installed(), qPrintable(parts[0] + " is not installed"));
        const QPalette before = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        if (parts.size() > 1) {
            QPalette grey = QApplication::palette();
            for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) {
                grey.setColor(role, QColor(parts[1]));
            }
            QApplication::setPalette(grey);
        }
        TForm1* form = OpenWindow(StartingOn(45647.0));
        // clGreen, the designed green.
        const QColor designed(0, 128, 0);
        QCOMPARE(look::ResultGreen, designed);
        // As the window paints it: the face where the label stands (its
        // commonest pixel), and the text's pixel farthest from it.
        // Each result, as the window paints it.
        for (const TForm1::ShownResult& shown : form->Results()) {
            const QImage frame = shown.frame->grab().toImage();
            const QRect area = shown.label->geometry();
            QHash<QRgb, int> counts;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    ++counts[frame.pixel(x, y)];
                }
            }
            QColor face;
            int most = 0;
            for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
                if (it.value() > most) {
                    most = it.value();
                    face = QColor(it.key());
                }
            }
            double drawn = 1.0;
            for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
                drawn = std::max(drawn, WcagContrast(QColor(it.key()), face));
            }
            const QColor text = shown.label->palette().color(QPalette::WindowText);
            const QString said = QStringLiteral("%1, %5: %2 on %3, drawn at %4:1")
                                     .arg(style, text.name(), face.name())
                                     .arg(drawn)
                                     .arg(shown.frame->title());
            QVERIFY2(drawn >= 4.5, qPrintable(said));
            if (text != designed) {
                // The nearest that reads: just past 4.5:1, not far beyond it
                // (its weakest digit, wherever it falls between two pixels,
                // reaches 4.5; the label's strongest pixel, at its best
                // place, some tenths more); darker on a light face, paler
                // on a dark one.
                QVERIFY2(drawn < 5.2, qPrintable(said));
                QVERIFY2((WcagLuminance(text) < WcagLuminance(designed)) ==
                             (WcagLuminance(face) > 0.18),
                         qPrintable(said));
            }
            qInfo("%s", qPrintable(said));
        }
        form->close();
    }

    void paintedFaceIsThePixelTheStylePaints() {
        // A frame's face where Fusion shades it: not the palette's colour.
        const StyleForTest styled(QStringLiteral("Fusion"));
        QVERIFY(styled.Installed());
        QGroupBox box(QStringLiteral("Déclinaison"));
        box.resize(120, 60);
        const QImage whole = box.grab().toImage();
        for (const QPoint at : {QPoint(60, 35), QPoint(10, 50), QPoint(110, 20)}) {
            QCOMPARE(PaintedFace(&box, at).name(), whole.pixelColor(at).name());
        }
        QVERIFY(whole.pixelColor(60, 35) != box.palette().color(box.backgroundRole()));
    }

    void everyDigitOfTheGreenFoundReads_data() {
        QTest::addColumn<QColor>("designed");
        QTest::addColumn<QColor>("face");
        // Designed greens (the window's, and darker or paler ones a
        // designer might choose) on faces from light to dark.
        const QColor greens[] = {QColor(0x00, 0x80, 0x00), QColor(0x00, 0x64, 0x00),
                                 QColor(0x00, 0x70, 0x00), QColor(0x33, 0xcc, 0x33)};
        const QColor faces[] = {QColor(0xec, 0xec, 0xec), QColor(0xc0, 0xc0, 0xc0),
                                QColor(0x80, 0x80, 0x80), QColor(0x7e, 0x7e, 0x7e),
                                QColor(0x5f, 0x5f, 0x5f), QColor(0x5e, 0x5e, 0x5e),
                                QColor(0x37, 0x37, 0x37)};
        for (const QColor& green : greens) {
            for (const QColor& face : faces) {
                QTest::addRow("%s on %s", qPrintable(green.name()), qPrintable(face.name()))
                    << green << face;
            }
        }
    }
    void everyDigitOfTheGreenFoundReads() {
        // Each digit drawn alone in the green chosen, its farthest pixel
        // measured here: every one at 4.5:1 at least, and, where the green
        // had to be found, none far beyond the weakest's need.
        QFETCH(QColor, designed);
        QFETCH(QColor, face);
        const QFont font = look::DesignedFont(look::ResultFontPixels);
        const QColor chosen = ReadableGreen(designed, face, font, 1.0);
        // The ten digits as a label draws them, apart, on the face.
        QLabel label(QStringLiteral("0  1  2  3  4  5  6  7  8  9"));
        label.setFont(font);
        label.setAutoFillBackground(true);
        QPalette palette = label.palette();
        palette.setColor(QPalette::Window, face);
        palette.setColor(QPalette::WindowText, chosen);
        label.setPalette(palette);
        label.adjustSize();
        const QImage image = label.grab().toImage();
        const QFontMetrics metrics(font);
        double weakest = 22.0;
        QChar weakestDigit;
        for (int digit = 0; digit < 10; ++digit) {
            // The digit's own columns, and a pixel more each side.
            const int left = label.contentsRect().left() +
                             metrics.horizontalAdvance(label.text().left(3 * digit)) - 1;
            const int right = left + metrics.horizontalAdvance(QString::number(digit)) + 2;
            double farthest = 1.0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = std::max(0, left); x < std::min(image.width(), right); ++x) {
                    farthest = std::max(farthest, WcagContrast(QColor(image.pixel(x, y)), face));
                }
            }
            if (farthest < weakest) {
                weakest = farthest;
                weakestDigit = QChar(u'0' + digit);
            }
        }
        const QString said = QStringLiteral("%1 chosen: its %2 drawn at %3:1")
                                 .arg(chosen.name(), QString(weakestDigit))
                                 .arg(weakest);
        QVERIFY2(weakest >= 4.5, qPrintable(said));
        if (chosen != designed) {
            QVERIFY2(weakest < 4.7, qPrintable(said));
        }
    }

    void iconIsLinkedIntoTheProgram() {
        for (const int size : {16, 32, 48, 256}) {
            const QString path = QStringLiteral(":/icons/tarvello-%1.png").arg(size);
            QVERIFY2(QFile::exists(path), qPrintable(path));
            const QPixmap pixmap(path);
            QVERIFY2(!pixmap.isNull(), qPrintable(path));
            QCOMPARE(pixmap.size(), QSize(size, size));
            QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(size, size)));
        }
    }

    void focusStartsOnCalculThenTabsToThePicker() {
        TForm1* form = OpenWindow(StartingOn(45464.0));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTRY_COMPARE(QApplication::focusWidget(), form->Calcul);
        QCOMPARE(form->Calcul->nextInFocusChain(), form->datepick);
        QCOMPARE(form->GroupBox1->focusPolicy(), Qt::NoFocus);
        QCOMPARE(form->Label1->focusPolicy(), Qt::NoFocus);
        QTest::keyClick(form->Calcul, Qt::Key_Tab);
        QTRY_VERIFY(form->datepick->hasFocus());
        // The button is not the window's default: Enter in the picker does
        // not press it.
        form->datepick->setDate(QDate(2024, 12, 21));
        QTest::keyClick(form->datepick, Qt::Key_Return);
        QCOMPARE(form->Label1->text(), QStringLiteral("23,45 \u00B0"));
    }

    void pressingCalculComputesThePickedDate_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse") << "mouse";
        QTest::newRow("Return") << "Return";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("Space") << "Space";
    }
    void pressingCalculComputesThePickedDate() {
        QFETCH(QString, how);
        TForm1* form = OpenWindow(StartingOn(45464.0));
        form->datepick->setDate(QDate(2024, 12, 21));
        QCOMPARE(form->PickedDate(), 45647.0);
        form->Calcul->setFocus();
        if (how == "mouse") {
            QTest::mouseClick(form->Calcul, Qt::LeftButton);
        } else if (how == "Return") {
            QTest::keyClick(form->Calcul, Qt::Key_Return);
        } else if (how == "Enter") {
            QTest::keyClick(form->Calcul, Qt::Key_Enter);
        } else {
            QTest::keyClick(form->Calcul, Qt::Key_Space);
        }
        QCOMPARE(form->Label1->text(), QStringLiteral("-23,45 \u00B0"));
        QCOMPARE(form->Label2->text(), QStringLiteral("18 h 0 min"));
    }

    void changingThePickerAloneChangesNoLabel() {
        TForm1* form = OpenWindow(StartingOn(45464.0));
        form->datepick->setFocus();
        QTest::keyClick(form->datepick, Qt::Key_Up); // the day section goes forward
        QVERIFY(form->datepick->date() != QDate(2024, 6, 21));
        form->datepick->setDate(QDate(2024, 12, 21));
        QCOMPARE(form->Label1->text(), QStringLiteral("23,45 \u00B0"));
        QCOMPARE(form->Label2->text(), QStringLiteral("5 h 58 min"));
    }

    void pressingTwiceGivesTheSameTexts() {
        TForm1* form = OpenWindow(StartingOn(37740.0));
        form->datepick->setDate(QDate(1950, 7, 14));
        QTest::mouseClick(form->Calcul, Qt::LeftButton);
        const QString first = form->Label1->text();
        const QString second = form->Label2->text();
        QTest::mouseClick(form->Calcul, Qt::LeftButton);
        QCOMPARE(form->Label1->text(), first);
        QCOMPARE(form->Label2->text(), second);
        QCOMPARE(first, QStringLiteral("21,81 \u00B0"));
        QCOMPARE(second, QStringLiteral("7 h 32 min"));
    }

    void datesBefore1901AndTheWidestDatesAreAccepted_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("serial");
        QTest::addColumn<QString>("declination");
        QTest::addColumn<QString>("rightAscension");
        QTest::newRow("1800-01-01") << QDate(1800, 1, 1) << -36522.0 << "-23,04 \u00B0"
                                    << "18 h 45 min";
        QTest::newRow("1900-12-31") << QDate(1900, 12, 31) << 366.0 << "-23,15 \u00B0"
                                    << "18 h 39 min";
        QTest::newRow("0100-01-01, the first day") << QDate(100, 1, 1) << -657434.0 << ""
                                                   << "";
        QTest::newRow("9999-12-31, the last day") << QDate(9999, 12, 31) << 2958465.0 << ""
                                                  << "";
    }
    void datesBefore1901AndTheWidestDatesAreAccepted() {
        QFETCH(QDate, date);
        QFETCH(double, serial);
        QFETCH(QString, declination);
        QFETCH(QString, rightAscension);
        TForm1* form = OpenWindow(StartingOn(45464.0));
        form->datepick->setDate(date);
        QCOMPARE(form->datepick->date(), date);
        QCOMPARE(form->PickedDate(), serial);
        QTest::mouseClick(form->Calcul, Qt::LeftButton);
        const TSunPosition p = ComputeSunPosition(serial, ModelEpoch);
        if (declination.isEmpty()) {
            declination =
                QString::fromStdString(DeclinationText(p.Declination, Application()->Separator()));
            rightAscension = QString::fromStdString(RightAscensionText(RightAscensionHours(p)));
        }
        QCOMPARE(form->Label1->text(), declination);
        QCOMPARE(form->Label2->text(), rightAscension);
    }

    void labelsTakeTheWidthOfTheirTextLeftEdgeFixed() {
        TForm1* form = OpenWindow(StartingOn(27109.0)); // 1974-03-21: " \u00B0" alone
        QCOMPARE(form->Label1->text(), QStringLiteral(" \u00B0"));
        const QRect narrow = form->Label1->geometry();
        form->datepick->setDate(QDate(2024, 12, 21)); // "-23,45 \u00B0"
        QTest::mouseClick(form->Calcul, Qt::LeftButton);
        const QRect wide = form->Label1->geometry();
        QVERIFY2(wide.width() > narrow.width(),
                 qPrintable(
                     QString("want wider than %1, got %2").arg(narrow.width()).arg(wide.width())));
        QCOMPARE(wide.topLeft(), narrow.topLeft());
        QCOMPARE(wide.width(), form->Label1->sizeHint().width());
        QVERIFY(form->GroupBox1->contentsRect().contains(wide.bottomLeft()));
    }

    void theThirdResultIsTheEquationOfTime() {
        // Meeus' worked example of the series, 1992-10-13: +13 min 42.7 s.
        TForm1* form = OpenWindow(StartingOn(33890.0));
        QCOMPARE(form->Label3->text(), QStringLiteral("+13 min 43 s"));
        // And it follows the date with the others.
        form->datepick->setDate(QDate(2024, 6, 21));
        form->Calcul->click();
        QCOMPARE(form->Label3->text(), QStringLiteral("-1 min 49 s"));
        QCOMPARE(form->Label1->text(), QStringLiteral("23,45 \u00B0"));
    }

    void failedRightAscensionLeavesLabel2AndShowsTheBox() {
        bool fail = false;
        TForm1* form = OpenWindow(FailingWhile(45464.0, fail));
        QCOMPARE(form->Label2->text(), QStringLiteral("5 h 58 min"));

        fail = true;
        form->datepick->setDate(QDate(2024, 12, 21));
        for (int attempt = 1; attempt <= 2; ++attempt) {
            BoxWatcher watcher;
            QTest::mouseClick(form->Calcul, Qt::LeftButton);
            QVERIFY2(watcher.Seen().has_value(), "no error box");
            const BoxSeen& box = *watcher.Seen();
            QCOMPARE(box.caption, QStringLiteral("Tarvello"));
            QCOMPARE(box.text, Invalid + ".");
            QCOMPARE(box.icon, QMessageBox::Critical);
            QCOMPARE(box.buttons, 1);
            QVERIFY(box.okButton);
            QVERIFY(box.applicationModal);
            QCOMPARE(form->Label1->text(), QStringLiteral("-23,45 \u00B0"));
            QCOMPARE(form->Label2->text(), QStringLiteral("5 h 58 min"));
            QCOMPARE(form->datepick->date(), QDate(2024, 12, 21));
        }

        // After OK the window works as before.
        fail = false;
        form->datepick->setDate(QDate(2024, 9, 23));
        QTest::mouseClick(form->Calcul, Qt::LeftButton);
        QCOMPARE(form->Label1->text(), QStringLiteral("-,18 \u00B0"));
        QCOMPARE(form->Label2->text(), QStringLiteral("12 h 9 min"));
    }

    void anyErrorTakesTheSameRoute() {
        TCalculation calculation = StartingOn(45464.0);
        int kind = 0;
        calculation.RightAscension = [&kind](const TSunPosition& p) -> double {
            switch (kind) {
            case 1:
                throw std::runtime_error("disque plein");
            case 2:
                throw 42;
            default:
                return RightAscensionHours(p);
            }
        };
        TForm1* form = OpenWindow(std::move(calculation));
        const QString wants[] = {QStringLiteral("disque plein."),
                                 QStringLiteral("Erreur inattendue.")};
        for (kind = 1; kind <= 2; ++kind) {
            BoxWatcher watcher;
            QTest::keyClick(form->Calcul, Qt::Key_Space);
            QVERIFY(watcher.Seen().has_value());
            QCOMPARE(watcher.Seen()->text, wants[kind - 1]);
        }
    }

    void errorFromAnyEventHandlerIsReportedAndTheLoopGoesOn() {
        // A widget whose handler of one event fails.
        class Failing : public QWidget {
        protected:
            bool event(QEvent* event) override {
                if (event->type() == QEvent::User) {
                    throw EInvalidOp();
                }
                return QWidget::event(event);
            }
        } failing;
        {
            BoxWatcher watcher;
            QEvent sent(QEvent::User);
            QCoreApplication::sendEvent(&failing, &sent);
            QVERIFY(watcher.Seen().has_value());
            QCOMPARE(watcher.Seen()->text, Invalid + ".");
        }
        {
            BoxWatcher watcher;
            QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
            QTRY_VERIFY(watcher.Seen().has_value());
            QCOMPARE(watcher.Seen()->caption, QStringLiteral("Tarvello"));
        }
    }

    void failureInFormCreateIsReportedBeforeTheWindowShows() {
        BoxWatcher watcher;
        Application()->CreateForm(Form1, FailingRightAscension(45373.0)); // 2024-03-22
        QVERIFY2(watcher.Seen().has_value(), "no error box");
        QVERIFY(!watcher.Seen()->mainWindowVisible);
        QCOMPARE(watcher.Seen()->caption, QStringLiteral("Tarvello"));
        QCOMPARE(watcher.Seen()->text, Invalid + ".");
        Form1->show();
        QCOMPARE(Form1->Label1->text(), QStringLiteral(",74 \u00B0"));
        QCOMPARE(Form1->Label2->text(), QStringLiteral("Label2"));
        QCOMPARE(Form1->PickedDate(), 45373.0);
    }

    void aClockOutsideThePickersYearsOpensOnTheNearestDay_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("shown");
        QTest::newRow("year 10000") << 10000 << QDate(9999, 12, 31);
        QTest::newRow("year 50") << 50 << QDate(100, 1, 1);
    }
    void aClockOutsideThePickersYearsOpensOnTheNearestDay() {
        QFETCH(int, year);
        QFETCH(QDate, shown);
        TCalculation calculation;
        calculation.Today = [year] {
            return std::chrono::year{year} / std::chrono::March / std::chrono::day{1};
        };
        BoxWatcher watcher;
        Application()->CreateForm(Form1, std::move(calculation));
        QVERIFY2(watcher.Seen().has_value(), "no error box");
        QVERIFY(watcher.Seen()->text.contains(QStringLiteral("en l'an %1").arg(year)));
        QVERIFY(watcher.Seen()->text.contains(Form1->datepick->currentText()));
        QVERIFY(!watcher.Seen()->mainWindowVisible);
        Form1->show();
        QCOMPARE(Form1->datepick->date(), shown);
        // The first calculation was made for that day.
        QVERIFY(Form1->Label1->text() != QStringLiteral("Label1"));
        QVERIFY(Form1->Label2->text() != QStringLiteral("Label2"));
    }

    void fullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << "Erreur"
                                << "Erreur.";
        QTest::newRow("digit") << "code 7"
                               << "code 7.";
        QTest::newRow("question mark") << "Pourquoi ?"
                                       << "Pourquoi ?.";
        QTest::newRow("slash") << "a/b/"
                               << "a/b/.";
        QTest::newRow("colon") << "voir :"
                               << "voir :.";
        QTest::newRow("accented letter") << "d\u00E9j\u00E0"
                                         << "d\u00E9j\u00E0.";
        QTest::newRow("full stop") << "Fin."
                                   << "Fin.";
        QTest::newRow("exclamation mark") << "Attention !"
                                          << "Attention !";
        QTest::newRow("comma") << "a,"
                               << "a,";
        QTest::newRow("hyphen") << "a-"
                                << "a-";
        QTest::newRow("parenthesis") << "(a)"
                                     << "(a)";
        QTest::newRow("space") << "a "
                               << "a ";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(ErrorBoxText(message), text);
    }

    // Last: closing the main window ends the loop, with exit code 0, also
    // right after an error box.
    void closingEndsTheRunWithExitCodeZero() {
        QApplication::setQuitOnLastWindowClosed(true);
        bool fail = false;
        TForm1* form = OpenWindow(FailingWhile(45464.0, fail));
        fail = true;
        BoxWatcher watcher;
        // A failed calculation and its box first, then the close box.
        QTimer::singleShot(50, form, [form] {
            form->Calcul->click();
            QTimer::singleShot(50, form, &QWidget::close);
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(watcher.Seen().has_value());
        QVERIFY(!form->isVisible());
    }
};

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    application.SetTitle(QStringLiteral("Tarvello"));
    // The window in French, the language these tests read, whatever the
    // machine's.
    LoadCatalogue({QStringLiteral("fr")});
    QApplication::setQuitOnLastWindowClosed(false);
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
