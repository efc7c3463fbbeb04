// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The year's view on the real widgets: it opens from the window on the
// field's year, its curves hold the table program's values day by day, its
// keys move the chosen day and say it, Enter calculates the day in the
// window and Escape closes it; its seasons are the table's, at the clock of
// the computer's zone (Europe/Paris here) where the zone's rules reach; the
// picture is saved as SVG and as PNG.
#include "application.h"
#include "catalogue.h"
#include "datepicker.h"
#include "errorboxguard.h"
#include "mainwindow.h"
#include "readablegreen.h"
#include "windowfixture.h"
#include "yearview.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <optional>

using namespace tarvello;

namespace {

// The table program's rows of a year: date, declination, equation of time.
QStringList TableRows(const QStringList& arguments) {
    QProcess table;
    table.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    table.start(QStringLiteral(TARVELLO_TABLE), arguments);
    if (!table.waitForFinished(60000) || table.exitCode() != 0) {
        return {};
    }
    QStringList rows =
        QString::fromUtf8(table.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    rows.removeFirst(); // the header
    return rows;
}

} // namespace

class YearTest : public QObject {
    Q_OBJECT

    std::optional<ErrorBoxGuard> guard_;

private slots:
    void init() { guard_.emplace(); }
    void cleanup() {
        guard_.reset();
        if (Form1 != nullptr) {
            Form1->close();
        }
    }

    // Each day's values are the table's, as doubles: a leap year, a common
    // one, and the range's first and last.
    void theCurvesHoldTheTablesValues_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("days");
        QTest::newRow("2024, a leap year") << 2024 << 366;
        QTest::newRow("2027") << 2027 << 365;
        QTest::newRow("0001") << 1 << 365;
        QTest::newRow("9999") << 9999 << 365;
    }
    void theCurvesHoldTheTablesValues() {
        QFETCH(int, year);
        QFETCH(int, days);
        const std::vector<YearDay> curve = YearCurve(year);
        QCOMPARE(int(curve.size()), days);
        const QStringList rows =
            TableRows({QStringLiteral("--year"), QString::number(year), QStringLiteral("--format"),
                       QStringLiteral("tsv"), QStringLiteral("--columns"),
                       QStringLiteral("date,declination_deg,equation_of_time_min")});
        QCOMPARE(rows.size(), days);
        for (int i = 0; i < days; ++i) {
            const QStringList fields = rows[i].split(u'\t');
            QCOMPARE(curve[std::size_t(i)].date.toString(Qt::ISODate), fields[0]);
            QCOMPARE(curve[std::size_t(i)].declinationDeg, fields[1].toDouble());
            QCOMPARE(curve[std::size_t(i)].equationMinutes, fields[2].toDouble());
        }
    }

    // The seasons the view lists are the table's instants, at the zone's
    // clock: in 2027, Paris keeps winter time (+1 h) at the March equinox and
    // the December solstice, summer time (+2 h) between; in 1500 its rules
    // do not reach, and the view says UT.
    void theSeasonsAreTheTablesAtTheZonesClock() {
        const QStringList rows = TableRows({QStringLiteral("--seasons"), QStringLiteral("2027"),
                                            QStringLiteral("--format"), QStringLiteral("tsv")});
        QCOMPARE(rows.size(), 4);
        const auto shown = SeasonsShown(2027);
        const int hours[] = {1, 2, 2, 1};
        for (std::size_t i = 0; i < 4; ++i) {
            const QDateTime ut = QDateTime::fromString(rows[int(i)].split(u'\t')[1], Qt::ISODate);
            QVERIFY(!shown[i].universal);
            // To the nearest minute.
            QCOMPARE(shown[i].instant.toUTC(),
                     QDateTime(ut.date(), QTime(0, 0), Qt::UTC)
                         .addSecs((QTime(0, 0).secsTo(ut.time()) + 30) / 60 * 60));
            QCOMPARE(shown[i].instant.offsetFromUtc(), hours[i] * 3600);
        }
        const auto old = SeasonsShown(1500);
        for (const ShownSeason& season : old) {
            QVERIFY(season.universal);
            QVERIFY2(YearWords::SeasonLine(season).endsWith(QStringLiteral("(UT)")),
                     qPrintable(YearWords::SeasonLine(season)));
        }
        QCOMPARE(YearWords::SeasonLine(shown[0]).left(17),
                 QStringLiteral("\u00C9quinoxe de mars\u00A0"));
    }

