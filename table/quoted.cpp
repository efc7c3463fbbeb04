// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "quoted.h"

#include "solar/unicode.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <iterator>

namespace tarvello {

// Walks the text one decoded character at a time, so each pass must shorten it by at least one
// byte or the loop would not end.
std::string Quoted(std::string_view text) {
    constexpr std::size_t MaxCharacters = 200;
    constexpr char hex[] = "0123456789abcdef";
    std::string quoted = "'";
    std::size_t characters = 0;
    while (!text.empty()) {
        // Tested before the next character is taken, so a text of exactly 200 gets no ellipsis. An
        // escape counts as one character, and the result can be longer than 200.
        if (characters == MaxCharacters) {
            quoted += "\u2026";
            break;
        }
        ++characters;
        const Decoded next = DecodeUtf8(text);
        // Only one byte goes, so decoding resumes right behind a bad one. The control characters
        // here are single bytes too: 0x1B gives \x1b.
        if (next.length == 0 || next.codePoint < 0x20 || next.codePoint == 0x7F) {
            const auto byte = static_cast<unsigned char>(text.front());
            quoted += "\\x";
            quoted += hex[byte >> 4];
            quoted += hex[byte & 0x0F];
            text.remove_prefix(1);
            continue;
        }
        if (next.codePoint != U' ' && KindOf(next.codePoint) == CharacterKind::Other) {
            char digits[8];
            const auto [end, ec] = std::to_chars(std::begin(digits), std::end(digits),
                                                 static_cast<std::uint32_t>(next.codePoint), 16);
            std::string code(digits, end);
            for (char& c : code) {
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            quoted += "\\u{" + code + "}";
        } else {
            quoted.append(text.substr(0, next.length));
        }
        text.remove_prefix(next.length);
    }
    quoted += '\'';
    return quoted;
}

} // namespace tarvello
