// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "yearview.h"

#include "accessibility.h"
#include "catalogue.h"
#include "readablegreen.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace tarvello {

namespace {

// The ranges drawn: the declination, degrees, and the equation of time,
// minutes, each a little past the most the model reaches.
constexpr double MostDeclinationDeg = 25.0;
// Both limits stand for half a panel: AnalemmaPoint puts +20 minutes on the right edge and -20 on
// the left, as 25 degrees falls on the top edge.
constexpr double MostEquationMinutes = 20.0;
// The designed size of the picture, for a text height of 13 pixels.
constexpr QSize DesignedSize{720, 340};
// In design pixels, to be multiplied by the layout's unit wherever it is drawn.
constexpr double MarkRadius = 5.0;

// Turns <, >, & and double quotes into entities, so that a translated text cannot break the markup
// Svg() builds.
QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace

// The year's days are computed once, here. The rest of the class reads days_.front() and
// days_.size() - 1 unguarded, so YearCurve must give at least one day, and YearPoint needs two.
YearChart::YearChart(QDate shown, QDate results, DecimalSeparator separator, QWidget* parent)
    : QWidget(parent), days_(YearCurve(shown.year())), seasons_(SeasonsShown(shown.year())),
      results_(results), separator_(std::move(separator)) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(YearWords::YearTitle(shown.year()));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // Said from the window the view belongs to: a notification shown inside
    // the view itself has Orca read the whole dialog again before it.
    QWidget* owner = parent != nullptr && parent->parentWidget() != nullptr
                         ? parent->parentWidget()->window()
                         : this;
    announcement_ = new Announcement(owner);
    // An announcement made on another window is tied to the chart's life here, so that it goes
    // when the chart does.
    if (owner != this) {
        connect(this, &QObject::destroyed, announcement_, &QObject::deleteLater);
    }
    // Set directly and not through Choose, so that opening the view neither announces a day nor
    // emits chosen. It must come before ChosenSaid, which reads it.
    chosen_ = IndexOf(shown);
    setAccessibleDescription(ChosenSaid());
}

// Grows the design with the font but never shrinks it: a text height of 26 gives 1440 by 680, one
// of 10 still gives 720 by 340.
QSize YearChart::sizeHint() const {
    const double scale = fontMetrics().height() / 13.0;
    return (QSizeF(DesignedSize) * std::max(1.0, scale)).toSize();
}

// Counts days from the first entry, so it relies on days_ holding one entry per day in order: 1
// January gives 0, 1 February 31. A date before the year gives the first day, one after it the
// last.
std::size_t YearChart::IndexOf(QDate date) const {
    const qint64 index = days_.front().date.daysTo(date);
    return static_cast<std::size_t>(std::clamp<qint64>(index, 0, qint64(days_.size()) - 1));
}

// The one wording of the chosen day, shared by the accessible description, the announcement, the
// chosen signal, the painted line and the SVG's description.
QString YearChart::ChosenSaid() const {
    return YearWords::DaySaid(days_[chosen_], separator_);
}

// Keys and mouse both change the day through here. An index past the end is held at the last day:
// with 365 days, Right on index 364 asks for 365, gets 364 and returns without saying anything.
void YearChart::Choose(std::size_t index) {
    index = std::min(index, days_.size() - 1);
    if (index == chosen_) {
        return;
    }
    // Must change before the calls below, since ChosenSaid reads it.
    chosen_ = index;
    setAccessibleDescription(ChosenSaid());
    announcement_->Say(ChosenSaid());
    emit chosen(ChosenSaid());
    update();
}

