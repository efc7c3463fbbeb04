#include "mainwindow.h"

#include "application.h"
#include "solar/resulttexts.h"

#include <QChildEvent>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace tarvello {

TForm1* Form1 = nullptr;
TDateTime EpochDate = 0.0;

namespace {

// The design was made for a window font whose text height is 13 pixels.
constexpr int DesignedTextHeight = 13;
constexpr int WindowFontPixels = 11; // window, button and frames
constexpr int PickerFontPixels = 16; // the picker's own font
constexpr int ResultFontPixels = 13; // the two results
constexpr QColor MoneyGreen{192, 220, 192};
constexpr QColor ResultGreen{0, 128, 0};

// The designed sans-serif face, or the nearest one this machine has.
QFont DesignedFont(int pixels) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    font.setPixelSize(pixels);
    return font;
}

// The locale's short date format, with the year written in full: the picker
// spans years 100 to 9999, where two digits would not say which century.
QString PickerFormat() {
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) {
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    return format;
}

// The drop-down of a control: given the window's own palette and font when
// it is made, instead of those the control has of its own, and opened with
// its right edge under the control's right edge.
class DropDownLook : public QObject {
public:
    DropDownLook(QWidget* control, QPalette palette, QFont font)
        : QObject(control), control_(control), palette_(std::move(palette)),
          font_(std::move(font)) {
        // Every role set, so that none is taken from the control instead.
        for (int group = 0; group < QPalette::NColorGroups; ++group) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto g = static_cast<QPalette::ColorGroup>(group);
                const auto r = static_cast<QPalette::ColorRole>(role);
                palette_.setBrush(g, r, palette_.brush(g, r));
            }
        }
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control_ && event->type() == QEvent::ChildAdded) {
            auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
            if (child != nullptr && child->isWindow()) {
                child->setPalette(palette_);
                child->setFont(font_);
                child->installEventFilter(this);
            }
        } else if (watched != control_ && event->type() == QEvent::Show) {
            AlignRight(static_cast<QWidget*>(watched));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Moves the drop-down, already placed under the control, so that the
    // right edges meet, as far as the screen allows.
    void AlignRight(QWidget* dropDown) const {
        const int right = control_->mapToGlobal(QPoint(control_->width(), 0)).x();
        int left = right - dropDown->width();
        if (const QScreen* screen = control_->screen()) {
            left = std::max(left, screen->availableGeometry().left());
        }
        dropDown->move(left, dropDown->y());
    }

    QWidget* control_;
    QPalette palette_;
    QFont font_;
};

} // namespace

