// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "tablewriter.h"

#include "columns.h"
#include "ephemeris/apparentsun.h"
#include "orderedring.h"
#include "processors.h"
#include "progress.h"
#include "solar/equationoftime.h"
#include "solar/formatsettings.h"
#include "solar/resulttexts.h"
#include "solar/sunposition.h"
#include "solar/unicode.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>
#include <memory>
#include <thread>
#include <vector>
#ifndef _WIN32
#include <clocale>
#include <locale.h>
#include <wchar.h>
#endif

namespace tarvello {

namespace {

using namespace std::chrono;

// Widths of the text format's columns, in characters, between gaps of two
// spaces. A number column holds the longest shortest round-trip double, 24
// characters ("-2.2250738585072014e-308").
constexpr std::size_t NumberWidth = 24;
constexpr std::size_t TextWidth = 20;
constexpr std::string_view Gap = "  ";

// The most one row can take: a date, three numbers, three texts (each of at
// most 27 bytes, doubled by quoting), padding, separators and a line end.
constexpr std::size_t MaxRowBytes = 512;

// Rows one thread makes at a time for a long range.
constexpr long long BlockRows = 1 << 13;
// A precise row costs some hundred times more: smaller blocks, so that the
// threads share the work evenly and progress moves smoothly.
constexpr long long PreciseBlockRows = 1 << 11;
// Precise rows some days apart (a range with a step, dates given alone)
// share few nodes or none and each cost four times as much again: smaller
// blocks still, and smaller yet when there are few of them, so that every
// thread has some (four blocks a thread, of 16 rows at least).
constexpr long long PreciseSparseRows = 1 << 8;
constexpr long long PreciseSparseFewestRows = 1 << 4;
long long SparseBlockRows(long long rows, unsigned threads) {
    return std::clamp(rows / (4 * static_cast<long long>(threads)), PreciseSparseFewestRows,
                      PreciseSparseRows);
}
// Threads for a table: as many as the process may use, at most 8 for the
// closed-form model, whose rows cost less than writing them; at most 32 for
// the precise one, which is all calculation.
constexpr unsigned ClosedFormThreads = 8;
constexpr unsigned PreciseThreads = 32;

// Characters of a UTF-8 text, for alignment.
std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    }));
}

// The columns a terminal gives a text: each code point as the C library's
// UTF-8 locale has it (two for a wide one, none for a combining mark), one
// where it cannot say (and on Windows, whose C library does not).
std::size_t DisplayColumns(std::string_view text) {
#ifdef _WIN32
    return Characters(text);
#else
    const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (utf8 == nullptr) {
        return Characters(text);
    }
    const locale_t before = ::uselocale(utf8);
    std::size_t columns = 0;
    while (!text.empty()) {
        const Decoded d = DecodeUtf8(text);
        const int width = d.length == 0 ? 1 : ::wcwidth(static_cast<wchar_t>(d.codePoint));
        columns += width < 0 ? 1 : static_cast<std::size_t>(width);
        text.remove_prefix(d.length == 0 ? 1 : d.length);
    }
    ::uselocale(before);
    ::freelocale(utf8);
    return columns;
#endif
}

// Copies a short text; a call to memmove would cost more than the copy.
char* Put(char* p, std::string_view text) {
    for (const char c : text) {
        *p++ = c;
    }
    return p;
}

char* Pad(char* p, std::size_t count) {
    for (; count > 0; --count) {
        *p++ = ' ';
    }
    return p;
}

// Whether a csv field must be quoted: it holds a comma, a quote or a line break.
bool NeedsQuotes(std::string_view text) {
    for (const char c : text) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            return true;
        }
    }
    return false;
}

