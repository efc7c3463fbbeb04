// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The table's columns by their headings: the one list that the rows,
// --columns, --help, and the checks of the man page and of the Windows build
// all read.
#pragma once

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

struct NamedColumn {
    std::string_view name;
    Column column;
    bool number; // a shortest round-trip number, aligned right in text
};

// Every column --columns may name, the default table's first, in its order.
inline constexpr NamedColumn NamedColumns[] = {
    {"date", Column::Date, false},
    {"declination_deg", Column::Declination, true},
    {"right_ascension_h", Column::RightAscension, true},
    {"declination_text", Column::DeclinationText, false},
    {"right_ascension_text", Column::RightAscensionText, false},
    {"equation_of_time_min", Column::EquationOfTime, true},
    {"equation_of_time_text", Column::EquationOfTimeText, false},
};
// The default table: the first so many of them.
inline constexpr std::size_t DefaultColumns = 5;

inline std::vector<Column> DefaultColumnList() {
    std::vector<Column> columns;
    for (std::size_t i = 0; i < DefaultColumns; ++i) {
        columns.push_back(NamedColumns[i].column);
    }
    return columns;
}

inline constexpr const NamedColumn& NamedColumnOf(Column column) {
    return NamedColumns[static_cast<std::size_t>(column)];
}

} // namespace tarvello
