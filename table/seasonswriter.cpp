// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "seasonswriter.h"

#include "processors.h"
#include "progress.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvello {

std::string_view SeasonName(Season season) noexcept {
    switch (season) {
    case Season::MarchEquinox:
        return "march_equinox";
    case Season::JuneSolstice:
        return "june_solstice";
    case Season::SeptemberEquinox:
        return "september_equinox";
    case Season::DecemberSolstice:
        break;
    }
    return "december_solstice";
}

namespace {

// The text form's columns: the event's name to its widest, the instants as
// they are, two spaces apart.
constexpr std::size_t EventWidth = 17; // "september_equinox"
constexpr std::string_view Gap = "  ";

void WriteRow(std::string& text, TableFormat format, std::string_view event, std::string_view ut,
              std::string_view tt) {
    const std::string_view fields[] = {event, ut, tt};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0) {
            text += format == TableFormat::Csv ? "," : format == TableFormat::Tsv ? "\t" : Gap;
        }
        text += fields[i];
        // Every column but the last to its width; the instants all have
        // theirs, as do their headings once padded.
        const std::size_t width = i == 0 ? EventWidth : 19;
        if (format == TableFormat::Text && i + 1 < std::size(fields) && fields[i].size() < width) {
            text.append(width - fields[i].size(), ' ');
        }
    }
    text += format == TableFormat::Csv ? "\r\n" : "\n";
}

} // namespace

void WriteSeasons(const TableRequest& request, TableFormat format, Output& out, unsigned threads,
                  Progress* progress) {
    const SeasonSpan span = request.seasons.value_or(SeasonSpan{});
    const auto years = static_cast<std::size_t>(span.last - span.first + 1);
    std::vector<std::array<SeasonInstant, 4>> found(years);
    if (threads == 0) {
        threads = UsableProcessors();
    }
    threads = static_cast<unsigned>(std::clamp<std::size_t>(threads, 1, years));

    // Each thread takes the next year not yet taken.
    std::atomic<std::size_t> next{0};
    std::atomic<long long> done{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < years; i = next++) {
            found[i] = SeasonsOf(span.first + static_cast<int>(i));
            done += 4;
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // those started, and this one, do the rest
        }
    }
    // The rows found so far, told on a thread of its own however many find
    // them (on one CPU too).
    std::thread watcher;
    std::atomic<bool> finished{false};
    if (progress != nullptr) {
        try {
            watcher = std::thread([&] {
                while (!finished) {
                    progress->Update(done);
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            });
        } catch (const std::system_error&) {
            // No progress to show: the table comes all the same.
        }
    }
    work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    finished = true;
    if (watcher.joinable()) {
        watcher.join();
    }

    std::string text;
    WriteRow(text, format, SeasonColumns[0], SeasonColumns[1], SeasonColumns[2]);
    out.Append(text);
    for (const auto& year : found) {
        text.clear();
        for (const SeasonInstant& season : year) {
            WriteRow(text, format, SeasonName(season.season), InstantText(season.utDays),
                     InstantText(season.ttDays));
        }
        out.Append(text);
    }
    if (progress != nullptr) {
        progress->Update(done);
    }
}

} // namespace tarvello
