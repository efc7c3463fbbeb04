// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The table program as a user runs it: its output, formats, locale, exit
// codes, and what happens when stdout fails.
#include "solar/datetime.h"
#include "solar/formatsettings.h"
#include "solar/resulttexts.h"
#include "solar/sunposition.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tarvello {
namespace {

struct Result {
    int exitCode = -1; // when it exited
    int signal = 0;    // when a signal ended it
    std::string out;
    std::string err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The environment without the locale variables, then LC_ALL=C unless the
// caller gives its own.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    const auto overridden = [&extra](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        return std::any_of(extra.begin(), extra.end(),
                           [&name](const std::string& e) { return e.rfind(name, 0) == 0; });
    };
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("LC_", 0) != 0 && entry.rfind("LANG", 0) != 0 && !overridden(entry)) {
            env.push_back(entry);
        }
    }
    bool locale = false;
    for (const std::string& e : extra) {
        locale = locale || e.rfind("LC_ALL=", 0) == 0;
        env.push_back(e);
    }
    if (!locale) {
        env.emplace_back("LC_ALL=C");
    }
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& w : words) {
        pointers.push_back(w.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Runs the program with stdout going to outFd (or a file read back), started
// by a launcher (a program that runs it, found on PATH) when one is given.
Result RunTable(std::vector<std::string> args, const std::vector<std::string>& extraEnv = {},
                int outFd = -1, std::vector<std::string> launcher = {}, int errFd = -1) {
    char outPath[] = "/tmp/tarvello-out-XXXXXX";
    char errPath[] = "/tmp/tarvello-err-XXXXXX";
    const int out = outFd >= 0 ? -1 : ::mkstemp(outPath);
    const int err = ::mkstemp(errPath);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd >= 0 ? outFd : out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFd >= 0 ? errFd : err, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    args.insert(args.begin(), TARVELLO_TABLE);
    args.insert(args.begin(), launcher.begin(), launcher.end());
    std::vector<std::string> env = Environment(extraEnv);
    auto argv = Pointers(args);
    auto envp = Pointers(env);
    pid_t pid = 0;
    Result result;
    if (posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        ADD_FAILURE() << "cannot start " << TARVELLO_TABLE;
        return result;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (out >= 0) {
        result.out = ReadFile(outPath);
        ::close(out);
        ::unlink(outPath);
    }
    result.err = ReadFile(errPath);
    ::close(err);
    ::unlink(errPath);
    return result;
}

// A file of dates for a run, written at once and removed with the object.
class DatesFile {
public:
    explicit DatesFile(const std::string& text) {
        const int fd = ::mkstemp(path_);
        ok_ = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        if (fd >= 0) {
            ::close(fd);
        }
    }
    ~DatesFile() { ::unlink(path_); }
    DatesFile(const DatesFile&) = delete;
    DatesFile& operator=(const DatesFile&) = delete;

    bool Ok() const { return ok_; }
    std::string Path() const { return path_; }

private:
    char path_[27] = "/tmp/tarvello-dates-XXXXXX";
    bool ok_ = false;
};

// A pseudo-terminal: the program writes to its terminal side, as to a
// person's terminal, and a thread reads all it shows as it goes (a terminal
// holds little); Shown gives what it showed there.
class PseudoTerminal {
public:
    PseudoTerminal() : master_(::posix_openpt(O_RDWR | O_NOCTTY)) {
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) {
            terminal_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        }
        if (Ok()) {
            reader_ = std::thread([this] {
                char buffer[1 << 16];
                for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;) {
                    shown_.append(buffer, static_cast<std::size_t>(n));
                }
            });
        }
    }
    ~PseudoTerminal() {
        Shown();
        if (master_ >= 0) {
            ::close(master_);
        }
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool Ok() const { return master_ >= 0 && terminal_ >= 0; }
    int Terminal() const { return terminal_; }
    // The terminal's width, as a window of so many columns gives it.
    void SetColumns(unsigned short columns) {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = columns;
        ::ioctl(terminal_, TIOCSWINSZ, &size);
    }

    // Closes the terminal side and gives everything written to it.
    const std::string& Shown() {
        if (terminal_ >= 0) {
            ::close(terminal_);
            terminal_ = -1;
        }
        if (reader_.joinable()) {
            reader_.join(); // the reads end once no one holds the terminal side
        }
        return shown_;
    }

private:
    int master_;
    int terminal_ = -1;
    std::string shown_;
    std::thread reader_;
};

std::string Golden(const std::string& name) {
    return ReadFile(TARVELLO_GOLDEN_DIR "/" + name);
}

struct GoldenCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> env;
};

TEST(TableProgram, WritesEachFormatAsItsGoldenFile) {
    const GoldenCase cases[] = {
        {"dates.csv",
         {"--format", "csv", "2024-06-21", "1900-12-31T12:00", "1899-12-29T06:00:00", "2024-03-22"},
         {}},
        {"equinox.tsv", {"--format", "tsv", "--from", "2024-03-19", "--to", "2024-03-25"}, {}},
        {"people.txt",
         {"--format", "text", "--decimal-separator", ",", "2024-06-21", "2024-12-21", "1974-03-21",
          "1997-09-23T06:30"},
         {}},
        {"step-fr.csv",
         {"--format", "csv", "--from", "2024-01-01", "--to", "2024-12-31", "--step", "100"},
         {"LC_ALL=fr_FR.UTF-8"}},
    };
    for (const GoldenCase& c : cases) {
        const Result r = RunTable(c.args, c.env);
        EXPECT_EQ(r.exitCode, 0) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
        EXPECT_EQ(r.out, Golden(c.name)) << c.name;
    }
}

TEST(TableProgram, AYearHasARowForEachDay) {
    const Result r = RunTable({"--year", "2024"});
    ASSERT_EQ(r.exitCode, 0);
    // Not on a terminal: csv, each line ending in CR LF.
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r');
        lines.push_back(line.substr(0, line.size() - 1));
    }
    ASSERT_EQ(lines.size(), 367u); // header and 366 days
    EXPECT_EQ(lines[0],
              "date,declination_deg,right_ascension_h,declination_text,right_ascension_text");
    EXPECT_EQ(lines[1].substr(0, 11), "2024-01-01,");
    EXPECT_EQ(lines[60].substr(0, 11), "2024-02-29,");
    EXPECT_EQ(lines[366].substr(0, 11), "2024-12-31,");
}

TEST(TableProgram, LocaleAndOptionChooseTheSeparator) {
    const Result fr = RunTable({"--format", "tsv", "2024-06-21"}, {"LC_ALL=fr_FR.UTF-8"});
    EXPECT_NE(fr.out.find("\t23,45 \u00B0\t"), std::string::npos) << fr.out;
    // The numbers are for programs: always with ".".
    EXPECT_NE(fr.out.find("\t23.44993307857465\t"), std::string::npos) << fr.out;
    const Result chosen = RunTable(
        {"--format", "tsv", "--decimal-separator", "\u066B", "2024-06-21"}, {"LC_ALL=fr_FR.UTF-8"});
    EXPECT_NE(chosen.out.find("\t23\u066B45 \u00B0\t"), std::string::npos) << chosen.out;
    const Result quote = RunTable({"--format", "csv", "--decimal-separator", "\"", "2024-06-21"});
    EXPECT_NE(quote.out.find(",\"23\"\"45 \u00B0\","), std::string::npos) << quote.out;
}

