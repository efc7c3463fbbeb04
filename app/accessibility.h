// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// What screen readers are told of the window: it is a frame, and each result
// is a text named after its frame.
#pragma once

#include <QDate>
#include <QLabel>
#include <QWidget>

class QAccessibleEvent;

namespace tarvello {

// A label showing a result. Screen readers get its frame's caption as its
// name, and the result itself as its value and through the text interface.
class ResultLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // What screen readers hear of it: its text, or the spoken form given
    // with it (the declination's value whole where the text leaves off
    // its zero).
    void SetText(const QString& text, const QString& spoken) {
        spokenFor_ = text;
        spoken_ = spoken;
        setText(text);
    }
    // The spoken form while the text is the one it was given with.
    QString Spoken() const { return text() == spokenFor_ ? spoken_ : text(); }

private:
    QString spokenFor_;
    QString spoken_;
};

// Says a message to screen readers as a notification: an invisible widget
// of one pixel that shows itself again with the message as its name, which
// they speak at once, wherever the focus is.
class Announcement : public QWidget {
    Q_OBJECT

public:
    explicit Announcement(QWidget* parent);
    void Say(const QString& message);
};

// Installs the accessible interfaces of the program's own widgets, and
// what keeps screen readers from hearing the calendar's grid while it has
// not the focus; call it once, before the first window is made.
void InstallAccessibleInterfaces();

// A day of the calendar as screen readers hear it: "samedi 21 décembre 2024".
QString DaySaid(QDate date);

// Whether screen readers are told of EVENT: not of the calendar grid's
// focus and selection while it has not the focus, nor of the date field's
// selection while it has not.
bool ToldToScreenReaders(const QAccessibleEvent& event);

} // namespace tarvello
