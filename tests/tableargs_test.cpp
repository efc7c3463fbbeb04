// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The table program's command line: dates, ranges, options, and every kind of
// bad argument.
#include "tableargs.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <sstream>

namespace tarvello {
namespace {

using namespace std::chrono;

// The first three cases show the resolution kept with a date: none, minutes or seconds. Value()
// counts days from 1899-12-30, so 2024-01-01 is 45292 and 2024-03-22, 81 days later, is 45373.
TEST(ParseDate, ReadsTheThreeForms) {
    const auto day = ParseDate("2024-03-22");
    ASSERT_TRUE(day);
    EXPECT_EQ(day->day, 2024y / 3 / 22);
    EXPECT_EQ(day->time, GivenDate::Time::None);
    EXPECT_EQ(day->Value(), 45373.0);

    const auto minutes = ParseDate("1900-12-31T12:00");
    ASSERT_TRUE(minutes);
    EXPECT_EQ(minutes->time, GivenDate::Time::Minutes);
    // 1900-12-31 is day 366 of that count and noon adds half a day, giving 366.5.
    EXPECT_EQ(minutes->Value(), 366.5);

    const auto seconds = ParseDate("1899-12-29T06:00:00");
    ASSERT_TRUE(seconds);
    EXPECT_EQ(seconds->time, GivenDate::Time::Seconds);
    // Before day zero the time of day moves the value further from zero. 1899-12-29 is day -1 and
    // 06:00 is a quarter day, so the result is -1.25 and not -0.75. A plain sum of day and
    // fraction would fail here.
    EXPECT_EQ(seconds->Value(), -1.25);

    // The two ends of the accepted years, 0001 and 9999. The list of refused texts below holds
    // their neighbours, 0000 and 10000.
    EXPECT_TRUE(ParseDate("0001-01-01"));
    EXPECT_TRUE(ParseDate("9999-12-31T23:59:59"));
    EXPECT_TRUE(ParseDate("2024-02-29"));
}

TEST(ParseDate, RefusesWhatIsNotADate) {
    // Two kinds of fault are mixed here: texts of the wrong shape, and well-shaped texts naming a
    // day or time that does not exist. 1900 is a century year not divisible by 400, so it has no
    // 29 February. "+024-03-22" has the right length and would pass a number reader that takes a
    // sign.
    const char* bad[] = {
        "",
        "2024",
        "2024-3-22",
        "24-03-22",
        "2024/03/22",
        "2023-02-29",
        "1900-02-29",
        "2024-13-01",
        "2024-00-10",
        "2024-04-31",
        "0000-01-01",
        "10000-01-01",
        "2024-03-22T",
        "2024-03-22T24:00",
        "2024-03-22T12:60",
        "2024-03-22T12:00:60",
        "2024-03-22 12:00",
        "2024-03-22T1200",
        "2024-03-22T12:00:",
        "２０２４-03-22",
        "+024-03-22",
        "2024-03-22x",
        "2024-03x22", // the second separator wrong
        "2024x03-22",
        "-2024-03-22",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(ParseDate(text)) << text;
    }
}

// For command lines that must be accepted. A refusal is recorded as a failure and an empty request
// comes back, so the calling test runs on. That is why a caller checks the number of items before
// it indexes them.
TableRequest Parsed(std::vector<std::string> args) {
    auto parsed = ParseArguments(args);
    // The pointer looks into the local variant, so the message is used before the function
    // returns.
    if (const auto* error = std::get_if<ArgumentError>(&parsed)) {
        ADD_FAILURE() << "refused: " << error->message;
        return {};
    }
    return std::get<TableRequest>(parsed);
}

TEST(ParseArguments, KeepsDatesAndRangesInTheOrderAsked) {
    // Both ways to give a value appear, "--from" with a separate word and "--to=" joined. A --from
    // with its --to makes one item, so the two dates, the year and the pair make four.
    const TableRequest r =
        Parsed({"2024-06-21", "--year", "2000", "1800-01-01", "--from", "2024-01-01",
                "--to=2024-01-31", "--step", "7", "--format", "tsv", "--decimal-separator", ","});
    // This check must stop the test when it fails, because the lines below index up to items[3].
    ASSERT_EQ(r.items.size(), 4u);
    EXPECT_EQ(r.items[0].from.day, 2024y / 6 / 21);
    // A date given alone has no end, which is how it is told from a range. A range of one day
    // still has its end set.
    EXPECT_FALSE(r.items[0].to);
    EXPECT_EQ(r.items[1].from.day, 2000y / 1 / 1);
    // --year is stored as an ordinary range from 1 January to 31 December, with nothing else to
    // mark it as a year.
    EXPECT_EQ(r.items[1].to->day, 2000y / 12 / 31);
    EXPECT_EQ(r.items[2].from.day, 1800y / 1 / 1);
    EXPECT_EQ(r.items[3].from.day, 2024y / 1 / 1);
    EXPECT_EQ(r.items[3].to->day, 2024y / 1 / 31);
    EXPECT_EQ(r.step, 7);
    EXPECT_EQ(r.format, TableFormat::Tsv);
    EXPECT_EQ(r.separator, ",");
}

TEST(ParseArguments, DefaultsToTodayAndTheTerminalsFormat) {
    const TableRequest r = Parsed({});
    // The parser adds no item for today. It leaves the list empty, and whoever uses the request
    // has to give that a meaning.
    EXPECT_TRUE(r.items.empty());
    EXPECT_EQ(r.step, 1);
    // Format and separator stay unset instead of taking a default, so the user of the request can
    // tell "not asked for" from any value that was asked for.
    EXPECT_FALSE(r.format);
    EXPECT_FALSE(r.separator);
    EXPECT_TRUE(Parsed({"-h"}).help);
    EXPECT_TRUE(Parsed({"--help"}).help);
    EXPECT_TRUE(Parsed({"--version"}).version);
    // U+066B is two bytes in UTF-8 but one character, and it is accepted, while ",," is also two
    // bytes and is refused below. The limit is therefore one character, not one byte.
    EXPECT_EQ(Parsed({"--decimal-separator", "\u066B"}).separator, "\u066B");
}

struct BadCase {
    std::vector<std::string> args;
    const char* named; // what the message must name
};

TEST(ParseArguments, NamesEachBadArgument) {
    const BadCase cases[] = {
        {{"--frob"}, "--frob"},
        {{"-x"}, "-x"},
        {{"2023-02-29"}, "2023-02-29"},
        {{"2024-13-01"}, "2024-13-01"},
        {{"tomorrow"}, "tomorrow"},
        {{"--from", "2024-02-01", "--to", "2024-01-01"}, "2024-01-01"},
        {{"--from", "2024-02-30", "--to", "2024-03-01"}, "2024-02-30"},
        {{"--from", "2024-01-01"}, "--from"},
        {{"--to", "2024-01-01"}, "--to"},
        {{"--from", "2024-01-01", "--from", "2024-02-01"}, "2024-02-01"},
        {{"--year", "0"}, "0"},
        {{"--year", "10000"}, "10000"},
        {{"--year", "20x4"}, "20x4"},
        {{"--year", "-2024"}, "-2024"},
        {{"--year"}, "--year"},
        {{"--year", "2024", "--step", "0"}, "0"},
        {{"--year", "2024", "--step", "-3"}, "-3"},
        {{"--year", "2024", "--step", "1.5"}, "1.5"},
        {{"--year", "2024", "--step", "99999999999999999999"}, "99999999999999999999"},
        {{"--step", "2", "2024-01-01"}, "--step"},
        {{"--format", "xml"}, "xml"},
        {{"--decimal-separator", ",,"}, ",,"},
        {{"--decimal-separator", ""}, "--decimal-separator"},
        {{"--decimal-separator", "\t"}, "--decimal-separator"},
        // A digit or a sign would read as part of the number.
        {{"--decimal-separator", "5"}, "'5'"},
        {{"--decimal-separator", "-"}, "'-'"},
        {{"--decimal-separator", "+"}, "'+'"},
        // Of any script, and the other minus signs.
        {{"--decimal-separator", "\u0663"}, "would read as part of the number"}, // Arabic-Indic 3
        {{"--decimal-separator", "\u0967"}, "would read as part of the number"}, // Devanagari 1
        {{"--decimal-separator", "\uFF15"}, "would read as part of the number"}, // fullwidth 5
        {{"--decimal-separator", "\U0001D7D9"}, "would read as part of the number"}, // math 1
        {{"--decimal-separator", "\u2212"}, "would read as part of the number"},     // minus sign
        {{"--decimal-separator", "\uFF0D"}, "would read as part of the number"},
        // The small and fullwidth plus signs, and the small minus.
        {{"--decimal-separator", "\uFE62"}, "would read as part of the number"},
        {{"--decimal-separator", "\uFF0B"}, "would read as part of the number"},
        {{"--decimal-separator", "\uFE63"}, "would read as part of the number"},
        // An instant's zone or a fraction of a second is no date of ours.
        {{"2024-06-21T12:00:00Z"}, "'2024-06-21T12:00:00Z' is not a date"},
        {{"2024-06-21T12:00:00.5"}, "'2024-06-21T12:00:00.5' is not a date"},
        {{"2024-06-21T12:00:00+01:00"}, "is not a date"},
        // A dates file needs a name.
        {{"--dates", ""}, "--dates needs a file's name"},
        // The seasons: years of the range, forwards, and no dates beside them.
        {{"--seasons", "0"}, "'0' is not a year"},
        {{"--seasons", "10000"}, "'10000' is not a year"},
        {{"--seasons", "2024:1"}, "ends before it begins"},
        {{"--seasons", "2024:"}, "'' is not a year"},
        {{"--seasons", "2024:2025:2026"}, "is not a year"},
        {{"--seasons", "2024", "2024-06-21"}, "--seasons takes no dates"},
        {{"--seasons", "2024", "--year", "2024"}, "--seasons takes no dates"},
        {{"--seasons", "2024", "--dates", "-"}, "--seasons takes no dates"},
        {{"--seasons", "2024", "--columns", "date"}, "--seasons takes no --columns"},
        {{"--seasons", "2024", "--model", "precise"}, "--seasons takes no --model"},
        {{"--seasons", "2024", "--seasons", "2025"}, "--seasons is given twice"},
    };
    for (const BadCase& c : cases) {
        auto parsed = ParseArguments(c.args);
        const auto* error = std::get_if<ArgumentError>(&parsed);
        ASSERT_NE(error, nullptr) << "accepted: " << c.args[0];
        EXPECT_NE(error->message.find(c.named), std::string::npos)
            << "want a message naming " << c.named << ", got: " << error->message;
        EXPECT_EQ(error->message.find('\n'), std::string::npos) << error->message;
    }
}

TEST(ParseArguments, SeasonsTakeAYearOrASpan) {
    const TableRequest one = Parsed({"--seasons", "2024"});
    ASSERT_TRUE(one.seasons);
    EXPECT_EQ(one.seasons->first, 2024);
    EXPECT_EQ(one.seasons->last, 2024);
    const TableRequest all = Parsed({"--seasons", "1:9999", "--format", "csv"});
    ASSERT_TRUE(all.seasons);
    EXPECT_EQ(all.seasons->first, 1);
    EXPECT_EQ(all.seasons->last, 9999);
    EXPECT_TRUE(all.items.empty());
}

// What the request holds: each row's first date, "a..b" for a range.
std::vector<std::string> Rows(const TableRequest& r) {
    std::vector<std::string> rows;
    for (const TableItem& item : r.items) {
        // Only the day is written. A time of day is dropped, so 2024-12-21T12:00 shows as
        // 2024-12-21, and tests built on these rows do not check times.
        std::string row = IsoDate(item.from.day);
        if (item.to) {
            row += ".." + IsoDate(item.to->day);
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(ParseArguments, ChoosesTheModelAndTheTimeScale) {
    const TableRequest closed = Parsed({"2024-06-21"});
    EXPECT_EQ(closed.model, TableModel::ClosedForm);
    const TableRequest precise = Parsed({"--model", "precise", "2024-06-21"});
    EXPECT_EQ(precise.model, TableModel::Precise);
    // UT is what the precise model uses when no --time-scale is given.
    EXPECT_EQ(precise.timeScale, TimeScale::UT);
    const TableRequest tt = Parsed({"--model=precise", "--time-scale", "tt", "--", "2024-06-21"});
    EXPECT_EQ(tt.timeScale, TimeScale::TT);
    // The "--" itself must not be counted as a date.
    EXPECT_EQ(tt.items.size(), 1u);
    EXPECT_EQ(Parsed({"--model", "closed-form"}).model, TableModel::ClosedForm);
}

TEST(ParseArguments, EveryWordAfterTheDoubleDashIsADate) {
    // The dates after "--" join those before it in one list, in the order typed. The second and
    // last cases have items on both sides to show that nothing is reordered or replaced.
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> rows;
    } cases[] = {
        {{"--format", "tsv", "--", "2024-06-21"}, {"2024-06-21"}},
        {{"2024-01-01", "--", "2024-06-21"}, {"2024-01-01", "2024-06-21"}},
        {{"--", "2024-06-21", "1900-12-31"}, {"2024-06-21", "1900-12-31"}},
        {{"--year", "2000", "--", "2024-06-21"}, {"2000-01-01..2000-12-31", "2024-06-21"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rows(Parsed(c.args)), c.rows) << c.args.back();
    }
    // A word after it that is no date is an error, options included.
    const std::vector<std::string> bad[] = {
        {"--", "not-a-date", "--frob"},
        {"--", "--year", "2024"},
        {"2024-01-01", "--", "2024-06-21", "tomorrow"},
    };
    for (const auto& args : bad) {
        auto parsed = ParseArguments(args);
        // Only the refusal is checked, not its message. In the second case "--year" comes after
        // "--" and is read as a date, so the valid year behind it does not help.
        EXPECT_TRUE(std::holds_alternative<ArgumentError>(parsed)) << args[1];
    }
}

// A --from stays open until its --to arrives. A date, a --year, a --dates or a "--" followed by a
// date is refused in between, while --format adds no row and leaves the pair whole.
TEST(ParseArguments, NothingStandsBetweenAFromAndItsTo) {
    // The messages are in SaysExactlyWhatIsWrong.
    // Options that name no row may stand there.
    EXPECT_EQ(Rows(Parsed({"--from", "2024-01-01", "--format", "csv", "--to", "2024-01-02"})),
              std::vector<std::string>{"2024-01-01..2024-01-02"});
}

// The one line a bad command line gives; "" when it is accepted.
std::string MessageOf(const std::vector<std::string>& args) {
    auto parsed = ParseArguments(args);
    const auto* error = std::get_if<ArgumentError>(&parsed);
    // The text is copied out before the variant that owns it goes away. The empty string for an
    // accepted line makes a wrong acceptance show up as an ordinary mismatch in the comparing
    // tests.
    return error != nullptr ? error->message : std::string();
}

TEST(ParseArguments, SaysExactlyWhatIsWrong) {
    // Whole messages are compared, so any rewording must be made here too. The reason for a bad
    // date depends on the month: 2024-04-31 has a real month and is told that April has 30 days,
    // while month 13 has no length to quote and gets the expected form instead.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        // The model and the time scale.
        {{"--model", "exact"}, "--model 'exact' is not closed-form or precise"},
        {{"--model", "precise", "--time-scale", "et"}, "--time-scale 'et' is not ut or tt"},
        {{"--time-scale", "tt", "2024-06-21"}, "--time-scale goes with --model precise"},
        {{"--t", "2024-06-21"}, "option '--t' is ambiguous: --to, --time-scale"},
        // Nothing that names a row between a --from and its --to.
        {{"--from", "2024-01-01", "2024-06-21", "--to", "2024-01-02"},
         "--from 2024-01-01 needs its --to before 2024-06-21"},
        {{"--from", "2024-01-01", "--year", "2000", "--to", "2024-01-03"},
         "--from 2024-01-01 needs its --to before --year 2000"},
        {{"--from", "2024-01-01", "--", "2024-06-21"},
         "--from 2024-01-01 needs its --to before 2024-06-21"},
        // An option's own faults.
        {{"--help=yes"}, "option '--help' takes no value"},
        {{"--version=1"}, "option '--version' takes no value"},
        {{"--f", "2024-01-01"}, "option '--f' is ambiguous: --from, --format"},
        {{"--f=2024-01-01"}, "option '--f' is ambiguous: --from, --format"},
        {{"--frob"}, "unknown option '--frob'"},
        {{"-x"}, "unknown option '-x'"},
        // The letter, not the word before its cluster.
        {{"--format=csv", "-xh"}, "unknown option '-x'"},
        {{"--format", "csv", "-hx"}, "unknown option '-x'"},
        {{"--year"}, "--year needs a value"},
        // A day its month has not, said as the window says it.
        {{"2023-02-29"}, "'2023-02-29' is not a date: 2023 is not a leap year"},
        {{"1900-02-29"}, "'1900-02-29' is not a date: 1900 is not a leap year"},
        {{"2024-04-31"}, "'2024-04-31' is not a date: April has 30 days"},
        {{"--from", "2024-02-30", "--to", "2024-03-01"},
         "--from '2024-02-30' is not a date: February has 29 days"},
        {{"2024-13-01"},
         "'2024-13-01' is not a date (YYYY-MM-DD[THH:MM[:SS]], years 0001 to 9999)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageOf(c.args), c.message) << c.args[0];
    }
}

TEST(ParseArguments, NamesANonAsciiOptionLetterAsTyped) {
    // getopt reads bytes: the letter is named whole where it is UTF-8, by
    // its byte where it is not, at every place, and never the word before.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"-\u00E9"}, "unknown option '-\u00E9'"},                   // alone
        {{"--step", "1", "-\u00E9"}, "unknown option '-\u00E9'"},    // after a value of one letter
        {{"--dates", "-", "-\u00E9"}, "unknown option '-\u00E9'"},   // after a lone dash
        {{"--year", "2024", "-\u00E9"}, "unknown option '-\u00E9'"}, // after an option's value
        {{"-h\u00E9"}, "unknown option '-\u00E9'"},                  // inside a cluster
        {{"-\u00E9h"}, "unknown option '-\u00E9'"},                  // at a cluster's start
        {{"-\u65E5"}, "unknown option '-\u65E5'"},                   // three bytes
        {{"-\U0001F31E"}, "unknown option '-\U0001F31E'"},           // four bytes
        {{"-\xFF"}, "unknown option '-\\xff'"},                      // no UTF-8 at all
        {{"--step", "7", "-\xFF"}, "unknown option '-\\xff'"},
        {{"--step", "7", "-h\xFF"}, "unknown option '-\\xff'"},
        {{"-\xC3"}, "unknown option '-\\xc3'"}, // a character cut short
        {{"-\x1B"}, "unknown option '-\\x1b'"}, // a control, escaped
        {{"-:"}, "unknown option '-:'"},
        // The word getopt was in, not one before it that looks alike.
        {{"--dates", "-xa", "-ay"}, "unknown option '-a'"},
        {{"--dates", "-a", "-ha"}, "unknown option '-a'"},
        // A dash inside a cluster is not the end of the options.
        {{"-h-"}, "unknown option letter '-' in '-h-'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageOf(c.args), c.message) << c.args.back();
    }
}

TEST(ParseArguments, TakesAnOptionByAnUnambiguousBeginning) {
    // An unambiguous beginning is the option.
    EXPECT_EQ(Parsed({"--fo", "csv"}).format, TableFormat::Csv);
}

TEST(ParseArguments, ShowsNoControlCharacterOfABadArgument) {
    auto parsed = ParseArguments({"2024-01-01\x1b[2J"});
    const auto* error = std::get_if<ArgumentError>(&parsed);
    ASSERT_NE(error, nullptr);
    // The doubled backslash makes the expected text the four visible characters \x1b, not the
    // escape byte.
    EXPECT_NE(error->message.find("'2024-01-01\\x1b[2J'"), std::string::npos) << error->message;
    // Looks through the whole message, so the raw byte may not appear outside the quotes either.
    EXPECT_EQ(error->message.find('\x1b'), std::string::npos);
}

TEST(ParseArguments, ShowsABadArgumentOnlyAsPrintableText) {
    const struct {
        std::string word;
        const char* shown; // how the message quotes it
    } cases[] = {
        {"2024\x1b[2J", "'2024\\x1b[2J'"}, // ESC, a C0 control
        {"2024\x7F", "'2024\\x7f'"},       // DEL
        {"2024\xC2\x9B"
         "2J",
         "'2024\\u{9B}2J'"},                                  // CSI, the C1 control
        {"2024\xC2\x85", "'2024\\u{85}'"},                    // NEL
        {"2024\u202E", "'2024\\u{202E}'"},                    // right-to-left override
        {"2024\u2028x", "'2024\\u{2028}x'"},                  // line separator
        {"2024\xFF\xC3", "'2024\\xff\\xc3'"},                 // not UTF-8
        {"2024\xE0\x80\xAC", "'2024\\xe0\\x80\\xac'"},        // overlong
        {"journ\u00E9e", "'journ\u00E9e'"},                   // printable, as it is
        {"e\u0301t\u00E9 \u65E5", "'e\u0301t\u00E9 \u65E5'"}, // a mark, a space, a CJK letter
    };
    for (const auto& c : cases) {
        auto parsed = ParseArguments({c.word});
        const auto* error = std::get_if<ArgumentError>(&parsed);
        ASSERT_NE(error, nullptr);
        EXPECT_NE(error->message.find(c.shown), std::string::npos)
            << "want " << c.shown << " in: " << error->message;
    }
    // A long argument is cut at 200 characters.
    const std::string longWord(128 * 1024, 'x');
    // The word is 131,072 characters long.
    auto parsed = ParseArguments({longWord});
    const auto* error = std::get_if<ArgumentError>(&parsed);
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->message.find("'" + std::string(200, 'x') + "\u2026'"), std::string::npos);
    // The kept part takes 200 bytes, the ellipsis 3 and the quotes 2, which leaves fewer than 95
    // for the rest of the sentence.
    EXPECT_LT(error->message.size(), 300u);
    // 300 characters of two bytes each, to tell a cut by characters from a cut by bytes.
    const std::string longAccents = [] {
        std::string word;
        for (int i = 0; i < 300; ++i) {
            word += "\u00E9";
        }
        return word;
    }();
    parsed = ParseArguments({longAccents});
    // Assigning to the variant replaced what the old pointer referred to, so it has to be fetched
    // again.
    error = std::get_if<ArgumentError>(&parsed);
    ASSERT_NE(error, nullptr);
    // 400 bytes are 200 of these characters. A cut at 200 bytes would keep only 100 of them.
    EXPECT_NE(error->message.find("'" + longAccents.substr(0, 400) + "\u2026'"), std::string::npos);
}

// A request with --dates, its file read from text.
std::variant<TableRequest, ArgumentError> WithDates(const std::vector<std::string>& args,
                                                    const std::string& text) {
    // The file named in the arguments is not opened; the text stands in for its content. Arguments
    // that are refused come back as they are, and the text is then never read.
    auto parsed = ParseArguments(args);
    if (auto* request = std::get_if<TableRequest>(&parsed)) {
        std::istringstream in(text);
        // ReadDates changes the request in place through the pointer, so the variant returned at
        // the end already holds the added dates. A result that is set means an error, which
        // replaces the request.
        if (auto error = ReadDates(in, *request)) {
            return *error;
        }
    }
    return parsed;
}

TEST(ReadDates, TakesOneDateALineWhereTheOptionStands) {
    // The second line of the list is blank and is skipped. The third has spaces around it and a
    // carriage return from a Windows line ending, and both must be trimmed for the date to be
    // read.
    const auto parsed = WithDates({"2000-01-01", "--dates", "list.txt", "--year", "2001"},
                                  "2024-06-21\n\n  2024-12-21T12:00 \r\n1900-02-28\n");
    const auto* request = std::get_if<TableRequest>(&parsed);
    ASSERT_NE(request, nullptr) << std::get<ArgumentError>(parsed).message;
    // The three dates of the list stand between 2000-01-01 and the year 2001, where --dates was
    // typed, and not at the end.
    EXPECT_EQ(Rows(*request), (std::vector<std::string>{"2000-01-01", "2024-06-21", "2024-12-21",
                                                        "1900-02-28", "2001-01-01..2001-12-31"}));
    // An empty file names no date, and the table has no row of today.
    const auto empty = WithDates({"--dates", "-"}, "");
    ASSERT_NE(std::get_if<TableRequest>(&empty), nullptr);
    EXPECT_TRUE(std::get<TableRequest>(empty).items.empty());
    // An empty list leaves no items, just as an empty command line does. Only datesFile tells the
    // two apart, so it has to stay set.
    EXPECT_TRUE(std::get<TableRequest>(empty).datesFile.has_value());
}

TEST(ReadDates, NamesTheBadLineAndItsNumber) {
    const struct {
        std::vector<std::string> args;
        std::string text;
        const char* message;
    } cases[] = {
        {{"--dates", "list.txt"},
         "2024-06-21\n2024-02-30\n",
         "'list.txt' line 2: '2024-02-30' is not a date: February has 29 days"},
        {{"--dates", "-"},
         "\n\nsoon\n",
         "standard input line 3: 'soon' is not a date (YYYY-MM-DD[THH:MM[:SS]], years 0001 to "
         "9999)"},
        {{"--dates", "a", "--dates", "b"}, "", "--dates is given twice"},
        {{"--from", "2024-01-01", "--dates", "a", "--to", "2024-02-01"},
         "",
         "--from 2024-01-01 needs its --to before --dates"},
    };
    for (const auto& c : cases) {
        const auto parsed = WithDates(c.args, c.text);
        const auto* error = std::get_if<ArgumentError>(&parsed);
        ASSERT_NE(error, nullptr) << c.message;
        EXPECT_EQ(error->message, c.message);
    }
}

TEST(ParseArguments, CanBeCalledAgain) {
    // The option scanner keeps state between calls; each call starts afresh.
    EXPECT_EQ(Parsed({"--year", "2024"}).items.size(), 1u);
    // Two words again, like the first call. A scan position left over from that call would lie
    // past them and the dates would be missed.
    EXPECT_EQ(Parsed({"2024-01-01", "2024-01-02"}).items.size(), 2u);
}

} // namespace
} // namespace tarvello

namespace tarvello {
namespace {

TEST(UsageText, FitsEightyColumns) {
    // A console of 80 columns shows each line whole: characters, not bytes
    // (UTF-8 continuation bytes take no column).
    std::istringstream text{std::string(UsageText())};
    int number = 0;
    for (std::string line; std::getline(text, line);) {
        ++number;
        // A continuation byte has 10 as its top two bits. Of the bytes C3 A9, C3 masked with C0
        // gives C0 and is counted, while A9 gives 80 and is not, so the character takes one
        // column.
        const auto columns = std::count_if(line.begin(), line.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        // A failure here does not stop the loop, so one run lists every line that is too long.
        EXPECT_LE(columns, 80) << "line " << number << ": " << line;
    }
    // Without this an empty text would pass, as the loop would have nothing to measure.
    EXPECT_GT(number, 10);
}

} // namespace
} // namespace tarvello
