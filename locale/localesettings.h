// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The decimal separator the user's locale asks for, as the calculation
// library holds it. Shared by the window and the table program so that both
// always agree.
#pragma once

#include <QLocale>
#include <string>

namespace tarvello {

// The first character of a locale's decimal point, UTF-8 encoded; "." when
// the locale gives none, or none that can serve as a separator.
std::string DecimalSeparatorOf(const QLocale& locale);

// Sets the library's decimal separator from the system locale.
void UseSystemDecimalSeparator();

} // namespace tarvello
