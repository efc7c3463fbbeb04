// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The table writer on its own: the rows of a range, the output buffer, the
// text columns, the processors it may use, and the closing of its output.
#include "processors.h"
#include "solar/formatsettings.h"
#include "tableargs.h"
#include "tablewriter.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <system_error>
#include <thread>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <sched.h>
#include <unistd.h>
#endif

namespace tarvello {
namespace {

// The table a request gives, as text.
std::string TableOf(const std::vector<std::string>& args, TableFormat format, unsigned threads = 0,
                    const ThreadStarter& startThread = {}) {
    auto parsed = ParseArguments(args);
    const auto* request = std::get_if<TableRequest>(&parsed);
    if (request == nullptr) {
        ADD_FAILURE() << std::get<ArgumentError>(parsed).message;
        return {};
    }
    std::FILE* file = std::tmpfile();
    {
        Output out(::dup(::fileno(file)));
        WriteTable(*request, format, 45464.0, out, threads, nullptr, startThread);
        out.Close();
    }
    std::rewind(file);
    std::string text;
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, n);
    }
    std::fclose(file);
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(WriteTable, ARangeEndsAtItsLastMoment) {
    // The first's time of day lies past the last's on the last day.
    const auto lines = Lines(
        TableOf({"--from", "2024-01-01T12:00", "--to", "2024-01-03T06:00"}, TableFormat::Tsv));
    ASSERT_EQ(lines.size(), 3u); // the header and two rows
    EXPECT_EQ(lines[1].substr(0, 16), "2024-01-01T12:00");
    EXPECT_EQ(lines[2].substr(0, 16), "2024-01-02T12:00");
    // At the same time of day, the last day is in.
    EXPECT_EQ(
        Lines(TableOf({"--from", "2024-01-01T06:00", "--to", "2024-01-03T06:00"}, TableFormat::Tsv))
            .size(),
        4u);
}

TEST(WriteTable, RowsPastTheOutputBufferArriveWholeAndInOrder) {
    // Three years on one thread fill the 64 KiB buffer many times over.
    const auto lines =
        Lines(TableOf({"--year", "2023", "--year", "2024", "--year", "1900"}, TableFormat::Csv, 1));
    ASSERT_EQ(lines.size(), 1u + 365 + 366 + 365);
    EXPECT_EQ(lines[1].substr(0, 10), "2023-01-01");
    EXPECT_EQ(lines[365].substr(0, 10), "2023-12-31");
    EXPECT_EQ(lines[366].substr(0, 10), "2024-01-01");
    EXPECT_EQ(lines[731].substr(0, 10), "2024-12-31");
    EXPECT_EQ(lines[732].substr(0, 10), "1900-01-01");
    EXPECT_EQ(lines.back().substr(0, 10), "1900-12-31");
    for (const std::string& line : lines) {
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 4) << line;
    }
}

// Ranges of many blocks, each model's: 8,192 closed-form rows a block, 2,048 precise.
const std::vector<std::vector<std::string>> ManyBlocks = {
    {"--from", "1600-01-01", "--to", "2000-12-31"},
    {"--model", "precise", "--from", "1990-01-01", "--to", "2019-12-31"}};

TEST(WriteTable, BlocksMadeOnSeveralThreadsAreWrittenInDateOrder) {
    for (const auto& args : ManyBlocks) {
        const std::string alone = TableOf(args, TableFormat::Csv, 1);
        const auto lines = Lines(alone);
        ASSERT_GT(lines.size(), 5000u);
        // One thread writes the days in order...
        for (std::size_t i = 2; i < lines.size(); ++i) {
            ASSERT_LT(lines[i - 1].substr(0, 10), lines[i].substr(0, 10)) << i;
        }
        // ...and several threads write exactly that.
        EXPECT_TRUE(TableOf(args, TableFormat::Csv, 6) == alone) << args.back();
    }
}

TEST(WriteTable, ThreadsThatCannotStartLeaveTheWorkToThoseThatDid) {
    // The system gives so many threads, then no more.
    for (const int given : {0, 1, 3}) {
        int started = 0;
        const ThreadStarter scarce = [&](std::function<void()> work) {
            if (started == given) {
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            ++started;
            return std::jthread(std::move(work));
        };
        for (const auto& args : ManyBlocks) {
            started = 0;
            EXPECT_TRUE(TableOf(args, TableFormat::Csv, 8, scarce) ==
                        TableOf(args, TableFormat::Csv, 1))
                << given << " threads, " << args.back();
        }
    }
}

TEST(WriteTable, DatesGivenAloneAreSharedAmongTheThreadsAndKeepTheirOrder) {
    // 600 precise dates out of order (256 a block), a range between them,
    // and the same dates again after it.
    std::vector<std::string> dates;
    for (int i = 0; i < 600; ++i) {
        const int year = 1000 + (i * 7919) % 3000;
        dates.push_back(std::to_string(year) + (i % 2 == 0 ? "-03-21" : "-12-05"));
    }
    std::vector<std::string> args = {"--model", "precise"};
    args.insert(args.end(), dates.begin(), dates.end());
    args.insert(args.end(), {"--from", "2024-01-01", "--to", "2024-01-10"});
    args.insert(args.end(), dates.begin(), dates.end());
    int started = 0;
    const ThreadStarter counting = [&](std::function<void()> work) {
        ++started;
        return std::jthread(std::move(work));
    };
    const std::string shared = TableOf(args, TableFormat::Csv, 4, counting);
    EXPECT_EQ(started, 4 + 0 + 4); // the ten days of the range are one block
    const auto lines = Lines(shared);
    ASSERT_EQ(lines.size(), 1u + 600 + 10 + 600);
    for (std::size_t i = 0; i < dates.size(); ++i) {
        ASSERT_EQ(lines[1 + i].substr(0, 10), dates[i]) << i;
        ASSERT_EQ(lines[1 + 600 + 10 + i], lines[1 + i]) << i; // the same place each time
    }
    EXPECT_EQ(lines[601].substr(0, 10), "2024-01-01");
    EXPECT_TRUE(shared == TableOf(args, TableFormat::Csv, 1));
}

TEST(WriteTable, ARangeOfOneDayAndTheLastYear) {
    const auto one =
        Lines(TableOf({"--from", "2024-06-21", "--to", "2024-06-21"}, TableFormat::Csv));
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[1].substr(0, 10), "2024-06-21");
    const auto last = Lines(TableOf({"--year", "9999"}, TableFormat::Csv));
    ASSERT_EQ(last.size(), 1u + 365); // 9999 is a common year
    EXPECT_EQ(last[1].substr(0, 10), "9999-01-01");
    EXPECT_EQ(last.back().substr(0, 10), "9999-12-31");
}