TForm1::TForm1(TCalculation calculation) : calculation_(std::move(calculation)) {
    setWindowTitle(QStringLiteral("Coordonn\u00E9es \u00E9quatoriales du Soleil"));
    setWindowIconText(QStringLiteral("Tarvello"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);

    const QFont windowFont = DesignedFont(WindowFontPixels);
    setFont(windowFont);
    // Where the machine's font is taller or shorter than the designed one,
    // every place, size and own font follows it.
    const int textHeight = QFontMetrics(windowFont).height();
    scale_ = textHeight == DesignedTextHeight ? 1.0 : double(textHeight) / DesignedTextHeight;

    // The window's face is the system's button face.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);

    auto* client = new QWidget;
    client->setAutoFillBackground(true);
    client->resize(Scaled(273), Scaled(129));

    Calcul = new QPushButton(QStringLiteral("Calcul"), client);
    Place(Calcul, 96, 48, 89, 25);
    // A focused button is pressed by Enter and Return as well as by Space.
    Calcul->setAutoDefault(true);
    Calcul->setAccessibleName(QStringLiteral("Calcul"));

    datepick = new QDateEdit(client);
    datepick->setCalendarPopup(true);
    datepick->setDisplayFormat(PickerFormat());
    datepick->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    datepick->setDate(QDate(2003, 4, 29));
    QFont pickerFont = DesignedFont(Scaled(PickerFontPixels));
    datepick->setFont(pickerFont);
    QPalette field = datepick->palette();
    field.setColor(QPalette::Base, MoneyGreen);
    field.setColor(QPalette::Text, Qt::black);
    datepick->setPalette(field);
    // The green is the field's alone, not the drop-down calendar's, which is
    // made only when it first drops down; it opens aligned to the right.
    new DropDownLook(datepick, palette(), windowFont);
    datepick->setAccessibleName(QStringLiteral("Date"));
    Place(datepick, 72, 8, 129, 28);

    const auto makeResult = [&](QGroupBox*& box, QLabel*& label, const QString& caption,
                                const QString& designedText, int left) {
        box = new QGroupBox(caption, client);
        Place(box, left, 88, 129, 41);
        label = new QLabel(designedText, box);
        label->setFont(DesignedFont(Scaled(ResultFontPixels)));
        QPalette green = label->palette();
        green.setColor(QPalette::WindowText, ResultGreen);
        label->setPalette(green);
        label->setAccessibleName(caption);
        label->setAccessibleDescription(designedText);
        label->move(Scaled(40), Scaled(17));
        label->adjustSize();
    };
    makeResult(GroupBox1, Label1, QStringLiteral("D\u00E9clinaison"), QStringLiteral("Label1"), 8);
    makeResult(GroupBox2, Label2, QStringLiteral("Ascension droite"), QStringLiteral("Label2"),
               144);

    setTabOrder(Calcul, datepick);
    connect(Calcul, &QPushButton::clicked, this, GuardedHandler(this, &TForm1::CalculClick));

    setWidget(client);
    viewport()->setAutoFillBackground(true);
    move(284, 105);
    // Without a frame the whole outer size is client area; FitOuterSize
    // takes the frame off once the window system has put one around it.
    resize(Scaled(291), Scaled(165));
}

void TForm1::FormCreate() {
    EpochDate = EncodeDate(1901, 1, 1);
    SetPickedDate(calculation_.Today());
    CalculClick();
}

void TForm1::CalculClick() {
    const TDateTime picked = PickedDate();
    const TSunPosition position = calculation_.SunPosition(picked, EpochDate);
    ShowText(Label1, QString::fromStdString(DeclinationText(position.Declination)));
    const double hours = calculation_.RightAscension(position);
    ShowText(Label2, QString::fromStdString(RightAscensionText(hours)));
}

TDateTime TForm1::PickedDate() const {
    const QDate shown = datepick->date();
    return EncodeDate(shown.year(), static_cast<unsigned>(shown.month()),
                      static_cast<unsigned>(shown.day()));
}

void TForm1::SetPickedDate(TDateTime date) {
    const std::chrono::year_month_day day = DecodeDate(date);
    datepick->setDate(QDate(static_cast<int>(day.year()), static_cast<int>(unsigned(day.month())),
                            static_cast<int>(unsigned(day.day()))));
}

void TForm1::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    if (!shown_) {
        shown_ = true;
        // The window opens with the focus on the button.
        Calcul->setFocus(Qt::ActiveWindowFocusReason);
        // The frame is known only once the window system has drawn it.
        QTimer::singleShot(0, this, &TForm1::FitOuterSize);
    }
}

void TForm1::moveEvent(QMoveEvent* event) {
    QScrollArea::moveEvent(event);
    // The window system reports its frame with a move.
    FitOuterSize();
}

void TForm1::FitOuterSize() {
    if (fitted_ || !isVisible()) {
        return;
    }
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() <= 0 && frame.height() <= 0) {
        return;
    }
    fitted_ = true;
    // The designed outer size, as far as the frame leaves room for the
    // client area the controls need.
    resize(std::max(Scaled(291) - frame.width(), Scaled(273)),
           std::max(Scaled(165) - frame.height(), Scaled(129)));
}

int TForm1::Scaled(int designed) const {
    return qRound(designed * scale_);
}

void TForm1::Place(QWidget* control, int left, int top, int width, int height) const {
    control->setGeometry(Scaled(left), Scaled(top), Scaled(width), Scaled(height));
}

void TForm1::ShowText(QLabel* label, const QString& text) {
    if (label->text() == text) {
        return;
    }
    // The label takes the size of its text; its left and top stay put.
    label->setText(text);
    label->setAccessibleDescription(text);
    label->adjustSize();
}

} // namespace tarvello