// The numbers a row shows and its texts are those of the library.
TEST(TableProgram, AgreesWithTheLibraryAcrossTheWholeRange) {
    const Result r = RunTable(
        {"--format", "tsv", "--from", "0001-01-01", "--to", "9999-12-31", "--step", "997"});
    ASSERT_EQ(r.exitCode, 0);
    std::istringstream in(r.out);
    std::string line;
    std::getline(in, line); // header
    double serial = FirstDate;
    int rows = 0;
    while (std::getline(in, line)) {
        std::vector<std::string> field;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) {
            field.push_back(cell);
        }
        ASSERT_EQ(field.size(), 5u) << line;
        const TSunPosition p = ComputeSunPosition(serial, ModelEpoch);
        const double hours = RightAscensionHours(p);
        double declination = 0;
        double ascension = 0;
        std::from_chars(field[1].data(), field[1].data() + field[1].size(), declination);
        std::from_chars(field[2].data(), field[2].data() + field[2].size(), ascension);
        EXPECT_EQ(declination, p.Declination) << line;
        EXPECT_EQ(ascension, hours) << line;
        EXPECT_EQ(field[3], DeclinationText(p.Declination)) << line;
        EXPECT_EQ(field[4], RightAscensionText(hours)) << line;
        serial += 997.0;
        ++rows;
    }
    EXPECT_EQ(rows, static_cast<int>(LastDate - FirstDate) / 997 + 1);
}

TEST(TableProgram, WithoutADatePrintsTodaysRow) {
    const auto today = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
        return std::string(text);
    };
    const std::string before = today();
    const Result r = RunTable({"--format", "tsv"});
    const std::string after = today();
    ASSERT_EQ(r.exitCode, 0);
    const std::string row = r.out.substr(r.out.find('\n') + 1);
    EXPECT_TRUE(row.rfind(before, 0) == 0 || row.rfind(after, 0) == 0) << row;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);
}

TEST(TableProgram, TodayIsReadRightInAnyYearTheClockShows) {
    // libfaketime sets the clock, preloaded without its wrapper: the
    // wrapper names a semaphore after its process id and fails when one of
    // a process long gone has the same name. The sanitizers' runtime need
    // not come first.
    const char* const library = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
    ASSERT_EQ(::access(library, R_OK), 0) << library << " (Debian package libfaketime)";
    const auto env = [library](const std::string& clock) {
        return std::vector<std::string>{"TZ=UTC", std::string("LD_PRELOAD=") + library,
                                        "FAKETIME=" + clock,
                                        "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0"};
    };
    const auto at = [&env](const char* moment) {
        return RunTable({"--format", "tsv"}, env(std::string("@") + moment));
    };
    const Result late = at("9995-06-01 12:00:00"); // past a clock of nanoseconds
    ASSERT_EQ(late.exitCode, 0) << late.err;
    EXPECT_EQ(late.out.substr(late.out.find('\n') + 1, 11), "9995-06-01\t");
    const Result early = at("1600-03-01 12:00:00");
    ASSERT_EQ(early.exitCode, 0) << early.err;
    EXPECT_EQ(early.out.substr(early.out.find('\n') + 1, 11), "1600-03-01\t");
    // Past the range: said, and no table. libfaketime reads years of four
    // digits: 10000-01-01 00:00 UTC is given as seconds from now.
    const std::string beyondClock = "+" + std::to_string(253402300800LL - std::time(nullptr));
    const Result beyond = RunTable({"--format", "tsv"}, env(beyondClock));
    EXPECT_EQ(beyond.exitCode, 2);
    EXPECT_EQ(beyond.out, "");
    EXPECT_NE(beyond.err.find("the year 10000"), std::string::npos) << beyond.err;
    // A date given needs no clock.
    const Result given = RunTable({"--format", "tsv", "2024-06-21"}, env(beyondClock));
    EXPECT_EQ(given.exitCode, 0) << given.err;
}

TEST(TableProgram, OnATerminalWritesTextForPeople) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Ok());
    const Result r = RunTable({"2024-06-21"}, {}, pty.Terminal());
    const std::string shown = pty.Shown();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(shown.rfind("date        ", 0), 0u) << shown;
    EXPECT_NE(shown.find("23.45 \u00B0"), std::string::npos) << shown;
}

TEST(TableProgram, TextColumnsHoldTheLongestNumbers) {
    // The dates whose declination has 23 characters, the most the model gives
    // over the range, beside an ordinary one.
    const Result r =
        RunTable({"--format", "text", "0657-03-21", "0684-09-23", "3834-03-21", "4610-09-22",
                  "6017-09-20", "6166-09-20", "7822-03-22", "2024-06-21"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(r.out);
    std::string header;
    std::getline(lines, header);
    // Where each number column ends in the header.
    const std::size_t declinationEnd = header.find("declination_deg") + 15;
    const std::size_t ascensionEnd = header.find("right_ascension_h") + 17;
    // A number column holds its number when the number ends under its heading.
    const auto endsAt = [](const std::string& line, std::size_t end) {
        return end < line.size() && line[end - 1] != ' ' && line[end] == ' ';
    };
    int rows = 0;
    for (std::string line; std::getline(lines, line); ++rows) {
        EXPECT_TRUE(endsAt(line, declinationEnd)) << line;
        EXPECT_TRUE(endsAt(line, ascensionEnd)) << line;
    }
    EXPECT_EQ(rows, 8);
}

TEST(TableProgram, ThePreciseModelGivesThePublishedPlace) {
    // Jean Meeus, Astronomical Algorithms (2nd ed., 1998), example 25.b: the
    // Sun's apparent place for 1992 October 13.0 TD, α = 13h13m30.749s,
    // δ = −7°47′01.74″; within 0.02 s and 0.2″ (the book's nutation is IAU 1980).
    const Result r = RunTable(
        {"--model", "precise", "1992-10-13T00:00", "--time-scale", "tt", "--format", "tsv"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(r.out);
    std::string header;
    std::string row;
    std::getline(lines, header);
    std::getline(lines, row);
    std::istringstream fields(row);
    std::string date;
    double declination = 0.0;
    double hours = 0.0;
    fields >> date >> declination >> hours;
    EXPECT_EQ(date, "1992-10-13T00:00");
    EXPECT_NEAR(hours * 3600.0, 13 * 3600.0 + 13 * 60.0 + 30.749, 0.02) << row;
    EXPECT_NEAR(declination * 3600.0, -(7 * 3600.0 + 47 * 60.0 + 1.74), 0.2) << row;
    // The texts follow the window's rules.
    EXPECT_NE(row.find("\t-7.78 \u00B0\t13 h 13 min"), std::string::npos) << row;
}

// A long precise run: seconds of work on every thread, so that progress shows.
const std::vector<std::string> LongPreciseRun = {"--model", "precise",    "--from",   "1000-01-01",
                                                 "--to",    "3999-12-31", "--format", "csv"};
// A short one, of several blocks of rows, with no quiet period before the
// progress line.
const std::vector<std::string> ShortPreciseRun = {"--model", "precise",    "--from",   "2000-01-01",
                                                  "--to",    "2019-12-31", "--format", "csv"};
const std::vector<std::string> NoQuietPeriod = {"TERM=xterm", "TARVELLO_PROGRESS_QUIET_MS=0"};

TEST(TableProgram, ProgressShowsOnATerminalOnly) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Ok());
    const Result r = RunTable(ShortPreciseRun, NoQuietPeriod, -1, {}, pty.Terminal());
    const std::string shown = pty.Shown();
    ASSERT_EQ(r.exitCode, 0);
    // On the terminal: rows done of rows asked, the time left, then cleared.
    EXPECT_NE(shown.find(" of 7305 rows, "), std::string::npos) << shown.substr(0, 200);
    EXPECT_NE(shown.find(" s left"), std::string::npos);
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K");
    // Nothing of it on stdout, and all the rows there.
    EXPECT_EQ(r.out.find("rows,"), std::string::npos);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 7306);
    // With stderr a file, nothing at all on it.
    const Result quiet = RunTable(ShortPreciseRun, {"TARVELLO_PROGRESS_QUIET_MS=0"});
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err, "");
}

