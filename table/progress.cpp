// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "progress.h"

#include "terminal.h"

namespace tarvello {

namespace {

constexpr auto Quiet = std::chrono::seconds(1);         // shorter runs show nothing
constexpr auto Redraw = std::chrono::milliseconds(250); // at most four lines a second

} // namespace

Progress::Progress(std::FILE* stream, long long totalRows, int rowsFd)
    : stream_(stream), total_(totalRows), terminal_(TakesEscapes(stream)),
      sharing_(terminal_ && SameTerminal(rowsFd, stream)) {}

Progress::~Progress() {
    Erase();
    if (shown_) {
        ForgetStatusLine();
    }
}

void Progress::Erase() {
    if (drawn_) {
        // The line goes, and the terminal is as it was.
        std::fputs(StatusLineErase, stream_);
        std::fflush(stream_);
        drawn_ = false;
        MarkStatusLine(false);
    }
}

void Progress::BeforeRows() {
    if (sharing_) {
        Erase();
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
    if (!shown_) {
        // From now on a signal that ends the program erases the line first.
        WatchStatusLine(stream_);
        shown_ = true;
    }
    lastDrawn_ = now;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const double left =
        elapsed * static_cast<double>(total_ - rowsDone) / static_cast<double>(rowsDone);
    MarkStatusLine(true);
    std::fprintf(stream_, "%starvello-table: %lld of %lld rows, %.0f s left", StatusLineErase,
                 rowsDone, total_, left);
    std::fflush(stream_);
    drawn_ = true;
}

} // namespace tarvello