    // From the window: its button opens the field's year, the results' day
    // chosen; the keys walk it and say each day; Enter calculates the day
    // there; Escape closes.
    void theKeysWalkTheYearAndEnterCalculatesTheDay() {
        TForm1* form = OpenWindow(StartingOn(46467.0)); // 2027-03-21
        QCOMPARE(form->YearButton->text(), QStringLiteral("L'ann\u00E9e\u2026"));
        QTest::mouseClick(form->YearButton, Qt::LeftButton);
        YearView* view = form->Year();
        QVERIFY(view != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        YearChart* chart = view->Chart();
        QCOMPARE(view->windowTitle(), QStringLiteral("L'ann\u00E9e 2027"));
        QCOMPARE(chart->Chosen(), QDate(2027, 3, 21));
        // Said as the day, its declination whole (its zero before the
        // separator) and its equation of time: the texts the table writes.
        const QStringList day = TableRows({QStringLiteral("--format"), QStringLiteral("tsv"),
                                           QStringLiteral("--decimal-separator"),
                                           QStringLiteral(","), QStringLiteral("--columns"),
                                           QStringLiteral("declination_text,equation_of_time_text"),
                                           QStringLiteral("2027-03-21")});
        QCOMPARE(day.size(), 1);
        const QStringList texts = day[0].split(u'\t');
        QVERIFY2(texts[0].startsWith(u','), qPrintable(texts[0])); // under 1°: ",06 °"
        QCOMPARE(chart->ChosenSaid(), QStringLiteral("21 mars 2027\u00A0: d\u00E9clinaison 0%1, "
                                                     "\u00E9quation du temps %2")
                                          .arg(texts[0], texts[1]));
        QCOMPARE(chart->accessibleDescription(), chart->ChosenSaid());

        const struct {
            Qt::Key key;
            QDate want;
        } moves[] = {
            {Qt::Key_Right, {2027, 3, 22}},    {Qt::Key_Left, {2027, 3, 21}},
            {Qt::Key_PageDown, {2027, 4, 21}}, {Qt::Key_PageUp, {2027, 3, 21}},
            {Qt::Key_Home, {2027, 1, 1}},      {Qt::Key_Left, {2027, 1, 1}},
            {Qt::Key_PageUp, {2027, 1, 1}},    {Qt::Key_End, {2027, 12, 31}},
            {Qt::Key_Right, {2027, 12, 31}},   {Qt::Key_PageDown, {2027, 12, 31}},
        };
        for (const auto& move : moves) {
            QTest::keyClick(chart, move.key);
            QCOMPARE(chart->Chosen(), move.want);
            QVERIFY(chart->accessibleDescription().startsWith(
                WindowLocale().toString(move.want, QStringLiteral("d MMMM yyyy"))));
        }
        QTest::keyClick(chart, Qt::Key_Home);
        QTest::keyClick(chart, Qt::Key_Return);
        QTRY_VERIFY(form->Year() == nullptr);
        QCOMPARE(form->datepick->date(), QDate(2027, 1, 1));
        // The window's results are the day's: the table's texts for it.
        const QStringList first =
            TableRows({QStringLiteral("--format"), QStringLiteral("tsv"),
                       QStringLiteral("--decimal-separator"), QStringLiteral(","),
                       QStringLiteral("--columns"), QStringLiteral("declination_text"),
                       QStringLiteral("2027-01-01")});
        QCOMPARE(form->Label1->text(), first.value(0));

        // Opened again while open: one view, the new one, and it is the
        // window's until it closes.
        QTest::mouseClick(form->YearButton, Qt::LeftButton);
        YearView* opened = form->Year();
        QVERIFY(opened != nullptr);
        QTest::mouseClick(form->YearButton, Qt::LeftButton);
        YearView* second = form->Year();
        QVERIFY(second != nullptr && second != opened);
        QTest::qWait(50); // the first one's deletion is done
        QCOMPARE(form->Year(), second);
        QTest::keyClick(second->Chart(), Qt::Key_Escape);
        QTRY_VERIFY(form->Year() == nullptr);

        // Escape closes the view and changes nothing.
        QTest::mouseClick(form->YearButton, Qt::LeftButton);
        QVERIFY(form->Year() != nullptr);
        QTest::keyClick(form->Year()->Chart(), Qt::Key_Right);
        QTest::keyClick(form->Year()->Chart(), Qt::Key_Escape);
        QTRY_VERIFY(form->Year() == nullptr);
        QCOMPARE(form->datepick->date(), QDate(2027, 1, 1));
    }

    // The chosen day's mark stands at 3:1 from the face, light or dark, its
    // shape telling it from the others.
    void theChosenMarkReadsOnEveryFace_data() {
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("highlight");
        QTest::addColumn<QColor>("text");
        QTest::newRow("light") << QColor(255, 255, 255) << QColor(48, 140, 198) << QColor(0, 0, 0);
        QTest::newRow("dark, a dark highlight")
            << QColor(45, 45, 45) << QColor(21, 83, 158) << QColor(238, 238, 236);
        QTest::newRow("high contrast")
            << QColor(0, 0, 0) << QColor(0, 0, 255) << QColor(255, 255, 255);
    }
    void theChosenMarkReadsOnEveryFace() {
        QFETCH(QColor, face);
        QFETCH(QColor, highlight);
        QFETCH(QColor, text);
        YearChart chart(QDate(2027, 3, 21), QDate(2027, 3, 21), DecimalSeparator(","));
        QPalette colours = chart.palette();
        colours.setColor(QPalette::Base, face);
        colours.setColor(QPalette::Highlight, highlight);
        colours.setColor(QPalette::Text, text);
        chart.setPalette(colours);
        const double ratio = ContrastRatio(chart.ChosenColour(), face);
        QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                              .arg(chart.ChosenColour().name(), face.name())
                                              .arg(ratio)));
        if (ContrastRatio(highlight, face) >= 3.0) {
            QCOMPARE(chart.ChosenColour(), highlight);
        }
    }

    // A refused date opens nothing, and says why as "Calcul" does.
    void aRefusedDateOpensNoYear() {
        TForm1* form = OpenWindow(StartingOn(46467.0));
        form->datepick->lineEdit()->setText(QStringLiteral("31/04/2027"));
        QTest::mouseClick(form->YearButton, Qt::LeftButton);
        QVERIFY(form->Year() == nullptr);
        QCOMPARE(form->datepick->Refusal(), QStringLiteral("Avril 2027 n'a que 30 jours."));
    }

    // The picture saved: an SVG document with its two curves, a PNG at twice
    // the chart's size; a folder that cannot be written leaves nothing.
    void thePictureIsSavedAsSvgAndPng() {
        YearView view(QDate(2024, 6, 21), QDate(2024, 6, 21), DecimalSeparator(","));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTemporaryDir folder;
        const QString svg = folder.filePath(QStringLiteral("year.svg"));
        QVERIFY(view.Save(svg));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        int paths = 0;
        QString title;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                paths += xml.name() == u"path" ? 1 : 0;
                if (xml.name() == u"title" && title.isEmpty()) {
                    title = xml.readElementText();
                }
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(paths, 2);
        QCOMPARE(title, QStringLiteral("L'ann\u00E9e 2024"));
        const QString png = folder.filePath(QStringLiteral("year.png"));
        QVERIFY(view.Save(png));
        const QImage picture(png);
        QCOMPARE(picture.size(), view.Chart()->size() * 2);
        QVERIFY(!view.Save(folder.filePath(QStringLiteral("no-such-folder/year.png"))));
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("no-such-folder"))));
    }
};

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    application.SetTitle(QStringLiteral("Tarvello"));
    application.SetSeparator(DecimalSeparator(","));
    LoadCatalogue({QStringLiteral("fr")});
    QApplication::setQuitOnLastWindowClosed(false);
    YearTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "year_test.moc"