// The seasons' long span shows its progress too, also where a single CPU
// finds every year (the line is kept on a thread of its own).
TEST(TableProgram, SeasonsShowProgressOnOneCpu) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &before)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Ok());
    const Result r =
        RunTable({"--seasons", "1:400", "--format", "csv"}, NoQuietPeriod, -1, {}, pty.Terminal());
    sched_setaffinity(0, sizeof before, &before);
    const std::string shown = pty.Shown();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Shown while the years are found, not only once they all are.
    bool partway = false;
    for (std::size_t at = shown.find(" of 1600 rows, "); at != std::string::npos;
         at = shown.find(" of 1600 rows, ", at + 1)) {
        const std::size_t from = shown.find_last_not_of("0123456789", at - 1) + 1;
        partway = partway || std::stol(shown.substr(from, at - from)) < 1600;
    }
    EXPECT_TRUE(partway) << shown.substr(0, 300);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + 1600);
}

TEST(TableProgram, ProgressSharesATerminalWithTheRowsWithoutBreakingThem) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Ok());
    const Result r = RunTable(ShortPreciseRun, NoQuietPeriod, pty.Terminal(), {}, pty.Terminal());
    const std::string shown = pty.Shown();
    ASSERT_EQ(r.exitCode, 0);
    // The line was shown, and each time it is erased before rows follow.
    std::size_t lines = 0;
    for (std::size_t at = shown.find(" s left"); at != std::string::npos;
         at = shown.find(" s left", at + 1)) {
        ++lines;
        EXPECT_EQ(shown.compare(at + 7, 4, "\r\033[K"), 0)
            << "rows glued to the progress line: " << shown.substr(at, 40);
    }
    EXPECT_GT(lines, 0u);
    // Every row is whole: the terminal writes each line end as CR LF.
    std::size_t rows = 0;
    for (std::size_t at = shown.find("\r\n"); at != std::string::npos;
         at = shown.find("\r\n", at + 2)) {
        ++rows;
    }
    EXPECT_EQ(rows, 1u + 7305u);
}

// The progress line drawn, in the longest of its forms that fits short of
// the last of COLUMNS, from the numbers DRAWN shows (itself when it shows
// none: an erasure's spaces).
std::string LongestFormThatFits(const std::string& drawn, unsigned short columns) {
    long long done = 0;
    long long total = 0;
    long long left = 0;
    const std::size_t begins = drawn.find_first_of("0123456789");
    if (begins == std::string::npos) {
        return drawn;
    }
    const std::string numbers = drawn.substr(begins);
    if (std::sscanf(numbers.c_str(), "%lld of %lld rows, %lld s left", &done, &total, &left) != 3 &&
        std::sscanf(numbers.c_str(), "%lld/%lld rows", &done, &total) != 2) {
        return "(not a progress line)";
    }
    const std::string counts = std::to_string(done) + " of " + std::to_string(total) + " rows, " +
                               std::to_string(left) + " s left";
    for (const std::string& form : {"tarvello-table: " + counts, counts,
                                    std::to_string(done) + "/" + std::to_string(total) + " rows"}) {
        if (form.size() < columns) {
            return form;
        }
    }
    return "(none)";
}

TEST(TableProgram, TheProgressLineFitsTheTerminalAndTakesItsKind) {
    // At each width, every line drawn fits short of the last column (a
    // line that wraps leaves its first part behind when it is erased);
    // on a dumb terminal, no escape sequence at all.
    const struct {
        unsigned short columns;
        const char* term;
    } cases[] = {{20, "xterm"},
                 {40, "xterm"},
                 {80, "xterm"},
                 {80, "dumb"},
                 // Each form's length, and one more (the short form is
                 // 14 characters here, the middle 27, the long 43).
                 {14, "xterm"},
                 {15, "xterm"},
                 {27, "xterm"},
                 {28, "xterm"},
                 {43, "xterm"},
                 {44, "xterm"}};
    for (const auto& c : cases) {
        PseudoTerminal pty;
        ASSERT_TRUE(pty.Ok());
        pty.SetColumns(c.columns);
        const Result r = RunTable(ShortPreciseRun,
                                  {std::string("TERM=") + c.term, "TARVELLO_PROGRESS_QUIET_MS=0"},
                                  -1, {}, pty.Terminal());
        const std::string shown = pty.Shown();
        ASSERT_EQ(r.exitCode, 0);
        if (c.columns > 14) {
            EXPECT_NE(shown.find(" rows"), std::string::npos) << c.columns << ": " << shown;
        }
        std::string drawn;
        for (std::size_t at = 0; at <= shown.size(); ++at) {
            if (at == shown.size() || shown[at] == '\r' || shown[at] == '\n') {
                EXPECT_LT(drawn.size(), c.columns) << c.columns << " columns: " << drawn;
                EXPECT_EQ(drawn, LongestFormThatFits(drawn, c.columns)) << c.columns << " columns";
                drawn.clear();
            } else if (shown.compare(at, 3, "\033[K") == 0) {
                at += 2;
            } else {
                drawn += shown[at];
            }
        }
        if (std::string(c.term) == "dumb") {
            EXPECT_EQ(shown.find('\033'), std::string::npos) << shown.substr(0, 200);
            // Erased at the end by spaces over it.
            ASSERT_GE(shown.size(), 2u);
            EXPECT_EQ(shown.back(), '\r');
            EXPECT_EQ(shown.find_first_not_of(" \r", shown.rfind('\r', shown.size() - 2)),
                      std::string::npos)
                << shown.substr(shown.size() > 80 ? shown.size() - 80 : 0);
        }
    }
}