// Text that grows as rows are written into it.
class TextBlock {
public:
    // Room for n more bytes at the pointer returned; Commit takes the end.
    char* Reserve(std::size_t n) {
        if (capacity_ - size_ < n) {
            const std::size_t capacity = std::max(capacity_ * 2, size_ + n);
            auto data = std::make_unique_for_overwrite<char[]>(capacity);
            if (size_ > 0) {
                std::memcpy(data.get(), data_.get(), size_);
            }
            data_ = std::move(data);
            capacity_ = capacity;
        }
        return data_.get() + size_;
    }
    void Commit(char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
    std::string_view View() const { return {data_.get(), size_}; }
    void Clear() { size_ = 0; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

class RowFormatter {
public:
    RowFormatter(TableFormat format, std::vector<Column> columns, std::size_t dateWidth,
                 TableModel model, TimeScale scale, DecimalSeparator decimal)
        : format_(format), columns_(std::move(columns)),
          equationOfTime_(std::any_of(columns_.begin(), columns_.end(),
                                      [](Column c) {
                                          return c == Column::EquationOfTime ||
                                                 c == Column::EquationOfTimeText;
                                      })),
          model_(model), scale_(scale), dateWidth_(dateWidth),
          separator_(format == TableFormat::Csv   ? ','
                     : format == TableFormat::Tsv ? '\t'
                                                  : ' '),
          decimal_(std::move(decimal)),
          // Only the declination text can hold a comma or a quote, and only
          // when it is the decimal separator.
          checkDeclination_(format == TableFormat::Csv && NeedsQuotes(decimal_.Text())),
          // A separator a terminal shows wider (，, an emoji) or narrower
          // (a letter and its mark) than its count of characters.
          separatorExtra_(static_cast<long>(DisplayColumns(decimal_.Text())) -
                          static_cast<long>(Characters(decimal_.Text()))) {}

    void Header(TextBlock& block) const {
        char* p = block.Reserve(MaxRowBytes);
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            p = Field(p, columns_[i], i == 0, i + 1 == columns_.size(),
                      NamedColumnOf(columns_[i]).name);
        }
        block.Commit(EndRow(p));
    }

    // sun: the precise model's nodes, kept from row to row by one thread.
    void Row(const GivenDate& date, TDateTime value, ApparentSunSeries& sun,
             TextBlock& block) const {
        double declinationDeg = 0.0;
        double hours = 0.0;
        double equation = 0.0; // minutes
        if (model_ == TableModel::Precise) {
            const ApparentPlace place = sun.At(value, scale_);
            declinationDeg = place.declinationDeg;
            hours = place.rightAscensionHours;
            equation = place.equationOfTimeMinutes;
        } else {
            const TSunPosition position = ComputeSunPosition(value, ModelEpoch);
            declinationDeg = position.Declination;
            hours = RightAscensionHours(position);
            if (equationOfTime_) {
                // The model's own right ascension is minutes off by design:
                // the compact series instead.
                equation = EquationOfTimeMinutes(value);
            }
        }
        const std::string declination = DeclinationText(declinationDeg, decimal_);
        const std::string ascension = RightAscensionText(hours);

        char* p = block.Reserve(MaxRowBytes);
        // The shortest texts that read back to the same doubles, always with ".".
        char text[32];
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const Column column = columns_[i];
            const bool first = i == 0;
            const bool last = i + 1 == columns_.size();
            switch (column) {
            case Column::Date:
                p = Field(p, column, first, last, std::string_view(text, DateText(date, text)));
                break;
            case Column::Declination:
                p = Field(p, column, first, last,
                          std::string_view(text, Number(declinationDeg, text)));
                break;
            case Column::RightAscension:
                p = Field(p, column, first, last, std::string_view(text, Number(hours, text)));
                break;
            case Column::DeclinationText:
                p = Field(p, column, first, last, declination);
                break;
            case Column::RightAscensionText:
                p = Field(p, column, first, last, ascension);
                break;
            case Column::EquationOfTime:
                p = Field(p, column, first, last, std::string_view(text, Number(equation, text)));
                break;
            case Column::EquationOfTimeText:
                p = Field(p, column, first, last, EquationOfTimeText(equation));
                break;
            }
        }
        block.Commit(EndRow(p));
    }

private:
    static std::size_t DateText(const GivenDate& date, char* text) {
        return static_cast<std::size_t>(
            WriteIsoDateTime(text, date.day, date.hour, date.minute, date.second, date.time) -
            text);
    }

    static std::size_t Number(double value, char* text) {
        return static_cast<std::size_t>(std::to_chars(text, text + 32, value).ptr - text);
    }

    // A column's field, the first of the row or after a separator.
    char* Field(char* p, Column column, bool first, bool last, std::string_view text) const {
        if (!first) {
            p = format_ == TableFormat::Text ? Put(p, Gap) : (*p++ = separator_, p);
        }
        switch (format_) {
        case TableFormat::Csv:
            if (!(column == Column::DeclinationText && checkDeclination_ && NeedsQuotes(text))) {
                return Put(p, text);
            }
            *p++ = '"';
            for (const char c : text) {
                if (c == '"') {
                    *p++ = '"';
                }
                *p++ = c;
            }
            *p++ = '"';
            return p;
        case TableFormat::Tsv:
            return Put(p, text);
        case TableFormat::Text:
            break;
        }
        const bool number = NamedColumnOf(column).number;
        const std::size_t width = column == Column::Date ? dateWidth_
                                  : number               ? NumberWidth
                                                         : TextWidth;
        std::size_t length = Characters(text);
        if (column == Column::DeclinationText && separatorExtra_ != 0 &&
            text.find(decimal_.Text()) != std::string_view::npos) {
            length = static_cast<std::size_t>(static_cast<long>(length) + separatorExtra_);
        }
        const std::size_t pad = length < width ? width - length : 0;
        // Numbers to the right, everything else to the left; nothing trails
        // the last column.
        if (number) {
            return Put(Pad(p, pad), text);
        }
        p = Put(p, text);
        return last ? p : Pad(p, pad);
    }

    char* EndRow(char* p) const {
        if (format_ == TableFormat::Csv) {
            *p++ = '\r';
        }
        *p++ = '\n';
        return p;
    }

    TableFormat format_;
    std::vector<Column> columns_;
    bool equationOfTime_; // a column of it is asked for
    TableModel model_;
    TimeScale scale_;
    std::size_t dateWidth_;
    char separator_;
    DecimalSeparator decimal_; // in the result texts
    bool checkDeclination_;
    long separatorExtra_; // columns shown less characters counted
};

// The width of the date column: that of the longest date form asked for.
std::size_t DateWidth(const TableRequest& request) {
    std::size_t width = IsoLength(TimeOfDay::None);
    for (const TableItem& item : request.items) {
        width = std::max(width, IsoLength(item.from.time));
    }
    if (request.datesFile && request.datesFile->streamed) {
        width = std::max(width, IsoLength(request.datesFile->widest));
    }
    return width;
}

// The rows of a range: every step-th day from the first, at the first's time
// of day, up to the last moment.
class Range {
public:
    Range(const TableItem& item, long long step) : from_(item.from), step_(step) {
        const sys_days first{item.from.day};
        const sys_days last{item.to->day};
        rows_ = (last - first).count() / step + 1;
        // On the last day, the first's time of day may lie past the last's.
        if (RealDays(At(rows_ - 1).Value()) > RealDays(item.to->Value())) {
            --rows_;
        }
    }

