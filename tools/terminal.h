// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The few things the table program asks of its standard streams that differ
// between Unix and Windows.
#pragma once

#include <cstdio>

namespace tarvello {

// Whether the stream is a terminal (on Windows, a console: the NUL device,
// a character device too, is not one).
bool IsTerminal(std::FILE* stream) noexcept;

// Readies stdout and stderr for what the program writes: on Windows, stderr's
// bytes as they are (no LF to CR LF; the table on stdout goes past the C
// library), and consoles reading UTF-8 and taking the progress line's
// escapes, as they were before on exit. Nothing to do on Unix.
void PrepareStandardStreams() noexcept;

} // namespace tarvello
