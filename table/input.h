// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The table's way in: a file or standard input read as a stream, its bytes
// as they are, that tells a read error from the end of the file (the C++
// library's standard input takes every error for the end).
#pragma once

#include <memory>
#include <streambuf>
#include <string>

namespace tarvello {

class InputFile : public std::streambuf {
public:
    // Standard input.
    InputFile();
    // The file at a path (UTF-8); Error() says why when it cannot be opened.
    explicit InputFile(const std::string& path);
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The error that stopped the opening or the reading (errno's number), 0
    // while there is none; the reading then ends as at the end of the file.
    int Error() const { return error_; }
    // Whether it is a regular file (standard input too, when redirected
    // from one), which can be read again from where it began.
    bool Regular() const { return regular_; }

    // What a regular file is as it stands: its size and when it last
    // changed; a file that changes between two looks is not the one read.
    struct Stamp {
        long long size = -1;
        long long changedNs = -1;
        bool operator==(const Stamp&) const = default;
    };
    Stamp Now() const;
    // Bytes read since where it began.
    long long Consumed() const { return consumed_ - (egptr() - gptr()); }

    // A regular file read again from where it began, to at most LIMIT bytes
    // from there; false, with Error() set, when it cannot be.
    bool Rewind(long long limit);

protected:
    int_type underflow() override;

private:
    int fd_ = -1;
    bool owned_ = false;
    int error_ = 0;
    bool regular_ = false;
    long long start_ = 0;    // where the file was when it came
    long long consumed_ = 0; // bytes read into the buffer since then
    long long limit_ = -1;   // at most this many, or no bound
    std::unique_ptr<char[]> buffer_;

    void Describe();
};

} // namespace tarvello
