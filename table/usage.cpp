// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "usage.h"

#include "columns.h"
#include "solar/datetime.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace tarvello {

namespace {

// Builds the program's help text from one raw string with three marks in it, each replaced at run
// time so that the years and column names come from the constants and tables the program itself
// uses. YearsText formats the range of years and stands alone, so messages elsewhere can use it
// too. UsageText fills in the years, then the default columns, then the names --columns takes,
// wrapping both lists at 80 characters. Each mark must stay in the raw text: find would otherwise
// give npos, and replace would throw std::out_of_range.
constexpr std::string_view RawUsage = R"(Usage: tarvello-table [OPTIONS] [DATE...]
The Sun's declination and right ascension for each date, as a table.

  DATE                    YYYY-MM-DD, optionally followed by THH:MM or THH:MM:SS
                          (proleptic Gregorian, years @YEARS@)
  --from DATE --to DATE   every date from one to the other, inclusive
  --step DAYS             with --from/--to or --year: a positive whole number of
                          days between rows, for every range (default 1)
  --year YYYY             the whole year (--from YYYY-01-01 --to YYYY-12-31)
  --dates FILE            the dates of FILE, one a line (- for standard input)
  --format text|csv|tsv   default: text on a terminal, csv otherwise
  --columns LIST          the columns to write, in that order, separated by
                          commas, from: @ALLCOLUMNS@
                          (default: the columns below)
  --decimal-separator S   the separator in the two result texts (one character);
                          default: the locale's
  --model closed-form|precise
                          the window's closed-form model (default), or the
                          Sun's apparent place of date from ERFA: within 0.015"
                          of JPL's DE405 over 1960-2050, about 1" by 1000 and
                          3000, more beyond (man tarvello-table has each era)
  --time-scale ut|tt      with --model precise: the dates are UT (default; TT is
                          UT + Delta T, as measured up to 2023-09, a forecast
                          after it) or TT
  --seasons YYYY[:YYYY]   instead of dates, the year's (or each year's)
                          equinoxes and solstices from the precise model, to
                          the second: event, instant_ut, instant_tt
  --                      every word after it is a date
  -h, --help              this help
  --version               the program's version

With no date and no range, prints today's row. Dates and ranges may be
combined; rows come in the order asked, and nothing that names a row may
stand between a --from and its --to.
@COLUMNS@
)";
}

// Years are padded with zeros to four digits, so a year 1 reads 0001. The buffer has room to
// spare: two 32-bit numbers of 11 characters, " to " and the ending null take 27 of its 32 bytes.
std::string YearsText() {
    char text[32];
    std::snprintf(text, sizeof text, "%04d to %04d", MinYear, MaxYear);
    return text;
}

// The view returned points into a static string built on the first call, so it stays valid after
// the return and callers need not copy it.
std::string_view UsageText() {
    // Written once, with the years the calendar takes.
    static const std::string usage = [] {
        std::string text(RawUsage);
        const std::string_view mark = "@YEARS@";
        text.replace(text.find(mark), mark.size(), YearsText());
        // "Columns: a, b, c." in lines of at most 80 characters.
        std::string columns = "Columns:";
        // Where the current line starts within columns; the length of that line is columns.size()
        // - lineStart.
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < DefaultColumnSet.size(); ++i) {
            const std::string word = std::string(NamedColumnOf(DefaultColumnSet[i]).name) +
                                     (i + 1 < DefaultColumnSet.size() ? "," : ".");
            // The 1 is the space before the word, and the word already carries its comma or full
            // stop. After 74 characters a word of 5 makes 80 and stays; one of 6 would make 81 and
            // starts a new line, with no space before it.
            if (columns.size() - lineStart + 1 + word.size() > 80) {
                columns += '\n';
                lineStart = columns.size();
            } else {
                columns += ' ';
            }
            columns += word;
        }
        const std::string_view columnsMark = "@COLUMNS@";
        text.replace(text.find(columnsMark), columnsMark.size(), columns);
        // Every column --columns takes, under its description.
        const std::string_view allMark = "@ALLCOLUMNS@";
        // Looked for only after the years are in: they stand earlier in the text and are longer
        // than their mark, which moves what follows. Nothing changes text between here and the
        // replacement that uses this offset.
        const std::size_t at = text.find(allMark);
        const std::size_t markLine = text.rfind('\n', at) + 1;
        // Further lines under the description.
        const std::size_t indent = text.find_first_not_of(' ', markLine) - markLine;
        std::string all;
        // The list starts partway along a line, after "commas, from: ", so the count begins at 40
        // rather than at the indent of 26.
        std::size_t column = at - markLine;
        for (std::size_t i = 0; i < std::size(NamedColumns); ++i) {
            const std::string word =
                std::string(NamedColumns[i].name) + (i + 1 < std::size(NamedColumns) ? "," : "");
            // The first name stays beside the mark whatever its length. From column 70, a word of
            // 9 reaches 80 and stays; a word of 10 wraps and leaves the count at 26 + 10 = 36.
            if (i > 0 && column + 1 + word.size() > 80) {
                all += '\n' + std::string(indent, ' ');
                column = indent;
            } else if (i > 0) {
                all += ' ';
                ++column;
            }
            all += word;
            column += word.size();
        }
        text.replace(at, allMark.size(), all);
        return text;
    }();
    return usage;
}

} // namespace tarvello
