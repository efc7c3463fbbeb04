// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "input.h"

#include <cerrno>
#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvello {

namespace {

// Feeds a stream buffer from a file descriptor through one fixed block. Both constructors leave
// the get area empty, so the first read from the stream calls underflow, which refills the block
// and exposes the bytes it got. A failure to open or read is kept in error_ and looks like the end
// to the stream, so the caller has to ask Error() once reading stops.
constexpr std::size_t BufferSize = 1 << 16;

} // namespace

InputFile::InputFile() : fd_(0), buffer_(new char[BufferSize]) {
#ifdef _WIN32
    ::_setmode(fd_, _O_BINARY);
#endif
    setg(buffer_.get(), buffer_.get(), buffer_.get());
}

// owned_ makes the destructor close this descriptor; standard input leaves it false and stays
// open.
InputFile::InputFile(const std::string& path) : owned_(true), buffer_(new char[BufferSize]) {
    setg(buffer_.get(), buffer_.get(), buffer_.get());
#ifdef _WIN32
    // The first conversion only measures the length in wide characters, the second fills the
    // string.
    std::wstring wide(static_cast<std::size_t>(::MultiByteToWideChar(
                          CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0)),
                      L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(),
                          static_cast<int>(wide.size()));
    fd_ = ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY);
#else
    do {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
#endif
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
#ifdef _WIN32
    struct _stat64 info {};
    regular_ = ::_fstat64(fd_, &info) == 0 && (info.st_mode & _S_IFREG) != 0;
#else
    // A folder opens, and reading it fails: said at once.
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
        // The descriptor stays open until the destructor, but underflow sees the error and never
        // reads from it.
        error_ = EISDIR;
    }
    regular_ = ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
#endif
}

InputFile::~InputFile() {
    if (owned_ && fd_ >= 0) {
#ifdef _WIN32
        ::_close(fd_);
#else
        ::close(fd_);
#endif
    }
}

InputFile::int_type InputFile::underflow() {
    // Returns the current character without consuming it, as underflow must.
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    // An error is final: later calls do not retry the read.
    if (error_ != 0) {
        return traits_type::eof();
    }
    for (;;) {
#ifdef _WIN32
        const int got = ::_read(fd_, buffer_.get(), static_cast<unsigned>(BufferSize));
#else
        const ssize_t got = ::read(fd_, buffer_.get(), BufferSize);
#endif
        if (got > 0) {
            // The new bytes overwrite the old block, so nothing can be put back across a refill.
            setg(buffer_.get(), buffer_.get(), buffer_.get() + got);
            return traits_type::to_int_type(*gptr());
        }
        if (got == 0) {
            return traits_type::eof();
        }
#ifndef _WIN32
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A stream left non-blocking that has nothing yet: wait for it.
            pollfd ready{fd_, POLLIN, 0};
            // The timeout of -1 waits without limit. After any wake-up the read is tried again,
            // and its result decides; if poll itself fails, its errno is the one recorded below.
            if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) {
                continue;
            }
        }
#endif
        error_ = errno;
        return traits_type::eof();
    }
}

} // namespace tarvello
