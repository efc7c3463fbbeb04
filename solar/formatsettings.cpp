#include "formatsettings.h"

#include "errors.h"

#include <cstdint>

namespace tarvello {

namespace {

std::string& Separator() {
    static std::string separator = ".";
    return separator;
}

// Decodes the one UTF-8 sequence that must fill the whole text; false when
// the text is empty, malformed, overlong, a surrogate, or longer than one.
bool DecodeSingle(std::string_view text, char32_t& codePoint) noexcept {
    if (text.empty()) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        length = 1;
        value = lead;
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
        return false;
    }
    if (text.size() != length) {
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0u) != 0x80u) {
            return false;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return false;
    }
    codePoint = value;
    return true;
}

} // namespace

const std::string& DecimalSeparator() noexcept {
    return Separator();
}

bool IsOneCharacter(std::string_view text) noexcept {
    char32_t codePoint = 0;
    if (!DecodeSingle(text, codePoint)) {
        return false;
    }
    const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
    return !control;
}

void SetDecimalSeparator(std::string_view separator) {
    if (!IsOneCharacter(separator)) {
        throw EConvertError(
            "S\u00E9parateur d\u00E9cimal incorrect : il faut un seul caract\u00E8re");
    }
    Separator().assign(separator);
}

} // namespace tarvello
