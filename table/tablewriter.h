// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Writes the rows of a table: for each date, the two numbers the calculation
// gives and the two texts the window shows for them.
#pragma once

#include "orderedring.h"
#include "output.h"
#include "tableargs.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace tarvello {

class Progress;

// Writes the header and one row for each date of the request, in the order
// asked, the result texts with the request's decimal separator ("." when it
// gives none). today: the date of a
// request with no date. The rows of a long range, or of many dates given
// one by one, are made on up to threads threads at once (0: as many as the
// process may use, at most 8) and written in order; when fewer threads can
// be started, on those that were, or on the calling thread alone.
// Throws WriteError.
// progress, when given, is told how many rows are written as the table goes.
// startThread, when given, starts the threads instead of std::jthread.
// fileDates, for a request whose datesFile is streamed: the next block of
// its dates (false when none are left), read where the file stands among
// the items while the table is written; it may throw.
using DatesBlocks = std::function<bool(std::vector<TableItem>& dates)>;
void WriteTable(const TableRequest& request, TableFormat format, TDateTime today, Output& out,
                unsigned threads = 0, Progress* progress = nullptr,
                const ThreadStarter& startThread = {}, const DatesBlocks& fileDates = {});

// How many rows a request asks for; 0 when that is not known beforehand (a
// streamed dates file of unknown length).
long long RowsAsked(const TableRequest& request);

} // namespace tarvello
