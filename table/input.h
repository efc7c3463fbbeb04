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
    // Whether it is a regular file, which can be read again from the start.
    bool Regular() const { return regular_; }

protected:
    int_type underflow() override;

private:
    int fd_ = -1;
    bool owned_ = false;
    int error_ = 0;
    bool regular_ = false;
    std::unique_ptr<char[]> buffer_;
};

} // namespace tarvello
