// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// What a text's characters are, as far as showing them goes: UTF-8 decoding
// and the kind of each Unicode code point.
#pragma once

#include <cstddef>
#include <string_view>

namespace tarvello {

enum class CharacterKind {
    Graphic, // a letter, number, punctuation mark or symbol: it shows by itself
    Mark,    // a combining mark: it shows on the character before it
    Other,   // a control, format character, space, surrogate, private use,
             // noncharacter or unassigned code point: it shows nothing of its own
};

// The kind of a code point, after Unicode 14.
CharacterKind KindOf(char32_t codePoint) noexcept;

// Whether a code point is a decimal digit of some script (Unicode's
// category Nd, after Unicode 14): 0-9, ٠-٩, ०-९, ０-９ and their like.
bool IsDecimalDigit(char32_t codePoint) noexcept;

// The UTF-8 sequence at the start of a text.
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0; // bytes taken; 0 when malformed
};

// Decodes the first sequence of a text. Malformed (length 0): an empty text,
// a byte that begins no sequence, a sequence cut short, an overlong form, a
// surrogate, or a value past U+10FFFF.
Decoded DecodeUtf8(std::string_view text) noexcept;

} // namespace tarvello
