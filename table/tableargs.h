// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The command line of the table program: which dates, in which form.
#pragma once

#include "columns.h"
#include "ephemeris/seasons.h"
#include "ephemeris/timescale.h"
#include "quoted.h"
#include "solar/datetime.h"
#include "usage.h"

#include <chrono>
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvello {

// A date as given on the command line: YYYY-MM-DD, optionally followed by
// THH:MM or THH:MM:SS.
using GivenDate = IsoDateTime;

// Reads a date argument; nothing when it is malformed or not in the calendar
// (years 0001 to 9999, proleptic Gregorian). Reads only ASCII digits and the
// separators, whatever the locale.
inline std::optional<GivenDate> ParseDate(std::string_view text) {
    return ReadIsoDateTime(text);
}

// One date, or every step-th date from one to the other, inclusive.
struct TableItem {
    GivenDate from;
    std::optional<GivenDate> to; // set for a range
};

enum class TableFormat { Text, Csv, Tsv };

// Which calculation gives the rows: the window's closed-form model, or the
// precise apparent place of date.
enum class TableModel { ClosedForm, Precise };

// A file of dates, one a line, to be read where --dates stands among the items.
struct DatesFile {
    std::string path; // "-": standard input
    std::size_t at;   // the index in items before which its dates go
    // Set when its dates are read while the table is written, block by
    // block, rather than put into items first: how many there are (-1 when
    // not known beforehand) and the widest time of day among them.
    bool streamed = false;
    long long rows = -1;
    TimeOfDay widest = TimeOfDay::None;
};

// The years of --seasons, from the first to the last, inclusive.
struct SeasonSpan {
    int first = MinYear;
    int last = MinYear;
};

struct TableRequest {
    std::vector<TableItem> items;       // in the order asked; empty, without --dates: today
    std::optional<DatesFile> datesFile; // --dates, read by ReadDates
    long long step = 1;                 // days between the rows of a range
    std::optional<TableFormat> format;  // unset: text on a terminal, csv otherwise
    std::vector<Column> columns = DefaultColumnList(); // in order
    std::optional<std::string> separator;              // unset: the locale's
    TableModel model = TableModel::ClosedForm;
    TimeScale timeScale = TimeScale::UT; // what the dates count in, for the precise model
    std::optional<SeasonSpan> seasons;   // --seasons: the seasons' table instead of dates
    bool help = false;
    bool version = false;
};

// A bad argument, with the one line that says which and why.
struct ArgumentError {
    std::string message;
};

// Reads the arguments (without the program's name).
std::variant<TableRequest, ArgumentError> ParseArguments(const std::vector<std::string>& args);

// The long options ParseArguments knows: each one's name (without "--"),
// and whether it takes a value.
struct LongOptionName {
    std::string_view name;
    bool takesValue;
};
std::vector<LongOptionName> LongOptionNames();

// Reads a file of dates, one a line (spaces and a CR around a date are
// ignored, and so are empty lines and a byte-order mark at the start), by
// the rules of dates given as words, a block of them at a time. A bad line
// is an error naming the file (name, as messages show it) and the line's
// number; so is a line longer than any date, refused without reading it whole.
class DatesReader {
public:
    DatesReader(std::istream& in, std::string name) : in_(in), name_(std::move(name)) {}

    // The next dates, at most so many, in dates (emptied first); false when
    // there were none left. Throws the ArgumentError of a bad line.
    bool Next(std::vector<TableItem>& dates, std::size_t most);

private:
    std::istream& in_;
    std::string name_;
    long long number_ = 0; // the lines read
    bool ended_ = false;
};

// Reads the dates of request.datesFile from in with a DatesReader and puts
// them where --dates stood.
std::optional<ArgumentError> ReadDates(std::istream& in, TableRequest& request);

} // namespace tarvello
