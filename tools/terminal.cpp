// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "terminal.h"

#ifdef _WIN32
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace tarvello {

#ifdef _WIN32

namespace {

HANDLE HandleOf(std::FILE* stream) noexcept {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
}

// Kept at namespace scope because an atexit handler takes no arguments. Code page 0 means nothing
// to restore; a console mode can itself be 0, so it needs its own flag.
UINT savedOutputCodePage = 0;
DWORD savedErrorMode = 0;
bool errorModeSaved = false;

void RestoreConsole() noexcept {
    if (savedOutputCodePage != 0) {
        ::SetConsoleOutputCP(savedOutputCodePage);
    }
    if (errorModeSaved) {
        ::SetConsoleMode(HandleOf(stderr), savedErrorMode);
    }
}

} // namespace

bool IsTerminal(std::FILE* stream) noexcept {
    DWORD mode = 0;
    // The call succeeds only on a console handle, so a file or pipe gives false; the mode itself
    // is not used.
    return ::GetConsoleMode(HandleOf(stream), &mode) != 0;
}

void PrepareStandardStreams() noexcept {
    // The table goes out through WriteFile, past the C library; the
    // messages and the progress line, through it, as they are written.
    (void)::_setmode(::_fileno(stderr), _O_BINARY);
    // One console is enough: with stdout piped, stderr may still show text there, and the code
    // page belongs to the console, not the stream.
    if (!IsTerminal(stdout) && !IsTerminal(stderr)) {
        return;
    }
    const UINT codePage = ::GetConsoleOutputCP();
    // Saved only once the switch has worked, so a console already on UTF-8 is left alone at exit.
    if (codePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
        savedOutputCodePage = codePage;
    }
    DWORD mode = 0;
    // The order matters: mode holds stderr's flags only after the first call succeeds.
    if (::GetConsoleMode(HandleOf(stderr), &mode) &&
        (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0 &&
        ::SetConsoleMode(HandleOf(stderr), mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
        savedErrorMode = mode;
        errorModeSaved = true;
    }
    std::atexit(RestoreConsole);
}

#else

bool IsTerminal(std::FILE* stream) noexcept {
    return ::isatty(::fileno(stream)) != 0;
}

void PrepareStandardStreams() noexcept {}

#endif

} // namespace tarvello
