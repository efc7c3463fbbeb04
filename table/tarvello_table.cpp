// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// tarvello-table: the Sun's declination and right ascension for many dates,
// as a table for people (text) or programs (csv, tsv).
#include "input.h"
#include "localesettings.h"
#include "progress.h"
#include "seasonswriter.h"
#include "solar/errors.h"
#include "solar/formatsettings.h"
#include "tableargs.h"
#include "tablewriter.h"
#include "terminal.h"

#include <QLocale>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <istream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

// The exit statuses, one for each cause.
constexpr int WriteFailed = 1;       // the table could not be written
constexpr int CannotRun = 1;         // no memory, or nothing else the system could give
constexpr int BadArgument = 2;       // a bad argument, or a clock outside the years
constexpr int CalculationFailed = 3; // a date the calculation could not be made for
constexpr int ClosedPipe = 128 + 13; // SIGPIPE's number on Linux

void Complain(const std::string& message) {
    std::fprintf(stderr, "tarvello-table: %s\n", message.c_str());
}

// The dates of --dates. A table in text must know them all before its
// first row (the date column's width): read from a stream, they are read
// whole first. Otherwise they are read as the table is written, a block at a
// time; a file is read once before, to check every line (a bad one then
// stops the program before any row), count its dates and find the widest.
class DatesSource {
public:
    // Readies the dates of request.datesFile; false, said, when they
    // cannot be read.
    bool Open(tarvello::TableRequest& request, tarvello::TableFormat format) {
        using namespace tarvello;
        DatesFile& dates = *request.datesFile;
        name_ = dates.path == "-" ? "standard input" : Quoted(dates.path);
        if (!OpenFile(dates.path)) {
            return false;
        }
        if (file_->Regular()) {
            // Read twice through the one descriptor: checked whole first, so
            // that a bad line stops the program before any row, then read
            // for the table, to the bytes checked and no further. A file
            // that changes in between, or while the table is written, is
            // refused: its rows would not be the dates checked.
            stamp_ = file_->Now();
            std::istream in(file_.get());
            DatesReader check(in, name_);
            std::vector<TableItem> block;
            dates.rows = 0;
            try {
                while (check.Next(block, BlockDates)) {
                    dates.rows += static_cast<long long>(block.size());
                    for (const TableItem& date : block) {
                        if (IsoLength(date.from.time) > IsoLength(dates.widest)) {
                            dates.widest = date.from.time;
                        }
                    }
                }
            } catch (const ArgumentError& e) {
                Complain(e.message);
                return false;
            }
            if (!Readable()) {
                return false;
            }
            const long long checked = file_->Consumed();
            if (file_->Now() != stamp_) {
                Complain(name_ + " changed while it was read: read it again when it is still");
                return false;
            }
            if (!file_->Rewind(checked)) {
                return Readable();
            }
        } else if (format == TableFormat::Text) {
            std::istream in(file_.get());
            const auto error = ReadDates(in, request);
            if (!Readable()) {
                return false;
            }
            if (error) {
                Complain(error->message);
                return false;
            }
            return true;
        }
        dates.streamed = true;
        in_ = std::make_unique<std::istream>(file_.get());
        reader_ = std::make_unique<DatesReader>(*in_, name_);
        // The first block read now: a stream that cannot be read at all, or
        // a bad line among its first dates, stops the program before any row.
        try {
            pendingMore_ = reader_->Next(pending_, BlockDates);
            prefetched_ = true;
        } catch (const ArgumentError& e) {
            Complain(e.message);
            return false;
        }
        return Readable();
    }

    // The next block of dates, while the table is written.
    tarvello::DatesBlocks Blocks() {
        if (!reader_) {
            return {};
        }
        return [this](std::vector<tarvello::TableItem>& block) {
            if (prefetched_) {
                prefetched_ = false;
                block.swap(pending_);
                return pendingMore_;
            }
            const bool more = reader_->Next(block, BlockDates);
            if (!more && file_->Error() != 0) {
                throw tarvello::ArgumentError{"cannot read " + name_ + ": " +
                                              std::strerror(file_->Error())};
            }
            if (!more && file_->Regular() && file_->Now() != stamp_) {
                throw tarvello::ArgumentError{
                    name_ + " changed while the table was written: its rows may not be its dates"};
            }
            return more;
        };
    }

private:
    static constexpr std::size_t BlockDates = 1 << 16;

    bool OpenFile(const std::string& path) {
        using tarvello::InputFile;
        file_ = path == "-" ? std::make_unique<InputFile>() : std::make_unique<InputFile>(path);
        return Readable();
    }
    // Reading that stopped for anything but the end of the file, said.
    bool Readable() {
        if (file_->Error() != 0) {
            Complain("cannot read " + name_ + ": " + std::strerror(file_->Error()));
            return false;
        }
        return true;
    }

    std::string name_;
    std::unique_ptr<tarvello::InputFile> file_;
    tarvello::InputFile::Stamp stamp_; // a regular file as it was checked
    std::unique_ptr<std::istream> in_;
    std::unique_ptr<tarvello::DatesReader> reader_;
    // The first block, read before the table starts.
    std::vector<tarvello::TableItem> pending_;
    bool pendingMore_ = false;
    bool prefetched_ = false;
};

// How long a table runs before its progress shows: a second, or the
// milliseconds TARVELLO_PROGRESS_QUIET_MS gives (the tests' short runs).
std::chrono::milliseconds QuietPeriod() {
    const char* given = std::getenv("TARVELLO_PROGRESS_QUIET_MS");
    long long ms = 0;
    if (given != nullptr) {
        const char* end = given + std::strlen(given);
        const auto [stop, error] = std::from_chars(given, end, ms);
        if (error == std::errc() && stop == end && ms >= 0) {
            return std::chrono::milliseconds(ms);
        }
    }
    return std::chrono::seconds(1);
}

