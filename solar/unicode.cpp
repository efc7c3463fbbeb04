// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "unicode.h"

#include <algorithm>
#include <iterator>

namespace tarvello {

namespace {

struct KindRange {
    char32_t first;
    char32_t last;
    CharacterKind kind;
};

// The graphic characters and the marks; every other code point is Other.
constexpr KindRange Ranges[] = {
#include "unicodeclasses.inc"
};

} // namespace

CharacterKind KindOf(char32_t codePoint) noexcept {
    // The first range whose last code point is not below this one.
    const auto* range = std::lower_bound(std::begin(Ranges), std::end(Ranges), codePoint,
                                         [](const KindRange& r, char32_t c) { return r.last < c; });
    return range != std::end(Ranges) && range->first <= codePoint ? range->kind
                                                                  : CharacterKind::Other;
}

Decoded DecodeUtf8(std::string_view text) noexcept {
    if (text.empty()) {
        return {};
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        return {lead, 1};
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
    } else {
        return {};
    }
    if (text.size() < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0u) != 0x80u) {
            return {};
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    // The shortest form only, and no surrogate.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {};
    }
    return {value, length};
}

} // namespace tarvello
