// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The table program's help text.
#pragma once

#include <string>
#include <string_view>

namespace tarvello {

// The text of --help.
std::string_view UsageText();

// The years the calendar takes, for messages: "0001 to 9999".
std::string YearsText();

} // namespace tarvello
