// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "mainwindow.h"

#include "accessibility.h"
#include "application.h"
#include "datepicker.h"
#include "design.h"
#include "errortext.h"
#include "look.h"
#include "readablegreen.h"
#include "solar/errors.h"
#include "yeardata.h"
#include "yearview.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <numeric>

namespace tarvello {

TForm1* Form1 = nullptr;
TDateTime EpochDate = 0.0;

namespace {

// The design was made for a window font whose text height is 13 pixels.
constexpr int DesignedTextHeight = design::TextHeight;
// The designed outer size, frame included, and the client area the controls
// need, before scaling.
constexpr int OuterWidth = design::OuterSize.width();
constexpr int OuterHeight = design::OuterSize.height();
constexpr int ClientWidth = design::ClientSize.width();
constexpr int ClientHeight = design::ClientSize.height();
using look::DesignedFont;

// A result's frame: its label stands at the designed left edge, in the
// middle of the content rectangle the style gives the frame, and its text is
// green: the designed green, or the one nearest it that can be read on the
// face (4.5:1).
class ResultFrame : public QGroupBox {
public:
    ResultFrame(const QString& caption, QWidget* parent, QPoint designed)
        : QGroupBox(caption, parent), designed_(designed) {}

    void PlaceLabel() {
        QLabel* label = Label();
        if (label == nullptr) {
            return;
        }
        // The group box sets its contents margins from the style's content
        // rectangle.
        const QRect content = contentsRect();
        const int height = label->sizeHint().height();
        const int top = content.top() + std::max(0, (content.height() - height) / 2);
        label->move(std::max(designed_.x(), content.left()), top);
    }

    // From now on the label's green is the one measured against the face,
    // and measured again whenever the face, the style or the font changes.
    void MeasureGreen() {
        measured_ = true;
        ColourLabel();
    }

    void ColourLabel() {
        QLabel* label = Label();
        if (label == nullptr || !measured_) {
            return;
        }
        // The face as the style paints it where the label stands.
        const QColor face = PaintedFace(this, label->geometry().center());
        QPalette green = label->palette();
        green.setColor(QPalette::WindowText,
                       ReadableGreen(look::ResultGreen, face, label->font(), devicePixelRatioF()));
        label->setPalette(green);
    }

protected:
    void changeEvent(QEvent* event) override {
        QGroupBox::changeEvent(event);
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
            PlaceLabel();
        }
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
            event->type() == QEvent::FontChange) {
            ColourLabel();
        }
    }
    void resizeEvent(QResizeEvent* event) override {
        QGroupBox::resizeEvent(event);
        PlaceLabel();
    }

private:
    QLabel* Label() const { return findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly); }

    QPoint designed_;
    bool measured_ = false;
};

} // namespace

TForm1::TForm1(TCalculation calculation) : calculation_(std::move(calculation)) {
    CreateWindowLook();
    QWidget* client = CreateClientArea();
    // In the window from the start, so that what is made in it takes the
    // window's font and face at once, not again when it is put there.
    setWidget(client);
    CreateButton(client);
    CreatePicker(client);
    CreateYearButton(client);
    CreateResultFrames(client);
    announcement_ = new Announcement(client);
    setTabOrder(Calcul, datepick);
    setTabOrder(datepick, YearButton);
    // A refused date is heard as soon as it is seen.
    connect(datepick, &DatePicker::refused, this, &TForm1::Announce);
    // Once the refusal is gone, the button says the results shown again,
    // and whether they are for the date the field shows.
    connect(datepick, &DatePicker::refusalCleared, this, &TForm1::SayWhatTheResultsAreFor);
    connect(datepick->lineEdit(), &QLineEdit::textChanged, this, &TForm1::SayWhatTheResultsAreFor);
    connect(Calcul, &QPushButton::clicked, this, GuardedHandler(this, &TForm1::CalculClick));

    viewport()->setAutoFillBackground(true);
    move(design::WindowPlace);
    // Until the window system has put its frame around the window, the
    // whole designed outer size is client area; FitOuterSize then takes the
    // frame off.
    resize(std::max(OuterWidth, Scaled(ClientWidth)), std::max(OuterHeight, Scaled(ClientHeight)));
}