TEST(WriteTable, TheDateColumnHoldsTimesWithSeconds) {
    const auto lines = Lines(
        TableOf({"2024-06-21", "1899-12-29T06:00:00", "1997-09-23T06:30"}, TableFormat::Text));
    ASSERT_EQ(lines.size(), 4u);
    // Every number column ends where its heading does.
    const std::size_t end = lines[0].find("declination_deg") + 15;
    for (const std::string& line : lines) {
        EXPECT_NE(line[end - 1], ' ') << line;
        EXPECT_EQ(line[end], ' ') << line;
    }
    EXPECT_EQ(lines[2].substr(0, 20), "1899-12-29T06:00:00 ");
}

TEST(WriteTable, ThePreciseModelTakesEveryOption) {
    // A range with a step, a separator, the tsv format and "--".
    const auto lines =
        Lines(TableOf({"--model", "precise", "--decimal-separator", ",", "--step", "7", "--from",
                       "2024-03-01", "--to", "2024-03-29", "--", "1992-10-13"},
                      TableFormat::Tsv));
    ASSERT_EQ(lines.size(), 1u + 5 + 1);
    EXPECT_EQ(lines[1].substr(0, 11), "2024-03-01\t");
    EXPECT_EQ(lines[5].substr(0, 11), "2024-03-29\t");
    EXPECT_EQ(lines[6].substr(0, 11), "1992-10-13\t");
    // The texts with the separator asked for; the numbers always with ".".
    EXPECT_NE(lines[6].find("\t-7,78 \u00B0\t13 h 13 min"), std::string::npos) << lines[6];
    EXPECT_NE(lines[6].find("\t-7.78"), std::string::npos) << lines[6];
}

TEST(UsableProcessors, FollowsTheAffinityMask) {
#ifdef _WIN32
    DWORD_PTR saved = 0;
    DWORD_PTR system = 0;
    ASSERT_NE(::GetProcessAffinityMask(::GetCurrentProcess(), &saved, &system), 0);
    const DWORD_PTR one = saved & (~saved + 1); // its lowest processor
    ASSERT_NE(::SetProcessAffinityMask(::GetCurrentProcess(), one), 0);
    const unsigned pinned = UsableProcessors();
    ASSERT_NE(::SetProcessAffinityMask(::GetCurrentProcess(), saved), 0);
    EXPECT_EQ(pinned, 1u);
    EXPECT_LE(UsableProcessors(),
              static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(saved))));
#else
    cpu_set_t saved;
    ASSERT_EQ(::sched_getaffinity(0, sizeof saved, &saved), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned pinned = UsableProcessors();
    ASSERT_EQ(::sched_setaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(pinned, 1u);
    EXPECT_LE(UsableProcessors(), static_cast<unsigned>(CPU_COUNT(&saved)));
#endif
}

TEST(UsableProcessors, ReadsTheCpuQuota) {
    const struct {
        const char* cpuMax;
        unsigned processors;
    } cases[] = {
        {"max 100000", 0},
        {"max 100000\n", 0},
        {"200000 100000", 2},
        {"150000 100000\n", 2},
        {"50000 100000", 1},
        {"100000 100000", 1},
        {"", 0},
        {"garbage", 0},
        {"-1 100000", 0},
        {"100000 0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProcessorsOfQuota(c.cpuMax), c.processors) << '"' << c.cpuMax << '"';
    }
}

TEST(Output, AnErrorOnClosingIsReported) {
    int fds[2];
#ifdef _WIN32
    ASSERT_EQ(::_pipe(fds, 4096, _O_BINARY), 0);
#else
    ASSERT_EQ(::pipe(fds), 0);
#endif
    ::close(fds[0]);
    Output out(fds[1]);
    ::close(fds[1]); // the descriptor is gone by the time the table closes it
    try {
        out.Close();
        ADD_FAILURE() << "no error";
    } catch (const WriteError& e) {
        EXPECT_EQ(e.error, EBADF);
    }
}

} // namespace
} // namespace tarvello
