// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Writes the table of the seasons: for each year asked, its March equinox,
// June solstice, September equinox and December solstice, each with its
// instant in UT and in TT.
#pragma once

#include "output.h"
#include "tableargs.h"

namespace tarvello {

class Progress;

// The seasons' columns, in order.
inline constexpr std::string_view SeasonColumns[] = {"event", "instant_ut", "instant_tt"};

// What each season is called in the table.
std::string_view SeasonName(Season season) noexcept;

// Writes the header and four rows a year of request.seasons, in order, in
// format, the years found on up to threads threads at once (0: as many as
// the process may use); progress, when given, hears of the rows as they are
// found. Throws WriteError.
void WriteSeasons(const TableRequest& request, TableFormat format, Output& out,
                  unsigned threads = 0, Progress* progress = nullptr);

} // namespace tarvello
