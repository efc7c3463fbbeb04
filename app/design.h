// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The window as it was designed, for a window font whose text height is 13
// pixels: where each control stands in the client area and its size, the
// window's place, and what its frame adds. The window scales them to the machine's font; its test
// reads the same table.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tarvello::design {

inline constexpr int TextHeight = 13;

inline constexpr QRect Picker{72, 8, 129, 28};
inline constexpr QRect Calcul{96, 48, 89, 25};
// The year's view opens from under the results, as wide as "Calcul" and as
// far below the last frame as the frames are from each other.
inline constexpr QRect YearButton{96, 184, 89, 25};
// A result's label, from its frame's top left corner. The frames' places
// are the results' own (results.h), and so is the client area they need.
inline constexpr QPoint ResultLabel{40, 17};

inline constexpr QPoint WindowPlace{284, 105};
// What the window's frame adds to the client area: the designed outer size
// less the client area.
inline constexpr QSize WindowFrame{18, 36};

} // namespace tarvello::design