void YearChart::keyPressEvent(QKeyEvent* event) {
    const QDate day = Chosen();
    switch (event->key()) {
    case Qt::Key_Left:
        // The index is unsigned, so 0 - 1 would wrap to a huge number, which Choose would take for
        // the last day.
        Choose(chosen_ == 0 ? 0 : chosen_ - 1);
        return;
    case Qt::Key_Right:
        Choose(chosen_ + 1);
        return;
    case Qt::Key_PageUp:
        // addMonths shortens to the month's end, so 31 March goes to 28 or 29 February. From
        // January the month before lies in another year, and the choice stops at 1 January.
        Choose(
            IndexOf(day.addMonths(-1).year() == Year() ? day.addMonths(-1) : QDate(Year(), 1, 1)));
        return;
    case Qt::Key_PageDown:
        // The same at the other end: any day of December goes to 31 December. Shortening is not
        // undone on the way back: 31 January, Page Down, then Page Up lands on 28 or 29 January.
        Choose(
            IndexOf(day.addMonths(1).year() == Year() ? day.addMonths(1) : QDate(Year(), 12, 31)));
        return;
    case Qt::Key_Home:
        Choose(0);
        return;
    case Qt::Key_End:
        Choose(days_.size() - 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The key is not passed to the base class, so it stays accepted and does not travel on to
        // the dialog.
        emit taken(day);
        return;
    default:
        // The base class ignores keys it does not use, which lets them reach the dialog; Escape
        // closes it that way.
        QWidget::keyPressEvent(event);
    }
}

// Divides by days - 1 so that the first day lies on the left edge and the last on the right: of
// 365 days, index 182 falls in the middle. The declination is subtracted because y grows
// downwards.
QPointF YearChart::Layout::YearPoint(double dayIndex, double declination) const {
    return {yearPanel.left() + yearPanel.width() * dayIndex / (days - 1),
            yearPanel.center().y() - yearPanel.height() / 2 * declination / MostDeclinationDeg};
}

// Zero minutes and zero declination meet at the panel's centre; 10 minutes lies halfway from there
// to the right edge. The vertical scale is YearPoint's, so a day stands at the same height in both
// panels.
QPointF YearChart::Layout::AnalemmaPoint(double minutes, double declination) const {
    return {analemmaPanel.center().x() + analemmaPanel.width() / 2 * minutes / MostEquationMinutes,
            analemmaPanel.center().y() -
                analemmaPanel.height() / 2 * declination / MostDeclinationDeg};
}

// Painting, clicks and the SVG all take their places from here, so what is clicked matches what is
// drawn. At the designed size the unit is 1 and 720 - 44 - 56 - 12 = 608 is shared out: 352.64 for
// the year, 255.36 for the analemma, both 260 high.
YearChart::Layout YearChart::LayoutFor(QSizeF size) const {
    // Margins and marks follow the height alone; extra width goes to the panels.
    const double unit = size.height() / DesignedSize.height(); // the design's pixel
    const double left = 44 * unit;
    const double top = 28 * unit;
    const double bottom = 52 * unit; // the months, then the chosen day's line
    const double gap = 56 * unit;
    const double width = size.width() - left - gap - 12 * unit;
    Layout layout;
    layout.yearPanel = QRectF(left, top, width * 0.58, size.height() - top - bottom);
    layout.analemmaPanel =
        QRectF(layout.yearPanel.right() + gap, top, width * 0.42, layout.yearPanel.height());
    layout.days = static_cast<double>(days_.size());
    return layout;
}

// A click anywhere chooses the day whose point, on either curve, is nearest. There is no limit on
// the distance, and on a tie the earlier day stays.
void YearChart::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const Layout layout = LayoutFor(size());
    const QPointF at = event->position();
    std::size_t nearest = chosen_;
    // Larger than any distance on a screen, so the first point tested replaces it.
    double best = 1e300;
    for (std::size_t i = 0; i < days_.size(); ++i) {
        const YearDay& d = days_[i];
        for (const QPointF p : {layout.YearPoint(double(i), d.declinationDeg),
                                layout.AnalemmaPoint(d.equationMinutes, d.declinationDeg)}) {
            const double distance = QLineF(p, at).length();
            if (distance < best) {
                best = distance;
                nearest = i;
            }
        }
    }
    Choose(nearest);
}

