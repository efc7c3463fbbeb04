// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The year of a date: the declination through the year and the analemma
// (the equation of time across, the declination up), the day of the
// results and the four seasons marked on both, and a day chosen with the
// keys, said to screen readers as it is reached.
#pragma once

#include "yeardata.h"

#include <QDialog>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <vector>

class QLabel;

namespace tarvello {

class Announcement;

// The picture: two panels side by side, drawn with QPainter in the palette's
// colours; the marks differ by shape as well as colour.
class YearChart : public QWidget {
    Q_OBJECT

public:
    // The year of SHOWN, the results' day marked (when it lies in that year),
    // SHOWN chosen.
    YearChart(QDate shown, QDate results, DecimalSeparator separator, QWidget* parent = nullptr);

    QDate Chosen() const { return days_[chosen_].date; }
    int Year() const { return days_.front().date.year(); }
    const std::vector<YearDay>& Days() const { return days_; }
    const std::array<ShownSeason, 4>& Seasons() const { return seasons_; }
    // What is said of the chosen day.
    QString ChosenSaid() const;

    // The colour of the chosen day's mark: the highlight, or nearer the text
    // where it would stand under 3:1 from the face.
    QColor ChosenColour() const;

    // The picture as an SVG document, at the chart's designed size.
    QString Svg() const;

    QSize sizeHint() const override;

signals:
    // Enter: this day is to be calculated.
    void taken(QDate day);
    // Another day is chosen; what is said of it.
    void chosen(const QString& said);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Where things go, for a picture of SIZE.
    struct Layout {
        QRectF yearPanel;     // the declination through the year
        QRectF analemmaPanel; // the equation of time across, the declination up
        QPointF YearPoint(double dayIndex, double declination) const;
        QPointF AnalemmaPoint(double minutes, double declination) const;
        double days;
    };
    Layout LayoutFor(QSizeF size) const;
    void Choose(std::size_t index);
    std::size_t IndexOf(QDate date) const;

    std::vector<YearDay> days_;
    std::array<ShownSeason, 4> seasons_;
    std::size_t chosen_ = 0;
    QDate results_;
    DecimalSeparator separator_;
    Announcement* announcement_;
};

// The view around the chart: its seasons listed, a note of the marks, and
// buttons to save the picture (SVG or PNG) and to close it. Escape closes it;
// Enter on a day takes it into the window's field and calculates.
class YearView : public QDialog {
    Q_OBJECT

public:
    YearView(QDate shown, QDate results, DecimalSeparator separator, QWidget* parent = nullptr);

    YearChart* Chart() const { return chart_; }
    QLabel* SeasonsList() const { return seasons_; }

    // Writes the picture to PATH, as SVG or as PNG by its ending; false,
    // with nothing left behind, when it cannot.
    bool Save(const QString& path) const;

signals:
    void taken(QDate day);

private:
    void SaveAs(const QString& filter);

    YearChart* chart_;
    QLabel* seasons_;
};

} // namespace tarvello
