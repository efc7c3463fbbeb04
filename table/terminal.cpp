// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "terminal.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

#ifdef _WIN32
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#else
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvello {

namespace {

// The status line's state, as a signal handler may read it.
volatile std::sig_atomic_t lineDrawn = 0;
// A plain descriptor, not the FILE, because the eraser writes past the C library's buffers and
// locks. WatchStatusLine sets it before any handler is installed, so a handler does not meet the
// -1.
int lineFd = -1;
// What erases it: "\r", spaces, "\r" at most.
constexpr std::size_t LongestLine = 200;
// Room for "\r", 200 spaces and a closing "\r", 202 bytes in all; it starts as the escape form,
// whose 4 bytes match eraseLength.
char eraseText[LongestLine + 2] = "\r\033[K";
volatile std::size_t eraseLength = 4;

} // namespace

// Fills the one shared buffer and returns a view of it, so a later call changes the text an
// earlier result points to.
EraseText StatusLineErase(std::size_t characters, bool escapes) noexcept {
    if (escapes) {
        static constexpr char Clear[] = "\r\033[K";
        std::memcpy(eraseText, Clear, sizeof Clear);
        // The array's size counts its terminating zero: 5 bytes copied, 4 to be written.
        eraseLength = sizeof Clear - 1;
    } else {
        // Capped so the closing "\r" still fits: 10 characters give a length of 12, while 250 give
        // 200 spaces and a length of 202.
        const std::size_t spaces = characters < LongestLine ? characters : LongestLine;
        eraseText[0] = '\r';
        std::memset(eraseText + 1, ' ', spaces);
        eraseText[spaces + 1] = '\r';
        eraseLength = spaces + 2;
    }
    return {eraseText, eraseLength};
}

void MarkStatusLine(bool drawn) noexcept {
    lineDrawn = drawn ? 1 : 0;
}

#ifdef _WIN32

namespace {

HANDLE HandleOf(std::FILE* stream) noexcept {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
}

// Zero means the code page was not changed, and RestoreConsole then leaves the console alone.
UINT savedOutputCodePage = 0;

void RestoreConsole() noexcept {
    if (savedOutputCodePage != 0) {
        ::SetConsoleOutputCP(savedOutputCodePage);
    }
}

} // namespace

bool IsTerminal(std::FILE* stream) noexcept {
    DWORD mode = 0;
    return ::GetConsoleMode(HandleOf(stream), &mode) != 0;
}

bool ShowsStatusLine(std::FILE* stream) noexcept {
    return IsTerminal(stream);
}

int TerminalColumns(std::FILE* stream) noexcept {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(HandleOf(stream), &info) == 0) {
        return 0;
    }
    // Both edges of the window are inclusive: Left 0 and Right 79 make 80 columns.
    return info.srWindow.Right - info.srWindow.Left + 1;
}

bool TakesEscapes() noexcept {
    return false;
}

bool SameTerminal(int fd, std::FILE* stream) noexcept {
    // A process has one console.
    DWORD mode = 0;
    return ::GetConsoleMode(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), &mode) != 0 &&
           IsTerminal(stream);
}

namespace {

// Windows runs this on a thread of its own while the program may still be working, so it touches
// just the flag, the descriptor and the prepared text.
BOOL WINAPI EraseOnControl(DWORD) {
    if (lineDrawn != 0) {
        DWORD written = 0;
        ::WriteFile(reinterpret_cast<HANDLE>(::_get_osfhandle(lineFd)), eraseText,
                    static_cast<DWORD>(eraseLength), &written, nullptr);
    }
    return FALSE; // and the program ends as it would have
}

} // namespace

void WatchStatusLine(std::FILE* stream) noexcept {
    lineFd = ::_fileno(stream);
    ::SetConsoleCtrlHandler(EraseOnControl, TRUE);
}

void ForgetStatusLine() noexcept {
    ::SetConsoleCtrlHandler(EraseOnControl, FALSE);
    lineDrawn = 0;
}

