// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// How the table program shows a word of its input in its messages.
#pragma once

#include <string>
#include <string_view>

namespace tarvello {

// An argument as the messages show it: in quotes, each byte that is not
// UTF-8 written as \xNN and each code point that shows nothing of its own
// (controls, format and bidi characters, separators other than the space)
// as \u{NNNN}, so that nothing reaches the terminal but text; cut at 200
// characters with "…".
std::string Quoted(std::string_view text);

} // namespace tarvello
