// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Progress of a long table on a terminal: rows done of rows asked and the
// time left, redrawn in place on one line, and cleared at the end.
#pragma once

#include <chrono>
#include <cstdio>

namespace tarvello {

class Progress {
public:
    // Shows progress on stream when it is a terminal and the table takes
    // more than a second; otherwise stays silent.
    Progress(std::FILE* stream, long long totalRows);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // So many rows are written; redraws at most four times a second.
    void Update(long long rowsDone);

private:
    using Clock = std::chrono::steady_clock;

    std::FILE* stream_;
    long long total_;
    bool terminal_;
    bool shown_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastDrawn_ = start_;
};

} // namespace tarvello
