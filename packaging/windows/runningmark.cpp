// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Linked into both Windows programs: while one of them runs, a named mutex
// says so, and the installer and the uninstaller wait for it to be closed
// instead of leaving files behind.
#include <windows.h>

namespace {

struct RunningMark {
    // Held until the process ends; Windows closes it then.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, L"Local\\TarvelloRunning");
};

const RunningMark mark;

} // namespace
