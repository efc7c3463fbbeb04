// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// tarvello-table: the Sun's declination and right ascension for many dates,
// as a table for people (text) or programs (csv, tsv).
#include "input.h"
#include "localesettings.h"
#include "progress.h"
#include "solar/errors.h"
#include "solar/formatsettings.h"
#include "tableargs.h"
#include "tablewriter.h"
#include "terminal.h"

#include <QLocale>
#include <cerrno>
#include <csignal>
#include <cstdio>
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

// The dates of --dates put into the request; false, said, when they cannot be.
bool ReadDatesFile(tarvello::TableRequest& request) {
    using namespace tarvello;
    const std::string& path = request.datesFile->path;
    const bool standardInput = path == "-";
    const std::string name = standardInput ? "standard input" : Quoted(path);
    const std::unique_ptr<InputFile> file =
        standardInput ? std::make_unique<InputFile>() : std::make_unique<InputFile>(path);
    std::istream in(file.get());
    const auto error = file->Error() == 0 ? ReadDates(in, request) : std::nullopt;
    // Reading that stopped for anything but the end of the file.
    if (file->Error() != 0) {
        Complain("cannot read " + name + ": " + std::strerror(file->Error()));
        return false;
    }
    if (error) {
        Complain(error->message);
        return false;
    }
    return true;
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
        // The library says it in the window's French; this program speaks English.
        Complain("the clock shows a date past the years the system can read: give a date");
        return std::nullopt;
    }
}

// Writes what the request asks for, and says why when it cannot: the
// program's exit status.
int Write(const tarvello::TableRequest& request, tarvello::TDateTime today) {
    using namespace tarvello;
    Output out(1); // stdout
    // Progress on a terminal's stderr, never on stdout; erased before rows
    // go to the same terminal.
    Progress progress(stderr, request.help || request.version ? 0 : RowsAsked(request),
                      /*rowsFd=*/1);
    out.BeforeEachWrite([&progress] { progress.BeforeRows(); });
    try {
        if (request.help) {
            out.Append(UsageText());
        } else if (request.version) {
            out.Append("tarvello-table " TARVELLO_VERSION "\n");
        } else {
            SetDecimalSeparator(request.separator ? *request.separator
                                                  : DecimalSeparatorOf(QLocale::system()));
            const TableFormat format =
                request.format.value_or(IsTerminal(stdout) ? TableFormat::Text : TableFormat::Csv);
            WriteTable(request, format, today, out, 0, &progress);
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
    } catch (const Exception& e) {
        Complain(e.Message());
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
    PrepareStandardStreams();

    auto parsed = ParseArguments(ProgramArguments(argc, argv));
    if (const auto* error = std::get_if<ArgumentError>(&parsed)) {
        Complain(error->message + " (see tarvello-table --help)");
        return BadArgument;
    }
    TableRequest& request = std::get<TableRequest>(parsed);
    const bool rows = !request.help && !request.version;
    if (rows && request.datesFile && !ReadDatesFile(request)) {
        return BadArgument;
    }
    TDateTime today = 0;
    if (rows && request.items.empty() && !request.datesFile) {
        const auto clock = Today();
        if (!clock) {
            return BadArgument;
        }
        today = *clock;
    }
    return Write(request, today);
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
