// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "progress.h"

#include "terminal.h"

namespace tarvello {

namespace {

constexpr auto Redraw = std::chrono::milliseconds(250); // at most four lines a second

} // namespace

Progress::Progress(Where where)
    : stream_(where.stream), total_(where.totalRows), terminal_(ShowsStatusLine(where.stream)),
      escapes_(TakesEscapes()), sharing_(terminal_ && SameTerminal(where.rowsFd, where.stream)),
      quiet_(where.quiet) {}

Progress::~Progress() {
    Erase();
    if (shown_) {
        ForgetStatusLine();
    }
}

void Progress::Erase() {
    if (drawn_) {
        // The line goes, and the terminal is as it was.
        const EraseText erase = StatusLineErase(drawnLength_, escapes_);
        std::fwrite(erase.text, 1, erase.length, stream_);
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
    if (now - start_ < quiet_ || (shown_ && now - lastDrawn_ < Redraw)) {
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
    // The longest form that fits the terminal's width, short of its last
    // column (a line that reaches it wraps on some terminals, and an erase
    // then clears only the last screen line); none when no form fits.
    const int columns = TerminalColumns(stream_);
    const std::size_t room = columns > 0 ? static_cast<std::size_t>(columns - 1) : 79;
    char line[128];
    const auto fits = [room](int length) {
        return length > 0 && static_cast<std::size_t>(length) <= room;
    };
    int length = std::snprintf(line, sizeof line, "tarvello-table: %lld of %lld rows, %.0f s left",
                               rowsDone, total_, left);
    if (!fits(length)) {
        length = std::snprintf(line, sizeof line, "%lld of %lld rows, %.0f s left", rowsDone,
                               total_, left);
    }
    if (!fits(length)) {
        length = std::snprintf(line, sizeof line, "%lld/%lld rows", rowsDone, total_);
    }
    if (!fits(length)) {
        Erase();
        return;
    }
    // The line before goes, then this one is drawn, and what erases it is ready.
    const EraseText erase = StatusLineErase(drawn_ ? drawnLength_ : 0, escapes_);
    std::fwrite(erase.text, 1, erase.length, stream_);
    drawnLength_ = static_cast<std::size_t>(length);
    std::fwrite(line, 1, drawnLength_, stream_);
    StatusLineErase(drawnLength_, escapes_);
    MarkStatusLine(true);
    std::fflush(stream_);
    drawn_ = true;
}

} // namespace tarvello