    long long Rows() const { return rows_; }

    GivenDate At(long long row) const {
        GivenDate date = from_;
        date.day = year_month_day{sys_days{from_.day} + days{row * step_}};
        return date;
    }

    void Write(const RowFormatter& rows, long long first, long long end, TextBlock& block) const {
        ApparentSunSeries sun;
        for (long long row = first; row < end; ++row) {
            const GivenDate date = At(row);
            // A whole date's value is a whole number of days, counted here
            // exactly; a time of day goes through the calendar's encoding.
            const TDateTime value = from_.time == TimeOfDay::None
                                        ? firstValue_ + static_cast<double>(row * step_)
                                        : date.Value();
            rows.Row(date, value, sun, block);
        }
    }

private:
    GivenDate from_;
    TDateTime firstValue_ = from_.Value();
    long long step_;
    long long rows_ = 0;
};

// Dates given one by one, one after the other: their rows in the order given.
class DateList {
public:
    DateList(const TableItem* first, std::size_t count) : first_(first), count_(count) {}

    long long Rows() const { return static_cast<long long>(count_); }

    void Write(const RowFormatter& rows, long long first, long long end, TextBlock& block) const {
        // One series for the block: neighbouring dates share its nodes.
        ApparentSunSeries sun;
        for (long long row = first; row < end; ++row) {
            const GivenDate& date = first_[row].from;
            rows.Row(date, date.Value(), sun, block);
        }
    }

private:
    const TableItem* first_;
    std::size_t count_;
};

// The blocks of a range or a list, and where the table goes: what both the
// threads and the writer of the blocks see.
template <class Rows> struct Blocks {
    const Rows& rows;
    const RowFormatter& formatter;
    long long blockRows;
    Output& out;
    Progress* progress;
    long long& done;

    long long Count() const { return (rows.Rows() + blockRows - 1) / blockRows; }
    long long First(long long block) const { return block * blockRows; }
    long long End(long long block) const { return std::min(rows.Rows(), First(block) + blockRows); }
    void Make(long long block, TextBlock& text) const {
        rows.Write(formatter, First(block), End(block), text);
    }
    // A block's text out, and the progress told.
    void Written(long long block, TextBlock& text) const {
        out.Append(text.View());
        text.Clear();
        done += End(block) - First(block);
        if (progress != nullptr) {
            progress->Update(done);
        }
    }
    // Every block in turn, on the calling thread.
    void Alone() const {
        TextBlock text;
        for (long long block = 0; block < Count(); ++block) {
            Make(block, text);
            Written(block, text);
        }
    }
};

// The rows of a range or a list, block by block: on several threads when
// there are several blocks and threads to make them, else on this one.
template <class Rows>
void WriteBlocks(const Rows& rows, const RowFormatter& formatter, long long blockRows,
                 unsigned threads, const ThreadStarter& startThread, Output& out,
                 Progress* progress, long long& done) {
    const Blocks<Rows> blocks{rows, formatter, blockRows, out, progress, done};
    if (threads <= 1 || blocks.Count() <= 1) {
        blocks.Alone();
        return;
    }
    // Each slot holds a whole block from the start: it never grows, and its
    // pages are touched only as rows are written into them.
    OrderedRing<Blocks<Rows>, TextBlock> ring(blocks, threads, [blockRows](TextBlock& text) {
        text.Reserve(MaxRowBytes * static_cast<std::size_t>(blockRows));
    });
    // Declared after the ring: joined before it goes, also when writing throws.
    const std::vector<std::jthread> workers = ring.StartWorkers(threads, startThread);
    if (workers.empty()) {
        blocks.Alone();
        return;
    }
    ring.HandOnInOrder();
}

} // namespace