// Later drawing covers earlier, so the order matters: grid, curves, seasons, results' day, then
// the chosen day's ring on top.
void YearChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Layout layout = LayoutFor(size());
    const QPalette& colours = palette();
    const QColor ink = colours.color(QPalette::Text);
    const QColor faint = colours.color(QPalette::Mid);
    const QColor chosen = ChosenColour();
    const double unit = height() / double(DesignedSize.height());
    const QFontMetricsF metrics(font());

    // Titles, axes and their marks.
    painter.setPen(ink);
    painter.drawText(
        QRectF(layout.yearPanel.left(), 0, layout.yearPanel.width(), layout.yearPanel.top()),
        Qt::AlignCenter, tr("Déclinaison au fil de l'année"));
    // Widened by 20 units on each side, since this panel is the narrower and its title may need
    // more room.
    painter.drawText(QRectF(layout.analemmaPanel.left() - 20 * unit, 0,
                            layout.analemmaPanel.width() + 40 * unit, layout.analemmaPanel.top()),
                     Qt::AlignCenter, tr("Analemme"));
    for (const QRectF& panel : {layout.yearPanel, layout.analemmaPanel}) {
        painter.setPen(QPen(faint, 1));
        painter.drawRect(panel);
        for (const int degrees : {-20, -10, 0, 10, 20}) {
            // The same formula as the layout's points, so the grid agrees with the curves: in a
            // panel 260 high, 20 degrees lies 130 * 20 / 25 = 104 above the centre.
            const double y = panel.center().y() - panel.height() / 2 * degrees / MostDeclinationDeg;
            painter.setPen(QPen(faint, 1, degrees == 0 ? Qt::SolidLine : Qt::DotLine));
            painter.drawLine(QPointF(panel.left(), y), QPointF(panel.right(), y));
            painter.setPen(ink);
            // The box ends 4 units short of the panel and begins 42 before it, which fits the left
            // margin of 44 and the gap of 56.
            painter.drawText(QRectF(panel.left() - 42 * unit, y - metrics.height() / 2, 38 * unit,
                                    metrics.height()),
                             Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("%1\u00B0").arg(degrees));
        }
    }
    // The months along the year, the minutes across the analemma.
    const QLocale language = WindowLocale();
    for (int month = 1; month <= 12; ++month) {
        // Only x is used, so the declination given is of no account. The line stands on the first
        // of the month, and the name is centred in the twelfth of the width that follows.
        const double x =
            layout.YearPoint(double(days_.front().date.daysTo(QDate(Year(), month, 1))), 0).x();
        painter.setPen(QPen(faint, 1, Qt::DotLine));
        painter.drawLine(QPointF(x, layout.yearPanel.top()), QPointF(x, layout.yearPanel.bottom()));
        painter.setPen(ink);
        painter.drawText(QRectF(x, layout.yearPanel.bottom(), layout.yearPanel.width() / 12,
                                metrics.height() * 1.4),
                         Qt::AlignCenter,
                         language.standaloneMonthName(month, QLocale::NarrowFormat));
    }
    for (const int minutes : {-15, -10, -5, 0, 5, 10, 15}) {
        const double x = layout.AnalemmaPoint(minutes, 0).x();
        painter.setPen(QPen(faint, 1, minutes == 0 ? Qt::SolidLine : Qt::DotLine));
        painter.drawLine(QPointF(x, layout.analemmaPanel.top()),
                         QPointF(x, layout.analemmaPanel.bottom()));
        painter.setPen(ink);
        painter.drawText(
            QRectF(x - 20 * unit, layout.analemmaPanel.bottom(), 40 * unit, metrics.height() * 1.4),
            Qt::AlignCenter, QString::number(minutes));
    }
    // Set a little more than one text height below the panel, to clear the row of numbers.
    painter.drawText(QRectF(layout.analemmaPanel.right() - 60 * unit,
                            layout.analemmaPanel.bottom() + metrics.height() * 1.1, 60 * unit,
                            metrics.height() * 1.2),
                     Qt::AlignRight, tr("min"));

    // The two curves.
    QPainterPath year;
    QPainterPath analemma;
    for (std::size_t i = 0; i < days_.size(); ++i) {
        const QPointF y = layout.YearPoint(double(i), days_[i].declinationDeg);
        const QPointF a = layout.AnalemmaPoint(days_[i].equationMinutes, days_[i].declinationDeg);
        // A path starts at the origin, so without moveTo a stray line would run from the widget's
        // corner to the first day.
        if (i == 0) {
            year.moveTo(y);
            analemma.moveTo(a);
        } else {
            year.lineTo(y);
            analemma.lineTo(a);
        }
    }
    // Joins the last day to the first, making the analemma a loop; the year's curve stays open.
    analemma.closeSubpath();
    painter.setPen(QPen(ink, 2 * unit));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(year);
    painter.drawPath(analemma);

    // The day's point on the year first, on the analemma second; the chosen day's dashed line
    // relies on that order.
    const auto both = [&](std::size_t i) {
        return std::array<QPointF, 2>{
            layout.YearPoint(double(i), days_[i].declinationDeg),
            layout.AnalemmaPoint(days_[i].equationMinutes, days_[i].declinationDeg)};
    };
    // The seasons: diamonds.
    for (const ShownSeason& season : seasons_) {
        // The time of day is dropped: the mark sits on the day's own point of the curve, not
        // between two days.
        const std::size_t i = IndexOf(season.instant.date());
        for (const QPointF p : both(i)) {
            QPolygonF diamond;
            const double r = MarkRadius * unit;
            diamond << p + QPointF(0, -r * 1.3) << p + QPointF(r * 1.3, 0)
                    << p + QPointF(0, r * 1.3) << p + QPointF(-r * 1.3, 0);
            painter.setPen(QPen(ink, 1.5 * unit));
            // Filled with the background's colour, which hides the curve behind the diamond and
            // leaves it looking hollow beside the solid disc.
            painter.setBrush(colours.color(QPalette::Base));
            painter.drawPolygon(diamond);
        }
    }
    // The results' day: a filled disc.
    if (results_.isValid() && results_.year() == Year()) {
        for (const QPointF p : both(IndexOf(results_))) {
            // An outline in the background's colour parts the disc from the curve, drawn in the
            // same ink.
            painter.setPen(QPen(colours.color(QPalette::Base), 1.5 * unit));
            painter.setBrush(ink);
            painter.drawEllipse(p, MarkRadius * unit, MarkRadius * unit);
        }
    }
    // The chosen day: a square ring in the highlight, and its line on the year.
    const auto points = both(chosen_);
    painter.setPen(QPen(chosen, 1, Qt::DashLine));
    painter.drawLine(QPointF(points[0].x(), layout.yearPanel.top()),
                     QPointF(points[0].x(), layout.yearPanel.bottom()));
    for (const QPointF p : points) {
        // Half a side is 9 units, beyond the disc's 5 and the diamond's 6.5, so a mark on the same
        // day still shows inside the unfilled ring.
        const double r = MarkRadius * 1.8 * unit;
        painter.setPen(QPen(chosen, 2.5 * unit));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(p.x() - r, p.y() - r, 2 * r, 2 * r));
    }
    // The chosen day, written under the panels (painted, so that screen
    // readers hear it once, from the announcement).
    painter.setPen(ink);
    painter.drawText(QRectF(layout.yearPanel.left(), height() - 24 * unit,
                            layout.analemmaPanel.right() - layout.yearPanel.left(), 22 * unit),
                     Qt::AlignLeft | Qt::AlignVCenter, ChosenSaid());
    if (hasFocus()) {
        painter.setPen(QPen(chosen, 1, Qt::DotLine));
        // A one-pixel pen draws one pixel beyond the width and height, so taking 2 off the right
        // and bottom leaves an even one-pixel border.
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

QColor YearChart::ChosenColour() const {
    // The palette's highlight, drawn towards the text's colour where it
    // would stand under 3:1 from the face (a dark style's highlight may).
    return NearestReadable(palette().color(QPalette::Highlight), palette().color(QPalette::Text),
                           palette().color(QPalette::Base), 3.0);
}

// Drawn at the designed size whatever the widget's, so the unit is 1 and the plain numbers below
// are design pixels. The colours are fixed on white and do not follow the palette. Seasons and the
// chosen day are marked on the year's curve only.
QString YearChart::Svg() const {
    const Layout layout = LayoutFor(QSizeF(DesignedSize));
    QString svg;
    // QString::number writes a point whatever the locale; a decimal comma would be confused with
    // the one between x and y.
    const auto number = [](double v) { return QString::number(v, 'f', 2); };
    // Gives path data such as "M44.00,y L45.00,y", one point per day; the closing Z is for the
    // analemma alone.
    const auto pathOf = [&](bool analemma) {
        QString d;
        for (std::size_t i = 0; i < days_.size(); ++i) {
            const QPointF p =
                analemma ? layout.AnalemmaPoint(days_[i].equationMinutes, days_[i].declinationDeg)
                         : layout.YearPoint(double(i), days_[i].declinationDeg);
            d += (i == 0 ? QStringLiteral("M") : QStringLiteral(" L")) + number(p.x()) + u',' +
                 number(p.y());
        }
        return analemma ? d + QStringLiteral(" Z") : d;
    };
    svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                          "viewBox=\"0 0 %1 %2\" font-family=\"sans-serif\" font-size=\"12\">\n")
               .arg(DesignedSize.width())
               .arg(DesignedSize.height());
    // Both texts go in with a single arg call, so a percent sign followed by a digit in the first
    // is not taken for a place to fill.
    svg += QStringLiteral("<title>%1</title>\n<desc>%2</desc>\n")
               .arg(Escaped(YearWords::YearTitle(Year())), Escaped(ChosenSaid()));
    svg += QStringLiteral("<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
    for (const QRectF& panel : {layout.yearPanel, layout.analemmaPanel}) {
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" "
                              "stroke=\"#767676\"/>\n")
                   .arg(number(panel.x()), number(panel.y()), number(panel.width()),
                        number(panel.height()));
        const double zero = panel.center().y();
        svg +=
            QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#767676\"/>\n")
                .arg(number(panel.left()), number(zero), number(panel.right()));
    }
    svg += QStringLiteral("<text x=\"%1\" y=\"18\" text-anchor=\"middle\">%2</text>\n")
               .arg(number(layout.yearPanel.center().x()),
                    Escaped(tr("Déclinaison au fil de l'année")));
    svg += QStringLiteral("<text x=\"%1\" y=\"18\" text-anchor=\"middle\">%2</text>\n")
               .arg(number(layout.analemmaPanel.center().x()), Escaped(tr("Analemme")));
    svg += QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\"/>\n")
               .arg(pathOf(false));
    svg += QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\"/>\n")
               .arg(pathOf(true));
    for (const ShownSeason& season : seasons_) {
        const std::size_t i = IndexOf(season.instant.date());
        const QPointF p = layout.YearPoint(double(i), days_[i].declinationDeg);
        // In SVG, y is the text's baseline, so 4 is added to bring the glyph's middle near the
        // point. The nested title names the season.
        svg +=
            QStringLiteral(
                "<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">\u25C6<title>%3</title></text>\n")
                .arg(number(p.x()), number(p.y() + 4), Escaped(YearWords::SeasonLine(season)));
    }
    const auto chosen = layout.YearPoint(double(chosen_), days_[chosen_].declinationDeg);
    // The painted ring's size again: 18 is twice MarkRadius * 1.8, and 9 centres it.
    svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"18\" height=\"18\" fill=\"none\" "
                          "stroke=\"#1f4e8c\" stroke-width=\"2.5\"/>\n")
               .arg(number(chosen.x() - 9), number(chosen.y() - 9));
    svg += QStringLiteral("</svg>\n");
    return svg;
}