// What went wrong in the calculation, in this program's words.
std::string WhatFailed(const tarvello::Exception& error) {
    using tarvello::ErrorKind;
    const tarvello::ErrorValues& v = error.Values();
    switch (error.Kind()) {
    case ErrorKind::InvalidOperation:
        return "a floating-point operation had no result";
    case ErrorKind::DateNotInCalendar:
        return "no date " + std::to_string(v.year) + "-" + std::to_string(v.month) + "-" +
               std::to_string(v.day) + " in the years " + tarvello::YearsText();
    case ErrorKind::TimeNotInDay:
        return "no time " + std::to_string(v.hour) + ":" + std::to_string(v.minute) + ":" +
               std::to_string(v.second) + " in a day";
    case ErrorKind::SerialOutOfRange:
        return "a day outside the years " + tarvello::YearsText();
    case ErrorKind::NoLocalDate:
        return "the system's time zone gives no date";
    case ErrorKind::SeparatorNotOneCharacter:
        return "the decimal separator is not one character";
    }
    return error.what();
}

// Today's date, for a request with no date: the clock must show a year the
// table can write. Nothing, said, when it does not.
std::optional<tarvello::TDateTime> Today() {
    using namespace tarvello;
    try {
        const std::chrono::year_month_day day = LocalToday();
        const int year = static_cast<int>(day.year());
        if (year < MinYear || year > MaxYear) {
            Complain("the clock shows the year " + std::to_string(year) + ", outside the years " +
                     YearsText() + ": give a date");
            return std::nullopt;
        }
        return EncodeDate(day);
    } catch (const Exception&) {
        Complain("the clock shows a date past the years the system can read: give a date");
        return std::nullopt;
    }
}

// Writes what the request asks for, and says why when it cannot: the
// program's exit status.
int Write(const tarvello::TableRequest& request, tarvello::TableFormat format,
          tarvello::TDateTime today, const tarvello::DatesBlocks& fileDates) {
    using namespace tarvello;
    Output out(1); // stdout
    // Progress on a terminal's stderr, never on stdout; erased before rows
    // go to the same terminal.
    Progress progress({.stream = stderr,
                       .totalRows = request.help || request.version ? 0 : RowsAsked(request),
                       .rowsFd = 1,
                       .quiet = QuietPeriod()});
    out.BeforeEachWrite([&progress] { progress.BeforeRows(); });
    try {
        if (request.help) {
            out.Append(UsageText());
        } else if (request.version) {
            out.Append("tarvello-table " TARVELLO_VERSION "\n");
        } else if (request.seasons) {
            WriteSeasons(request, format, out, 0, &progress);
        } else {
            WriteTable(request, format, today, out, 0, &progress, {}, fileDates);
        }
        out.Close();
    } catch (const WriteError& e) {
        if (e.error == EPIPE) {
            // Where no signal ends the program (Windows), the same quiet end
            // and the status a Unix shell gives it.
            return ClosedPipe;
        }
        Complain(std::string("cannot write ") +
                 (request.help      ? "the help"
                  : request.version ? "the version"
                                    : "the table") +
                 ": " + std::strerror(e.error));
        return WriteFailed;
    } catch (const ArgumentError& e) {
        // A dates file read as the table is written: the rows before the
        // bad line are written, and the program stops there.
        try {
            out.Flush();
        } catch (const WriteError&) {
        }
        Complain(e.message);
        return BadArgument;
    } catch (const Exception& e) {
        Complain("cannot calculate the table: " + WhatFailed(e));
        return CalculationFailed;
    } catch (const std::bad_alloc&) {
        Complain("not enough memory to make the table");
        return CannotRun;
    } catch (const std::exception& e) {
        Complain(std::string("cannot make the table: ") + e.what());
        return CannotRun;
    }
    return 0;
}

} // namespace

namespace {

int Run(int argc, char* argv[]) {
    using namespace tarvello;
#ifdef SIGPIPE
    // A closed pipe ends the program quietly, as it does any Unix tool, even
    // when the caller left that signal ignored.
    std::signal(SIGPIPE, SIG_DFL);
#endif
#ifdef SIGXFSZ
    // A file grown past the size limit is a write that fails, said as any
    // other, not a signal that ends the program with the last row cut.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    PrepareStandardStreams();

    auto parsed = ParseArguments(ProgramArguments(argc, argv));
    if (const auto* error = std::get_if<ArgumentError>(&parsed)) {
        Complain(error->message + " (see tarvello-table --help)");
        return BadArgument;
    }
    TableRequest& request = std::get<TableRequest>(parsed);
    if (!request.separator) {
        request.separator = DecimalSeparatorOf(QLocale::system());
    }
    const bool rows = !request.help && !request.version;
    const TableFormat format =
        request.format.value_or(IsTerminal(stdout) ? TableFormat::Text : TableFormat::Csv);
    DatesSource dates;
    if (rows && request.datesFile && !dates.Open(request, format)) {
        return BadArgument;
    }
    TDateTime today = 0;
    if (rows && request.items.empty() && !request.datesFile && !request.seasons) {
        const auto clock = Today();
        if (!clock) {
            return BadArgument;
        }
        today = *clock;
    }
    return Write(request, format, today, dates.Blocks());
}

} // namespace

int main(int argc, char* argv[]) {
    // Whatever escapes, said in one line with a status: never std::terminate.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        Complain("not enough memory to make the table");
    } catch (const std::exception& e) {
        Complain(std::string("cannot make the table: ") + e.what());
    } catch (...) {
        Complain("cannot make the table");
    }
    return CannotRun;
}
