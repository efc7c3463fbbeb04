// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "progress.h"

#include "terminal.h"

namespace tarvello {

namespace {

constexpr auto Quiet = std::chrono::seconds(1);         // shorter runs show nothing
constexpr auto Redraw = std::chrono::milliseconds(250); // at most four lines a second

} // namespace

Progress::Progress(std::FILE* stream, long long totalRows)
    : stream_(stream), total_(totalRows), terminal_(IsTerminal(stream)) {}

Progress::~Progress() {
    if (shown_) {
        // The line goes, and the terminal is as it was.
        std::fputs("\r\033[K", stream_);
        std::fflush(stream_);
    }
}

void Progress::Update(long long rowsDone) {
    if (!terminal_ || total_ <= 0 || rowsDone <= 0) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now - start_ < Quiet || (shown_ && now - lastDrawn_ < Redraw)) {
        return;
    }
    lastDrawn_ = now;
    shown_ = true;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const double left =
        elapsed * static_cast<double>(total_ - rowsDone) / static_cast<double>(rowsDone);
    std::fprintf(stream_, "\r\033[Ktarvello-table: %lld of %lld rows, %.0f s left", rowsDone,
                 total_, left);
    std::fflush(stream_);
}

} // namespace tarvello
