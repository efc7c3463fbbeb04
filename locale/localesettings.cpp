// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "localesettings.h"

#include "solar/formatsettings.h"

#include <QString>

namespace tarvello {

std::string DecimalSeparatorOf(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    if (point.isEmpty()) {
        return ".";
    }
    // One character: a surrogate pair counts as one.
    const qsizetype length = point.size() > 1 && point.at(0).isHighSurrogate() ? 2 : 1;
    const QByteArray utf8 = point.left(length).toUtf8();
    std::string separator(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    return IsOneCharacter(separator) ? separator : ".";
}

DecimalSeparator SystemDecimalSeparator() {
    return DecimalSeparator(DecimalSeparatorOf(QLocale::system()));
}

} // namespace tarvello
