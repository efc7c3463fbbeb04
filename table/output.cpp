// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "output.h"

#include <algorithm>
#include <cerrno>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <climits>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvello {

Output::Output(int fd) : fd_(fd), buffer_(new char[BufferSize]) {
#ifndef _WIN32
    struct stat info {};
    if (::fstat(fd_, &info) == 0) {
        regular_ = S_ISREG(info.st_mode);
        rowsWhole_ = S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) || ::isatty(fd_) != 0;
    }
#endif
}

void Output::Flush() {
    WriteAll(std::string_view(buffer_.get(), used_));
    used_ = 0;
}

void Output::Close() {
    Flush();
    if (closed_) {
        return;
    }
    closed_ = true;
#ifdef _WIN32
    if (::_close(fd_) != 0) {
#else
    if (::close(fd_) != 0 && errno != EINTR) {
#endif
        throw WriteError{errno};
    }
}

#ifdef _WIN32

namespace {

// The C library's number for a Windows error on writing.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
    case ERROR_PIPE_NOT_CONNECTED: // Wine's word for it
        return EPIPE;              // the reader has gone
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    default:
        return EIO;
    }
}

} // namespace

void Output::WriteAll(std::string_view text) {
    // WriteFile, not the C library's write: the bytes as they are, and the
    // system's own error (the library calls a closed pipe an invalid argument).
    if (beforeWrite_ && !text.empty()) {
        beforeWrite_();
    }
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd_));
    if (handle == INVALID_HANDLE_VALUE) {
        throw WriteError{EBADF};
    }
    while (!text.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 30));
        DWORD written = 0;
        if (::WriteFile(handle, text.data(), chunk, &written, nullptr) == 0) {
            throw WriteError{ErrnoOf(::GetLastError())};
        }
        text.remove_prefix(written);
    }
}

#else

void Output::WriteAll(std::string_view text) {
    if (beforeWrite_ && !text.empty()) {
        beforeWrite_();
    }
    if (!rowsWhole_) {
        WritePiece(text);
        return;
    }
    while (!text.empty()) {
        // As many whole rows as PIPE_BUF holds; a longer row alone.
        std::size_t piece = text.size();
        if (piece > PIPE_BUF) {
            const std::size_t end = text.rfind('\n', PIPE_BUF - 1);
            piece = end != std::string_view::npos ? end + 1
                                                  : std::min(text.size(), text.find('\n') + 1);
        }
        WritePiece(text.substr(0, piece));
        text.remove_prefix(piece);
    }
}

void Output::WritePiece(std::string_view text) {
    const std::string_view whole = text;
    while (!text.empty()) {
        const ssize_t written = ::write(fd_, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // An output left non-blocking that is full: wait for room.
                pollfd ready{fd_, POLLOUT, 0};
                if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) {
                    continue;
                }
            }
            const int error = errno;
            CutToLastRow(whole.substr(0, whole.size() - text.size()));
            throw WriteError{error};
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void Output::CutToLastRow(std::string_view written) noexcept {
    if (!regular_ || written.empty() || written.back() == '\n') {
        return;
    }
    const std::size_t rowEnd = written.rfind('\n');
    const auto cut =
        static_cast<off_t>(written.size() - (rowEnd == std::string_view::npos ? 0 : rowEnd + 1));
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at >= cut) {
        [[maybe_unused]] const int ignored = ::ftruncate(fd_, at - cut);
    }
}

#endif

} // namespace tarvello