TEST(TableProgram, ARunOfLessThanASecondShowsNoProgress) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Ok());
    const Result r = RunTable({"--year", "2024"}, {"TERM=xterm"}, -1, {}, pty.Terminal());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(pty.Shown(), "");
}

TEST(TableProgram, TheProgressLineGoesWhenASignalOrAClosedPipeEndsTheRun) {
    struct Case {
        const char* name;
        std::vector<std::string> launcher; // what ends the run after two seconds
    };
    const Case cases[] = {
        {"SIGTERM", {"timeout", "-s", "TERM", "2"}},
        {"SIGINT", {"timeout", "-s", "INT", "2"}},
        // The reader goes, as "| head" does.
        {"a closed pipe", {"sh", "-c", "\"$0\" \"$@\" | timeout 2 cat >/dev/null"}},
    };
    for (const char* term : {"xterm", "dumb"}) {
        for (const Case& c : cases) {
            PseudoTerminal pty;
            ASSERT_TRUE(pty.Ok());
            const int null = ::open("/dev/null", O_WRONLY);
            RunTable(LongPreciseRun, {std::string("TERM=") + term}, null, c.launcher,
                     pty.Terminal());
            ::close(null);
            const std::string& shown = pty.Shown();
            const std::string said = std::string(c.name) + " on " + term + ": " +
                                     shown.substr(shown.size() > 60 ? shown.size() - 60 : 0);
            // Drawn after its quiet second, at most four times a second.
            std::size_t lines = 0;
            for (std::size_t at = shown.find(" s left"); at != std::string::npos;
                 at = shown.find(" s left", at + 1)) {
                ++lines;
            }
            EXPECT_GE(lines, 1u) << said;
            EXPECT_LE(lines, 1u + 4u) << said;
            ASSERT_GE(shown.size(), 4u) << said;
            if (std::string(term) == "dumb") {
                // Spaces over the line, and back to its start.
                EXPECT_EQ(shown.back(), '\r') << said;
                EXPECT_EQ(shown.find_first_not_of(" \r", shown.rfind('\r', shown.size() - 2)),
                          std::string::npos)
                    << said;
            } else {
                EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K") << said;
            }
        }
    }
}

TEST(TableProgram, ShortOfMemoryItSaysSoInOneLine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer cannot run under a limit on address space";
#endif
    const std::vector<std::string> wholeRange = {"--from", "0001-01-01", "--to", "9999-12-31"};
    const auto under = [&](long long kilobytes) {
        return RunTable(wholeRange, {}, -1, {"prlimit", "--as=" + std::to_string(kilobytes << 10)});
    };
    // With room enough, the whole table.
    const Result roomy = under(1 << 20);
    ASSERT_EQ(roomy.exitCode, 0) << roomy.err;
    EXPECT_EQ(std::count(roomy.out.begin(), roomy.out.end(), '\n'), 1 + 3652059);
    // Between what the program's libraries take and what the table takes
    // on the threads the machine gives, a run is short of memory: one line
    // says so, and nothing aborts. Found by halving, on a grid of 512 KB.
    bool saidShort = false;
    long long cannotStart = 16 << 10; // KB, each a multiple of 512
    long long whole = 1 << 20;
    while (!saidShort && whole - cannotStart > 512) {
        const long long kilobytes = (cannotStart + whole) / 2 / 512 * 512;
        const Result r = under(kilobytes);
        ASSERT_EQ(r.signal, 0) << kilobytes << " KB: " << r.err;
        if (r.exitCode == 127 &&
            r.err.find("error while loading shared libraries") != std::string::npos) {
            cannotStart = kilobytes;
        } else if (r.exitCode == 0) {
            EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + 3652059) << kilobytes;
            whole = kilobytes;
        } else {
            EXPECT_EQ(r.exitCode, 1) << kilobytes << " KB: " << r.err;
            EXPECT_EQ(r.err, "tarvello-table: not enough memory to make the table\n") << kilobytes;
            saidShort = true;
        }
    }
    EXPECT_TRUE(saidShort) << "no run was short of memory";
}

TEST(TableProgram, ReadsDatesFromAFileOrStandardInput) {
    // More dates than a command line holds, in one table with one header.
    std::string list;
    for (int year = 1; year <= 9999; ++year) {
        for (const char* day : {"-01-01", "-06-21", "-12-31"}) {
            list += (year < 10     ? "000"
                     : year < 100  ? "00"
                     : year < 1000 ? "0"
                                   : "") +
                    std::to_string(year) + day + "\n";
        }
    }
    const DatesFile dates(list);
    ASSERT_TRUE(dates.Ok());
    const std::string path = dates.Path();
    const Result fromFile = RunTable({"--dates", path, "--format", "csv"});
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
    EXPECT_EQ(std::count(fromFile.out.begin(), fromFile.out.end(), '\n'), 1 + 3 * 9999);
    EXPECT_EQ(fromFile.out.find("date,", 1), std::string::npos); // one header
    EXPECT_NE(fromFile.out.find("\r\n9999-12-31,"), std::string::npos);
    const Result fromInput = RunTable({"--dates", "-", "--format", "csv"}, {}, -1,
                                      {"sh", "-c", std::string("\"$0\" \"$@\" < ") + path});
    EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, fromFile.out);
    // A file that cannot be read: one line, status 2.
    const Result missing = RunTable({"--dates", "/nonexistent/dates"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err,
              "tarvello-table: cannot read '/nonexistent/dates': No such file or directory\n");
}

TEST(TableProgram, ReadingThatStopsShortOfTheEndIsSaid) {
    // A file or a standard input that cannot be read to its end: one line
    // with the system's reason, a status that is not 0, and no table.
    const struct {
        std::vector<std::string> args;
        const char* shell; // how standard input is set up ("" for /dev/null)
        const char* said;
    } cases[] = {
        {{"--dates", "-"}, "< /", "cannot read standard input: Is a directory"},
        {{"--dates", "-"}, "<&-", "cannot read standard input: Bad file descriptor"},
        {{"--dates", "/"}, "", "cannot read '/': Is a directory"},
        {{"--dates", "/nonexistent/\x1b[2J"},
         "",
         "cannot read '/nonexistent/\\x1b[2J': No such file or directory"},
        {{"--dates", "/dev/zero"},
         "",
         "'/dev/zero' line 1 is longer than any date (more than 256 characters)"},
    };
    for (const auto& c : cases) {
        const Result r = *c.shell ? RunTable(c.args, {}, -1,
                                             {"sh", "-c", std::string("\"$0\" \"$@\" ") + c.shell})
                                  : RunTable(c.args);
        EXPECT_NE(r.exitCode, 0) << c.said;
        EXPECT_EQ(r.signal, 0) << c.said;
        EXPECT_EQ(r.out, "") << c.said;
        EXPECT_EQ(r.err, std::string("tarvello-table: ") + c.said + "\n");
    }
}