void TForm1::CreateWindowLook() {
    setWindowTitle(tr("Coordonnées équatoriales du Soleil"));
    setWindowIconText(QStringLiteral("Tarvello"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);

    const QFont windowFont = DesignedFont(look::WindowFontPixels);
    setFont(windowFont);
    // Where the machine's font is taller or shorter than the designed one,
    // every place, size and own font follows it.
    const int textHeight = QFontMetrics(windowFont).height();
    scale_ = textHeight == DesignedTextHeight ? 1.0 : double(textHeight) / DesignedTextHeight;

    // The window's face is the system's button face.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
}

QWidget* TForm1::CreateClientArea() {
    auto* client = new QWidget;
    client->setAutoFillBackground(true);
    client->resize(Scaled(ClientWidth), Scaled(ClientHeight));
    return client;
}

void TForm1::CreateButton(QWidget* client) {
    Calcul = new QPushButton(tr("Calcul"), client);
    Place(Calcul, design::Calcul);
    // A focused button is pressed by Enter and Return as well as by Space.
    Calcul->setAutoDefault(true);
    Calcul->setAccessibleName(Calcul->text());
}

void TForm1::CreateYearButton(QWidget* client) {
    YearButton = new QPushButton(tr("L'année…"), client);
    Place(YearButton, design::YearButton);
    YearButton->setAutoDefault(true);
    YearButton->setAccessibleName(tr("L'année"));
    connect(YearButton, &QPushButton::clicked, this, GuardedHandler(this, &TForm1::YearClick));
}

void TForm1::YearClick() {
    if (!datepick->Settle()) {
        datepick->ShowRefusal();
        Announce(datepick->Refusal());
        return;
    }
    if (year_ != nullptr) {
        year_->close();
    }
    const TApplication* application = Application();
    auto* view =
        new YearView(datepick->date(), resultsDay_,
                     application != nullptr ? application->Separator() : DecimalSeparator(), this);
    year_ = view;
    view->setAttribute(Qt::WA_DeleteOnClose);
    // A view closed for another goes later: only the one open is forgotten.
    connect(view, &QObject::destroyed, this, [this, view] {
        if (year_ == view) {
            year_ = nullptr;
        }
    });
    connect(view, &YearView::taken, this, [this](QDate day) {
        datepick->setDate(day);
        if (TApplication* application = Application()) {
            application->Guarded([this] { CalculClick(); });
        } else {
            CalculClick();
        }
        Calcul->setFocus(Qt::OtherFocusReason);
    });
    year_->show();
    year_->activateWindow();
}

void TForm1::CreatePicker(QWidget* client) {
    datepick = new DatePicker(client);
    datepick->setFont(DesignedFont(Scaled(look::PickerFontPixels)));
    QPalette field = datepick->palette();
    field.setColor(QPalette::Base, look::FieldFace);
    field.setColor(QPalette::Text, look::FieldText);
    datepick->setPalette(field);
    datepick->setAccessibleName(tr("Date"));
    datepick->SetDesignedGeometry(Scaled(design::Picker));
}

void TForm1::CreateResultFrames(QWidget* client) {
    for (const WindowResult& row : WindowResults) {
        results_.push_back(CreateResultFrame(client, row));
    }
    // The designed names of the first three.
    GroupBox1 = results_.at(0).frame;
    GroupBox2 = results_.at(1).frame;
    GroupBox3 = results_.at(2).frame;
    Label1 = results_.at(0).label;
    Label2 = results_.at(1).label;
    Label3 = results_.at(2).label;
}

TForm1::ShownResult TForm1::CreateResultFrame(QWidget* client, const WindowResult& row) {
    const QString caption = tr(row.caption);
    auto* frame = new ResultFrame(
        caption, client, QPoint(Scaled(design::ResultLabel.x()), Scaled(design::ResultLabel.y())));
    Place(frame, row.frame);
    auto* label = new ResultLabel(QString::fromLatin1(row.designName), frame);
    label->setObjectName(QString::fromLatin1(row.designName));
    label->setFont(DesignedFont(Scaled(look::ResultFontPixels)));
    label->setAccessibleName(caption);
    label->adjustSize();
    frame->PlaceLabel();
    // The designed green until the window is first painted; then the one
    // measured against the face where the label stands (MeasureGreens).
    QPalette green = label->palette();
    green.setColor(QPalette::WindowText, look::ResultGreen);
    label->setPalette(green);
    return {&row, frame, label};
}

void TForm1::FormCreate() {
    EpochDate = ModelEpoch;
    const std::chrono::year_month_day today = calculation_.Today();
    const QDate clock(static_cast<int>(today.year()), static_cast<int>(unsigned(today.month())),
                      static_cast<int>(unsigned(today.day())));
    const QDate shown = std::clamp(clock, FirstPickerDate, LastPickerDate);
    datepick->setDate(shown);
    CalculClick();
    if (shown != clock) {
        throw WindowError(tr("La date du jour, en l'an %1, est hors des années %2 à %3\u00A0: "
                             "le calcul est fait pour le %4")
                              .arg(clock.year())
                              .arg(FirstPickerDate.year(), 4, 10, QLatin1Char('0'))
                              .arg(LastPickerDate.year())
                              .arg(datepick->currentText()));
    }
}

void TForm1::CalculClick() {
    if (!datepick->Settle()) {
        // No date to calculate: the refusal is said where the person looks.
        datepick->ShowRefusal();
        Announce(datepick->Refusal());
        return;
    }
    const TDateTime picked = PickedDate();
    resultsDay_ = datepick->date();
    const TSunPosition position = ComputeSunPosition(picked, EpochDate);
    const TApplication* application = Application();
    const DecimalSeparator separator =
        application != nullptr ? application->Separator() : DecimalSeparator();
    const ResultInput input{picked, position, separator, calculation_};
    // However the rest goes, screen readers hear what the results now say.
    std::vector<bool> made(results_.size(), false);
    const auto announce = qScopeGuard([&] { AnnounceResults(made); });
    // Those that cannot fail first: a failure leaves them all shown.
    for (const bool mayFail : {false, true}) {
        for (std::size_t i = 0; i < results_.size(); ++i) {
            const ShownResult& result = results_[i];
            if (result.row->mayFail == mayFail) {
                const QString text = QString::fromStdString(result.row->text(input));
                ShowText(result.label, text,
                         result.row->spoken != nullptr
                             ? QString::fromStdString(result.row->spoken(input))
                             : text);
                made[i] = true;
            }
        }
    }
}

TDateTime TForm1::PickedDate() const {
    const QDate shown = datepick->date();
    return EncodeDate(shown.year(), static_cast<unsigned>(shown.month()),
                      static_cast<unsigned>(shown.day()));
}

void TForm1::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    if (!shown_) {
        shown_ = true;
        // The window opens with the focus on the button.
        Calcul->setFocus(Qt::ActiveWindowFocusReason);
        // The frame is known only once the window system has drawn it.
        QTimer::singleShot(0, this, &TForm1::FitOuterSize);
        // The calendar made ready, and the results' green measured, once
        // the window is painted, not before: the first paint waits for
        // neither.
        widget()->installEventFilter(this);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::Paint) {
        widget()->removeEventFilter(this);
        QTimer::singleShot(0, this, &TForm1::MeasureGreens);
        QTimer::singleShot(0, datepick, &DatePicker::PrepareCalendar);
    }
    return QScrollArea::eventFilter(watched, event);
}

