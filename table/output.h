// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The table's way out: buffered writes to a file descriptor, each system's
// errors told in the C library's numbers.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace tarvello {

// A write to the output failed; holds the error number.
struct WriteError {
    int error;
};

// Buffered output to a file descriptor: nothing is written before the buffer
// is full or Flush is called. Throws WriteError when a write fails. What
// is given to it comes in whole rows, and what reaches the reader ends at
// a row's end: when a write fails part way into a regular file (a full
// disk, a size limit), the file is cut back to its last whole row.
class Output {
public:
    explicit Output(int fd);
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void Append(std::string_view text) {
        if (text.size() > BufferSize - used_) {
            Flush();
        }
        if (text.size() > BufferSize) {
            WriteAll(text);
            return;
        }
        text.copy(buffer_.get() + used_, text.size());
        used_ += text.size();
    }
    void Flush();
    // Called before each write to the file descriptor: a status line on the
    // same terminal is erased there first.
    void BeforeEachWrite(std::function<void()> call) { beforeWrite_ = std::move(call); }
    // Flushes, then closes the file descriptor: a write error that shows
    // only when the file is closed (a quota, a network file system) is
    // reported too. Throws WriteError.
    void Close();

private:
    void WriteAll(std::string_view text);
    // TEXT written, all of it; where a write fails, a regular file is cut
    // back to its last whole row before WriteError is thrown.
    void WritePiece(std::string_view text);
    // After a write that failed part way into a regular file, the file cut
    // back to the end of its last whole row.
    void CutToLastRow(std::string_view written) noexcept;

    int fd_;
    // A pipe, a socket or a terminal: written a few rows at a time, each
    // write whole (at most PIPE_BUF bytes, which a pipe never splits), so
    // that a signal that ends the program leaves no row cut in two.
    bool rowsWhole_ = false;
    bool regular_ = false;
    std::function<void()> beforeWrite_;
    bool closed_ = false;
    std::size_t used_ = 0;
    // On the heap: a program's stack may be small.
    static constexpr std::size_t BufferSize = 1 << 16;
    std::unique_ptr<char[]> buffer_;
};

} // namespace tarvello