TEST(TableProgram, ANonBlockingStandardInputIsWaitedFor) {
    // Standard input left non-blocking by the caller, the pipe empty for a
    // while between two writes: every date is read, none taken for the end.
    const Result r = RunTable(
        {"--dates", "-", "--format", "tsv"}, {}, -1,
        {"sh", "-c",
         "(printf '2024-01-01\\n2024-01-02\\n'; sleep 1; printf '2024-01-03\\n2024-01-04\\n') | "
         "/usr/bin/python3 -c 'import fcntl, os, sys; "
         "fcntl.fcntl(0, fcntl.F_SETFL, fcntl.fcntl(0, fcntl.F_GETFL) | os.O_NONBLOCK); "
         "os.execv(sys.argv[1], sys.argv[1:])' \"$0\" \"$@\""});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 5) << r.out;
    EXPECT_NE(r.out.find("\n2024-01-04\t"), std::string::npos) << r.out;
}

TEST(TableProgram, ADatesFileIsReadAsEditorsWriteIt) {
    // A byte-order mark at the start, carriage returns around the dates.
    const struct {
        const char* text;
        int rows; // -1: refused
    } cases[] = {
        {"\xEF\xBB\xBF"
         "2024-06-21\n2024-06-22\n",
         2},
        {"\r2024-06-21\r\n\r\n2024-06-22", 2},
        {"\t2024-06-21\t\n \t2024-06-22\n", 2}, // tabs and spaces around a date
        {"2024-06-21\n\xEF\xBB\xBF"
         "2024-06-22\n",
         -1}, // a mark elsewhere is no date
    };
    for (const auto& c : cases) {
        const DatesFile dates(c.text);
        ASSERT_TRUE(dates.Ok());
        const Result r = RunTable({"--dates", dates.Path(), "--format", "tsv"});
        if (c.rows < 0) {
            EXPECT_EQ(r.exitCode, 2) << r.err;
            EXPECT_NE(r.err.find("line 2: "), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + c.rows) << r.out;
        }
    }
}

// A file of every date of the range, one a line; its path.
std::string EveryDateFile() {
    char path[] = "/tmp/tarvello-dates-XXXXXX";
    const int fd = ::mkstemp(path);
    std::string list;
    list.reserve(11 * 3652059);
    const Result all = RunTable({"--format", "tsv", "--from", "0001-01-01", "--to", "9999-12-31"});
    for (std::size_t at = all.out.find('\n') + 1; at < all.out.size();) {
        list.append(all.out, at, 10).push_back('\n');
        at = all.out.find('\n', at) + 1;
    }
    const bool written = ::write(fd, list.data(), list.size()) == static_cast<ssize_t>(list.size());
    ::close(fd);
    return written ? path : "";
}

// The peak memory of a run, in kilobytes; -1 when it failed.
long PeakKilobytes(const std::vector<std::string>& args, const std::string& shell = "") {
    char report[] = "/tmp/tarvello-time-XXXXXX";
    ::close(::mkstemp(report));
    std::vector<std::string> launcher = {"/usr/bin/time", "-f", "%M", "-o", report};
    if (!shell.empty()) {
        launcher.insert(launcher.end(), {"sh", "-c", "\"$0\" \"$@\" " + shell});
    }
    const int null = ::open("/dev/null", O_WRONLY);
    const Result r = RunTable(args, {}, null, launcher);
    ::close(null);
    const long kilobytes = std::atol(ReadFile(report).c_str());
    ::unlink(report);
    return r.exitCode == 0 ? kilobytes : -1;
}

TEST(TableProgram, ADatesFileTakesNoMoreMemoryThanARange) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's own memory hides the program's";
#endif
    // Read and written a block at a time, from a file or a pipe: memory
    // that does not grow with the file (3.65 million dates, 40 MB).
    const std::string path = EveryDateFile();
    ASSERT_FALSE(path.empty());
    const long range = PeakKilobytes({"--from", "0001-01-01", "--to", "9999-12-31"});
    const long file = PeakKilobytes({"--dates", path});
    const long pipe = PeakKilobytes({"--dates", "-"}, "< " + path);
    ::unlink(path.c_str());
    ASSERT_GT(range, 0);
    EXPECT_GT(file, 0);
    EXPECT_LT(file, 2 * range) << "range " << range << " KB";
    EXPECT_GT(pipe, 0);
    EXPECT_LT(pipe, 2 * range) << "range " << range << " KB";
}

TEST(TableProgram, ABadLineStopsAFileBeforeAnyRowAndAPipeWhereItIs) {
    // A file is checked whole first: no row. A pipe is read as the table is
    // written: the rows of the blocks before the bad line's are written,
    // then the line is said, status 2.
    std::string list;
    for (int i = 0; i < 100000; ++i) {
        list += "2024-06-21\n";
    }
    list += "2024-02-30\n";
    const DatesFile dates(list);
    ASSERT_TRUE(dates.Ok());
    const std::string path = dates.Path();
    const Result file = RunTable({"--dates", path, "--format", "csv"});
    EXPECT_EQ(file.exitCode, 2);
    EXPECT_EQ(file.out, "");
    EXPECT_EQ(file.err, std::string("tarvello-table: '") + path +
                            "' line 100001: '2024-02-30' is not a date: February has 29 days\n");
    const Result pipe = RunTable({"--dates", "-", "--format", "csv"}, {}, -1,
                                 {"sh", "-c", std::string("cat ") + path + " | \"$0\" \"$@\""});
    EXPECT_EQ(pipe.exitCode, 2);
    EXPECT_EQ(std::count(pipe.out.begin(), pipe.out.end(), '\n'), 1 + 65536);
    EXPECT_EQ(pipe.err, "tarvello-table: standard input line 100001: '2024-02-30' is not a date: "
                        "February has 29 days\n");
    // The same with the precise model, whose rows are made on other threads:
    // those made before the bad line are written all the same.
    const Result precise =
        RunTable({"--dates", "-", "--format", "csv", "--model", "precise"}, {}, -1,
                 {"sh", "-c", std::string("cat ") + path + " | \"$0\" \"$@\""});
    EXPECT_EQ(precise.exitCode, 2);
    EXPECT_EQ(std::count(precise.out.begin(), precise.out.end(), '\n'), 1 + 65536);
    EXPECT_EQ(precise.err, pipe.err);
}

TEST(TableProgram, ADatesFileShortOfMemorySaysSoInOneLine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer cannot run under a limit on address space";
#endif
    // Every date of the range in a file, under limits where a range says it
    // is short of memory: the same line and status, never an abort.
    const std::string path = EveryDateFile();
    ASSERT_FALSE(path.empty());
    for (const int megabytes : {60, 100, 150, 200}) {
        const std::string limit = "--as=" + std::to_string(megabytes << 20);
        const Result r = RunTable({"--dates", path}, {}, -1, {"prlimit", limit});
        EXPECT_EQ(r.signal, 0) << megabytes << " MB: " << r.err;
        if (r.exitCode == 0) {
            EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + 3652059) << megabytes;
        } else {
            EXPECT_EQ(r.exitCode, 1) << megabytes << " MB: " << r.err;
            EXPECT_EQ(r.err, "tarvello-table: not enough memory to make the table\n") << megabytes;
        }
    }
    ::unlink(path.c_str());
}

