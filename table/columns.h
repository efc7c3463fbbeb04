// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The table's columns, in their order, by their headings: the one list that
// the rows, --help, and the checks of the man page and of the Windows build
// all read.
#pragma once

#include <string_view>

namespace tarvello {

inline constexpr std::string_view TableColumns[] = {"date", "declination_deg", "right_ascension_h",
                                                    "declination_text", "right_ascension_text"};

} // namespace tarvello