void PrepareStandardStreams() noexcept {
    // The table goes out through WriteFile, past the C library; the
    // messages and the progress line, through it, as they are written.
    (void)::_setmode(::_fileno(stderr), _O_BINARY);
    if (!IsTerminal(stdout) && !IsTerminal(stderr)) {
        return;
    }
    const UINT codePage = ::GetConsoleOutputCP();
    // The old page is kept only if the change succeeded; a console already in UTF-8 needs no
    // restoring.
    if (codePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
        savedOutputCodePage = codePage;
    }
    std::atexit(RestoreConsole);
}

std::vector<std::string> ProgramArguments(int argc, char* argv[]) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        return {argv + (argc > 0 ? 1 : 0), argv + argc};
    }
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) {
        // With a length of -1 the count includes the terminating zero: a two-byte "é" gives 3, and
        // the string is made 2 long. An empty or unconvertible argument still takes its place in
        // the list, as an empty string.
        const int bytes =
            ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<std::size_t>(bytes > 0 ? bytes - 1 : 0), '\0');
        if (bytes > 1) {
            ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), bytes, nullptr, nullptr);
        }
        args.push_back(std::move(arg));
    }
    ::LocalFree(wide);
    return args;
}

#else

bool IsTerminal(std::FILE* stream) noexcept {
    return ::isatty(::fileno(stream)) != 0;
}

bool ShowsStatusLine(std::FILE* stream) noexcept {
    return IsTerminal(stream);
}

int TerminalColumns(std::FILE* stream) noexcept {
    winsize size{};
    if (::ioctl(::fileno(stream), TIOCGWINSZ, &size) != 0) {
        return 0;
    }
    // This may be 0 too, when the terminal does not know its size; callers read that as a width
    // that cannot be told.
    return size.ws_col;
}

bool TakesEscapes() noexcept {
    const char* term = std::getenv("TERM");
    return term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}

bool SameTerminal(int fd, std::FILE* stream) noexcept {
    struct stat a {};
    struct stat b {};
    // The device number tells one terminal from another even when the two descriptors were opened
    // separately. It has a meaning only for device files, hence isatty first.
    return ::isatty(fd) != 0 && IsTerminal(stream) && ::fstat(fd, &a) == 0 &&
           ::fstat(::fileno(stream), &b) == 0 && a.st_rdev == b.st_rdev;
}

namespace {

// The signals that end a program while it writes, and their handlers before.
constexpr int Ending[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
// Entry i belongs to Ending[i]; WatchStatusLine fills it and ForgetStatusLine puts it back.
struct sigaction before[std::size(Ending)];
bool watching = false;

// Uses only calls allowed in a signal handler. The signal is blocked while its handler runs, so
// the one raised here is delivered on return, when the default action ends the program.
void EraseAndEnd(int signal) {
    if (lineDrawn != 0) {
        [[maybe_unused]] const ssize_t n = ::write(lineFd, eraseText, eraseLength);
    }
    // Then the signal ends the program as it would have.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

} // namespace

void WatchStatusLine(std::FILE* stream) noexcept {
    lineFd = ::fileno(stream);
    struct sigaction erase {};
    erase.sa_handler = EraseAndEnd;
    ::sigemptyset(&erase.sa_mask);
    // Each old handler is read before it is replaced. A second watch without ForgetStatusLine in
    // between would save EraseAndEnd itself as the handler to go back to.
    for (std::size_t i = 0; i < std::size(Ending); ++i) {
        ::sigaction(Ending[i], nullptr, &before[i]);
        // A signal the caller ignores stays ignored.
        if (before[i].sa_handler != SIG_IGN) {
            ::sigaction(Ending[i], &erase, nullptr);
        }
    }
    watching = true;
}

void ForgetStatusLine() noexcept {
    // Without a watch the saved entries hold nothing to put back.
    if (watching) {
        for (std::size_t i = 0; i < std::size(Ending); ++i) {
            ::sigaction(Ending[i], &before[i], nullptr);
        }
        watching = false;
    }
    lineDrawn = 0;
}

void PrepareStandardStreams() noexcept {}

std::vector<std::string> ProgramArguments(int argc, char* argv[]) {
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

#endif

} // namespace tarvello