YearView::YearView(QDate shown, QDate results, DecimalSeparator separator, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(YearWords::YearTitle(shown.year()));
    auto* layout = new QVBoxLayout(this);
    // Being the chart's parent, this dialog leads it to its own parent's window for announcements;
    // a dialog without a parent leaves the chart to announce from itself.
    chart_ = new YearChart(shown, results, std::move(separator), this);
    layout->addWidget(chart_, 1);
    auto* note =
        new QLabel(tr("\u25A1 le jour choisi (flèches, Page préc., Page suiv., Début, Fin ; "
                      "Entrée le calcule)   \u25CF le jour des résultats   \u25C7 les saisons"),
                   this);
    note->setWordWrap(true);
    layout->addWidget(note);
    QStringList lines;
    for (const ShownSeason& season : chart_->Seasons()) {
        lines << YearWords::SeasonLine(season);
    }
    seasons_ = new QLabel(lines.join(u'\n'), this);
    seasons_->setAccessibleName(tr("Les saisons"));
    seasons_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(seasons_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* svg = buttons->addButton(tr("Enregistrer en SVG…"), QDialogButtonBox::ActionRole);
    QPushButton* png = buttons->addButton(tr("Enregistrer en PNG…"), QDialogButtonBox::ActionRole);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Fermer"));
    for (QAbstractButton* button : buttons->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            // Push buttons in a dialog are auto-default, and QDialog would click one of them on
            // Enter.
            push->setAutoDefault(false); // Enter belongs to the chart
        }
    }
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(svg, &QPushButton::clicked, this, [this] { SaveAs(QStringLiteral("SVG (*.svg)")); });
    connect(png, &QPushButton::clicked, this, [this] { SaveAs(QStringLiteral("PNG (*.png)")); });
    // The day is passed on before the dialog closes, so directly connected receivers run while it
    // is still open. Closing by Escape or the button goes through reject and emits nothing here.
    connect(chart_, &YearChart::taken, this, [this](QDate day) {
        emit taken(day);
        accept();
    });
    chart_->setFocus(Qt::OtherFocusReason);
}

