// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Must not build: the table's libraries give no way into the window's folder.
#include "app/datetext.h"

int main() {}
