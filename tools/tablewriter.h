// Writes the rows of a table: for each date, the two numbers the calculation
// gives and the two texts the window shows for them.
#pragma once

#include "tableargs.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvello {

// A write to the output failed; holds the error number.
struct WriteError {
    int error;
};

// Buffered output to a file descriptor: nothing is written before the buffer
// is full or Flush is called. Throws WriteError when a write fails.
class Output {
public:
    explicit Output(int fd) : fd_(fd) {}
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void Append(std::string_view text) {
        if (text.size() > sizeof buffer_ - used_) {
            Flush();
        }
        if (text.size() > sizeof buffer_) {
            WriteAll(text);
            return;
        }
        text.copy(buffer_ + used_, text.size());
        used_ += text.size();
    }
    void Flush();

private:
    void WriteAll(std::string_view text);

    int fd_;
    std::size_t used_ = 0;
    char buffer_[1 << 16];
};

// Writes the header and one row for each date of the request, in the order
// asked, with the decimal separator that is current. today: the date of a
// request with no date. The rows of a long range are made on up to threads
// threads at once (0: as many as the processor has) and written in order.
// Throws WriteError.
void WriteTable(const TableRequest& request, TableFormat format, TDateTime today, Output& out,
                unsigned threads = 0);

} // namespace tarvello