long long RowsAsked(const TableRequest& request) {
    if (request.seasons) {
        return 4LL * (request.seasons->last - request.seasons->first + 1);
    }
    long long rows = request.items.empty() && !request.datesFile ? 1 : 0;
    for (const TableItem& item : request.items) {
        rows += item.to ? Range(item, request.step).Rows() : 1;
    }
    if (request.datesFile && request.datesFile->streamed) {
        if (request.datesFile->rows < 0) {
            return 0;
        }
        rows += request.datesFile->rows;
    }
    return rows;
}

void WriteTable(const TableRequest& request, TableFormat format, TDateTime today, Output& out,
                unsigned threads, Progress* progress, const ThreadStarter& startThread,
                const DatesBlocks& fileDates) {
    const bool precise = request.model == TableModel::Precise;
    if (threads == 0) {
        threads = std::min(UsableProcessors(), precise ? PreciseThreads : ClosedFormThreads);
    }
    const RowFormatter rows(format, request.columns, DateWidth(request), request.model,
                            request.timeScale, DecimalSeparator(request.separator.value_or(".")));
    TextBlock head;
    rows.Header(head);
    if (request.items.empty() && !request.datesFile) { // today's row
        GivenDate date;
        date.day = DecodeDate(today);
        ApparentSunSeries sun;
        rows.Row(date, today, sun, head);
    }
    out.Append(head.View());
    long long done = 0;
    const std::vector<TableItem>& items = request.items;
    // Where a streamed dates file's dates go, read and written a block at a
    // time: memory for a block, whatever the file's length.
    constexpr std::size_t NoFile = static_cast<std::size_t>(-1);
    std::size_t fileAt = request.datesFile && request.datesFile->streamed && fileDates
                             ? request.datesFile->at
                             : NoFile;
    for (std::size_t i = 0; i < items.size() || i == fileAt;) {
        if (i == fileAt) {
            std::vector<TableItem> block;
            while (fileDates(block)) {
                const DateList dates(block.data(), block.size());
                WriteBlocks(dates, rows,
                            precise ? SparseBlockRows(dates.Rows(), threads) : BlockRows, threads,
                            startThread, out, progress, done);
            }
            fileAt = NoFile;
            continue;
        }
        if (items[i].to) {
            const Range range(items[i], request.step);
            WriteBlocks(range, rows,
                        !precise            ? BlockRows
                        : request.step == 1 ? PreciseBlockRows
                                            : SparseBlockRows(range.Rows(), threads),
                        threads, startThread, out, progress, done);
            ++i;
            continue;
        }
        // The dates given alone up to the next range, as one list.
        std::size_t end = i;
        while (end < items.size() && !items[end].to && end != fileAt) {
            ++end;
        }
        const DateList dates(&items[i], end - i);
        WriteBlocks(dates, rows, precise ? SparseBlockRows(dates.Rows(), threads) : BlockRows,
                    threads, startThread, out, progress, done);
        i = end;
    }
}

} // namespace tarvello
