// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "input.h"

#include <algorithm>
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

// Serves a file or standard input as raw bytes through a stream buffer over a system descriptor.
// Both constructors start with an empty buffer; once the descriptor is open, Describe finds
// whether it is a regular file and where it stands. From then on underflow refills the buffer as
// the reader drains it, and Rewind starts over from that place under a new bound. An error is kept
// in error_ and ends the reading until a Rewind succeeds.
constexpr std::size_t BufferSize = 1 << 16;

} // namespace

InputFile::InputFile() : fd_(0), buffer_(new char[BufferSize]) {
#ifdef _WIN32
    ::_setmode(fd_, _O_BINARY);
#endif
    // Three equal pointers mean nothing is buffered, so the first read goes to underflow.
    setg(buffer_.get(), buffer_.get(), buffer_.get());
    Describe();
}

InputFile::InputFile(const std::string& path) : owned_(true), buffer_(new char[BufferSize]) {
    setg(buffer_.get(), buffer_.get(), buffer_.get());
#ifdef _WIN32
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
        // fd_ stays negative here, so the destructor has nothing to close.
        error_ = errno;
        return;
    }
    Describe();
}

void InputFile::Describe() {
#ifdef _WIN32
    struct _stat64 info {};
    regular_ = ::_fstat64(fd_, &info) == 0 && (info.st_mode & _S_IFREG) != 0;
    if (regular_) {
        // Redirected input may already be partly read, so the start need not be 0.
        start_ = ::_lseeki64(fd_, 0, SEEK_CUR);
    }
#else
    // A folder opens, and reading it fails: said at once.
    struct stat info {};
    const bool known = ::fstat(fd_, &info) == 0;
    if (known && S_ISDIR(info.st_mode)) {
        // With error_ set, underflow reports the end without trying a read.
        error_ = EISDIR;
    }
    regular_ = known && S_ISREG(info.st_mode);
    if (regular_) {
        start_ = ::lseek(fd_, 0, SEEK_CUR);
    }
#endif
    // A regular file that cannot tell where it is is read as a stream.
    if (start_ < 0) {
        regular_ = false;
        start_ = 0;
    }
}

InputFile::Stamp InputFile::Now() const {
#ifdef _WIN32
    struct _stat64 info {};
    // A failed look gives -1 for both fields, which no regular file's size matches.
    if (::_fstat64(fd_, &info) != 0) {
        return {};
    }
    return {static_cast<long long>(info.st_size),
            static_cast<long long>(info.st_mtime) * 1'000'000'000};
#else
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        return {};
    }
    return {static_cast<long long>(info.st_size),
            static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
#endif
}

// A negative limit means no bound. With start_ 100 and limit 50, bytes 100 to 149 are read.
bool InputFile::Rewind(long long limit) {
#ifdef _WIN32
    const bool moved = ::_lseeki64(fd_, start_, SEEK_SET) == start_;
#else
    const bool moved = ::lseek(fd_, start_, SEEK_SET) == start_;
#endif
    if (!moved) {
        error_ = errno;
        return false;
    }
    error_ = 0;
    consumed_ = 0;
    limit_ = limit;
    // Drops what is still buffered; otherwise old bytes would come before those at start_.
    setg(buffer_.get(), buffer_.get(), buffer_.get());
    return true;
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
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    if (error_ != 0) {
        return traits_type::eof();
    }
    std::size_t wanted = BufferSize;
    if (limit_ >= 0) {
        if (consumed_ >= limit_) {
            return traits_type::eof();
        }
        // With a limit of 100000, a full first read takes 65536 bytes and the next asks for 34464.
        wanted = static_cast<std::size_t>(std::min<long long>(limit_ - consumed_, BufferSize));
    }
    for (;;) {
#ifdef _WIN32
        const int got = ::_read(fd_, buffer_.get(), static_cast<unsigned>(wanted));
#else
        const ssize_t got = ::read(fd_, buffer_.get(), wanted);
#endif
        if (got > 0) {
            // Counts the whole refill; Consumed() takes off what the reader has not reached yet.
            consumed_ += got;
            setg(buffer_.get(), buffer_.get(), buffer_.get() + got);
            return traits_type::to_int_type(*gptr());
        }
        // error_ stays 0, which tells a true end from a failure.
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
            // Waits without a time limit, then reads again. If poll itself fails otherwise, its
            // errno is the one kept below.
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
