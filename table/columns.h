// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The table's columns by their headings: the one list that the rows,
// --columns, --help, and the checks of the man page and of the Windows build
// all read. A column is found by what it is, never by where it stands in the
// list: the checks below make a column named twice, or one left out, fail to
// compile.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace tarvello {

enum class Column {
    Date,
    Declination,
    RightAscension,
    DeclinationText,
    RightAscensionText,
    EquationOfTime,
    EquationOfTimeText,
};
// How many kinds of column there are: the enum's last, plus one.
inline constexpr std::size_t ColumnKinds = static_cast<std::size_t>(Column::EquationOfTimeText) + 1;

struct NamedColumn {
    std::string_view name;
    Column column;
    bool number; // a shortest round-trip number, aligned right in text
};

// Every column --columns may name, in the order --help lists them.
inline constexpr NamedColumn NamedColumns[] = {
    {"date", Column::Date, false},
    {"declination_deg", Column::Declination, true},
    {"right_ascension_h", Column::RightAscension, true},
    {"declination_text", Column::DeclinationText, false},
    {"right_ascension_text", Column::RightAscensionText, false},
    {"equation_of_time_min", Column::EquationOfTime, true},
    {"equation_of_time_text", Column::EquationOfTimeText, false},
};

// The default table, in its order.
inline constexpr std::array DefaultColumnSet{Column::Date, Column::Declination,
                                             Column::RightAscension, Column::DeclinationText,
                                             Column::RightAscensionText};

namespace columns_detail {

constexpr bool EveryKindNamedOnce() {
    if (std::size(NamedColumns) != ColumnKinds) {
        return false;
    }
    for (std::size_t kind = 0; kind < ColumnKinds; ++kind) {
        std::size_t found = 0;
        for (const NamedColumn& named : NamedColumns) {
            found += static_cast<std::size_t>(named.column) == kind ? 1 : 0;
        }
        if (found != 1) {
            return false;
        }
    }
    return true;
}

constexpr bool NamesDistinct() {
    for (std::size_t i = 0; i < std::size(NamedColumns); ++i) {
        for (std::size_t j = i + 1; j < std::size(NamedColumns); ++j) {
            if (NamedColumns[i].name == NamedColumns[j].name) {
                return false;
            }
        }
    }
    return true;
}

} // namespace columns_detail

static_assert(columns_detail::EveryKindNamedOnce(),
              "every Column has exactly one entry in NamedColumns");
static_assert(columns_detail::NamesDistinct(), "every column has a heading of its own");

// The entry of a column: its heading and whether it is a number.
inline constexpr const NamedColumn& NamedColumnOf(Column column) {
    for (const NamedColumn& named : NamedColumns) {
        if (named.column == column) {
            return named;
        }
    }
    // Unreachable: every kind has its entry (checked above).
    return NamedColumns[0];
}

inline std::vector<Column> DefaultColumnList() {
    return {DefaultColumnSet.begin(), DefaultColumnSet.end()};
}

} // namespace tarvello