bool YearView::Save(const QString& path) const {
    // Writes to a temporary file that replaces PATH only on commit; leaving early discards it, and
    // a file already there keeps its contents.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        file.write(chart_->Svg().toUtf8());
    } else {
        // Twice the chart's present size in pixels, with the ratio set to 2 before rendering: a
        // 720 by 340 chart gives 1440 by 680, with finer detail at the same layout.
        QImage picture(chart_->size() * 2, QImage::Format_ARGB32);
        picture.setDevicePixelRatio(2);
        // A new QImage holds uninitialised pixels, so it is filled before anything is drawn.
        picture.fill(chart_->palette().color(QPalette::Base));
        chart_->render(&picture);
        if (!picture.save(&file, "PNG")) {
            file.cancelWriting();
            return false;
        }
    }
    // Also reports an earlier failed write, such as on a full disk, which is why the SVG branch
    // does not test its own.
    return file.commit();
}

void YearView::SaveAs(const QString& filter) {
    const QString suffix =
        filter.startsWith(QStringLiteral("SVG")) ? QStringLiteral(".svg") : QStringLiteral(".png");
    QString path = QFileDialog::getSaveFileName(
        this, tr("Enregistrer l'image"), YearWords::YearTitle(chart_->Year()) + suffix, filter);
    // Empty when the user cancels, which is no error and needs no message.
    if (path.isEmpty()) {
        return;
    }
    // Save picks the format from the ending, so the chosen one must be there: with the SVG filter,
    // "soleil" becomes "soleil.svg" and "soleil.png" becomes "soleil.png.svg".
    if (!path.endsWith(suffix, Qt::CaseInsensitive)) {
        path += suffix;
    }
    if (!Save(path)) {
        QMessageBox::warning(this, windowTitle(),
                             tr("L'image n'a pas pu être enregistrée dans %1.").arg(path));
    }
}

} // namespace tarvello