TEST(TableProgram, HelpAndVersion) {
    const Result help = RunTable({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: tarvello-table", 0), 0u);
    const Result version = RunTable({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("tarvello-table ", 0), 0u);
}

TEST(TableProgram, BadArgumentsExitWithTwoAndPrintNoTable) {
    struct Case {
        std::vector<std::string> args;
        std::string named; // what the one line on stderr must name
    };
    const Case cases[] = {
        {{"--frob"}, "--frob"},
        {{"2024-06-21", "2023-02-29"}, "2023-02-29"},
        {{"--year", "10000"}, "10000"},
        {{"--from", "2024-02-01", "--to", "2024-01-01"}, "2024-01-01"},
        {{"--year", "2024", "--step", "0"}, "--step"},
        {{"--decimal-separator", "ab", "2024-06-21"}, "ab"},
        {{"--format", "json"}, "json"},
    };
    for (const Case& c : cases) {
        const Result r = RunTable(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.named;
        EXPECT_EQ(r.out, "") << c.named;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
}

TEST(TableProgram, AClosedPipeEndsItQuietly) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // Read a little of the whole table's output, then close the pipe, as
    // "| head" does. The reader runs while the program writes.
    pid_t reader = ::fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        ::close(ends[1]);
        char buffer[100];
        [[maybe_unused]] const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        ::_exit(0);
    }
    ::close(ends[0]);
    const Result r = RunTable({"--from", "0001-01-01", "--to", "9999-12-31"}, {}, ends[1]);
    ::close(ends[1]);
    ::waitpid(reader, nullptr, 0);
    EXPECT_EQ(r.signal, SIGPIPE);
    EXPECT_EQ(r.err, "");
}

TEST(TableProgram, AFullDiskIsAnError) {
    // One block on one thread, and the whole range on every thread: each
    // ends with one line and status 1, within a minute (timeout's 124 else).
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--year", "2024"},
          std::vector<std::string>{"--from", "0001-01-01", "--to", "9999-12-31"},
          std::vector<std::string>{"--model", "precise", "--from", "1000-01-01", "--to",
                                   "1999-12-31"}}) {
        const int full = ::open("/dev/full", O_WRONLY);
        ASSERT_GE(full, 0);
        const Result r = RunTable(args, {}, full, {"timeout", "60"});
        ::close(full);
        EXPECT_EQ(r.exitCode, 1) << args.back();
        EXPECT_EQ(r.err, "tarvello-table: cannot write the table: No space left on device\n")
            << args.back();
    }
    // What could not be written is named.
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    const Result help = RunTable({"--help"}, {}, full);
    ::close(full);
    EXPECT_EQ(help.exitCode, 1);
    EXPECT_EQ(help.err, "tarvello-table: cannot write the help: No space left on device\n");
}

// Whether a table's text is a header and whole rows: every line ended, and
// every one with the header's count of fields.
::testing::AssertionResult WholeRows(const std::string& text) {
    if (text.empty()) {
        return ::testing::AssertionSuccess();
    }
    if (text.back() != '\n') {
        return ::testing::AssertionFailure()
               << "ends mid-row: ..." << text.substr(text.size() > 40 ? text.size() - 40 : 0);
    }
    const auto fields = [](std::string_view line) {
        return std::count(line.begin(), line.end(), ',');
    };
    const std::string_view all(text);
    const auto header = fields(all.substr(0, all.find('\n')));
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find('\n', start);
        if (fields(all.substr(start, end - start)) != header) {
            return ::testing::AssertionFailure() << "a cut row: " << all.substr(start, end - start);
        }
        start = end + 1;
    }
    return ::testing::AssertionSuccess();
}

TEST(TableProgram, ALimitOrASignalNeverCutsARow) {
    // A file-size limit: the write that fails is said as any other, status 1,
    // whether or not the caller ignores SIGXFSZ; the file keeps whole rows,
    // the table's own first ones.
    const Result whole = RunTable({"--year", "2024", "--format", "csv"});
    ASSERT_EQ(whole.exitCode, 0);
    for (const char* limit : {"100", "1000", "20000"}) {
        for (const char* caller : {"exec \"$0\" \"$@\"", "trap '' XFSZ; exec \"$0\" \"$@\""}) {
            const Result r =
                RunTable({"--year", "2024", "--format", "csv"}, {}, -1,
                         {"prlimit", std::string("--fsize=") + limit, "sh", "-c", caller});
            EXPECT_EQ(r.exitCode, 1) << limit << ", " << caller;
            EXPECT_EQ(r.err, "tarvello-table: cannot write the table: File too large\n") << limit;
            EXPECT_TRUE(WholeRows(r.out)) << limit << ", " << caller;
            EXPECT_EQ(whole.out.substr(0, r.out.size()), r.out) << limit;
        }
    }
    // A signal while the rows go into a pipe that is full: what reaches the
    // reader ends at a row's end.
    for (const char* signal : {"TERM", "INT", "HUP"}) {
        const Result r = RunTable(
            {"--from", "0001-01-01", "--to", "9999-12-31", "--format", "csv"}, {}, -1,
            {"sh", "-c",
             std::string("timeout -s ") + signal + " 0.3 \"$0\" \"$@\" | { sleep 1; cat; }"});
        EXPECT_GT(r.out.size(), 1000u) << signal;
        EXPECT_TRUE(WholeRows(r.out)) << signal;
    }
}

TEST(TableProgram, DatesAroundADatesFileKeepTheirPlaces) {
    // Dates before and after the file's, the file a regular one or a pipe
    // that gives a byte at a time: each row where it was asked.
    const std::string list = "2024-06-21\n2024-06-22\n";
    const DatesFile dates(list);
    ASSERT_TRUE(dates.Ok());
    const std::string path = dates.Path();
    const std::string want = "date\r\n2024-01-01\r\n2024-06-21\r\n2024-06-22\r\n2024-12-31\r\n";
    const std::vector<std::string> around = {"2024-01-01", "--dates", "-",         "2024-12-31",
                                             "--format",   "csv",     "--columns", "date"};
    std::vector<std::string> fromFile = around;
    fromFile[2] = path;
    const Result file = RunTable(fromFile);
    EXPECT_EQ(file.exitCode, 0) << file.err;
    EXPECT_EQ(file.out, want);
    const Result trickle =
        RunTable(around, {}, -1,
                 {"sh", "-c", std::string("dd bs=1 status=none < ") + path + " | \"$0\" \"$@\""});
    EXPECT_EQ(trickle.exitCode, 0) << trickle.err;
    EXPECT_EQ(trickle.out, want);
}

