// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tarvello {

// The text of the error box for an error's message: the message with a full
// stop added when its last character's code lies above that of "." (letters,
// digits, "/", ":", "?" get one; ".", ",", "-", "!", ")" and a space keep
// their ending). An empty message gives an empty text.
QString ErrorBoxText(const QString& message);

} // namespace tarvello
