// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "unicode.h"

#include <algorithm>
#include <iterator>

namespace tarvello {

namespace {

// Classifies code points and decodes UTF-8 one sequence at a time, with no allocation and no
// exception. KindOf runs a binary search over inclusive ranges, so the included table must stay
// sorted by code point and free of overlaps. IsDecimalDigit uses its own list of zeros and does
// not consult that table. DecodeUtf8 signals failure by length 0, so a caller stepping through a
// text must test for it before advancing by the length.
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
    // The search compares only the upper ends, so a code point in a gap lands on the range after
    // it; the test on first turns that into Other. The end test comes first because the end must
    // not be dereferenced.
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
        // 0xC0 and 0xC1 fall to the malformed branch: they could only begin overlong forms.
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
    // Checked before the loop, which indexes up to length - 1.
    if (text.size() < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0u) != 0x80u) {
            return {};
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3Fu);
    }
    // The shortest form only, and no surrogate.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length, here 2 to 4. E0 80 80 decodes to 0, below 0x800, and is
    // refused; ED A0 80 gives the surrogate 0xD800.
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {};
    }
    return {value, length};
}

bool IsDecimalDigit(char32_t codePoint) noexcept {
    // Each script's digits are ten code points in a row from its zero.
    static constexpr char32_t Zeros[] = {
        0x30,    0x660,   0x6F0,   0x7C0,   0x966,   0x9E6,   0xA66,   0xAE6,   0xB66,   0xBE6,
        0xC66,   0xCE6,   0xD66,   0xDE6,   0xE50,   0xED0,   0xF20,   0x1040,  0x1090,  0x17E0,
        0x1810,  0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,
        0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066,
        0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0,
        0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2,
        0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E950, 0x1FBF0,
    };
    for (const char32_t zero : Zeros) {
        if (codePoint >= zero && codePoint < zero + 10) {
            return true;
        }
    }
    return false;
}

} // namespace tarvello