void TForm1::MeasureGreens() {
    for (const ShownResult& shown : results_) {
        static_cast<ResultFrame*>(shown.frame)->MeasureGreen();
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
    // The designed outer size, unless the client area it leaves is smaller
    // than the controls need: then just large enough for them.
    resize(std::max(OuterWidth - frame.width(), Scaled(ClientWidth)),
           std::max(OuterHeight - frame.height(), Scaled(ClientHeight)));
}

int TForm1::Scaled(int designed) const {
    return qRound(designed * scale_);
}

QRect TForm1::Scaled(QRect designed) const {
    return QRect(Scaled(designed.left()), Scaled(designed.top()), Scaled(designed.width()),
                 Scaled(designed.height()));
}

void TForm1::Place(QWidget* control, QRect designed) const {
    control->setGeometry(Scaled(designed));
}

void TForm1::ShowText(QLabel* label, const QString& text, const QString& spoken) {
    auto* result = static_cast<ResultLabel*>(label);
    if (result->text() == text && result->Spoken() == spoken) {
        return;
    }
    // The label takes the size of its text; its left and top stay put.
    // Screen readers are told of the text they read.
    const QString old = result->Spoken();
    result->SetText(text, spoken);
    result->adjustSize();
    QAccessibleTextUpdateEvent update(result, 0, old, result->Spoken());
    QAccessible::updateAccessibility(&update);
}

void TForm1::AnnounceResults(const std::vector<bool>& made) {
    // In their spoken order, up to the first that failed: the error box
    // then says why.
    std::vector<std::size_t> order(results_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return results_[a].row->spokenPlace < results_[b].row->spokenPlace;
    });
    QString results;
    for (const std::size_t i : order) {
        if (!made[i]) {
            break;
        }
        const QString caption = results_[i].frame->title();
        const QString one = tr("%1 %2", "a result said: its caption, then its text")
                                .arg(results.isEmpty() ? caption : caption.toLower(),
                                     static_cast<const ResultLabel*>(results_[i].label)->Spoken());
        results = results.isEmpty()
                      ? one
                      : tr("%1, %2", "results said one after the other").arg(results, one);
    }
    said_ = results;
    Announce(results);
    SayWhatTheResultsAreFor();
}

