// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The main window: a date picker, the "Calcul" button and the two framed
// results, at their designed places.
#pragma once

#include "results.h"
#include "solar/datetime.h"
#include "solar/sunposition.h"

#include <QDate>
#include <QRect>
#include <QScrollArea>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace tarvello {

class Announcement;
class DatePicker;
class YearView;

class TForm1 : public QScrollArea {
    Q_OBJECT

public:
    // Builds the window with its controls at their designed settings; the
    // creation handler is run by the application afterwards.
    explicit TForm1(TCalculation calculation = {});

    QPushButton* Calcul;
    DatePicker* datepick;
    // Opens the year of the date shown.
    QPushButton* YearButton;
    // The frames and labels of the results, by their designed names: the
    // rows of WindowResults, in order.
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox3;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;

    // One result as the window shows it: its row, its frame and its label.
    struct ShownResult {
        const WindowResult* row;
        QGroupBox* frame;
        QLabel* label;
    };
    // Every result, in the order of WindowResults.
    const std::vector<ShownResult>& Results() const noexcept { return results_; }

    // Sets the epoch, puts today into the picker and runs the first
    // calculation. An error leaves it unhandled. When the clock shows a day
    // outside the picker's years 0100 to 9999, the picker takes the nearest
    // day of the range and a WindowError says why, after the calculation.
    void FormCreate();

    // Calculates for the date shown: each result's text goes to its label at
    // once, those that may fail (the right ascension) last. When one fails,
    // the error leaves here and its label keeps its text. A text in the
    // picker that is no date is shown as refused, and nothing is calculated.
    void CalculClick();

    // Opens the year of the date shown: its curves and seasons, the day of
    // the results marked. A text in the picker that is no date is refused as
    // "Calcul" refuses it. Enter on a day there calculates it here.
    void YearClick();
    // The year's view while it is open.
    YearView* Year() const { return year_; }

    // The picker's value: the serial of the day shown, a whole number.
    TDateTime PickedDate() const;

    // The ratio by which the design was scaled to the machine's font.
    double Scale() const noexcept { return scale_; }

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateWindowLook();
    QWidget* CreateClientArea();
    void CreateButton(QWidget* client);
    void CreateYearButton(QWidget* client);
    void CreatePicker(QWidget* client);
    void CreateResultFrames(QWidget* client);
    ShownResult CreateResultFrame(QWidget* client, const WindowResult& row);
    void MeasureGreens();
    int Scaled(int designed) const;
    QRect Scaled(QRect designed) const;
    void Place(QWidget* control, QRect designed) const;
    void ShowText(QLabel* label, const QString& text, const QString& spoken);
    void AnnounceResults(const std::vector<bool>& made);
    void Announce(const QString& message);
    void SayWhatTheResultsAreFor();
    void FitOuterSize();

    TCalculation calculation_;
    Announcement* announcement_ = nullptr;
    double scale_ = 1.0;
    std::vector<ShownResult> results_;
    QString said_;     // the results as last said
    QDate resultsDay_; // the day the results are for
    YearView* year_ = nullptr;
    bool shown_ = false;
    bool fitted_ = false;
};

// The one main window, and the model's epoch, ModelEpoch (1901-01-01).
extern TForm1* Form1;
extern TDateTime EpochDate;

} // namespace tarvello
