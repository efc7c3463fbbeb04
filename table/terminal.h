// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The few things the table program asks of its standard streams that differ
// between Unix and Windows.
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace tarvello {

// Whether the stream is a terminal (on Windows, a console: the NUL device,
// a character device too, is not one).
bool IsTerminal(std::FILE* stream) noexcept;

// Whether a status line can be drawn on the stream: a terminal (on Windows,
// a console).
bool ShowsStatusLine(std::FILE* stream) noexcept;

// Whether a file descriptor and a stream are the same terminal.
bool SameTerminal(int fd, std::FILE* stream) noexcept;

// The width of the terminal a stream is, in columns; 0 when it cannot be
// told.
int TerminalColumns(std::FILE* stream) noexcept;

// Whether the terminal takes the escape sequence that clears a line: on Unix
// when TERM names a terminal that is not "dumb"; never on Windows, whose
// consoles do not all take escapes (Windows' own before version 10, Wine's).
bool TakesEscapes() noexcept;

// What erases the status line now drawn, of so many characters: back to the
// line's start and clear to its end by an escape sequence where the
// terminal takes one; spaces over the line and back where it does not. The
// text stays until the next call, for a signal handler to write.
struct EraseText {
    const char* text;
    std::size_t length;
};
EraseText StatusLineErase(std::size_t characters, bool escapes) noexcept;

// A status line is drawn on stream from now on: a signal that ends the
// program (Ctrl+C, a hang-up, a closed pipe) erases it first while it is
// marked as drawn. ForgetStatusLine puts the handlers back as they were.
void WatchStatusLine(std::FILE* stream) noexcept;
void MarkStatusLine(bool drawn) noexcept;
void ForgetStatusLine() noexcept;

// Readies stdout and stderr for what the program writes: on Windows, stderr's
// bytes as they are (no LF to CR LF; the table on stdout goes past the C
// library), and consoles reading UTF-8, as they were before on exit.
// Nothing to do on Unix.
void PrepareStandardStreams() noexcept;

// The program's arguments, without its name, in UTF-8: on Windows from the
// wide command line (argv holds them in the ANSI code page, which may not
// hold them at all), elsewhere argv as it is.
std::vector<std::string> ProgramArguments(int argc, char* argv[]);

} // namespace tarvello