TEST(TableProgram, TheDateColumnIsAsWideAsTheWidestTimeOfAFile) {
    // A time of day in a dates file, checked or piped: every line of the
    // text table as long as the header.
    const std::string list = "2024-06-21\n2024-06-21T12:00:30\n2024-06-22T06:00\n";
    const DatesFile dates(list);
    ASSERT_TRUE(dates.Ok());
    const std::string path = dates.Path();
    const std::vector<std::string> text = {"--format", "text", "--columns", "date,declination_deg"};
    std::vector<std::string> fromFile = text;
    fromFile.insert(fromFile.end(), {"--dates", path});
    std::vector<std::string> fromPipe = text;
    fromPipe.insert(fromPipe.end(), {"--dates", "-"});
    const Result file = RunTable(fromFile);
    const Result pipe =
        RunTable(fromPipe, {}, -1, {"sh", "-c", std::string("cat ") + path + " | \"$0\" \"$@\""});
    for (const Result* r : {&file, &pipe}) {
        ASSERT_EQ(r->exitCode, 0) << r->err;
        std::istringstream lines(r->out);
        std::string header;
        std::getline(lines, header);
        int rows = 0;
        for (std::string line; std::getline(lines, line); ++rows) {
            EXPECT_EQ(line.size(), header.size()) << line;
        }
        EXPECT_EQ(rows, 3);
    }
}

TEST(TableProgram, AWideSeparatorKeepsTheTextTableAligned) {
    // A separator a terminal shows two columns wide: the columns after the
    // declination's text start where their headings do.
    for (const char* separator : {",", "\uFF0C", "\U0001F31E"}) {
        const Result r = RunTable({"--format", "text", "--decimal-separator", separator,
                                   "--columns", "declination_text,right_ascension_text",
                                   "2024-06-21", "1974-03-21", "2024-12-21"},
                                  {"LC_ALL=C.UTF-8"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::istringstream lines(r.out);
        std::string header;
        std::getline(lines, header);
        const std::size_t heading = header.find("right_ascension_text");
        ASSERT_NE(heading, std::string::npos);
        for (std::string line; std::getline(lines, line);) {
            // The columns before the hours' text: one a character, two for
            // one of three or four bytes (the wide separators; "°" has two).
            const std::size_t start = line.find_first_not_of(' ', line.find("\u00B0") + 2);
            std::size_t columns = 0;
            for (std::size_t i = 0; i < start;) {
                const auto c = static_cast<unsigned char>(line[i]);
                const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                columns += length >= 3 ? 2 : 1;
                i += length;
            }
            EXPECT_EQ(columns, heading) << separator << ": " << line;
        }
    }
}

TEST(TableProgram, StandardInputFromAFileIsReadAsAFile) {
    // Redirected from a regular file, standard input is checked whole before
    // any row, as --dates FILE is; and it begins where the caller left it.
    std::string list;
    for (int i = 0; i < 70000; ++i) {
        list += "2024-06-21\n";
    }
    list += "2024-02-30\n";
    const DatesFile dates(list);
    ASSERT_TRUE(dates.Ok());
    const std::string path = dates.Path();
    const Result bad = RunTable({"--dates", "-", "--format", "csv"}, {}, -1,
                                {"sh", "-c", std::string("\"$0\" \"$@\" < ") + path});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "tarvello-table: standard input line 70001: '2024-02-30' is not a date: "
                       "February has 29 days\n");
    // The first line read by the caller before; the table from the second.
    const Result after =
        RunTable({"--dates", "-", "--format", "csv", "--columns", "date"}, {}, -1,
                 {"sh", "-c", std::string("{ read first; \"$0\" \"$@\"; } < ") + path});
    EXPECT_EQ(after.exitCode, 2);
    EXPECT_EQ(after.out, "");
    EXPECT_EQ(after.err, "tarvello-table: standard input line 70000: '2024-02-30' is not a date: "
                         "February has 29 days\n");
}

TEST(TableProgram, StreamsAsCallersLeaveThem) {
    // A small stack: the program needs little of it.
    const Result small =
        RunTable({"--format", "tsv", "--year", "2024"}, {}, -1, {"prlimit", "--stack=81920"});
    EXPECT_EQ(small.signal, 0);
    EXPECT_EQ(small.exitCode, 0) << small.err;
    EXPECT_EQ(std::count(small.out.begin(), small.out.end(), '\n'), 367);
    // A non-blocking output whose reader is slower than the program: it
    // waits for room and goes on, to the last row.
    const Result slow =
        RunTable({"--format", "tsv", "--from", "2000-01-01", "--to", "2009-12-31"}, {}, -1,
                 {"sh", "-c",
                  "/usr/bin/python3 -c 'import fcntl, os, sys; "
                  "fcntl.fcntl(1, fcntl.F_SETFL, fcntl.fcntl(1, fcntl.F_GETFL) | os.O_NONBLOCK); "
                  "os.execv(sys.argv[1], sys.argv[1:])' \"$0\" \"$@\" | (sleep 1; wc -l)"});
    EXPECT_EQ(slow.exitCode, 0) << slow.err;
    EXPECT_EQ(slow.err, "");
    EXPECT_EQ(slow.out, "3654\n");
    // A closed pipe while the caller blocks SIGPIPE (a write then fails with
    // EPIPE): the same quiet end and status as the signal's.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    const Result closed = RunTable(
        {"--year", "2024"}, {}, ends[1],
        {"/usr/bin/python3", "-c",
         "import os, signal, sys; signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGPIPE]); "
         "os.execv(sys.argv[1], sys.argv[1:])"});
    ::close(ends[1]);
    EXPECT_EQ(closed.exitCode, 141);
    EXPECT_EQ(closed.err, "");
}

TEST(TableProgram, ColumnsChoosesAndOrdersTheColumns) {
    // The year's equation of time, as the text the window shows.
    const Result year =
        RunTable({"--columns", "date,equation_of_time_text", "--year", "2027", "--format", "tsv"});
    ASSERT_EQ(year.exitCode, 0) << year.err;
    EXPECT_EQ(std::count(year.out.begin(), year.out.end(), '\n'), 1 + 365);
    EXPECT_EQ(year.out.rfind("date\tequation_of_time_text\n2027-01-01\t", 0), 0u) << year.out;
    // Near its most and its least (skyfield over DE405: +16 min 27.2 s and
    // -14 min 11.3 s in 2024; the compact series within 4 s of them).
    const Result rows = RunTable(
        {"--columns", "equation_of_time_text,date", "--format", "csv", "2024-11-03", "2024-02-11"});
    ASSERT_EQ(rows.exitCode, 0) << rows.err;
    EXPECT_NE(rows.out.find("\r\n+16 min 2"), std::string::npos) << rows.out;
    EXPECT_NE(rows.out.find(",2024-11-03\r\n"), std::string::npos) << rows.out;
    EXPECT_NE(rows.out.find("\r\n-14 min 1"), std::string::npos) << rows.out;
    // The precise model's, as a number of minutes.
    const Result precise = RunTable({"--model", "precise", "--columns", "equation_of_time_min",
                                     "--format", "csv", "2024-11-03"});
    ASSERT_EQ(precise.exitCode, 0) << precise.err;
    EXPECT_NEAR(std::stod(precise.out.substr(precise.out.find('\n') + 1)), 16.453694, 0.0001);
    // Every column named, in the order given, in the aligned text too.
    const Result all = RunTable({"--columns",
                                 "equation_of_time_min,right_ascension_text,declination_deg,"
                                 "date,equation_of_time_text,right_ascension_h,declination_text",
                                 "--format", "text", "2024-06-21"});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    // Numbers to the right in 24 characters, texts to the left in 20 (the
    // heading of the equation of time's text takes 21), two spaces apart.
    EXPECT_EQ(all.out.substr(0, all.out.find('\n')),
              std::string(4, ' ') + "equation_of_time_min" + "  " + "right_ascension_text" + "  " +
                  std::string(9, ' ') + "declination_deg" + "  " + "date" + std::string(6, ' ') +
                  "  " + "equation_of_time_text" + "  " + std::string(7, ' ') +
                  "right_ascension_h" + "  " + "declination_text");
}

