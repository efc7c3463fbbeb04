// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The window's look as it was designed: its faces' sizes and its colours.
// The window, the floor window of the start-up bench and the tests read
// them here; the page's style sheet names each one it shares.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

namespace tarvello::look {

inline constexpr int WindowFontPixels = 11; // window, button and frames
inline constexpr int PickerFontPixels = 16; // the picker's own font
inline constexpr int ResultFontPixels = 13; // the results

// The picker's field: black on the pale green called money green.
inline constexpr QColor FieldFace{192, 220, 192};
inline constexpr QColor FieldText{0, 0, 0};
// The results' designed green; the window draws the nearest green that
// reads on the face where this one does not.
inline constexpr QColor ResultGreen{0, 128, 0};

// The designed sans-serif face, or the nearest one the machine has.
inline QFont DesignedFont(int pixels) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    font.setPixelSize(pixels);
    return font;
}

} // namespace tarvello::look
