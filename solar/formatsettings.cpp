// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "formatsettings.h"

#include "errors.h"
#include "unicode.h"

namespace tarvello {

namespace {

std::string& Separator() {
    static std::string separator = ".";
    return separator;
}

} // namespace

const std::string& DecimalSeparator() noexcept {
    return Separator();
}

bool IsOneCharacter(std::string_view text) noexcept {
    const Decoded decoded = DecodeUtf8(text);
    return decoded.length != 0 && decoded.length == text.size() &&
           KindOf(decoded.codePoint) == CharacterKind::Graphic;
}

void SetDecimalSeparator(std::string_view separator) {
    if (!IsOneCharacter(separator)) {
        throw EConvertError(
            "S\u00E9parateur d\u00E9cimal incorrect : il faut un seul caract\u00E8re");
    }
    Separator().assign(separator);
}

} // namespace tarvello
