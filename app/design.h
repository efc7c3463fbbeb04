// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The window as it was designed, for a window font whose text height is 13
// pixels: where each control stands in the client area and its size, the
// window's place and outer size with its frame, and the client area the
// controls need. The window scales them to the machine's font; its test
// reads the same table.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tarvello::design {

inline constexpr int TextHeight = 13;

inline constexpr QRect Picker{72, 8, 129, 28};
inline constexpr QRect Calcul{96, 48, 89, 25};
inline constexpr QRect DeclinationFrame{8, 88, 129, 41};
inline constexpr QRect RightAscensionFrame{144, 88, 129, 41};
// The third result, below the two, centred, as far from them as they are
// from each other.
inline constexpr QRect EquationOfTimeFrame{72, 136, 129, 41};
// A result's label, from its frame's top left corner.
inline constexpr QPoint ResultLabel{40, 17};

inline constexpr QPoint WindowPlace{284, 105};
// A pixel below the last frame: its top and height scaled one by one may
// end a pixel past the scaled client area.
inline constexpr QSize OuterSize{291, 214};
inline constexpr QSize ClientSize{273, 178};

} // namespace tarvello::design
