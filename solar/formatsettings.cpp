// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "formatsettings.h"

#include "errors.h"
#include "unicode.h"

namespace tarvello {

// Guards the decimal separator: the constructor throws unless one graphic code point spans the
// whole text, so ",," is refused because its first character covers one byte of two.
bool IsOneCharacter(std::string_view text) noexcept {
    const Decoded decoded = DecodeUtf8(text);
    return decoded.length != 0 && decoded.length == text.size() &&
           KindOf(decoded.codePoint) == CharacterKind::Graphic;
}

DecimalSeparator::DecimalSeparator(std::string_view text) {
    if (!IsOneCharacter(text)) {
        throw EConvertError(ErrorKind::SeparatorNotOneCharacter);
    }
    text_.assign(text);
}

} // namespace tarvello
