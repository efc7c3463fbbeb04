// The decimal separator and the picker's date format follow the system
// locale. The system locale is read once per process, so CTest runs this
// program once per locale, with LC_ALL set.
#include "application.h"
#include "datepicker.h"
#include "mainwindow.h"
#include "solar/formatsettings.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <cstdlib>
#include <cstring>

using namespace tarvello;

namespace {

struct LocaleCase {
    const char* locale;      // the value of LC_ALL
    const char* separator;   // the decimal separator it gives
    const char* declination; // Label1 for 2024-06-21
    const char* pickerText;  // the picker's text for 2024-06-21, or null when not checked
};

// The locales' own separators and short date formats (the year always in full).
const LocaleCase Cases[] = {
    {"fr_FR.UTF-8", ",", "23,45 \u00B0", "21/06/2024"},
    {"en_US.UTF-8", ".", "23.45 \u00B0", "6/21/2024"},
    {"de_CH.UTF-8", ".", "23.45 \u00B0", "21.06.2024"},
    {"C", ".", "23.45 \u00B0", "21 Jun 2024"},
    {"ar_EG.UTF-8", "\u066B", "23\u066B45 \u00B0", nullptr},
};

const LocaleCase* CurrentCase() {
    const char* locale = std::getenv("LC_ALL");
    for (const auto& c : Cases) {
        if (locale != nullptr && std::strcmp(locale, c.locale) == 0) {
            return &c;
        }
    }
    return nullptr;
}

} // namespace

class LocaleTest : public QObject {
    Q_OBJECT

private slots:
    void separatorAndDateFormatFollowTheLocale() {
        const LocaleCase* c = CurrentCase();
        QVERIFY2(c != nullptr, "LC_ALL names no locale of the table");
        QCOMPARE(QString::fromStdString(DecimalSeparator()), QString::fromUtf8(c->separator));
        TCalculation calculation;
        calculation.Today = [] { return 45464.0; }; // 2024-06-21
        Application()->CreateForm(Form1, std::move(calculation));
        QCOMPARE(Form1->Label1->text(), QString::fromUtf8(c->declination));
        if (c->pickerText != nullptr) {
            QCOMPARE(Form1->datepick->currentText(), QString::fromUtf8(c->pickerText));
        }
    }

    void localeChangeReadsTheSeparatorAgain() {
        const LocaleCase* c = CurrentCase();
        QVERIFY(c != nullptr);
        SetDecimalSeparator("x");
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(Application(), &change);
        QCOMPARE(QString::fromStdString(DecimalSeparator()), QString::fromUtf8(c->separator));
    }
};

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    application.SetTitle(QStringLiteral("Tarvello"));
    LocaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "locale_test.moc"
