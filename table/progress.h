// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Progress of a long table on a terminal: rows done of rows asked and the
// time left, redrawn in place on one line. The line has one owner, which
// knows what else writes to its terminal: when the rows go there too, the
// line is erased before each write of rows and drawn again after; it is
// erased at the end, and when a signal or a closed pipe ends the program.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>

namespace tarvello {

class Progress {
public:
    // Shows progress on stream when it is a terminal and the table takes
    // longer than the quiet period, in a form that fits the terminal's
    // width; otherwise stays silent.
    // Where the line goes, how many rows the table has, where the rows go,
    // and how long a run stays silent: named, so that none is taken for
    // another.
    struct Where {
        std::FILE* stream;
        long long totalRows;
        int rowsFd;
        std::chrono::milliseconds quiet = std::chrono::seconds(1);
    };
    explicit Progress(Where where);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // So many rows are written; redraws at most four times a second.
    void Update(long long rowsDone);

    // Rows are about to be written: where they share the line's terminal,
    // the line goes first, and a later Update draws it again.
    void BeforeRows();

private:
    using Clock = std::chrono::steady_clock;

    void Erase();

    std::FILE* stream_;
    long long total_;
    bool terminal_;
    bool escapes_; // the terminal takes the escape that clears a line
    bool sharing_;
    bool shown_ = false;
    bool drawn_ = false; // the line is on the terminal now
    std::size_t drawnLength_ = 0;
    Clock::duration quiet_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastDrawn_ = start_;
};

} // namespace tarvello
