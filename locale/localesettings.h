// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The decimal separator the user's locale asks for. Shared by the window and
// the table program so that both always agree.
#pragma once

#include "solar/formatsettings.h"

#include <QLocale>
#include <string>

namespace tarvello {

// The first character of a locale's decimal point, UTF-8 encoded; "." when
// the locale gives none, or none that can serve as a separator.
std::string DecimalSeparatorOf(const QLocale& locale);

// The system locale's decimal separator.
DecimalSeparator SystemDecimalSeparator();

} // namespace tarvello
