// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// What the moments given to the precise model count in.
#pragma once

namespace tarvello {

// Universal Time (turned into Terrestrial Time by ΔT) or Terrestrial Time itself.
enum class TimeScale { UT, TT };

} // namespace tarvello
