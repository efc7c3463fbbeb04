// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The decimal separator the number texts write, as a value each caller
// holds and passes: the library keeps none of its own.
#pragma once

#include <string>
#include <string_view>

namespace tarvello {

// Whether a text is exactly one graphic Unicode character standing alone,
// in UTF-8 (a letter, number, punctuation mark or symbol; no mark, control,
// format character, space, private-use or unassigned code point): what a
// decimal separator must be.
bool IsOneCharacter(std::string_view text) noexcept;

// A decimal separator: one character, UTF-8 encoded ("," or "." or, for
// Arabic locales, U+066B); "." unless one is given.
class DecimalSeparator {
public:
    DecimalSeparator() = default;
    // Throws EConvertError unless text is one character by IsOneCharacter.
    explicit DecimalSeparator(std::string_view text);

    const std::string& Text() const noexcept { return text_; }

    friend bool operator==(const DecimalSeparator&, const DecimalSeparator&) = default;

private:
    std::string text_ = ".";
};

} // namespace tarvello
