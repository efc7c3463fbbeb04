// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The process-wide decimal separator used by every number text.
#pragma once

#include <string>
#include <string_view>

namespace tarvello {

// The current decimal separator: one character, UTF-8 encoded ("," or "." or,
// for Arabic locales, U+066B). It is "." until it is set.
const std::string& DecimalSeparator() noexcept;

// Sets the decimal separator.
// separator: exactly one graphic Unicode character standing alone (a letter,
// number, punctuation mark or symbol; no mark, control, format character,
// space, private-use or unassigned code point), UTF-8 encoded. Throws
// EConvertError otherwise, leaving the separator unchanged.
void SetDecimalSeparator(std::string_view separator);

// Whether a text is exactly one graphic Unicode character standing alone,
// in UTF-8: the rule of SetDecimalSeparator.
bool IsOneCharacter(std::string_view text) noexcept;

} // namespace tarvello