void TForm1::SayWhatTheResultsAreFor() {
    if (!resultsDay_.isValid()) {
        return;
    }
    // The results stand for a day at 0 h UT; the field may show another
    // day, or a text still being typed, not calculated yet.
    const DateText::Reading reading = datepick->Format().Read(datepick->currentText());
    const bool shown =
        reading.state == DateText::Reading::State::Date && reading.date == resultsDay_;
    const QString day = YearWords::Day(resultsDay_);
    const QString standFor =
        shown ? tr("Pour le %1, à 0\u00A0h\u00A0UT.",
                   "the day the results are for, and the instant: 0 h universal time")
                    .arg(day)
              : tr("Pour le %1, à 0\u00A0h\u00A0UT\u00A0; la date saisie n'est pas encore "
                   "calculée.",
                   "the day the results are for, the instant, and that the field shows another")
                    .arg(day);
    for (const ShownResult& result : results_) {
        result.frame->setToolTip(standFor);
        result.label->setToolTip(standFor);
        result.label->setAccessibleDescription(standFor);
    }
    // A refusal said by the button stays until it is mended.
    if (datepick->Refusal().isEmpty()) {
        Calcul->setAccessibleDescription(
            shown ? said_
                  : tr("Résultats du %1, pas de la date saisie\u00A0: %2",
                       "the day of the results shown, then the results said")
                        .arg(day, said_));
    }
}

void TForm1::Announce(const QString& message) {
    // Heard at once as a notification, and again with the button.
    Calcul->setAccessibleDescription(message);
    announcement_->Say(message);
}

} // namespace tarvello