TEST(TableProgram, SeasonsComeAsATableOfTheirOwn) {
    // 2024's, as the US Naval Observatory gives them to the minute (UTC).
    const char* minutes[] = {"2024-03-20T03:06", "2024-06-20T20:51", "2024-09-22T12:44",
                             "2024-12-21T09:21"};
    const char* events[] = {"march_equinox", "june_solstice", "september_equinox",
                            "december_solstice"};
    const struct {
        const char* format;
        const char* header;
        const char* separator;
        const char* end;
    } forms[] = {
        {"csv", "event,instant_ut,instant_tt", ",", "\r\n"},
        {"tsv", "event\tinstant_ut\tinstant_tt", "\t", "\n"},
        // The event's column as wide as its widest name, two spaces apart.
        {"text", "event              instant_ut           instant_tt", "  ", "\n"},
    };
    for (const auto& form : forms) {
        const Result r = RunTable({"--seasons", "2024", "--format", form.format});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < r.out.size();) {
            const std::size_t end = r.out.find(form.end, at);
            ASSERT_NE(end, std::string::npos) << form.format << ": " << r.out;
            lines.push_back(r.out.substr(at, end - at));
            at = end + std::strlen(form.end);
        }
        ASSERT_EQ(lines.size(), 5u) << form.format << ": " << r.out;
        EXPECT_EQ(lines[0], form.header);
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string& line = lines[i + 1];
            EXPECT_EQ(line.rfind(events[i], 0), 0u) << line;
            const std::size_t ut = line.find("2024-");
            ASSERT_NE(ut, std::string::npos) << line;
            // The instant in UT within a minute of the Observatory's, then TT
            // a ΔT of 69 s later.
            const auto shown = ReadIsoDateTime(line.substr(ut, 19));
            const auto published = ReadIsoDateTime(minutes[i]);
            ASSERT_TRUE(shown && published) << line;
            EXPECT_NEAR(RealDays(shown->Value()), RealDays(published->Value()), 61.0 / 86400.0)
                << line;
            EXPECT_EQ(line.substr(ut + 19, std::strlen(form.separator)), form.separator) << line;
            const auto tt = ReadIsoDateTime(line.substr(ut + 19 + std::strlen(form.separator)));
            ASSERT_TRUE(tt) << line;
            EXPECT_NEAR((RealDays(tt->Value()) - RealDays(shown->Value())) * 86400.0, 69.0, 1.5)
                << line;
        }
    }
    // Every year of the range, four rows each, in order.
    const Result all = RunTable({"--seasons", "1:9999", "--format", "tsv"});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 1 + 4 * 9999);
    EXPECT_NE(all.out.find("\nmarch_equinox\t0001-03-"), std::string::npos);
    EXPECT_EQ(all.out.substr(all.out.rfind("\ndecember_solstice\t") + 19, 8), "9999-12-");
    // A bad span: one line, status 2, nothing on stdout.
    const Result backwards = RunTable({"--seasons", "2025:2024"});
    EXPECT_EQ(backwards.exitCode, 2);
    EXPECT_EQ(backwards.out, "");
    EXPECT_EQ(std::count(backwards.err.begin(), backwards.err.end(), '\n'), 1) << backwards.err;
}

TEST(TableProgram, EachHeadingStandsOverItsOwnValues) {
    // 2024-12-21, the window's figures: -23,45 \u00B0, 18 h 0 min and
    // +1 min 56 s; each number within what its text rounds away.
    const struct {
        const char* column;
        const char* text; // the value as written, or nullptr for a number
        double number;    // the value of a number column
        double tolerance; // what the text it is shown as leaves open
    } cases[] = {
        {"date", "2024-12-21", 0, 0},
        {"declination_deg", nullptr, -23.45, 0.005},
        {"right_ascension_h", nullptr, 18.0 + 0.5 / 60, 0.5 / 60},
        {"declination_text", "-23.45 \u00B0", 0, 0},
        {"right_ascension_text", "18 h 0 min", 0, 0},
        {"equation_of_time_min", nullptr, 1 + 56.0 / 60, 0.5 / 60},
        {"equation_of_time_text", "+1 min 56 s", 0, 0},
    };
    for (const auto& c : cases) {
        const Result one = RunTable(
            {"--columns", c.column, "--format", "tsv", "--decimal-separator", ".", "2024-12-21"});
        ASSERT_EQ(one.exitCode, 0) << c.column << ": " << one.err;
        const std::size_t newline = one.out.find('\n');
        EXPECT_EQ(one.out.substr(0, newline), c.column);
        const std::string value = one.out.substr(newline + 1, one.out.size() - newline - 2);
        if (c.text != nullptr) {
            EXPECT_EQ(value, c.text) << c.column;
        } else {
            EXPECT_NEAR(std::stod(value), c.number, c.tolerance) << c.column;
        }
    }
    // The default table, in its order.
    const Result plain = RunTable({"--format", "csv", "2024-12-21"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.out.substr(0, plain.out.find('\r')),
              "date,declination_deg,right_ascension_h,declination_text,right_ascension_text");
}

TEST(TableProgram, ColumnsRefusesABadListInOneLine) {
    const struct {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"--columns", "date,sunrise"},
         "--columns: 'sunrise' is not a column (date, declination_deg, right_ascension_h, "
         "declination_text, right_ascension_text, equation_of_time_min, equation_of_time_text)"},
        {{"--columns", "date,,declination_deg"},
         "--columns 'date,,declination_deg' has an empty name: separate the columns by single "
         "commas"},
        {{"--columns", ""},
         "--columns '' has an empty name: separate the columns by single commas"},
        {{"--columns", "date,date"}, "--columns: 'date' is given twice"},
        {{"--columns"}, "--columns needs a value"},
    };
    for (const auto& c : cases) {
        const Result r = RunTable(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.said;
        EXPECT_EQ(r.err,
                  std::string("tarvello-table: ") + c.said + " (see tarvello-table --help)\n");
        EXPECT_EQ(r.out, "");
    }
}

} // namespace
} // namespace tarvello
