// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "tableargs.h"

#include "solar/errors.h"
#include "solar/formatsettings.h"
#include "solar/unicode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <getopt.h>
#include <iterator>
#include <utility>

namespace tarvello {

namespace {

// The form of a date argument, for messages.
std::string DateForm() {
    return "YYYY-MM-DD[THH:MM[:SS]], years " + YearsText();
}

// The value of an option that takes one of a few words; throws the
// ArgumentError that names them ("is not text, csv or tsv").
template <typename Value, std::size_t N>
Value OneOf(std::string_view option, std::string_view value,
            const std::pair<std::string_view, Value> (&choices)[N]) {
    std::string words;
    for (std::size_t i = 0; i < N; ++i) {
        if (choices[i].first == value) {
            return choices[i].second;
        }
        words += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(choices[i].first);
    }
    throw ArgumentError{std::string(option) + " " + Quoted(value) + " is not " + words};
}

// A positive whole number of decimal digits only.
std::optional<long long> PositiveWhole(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || text.front() == '-' || ec != std::errc{} || ptr != end || value <= 0) {
        return std::nullopt;
    }
    return value;
}

enum OptionCode : int {
    From = 256,
    To,
    Step,
    Year,
    Format,
    Separator,
    Version,
    Model,
    Scale,
    Dates,
    Columns,
    Seasons,
};

const option LongOptions[] = {
    {"from", required_argument, nullptr, From},
    {"to", required_argument, nullptr, To},
    {"step", required_argument, nullptr, Step},
    {"year", required_argument, nullptr, Year},
    {"format", required_argument, nullptr, Format},
    {"decimal-separator", required_argument, nullptr, Separator},
    {"model", required_argument, nullptr, Model},
    {"time-scale", required_argument, nullptr, Scale},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, Version},
    {"dates", required_argument, nullptr, Dates},
    {"columns", required_argument, nullptr, Columns},
    {"seasons", required_argument, nullptr, Seasons},
    {nullptr, 0, nullptr, 0},
};

// The options a word "--name" or "--name=value" names: the one spelled so,
// else every one that begins so.
std::vector<const option*> OptionsNamed(std::string_view word) {
    if (word.rfind("--", 0) != 0) {
        return {};
    }
    const std::string_view typed = word.substr(2, word.find('=') - 2);
    std::vector<const option*> matches;
    for (const option& o : LongOptions) {
        if (o.name == nullptr) {
            continue;
        }
        const std::string_view candidate = o.name;
        if (candidate == typed) {
            return {&o};
        }
        if (candidate.substr(0, typed.size()) == typed) {
            matches.push_back(&o);
        }
    }
    return matches;
}

// Whether a word "--name=value" names one option only, and one that takes
// no value.
bool TakesNoValue(std::string_view word) {
    const std::vector<const option*> matches = OptionsNamed(word);
    return matches.size() == 1 && matches.front()->has_arg == no_argument;
}

// What is wrong with a long option getopt did not take: it takes no value,
// it begins the names of several options, or it is none of them.
std::string LongOptionError(std::string_view word) {
    const std::string_view name = word.substr(0, word.find('='));
    const std::vector<const option*> matches = OptionsNamed(word);
    if (TakesNoValue(word)) {
        return "option " + Quoted(std::string("--") + matches.front()->name) + " takes no value";
    }
    if (matches.size() > 1) {
        std::string names;
        for (const option* o : matches) {
            names += (names.empty() ? "--" : ", --") + std::string(o->name);
        }
        return "option " + Quoted(name) + " is ambiguous: " + names;
    }
    return "unknown option " + Quoted(name);
}

std::string OptionName(int code) {
    for (const option& o : LongOptions) {
        if (o.name != nullptr && o.val == code) {
            return std::string("--") + o.name;
        }
    }
    return std::string("-") + static_cast<char>(code);
}

} // namespace

namespace {

// The date an argument names; throws the ArgumentError that says it names none.
// Why a date written in the right form is not in the calendar, as the window
// says it: a day its month has not.
std::string NoSuchDay(std::string_view text) {
    const auto year = ReadDigits(text, 0, 4);
    const auto month = ReadDigits(text, 5, 2);
    const auto day = ReadDigits(text, 8, 2);
    if (!year || !month || !day || text[4] != '-' || text[7] != '-' || *year < MinYear ||
        *month < 1 || *month > 12 || *day < 1) {
        return {};
    }
    const std::chrono::year y{static_cast<int>(*year)};
    const unsigned last =
        static_cast<unsigned>((y / std::chrono::month{*month} / std::chrono::last).day());
    if (*day <= last) {
        return {};
    }
    if (*month == 2 && *day == 29) {
        return ": " + std::string(text.substr(0, 4)) + " is not a leap year";
    }
    static constexpr const char* Months[] = {"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
    return ": " + std::string(Months[*month - 1]) + " has " + std::to_string(last) + " days";
}

GivenDate DateArgument(std::string_view text, std::string_view what) {
    if (auto given = ParseDate(text)) {
        return *given;
    }
    if (const std::string why = NoSuchDay(text); !why.empty()) {
        throw ArgumentError{std::string(what) + Quoted(text) + " is not a date" + why};
    }
    throw ArgumentError{std::string(what) + Quoted(text) + " is not a date (" + DateForm() + ")"};
}

// The request as the arguments build it, one handler an option. Each
// throws the ArgumentError of a bad value.
class RequestBuilder {
public:
    // A date given by itself. Between a --from and its --to nothing may name
    // a row, so that the rows always come in the order asked.
    void Date(std::string_view word) {
        const GivenDate given = DateArgument(word, "");
        if (openFrom_) {
            throw ArgumentError{"--from " + openFromText_ + " needs its --to before " +
                                std::string(word)};
        }
        request_.items.push_back({given, std::nullopt});
    }

    void From(std::string_view value) {
        if (openFrom_) {
            throw ArgumentError{"--from " + Quoted(value) + " comes before the --to of --from " +
                                Quoted(openFromText_)};
        }
        openFrom_ = DateArgument(value, "--from ");
        openFromText_ = value;
    }

    void To(std::string_view value) {
        const GivenDate to = DateArgument(value, "--to ");
        if (!openFrom_) {
            throw ArgumentError{"--to " + Quoted(value) + " has no --from before it"};
        }
        if (RealDays(to.Value()) < RealDays(openFrom_->Value())) {
            throw ArgumentError{"--to " + Quoted(value) + " is before its --from"};
        }
        request_.items.push_back({*openFrom_, to});
        openFrom_.reset();
        rangeGiven_ = true;
    }

    void Year(std::string_view value) {
        const auto year = PositiveWhole(value);
        if (!year || *year > MaxYear) {
            throw ArgumentError{"--year " + Quoted(value) + " is not a year from " +
                                std::to_string(MinYear) + " to " + std::to_string(MaxYear)};
        }
        if (openFrom_) {
            throw ArgumentError{"--from " + openFromText_ + " needs its --to before --year " +
                                std::string(value)};
        }
        const std::chrono::year whole{static_cast<int>(*year)};
        GivenDate first;
        first.day = whole / 1 / 1;
        GivenDate last;
        last.day = whole / 12 / 31;
        request_.items.push_back({first, last});
        rangeGiven_ = true;
    }

    void Step(std::string_view value) {
        const auto step = PositiveWhole(value);
        if (!step) {
            throw ArgumentError{"--step " + Quoted(value) +
                                " is not a positive whole number of days"};
        }
        request_.step = *step;
        stepGiven_ = true;
    }

    void Format(std::string_view value) {
        request_.format = OneOf<TableFormat>(
            "--format", value,
            {{"text", TableFormat::Text}, {"csv", TableFormat::Csv}, {"tsv", TableFormat::Tsv}});
    }

    void Separator(std::string_view value) {
        if (!IsOneCharacter(value)) {
            throw ArgumentError{"--decimal-separator " + Quoted(value) +
                                " is not one printable character"};
        }
        // A digit of any script or a sign would read as part of the number:
        // 23545, 23٣45, -23-45, −23−45.
        const char32_t c = DecodeUtf8(value).codePoint;
        if (IsDecimalDigit(c) || c == U'-' || c == U'+' || c == U'\u2212' || c == U'\uFE62' ||
            c == U'\uFE63' || c == U'\uFF0B' || c == U'\uFF0D') {
            throw ArgumentError{"--decimal-separator " + Quoted(value) +
                                " would read as part of the number"};
        }
        request_.separator = std::string(value);
    }

    void Model(std::string_view value) {
        request_.model = OneOf<TableModel>(
            "--model", value,
            {{"closed-form", TableModel::ClosedForm}, {"precise", TableModel::Precise}});
        modelGiven_ = true;
    }

    void TimeScale(std::string_view value) {
        request_.timeScale = OneOf<tarvello::TimeScale>(
            "--time-scale", value, {{"ut", TimeScale::UT}, {"tt", TimeScale::TT}});
        scaleGiven_ = true;
    }

    // Names from NamedColumns, separated by commas, each once.
    void Columns(std::string_view value) {
        std::vector<Column> columns;
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = value.find(',', start);
            const std::string_view name =
                value.substr(start, comma == std::string_view::npos ? comma : comma - start);
            const auto* named = std::find_if(std::begin(NamedColumns), std::end(NamedColumns),
                                             [&](const NamedColumn& c) { return c.name == name; });
            if (name.empty()) {
                throw ArgumentError{"--columns " + Quoted(value) +
                                    " has an empty name: separate the columns by single commas"};
            }
            if (named == std::end(NamedColumns)) {
                throw ArgumentError{"--columns: " + Quoted(name) + " is not a column (" +
                                    ColumnNames() + ")"};
            }
            if (std::find(columns.begin(), columns.end(), named->column) != columns.end()) {
                throw ArgumentError{"--columns: " + Quoted(name) + " is given twice"};
            }
            columns.push_back(named->column);
            if (comma == std::string_view::npos) {
                break;
            }
            start = comma + 1;
        }
        request_.columns = std::move(columns);
        columnsGiven_ = true;
    }

    static std::string ColumnNames() {
        std::string names;
        for (const NamedColumn& c : NamedColumns) {
            names += (names.empty() ? "" : ", ") + std::string(c.name);
        }
        return names;
    }

    void Help() { request_.help = true; }
    void Version() { request_.version = true; }

    // The request once every argument is read.
    void Dates(std::string_view path) {
        if (request_.datesFile) {
            throw ArgumentError{"--dates is given twice"};
        }
        if (openFrom_) {
            throw ArgumentError{"--from " + openFromText_ + " needs its --to before --dates"};
        }
        if (path.empty()) {
            throw ArgumentError{"--dates needs a file's name, or - for standard input"};
        }
        request_.datesFile = DatesFile{std::string(path), request_.items.size()};
    }

    // YYYY or YYYY:YYYY, the span forwards.
    void Seasons(std::string_view value) {
        if (request_.seasons) {
            throw ArgumentError{"--seasons is given twice"};
        }
        const std::size_t colon = value.find(':');
        const auto yearOf = [&](std::string_view text) {
            const auto year = PositiveWhole(text);
            if (!year || *year > MaxYear) {
                throw ArgumentError{"--seasons " + Quoted(value) + ": " + Quoted(text) +
                                    " is not a year from " + std::to_string(MinYear) + " to " +
                                    std::to_string(MaxYear) + " (YYYY or YYYY:YYYY)"};
            }
            return static_cast<int>(*year);
        };
        SeasonSpan span;
        span.first = yearOf(value.substr(0, colon));
        span.last = colon == std::string_view::npos ? span.first : yearOf(value.substr(colon + 1));
        if (span.last < span.first) {
            throw ArgumentError{"--seasons " + Quoted(value) + " ends before it begins"};
        }
        request_.seasons = span;
    }

    TableRequest Finish() {
        if (openFrom_) {
            throw ArgumentError{"--from has no --to after it"};
        }
        if (request_.seasons) {
            // Its rows are the seasons, from the precise model, in UT and TT.
            const char* other = !request_.items.empty() || request_.datesFile ? "dates"
                                : stepGiven_                                  ? "--step"
                                : columnsGiven_                               ? "--columns"
                                : modelGiven_                                 ? "--model"
                                : scaleGiven_                                 ? "--time-scale"
                                                                              : nullptr;
            if (other != nullptr) {
                throw ArgumentError{std::string("--seasons takes no ") + other +
                                    ": its rows are the seasons, from the precise model, in UT "
                                    "and TT"};
            }
        }
        if (stepGiven_ && !rangeGiven_) {
            throw ArgumentError{"--step goes with --from/--to or --year"};
        }
        if (scaleGiven_ && request_.model != TableModel::Precise) {
            throw ArgumentError{"--time-scale goes with --model precise"};
        }
        return std::move(request_);
    }

private:
    TableRequest request_;
    std::optional<GivenDate> openFrom_; // a --from still waiting for its --to
    std::string openFromText_;
    bool stepGiven_ = false;
    bool rangeGiven_ = false;
    bool scaleGiven_ = false;
    bool columnsGiven_ = false;
    bool modelGiven_ = false;
};

// Reads the arguments; throws an ArgumentError at the first bad one.
// The words as getopt wants them: writable, behind a program name, ending
// in a null pointer.
struct CommandLine {
    explicit CommandLine(const std::vector<std::string>& args) {
        words.reserve(args.size() + 1);
        words.emplace_back("tarvello-table");
        words.insert(words.end(), args.begin(), args.end());
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
    }
    int Count() const { return static_cast<int>(words.size()); }
    // The word getopt last read.
    const std::string& Last() const { return words[static_cast<std::size_t>(optind) - 1]; }

    std::vector<std::string> words;
    std::vector<char*> argv;
};

// One option or date getopt read, into the request.
void Take(RequestBuilder& request, int code, std::string_view value) {
    switch (code) {
    case 1: // a date given by itself
        return request.Date(value);
    case From:
        return request.From(value);
    case To:
        return request.To(value);
    case Year:
        return request.Year(value);
    case Dates:
        return request.Dates(value);
    case Step:
        return request.Step(value);
    case Format:
        return request.Format(value);
    case Columns:
        return request.Columns(value);
    case Seasons:
        return request.Seasons(value);
    case Separator:
        return request.Separator(value);
    case 'h':
        return request.Help();
    case Version:
        return request.Version();
    case Model:
        return request.Model(value);
    case Scale:
        return request.TimeScale(value);
    default:
        return;
    }
}

// The cluster of short options ("-hx") getopt refused a letter of: the
// word it was reading (READ, where it stood before the call: glibc's stays
// there or goes past it), else the word it read last (where MinGW's has
// gone); none when the fault is a long option's.
const std::string* RefusedCluster(const CommandLine& line, int read) {
    const auto cluster = [](const std::string& w) {
        return w.size() > 1 && w[0] == '-' && w[1] != '-' &&
               w.find_first_not_of('h', 1) != std::string::npos;
    };
    if (read >= 1 && static_cast<std::size_t>(read) < line.words.size() &&
        cluster(line.words[static_cast<std::size_t>(read)])) {
        return &line.words[static_cast<std::size_t>(read)];
    }
    return cluster(line.Last()) ? &line.Last() : nullptr;
}

// The letter of a cluster getopt refused: the first that is no option's
// (only -h is one), a whole UTF-8 character where it is one (getopt reads
// bytes), a byte where it is not.
std::string RefusedLetter(std::string_view cluster) {
    std::string_view rest = cluster.substr(1);
    while (!rest.empty() && rest.front() == 'h') {
        rest.remove_prefix(1);
    }
    const Decoded letter = DecodeUtf8(rest);
    return std::string(rest.substr(0, letter.length == 0 ? 1 : letter.length));
}

// What getopt refused, said: a missing value (':') or an unknown option.
[[noreturn]] void Refuse(int code, const CommandLine& line, int read) {
    const std::string& word = line.Last();
    if (code == ':') {
        // Some getopts (MinGW's, the BSDs') report a value given to an
        // option that takes none as a missing value.
        if (word.rfind("--", 0) == 0 && word.find('=') != std::string::npos && TakesNoValue(word)) {
            throw ArgumentError{LongOptionError(word)};
        }
        throw ArgumentError{OptionName(optopt) + " needs a value"};
    }
    // A letter no option has, said as typed.
    if (const std::string* cluster = RefusedCluster(line, read)) {
        const std::string letter = RefusedLetter(*cluster);
        if (letter == "-") {
            // "--" would read as the end of the options.
            throw ArgumentError{"unknown option letter '-' in " + Quoted(*cluster)};
        }
        throw ArgumentError{"unknown option " + Quoted("-" + letter)};
    }
    if (word.rfind("--", 0) != 0) {
        throw ArgumentError{"unknown option " + Quoted(word)};
    }
    throw ArgumentError{LongOptionError(word)};
}

TableRequest Parse(const std::vector<std::string>& args) {
    CommandLine line(args);
    RequestBuilder request;
    // A leading "-" keeps the dates in their place among the options; ":"
    // reports a missing value apart from an unknown option.
    optind = 0;
    opterr = 0;
    for (;;) {
        // The word getopt reads next (0 before the first call: the first word).
        const int read = optind == 0 ? 1 : optind;
        const int code = getopt_long(line.Count(), line.argv.data(), "-:h", LongOptions, nullptr);
        if (code == -1) {
            break;
        }
        if (code == ':' || code == '?') {
            Refuse(code, line, read);
        }
        Take(request, code, optarg != nullptr ? optarg : "");
    }
    // getopt stops at "--": every word after it is a date.
    for (int i = optind; i < line.Count(); ++i) {
        request.Date(line.words[static_cast<std::size_t>(i)]);
    }
    return request.Finish();
}

} // namespace

std::vector<LongOptionName> LongOptionNames() {
    std::vector<LongOptionName> names;
    for (const option& o : LongOptions) {
        if (o.name != nullptr) {
            names.push_back({o.name, o.has_arg != no_argument});
        }
    }
    return names;
}

std::variant<TableRequest, ArgumentError> ParseArguments(const std::vector<std::string>& args) {
    try {
        return Parse(args);
    } catch (ArgumentError& error) {
        return std::move(error);
    }
}

bool DatesReader::Next(std::vector<TableItem>& dates, std::size_t most) {
    dates.clear();
    // A line is read up to this length, and refused beyond it: no date is
    // this long, and a file with no line end (/dev/zero) is not read whole.
    constexpr std::streamsize LongestLine = 256;
    char line[LongestLine + 1];
    while (!ended_ && dates.size() < most) {
        in_.getline(line, sizeof line);
        ++number_;
        ended_ = in_.eof();
        if (in_.bad() || (ended_ && in_.gcount() == 0)) {
            ended_ = true;
            break;
        }
        if (in_.fail()) {
            throw ArgumentError{name_ + " line " + std::to_string(number_) +
                                " is longer than any date (more than " +
                                std::to_string(LongestLine) + " characters)"};
        }
        std::string_view text(line, static_cast<std::size_t>(in_.gcount() - (ended_ ? 0 : 1)));
        // A byte-order mark, as some editors write, at the start of the file.
        if (number_ == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") {
            text.remove_prefix(3);
        }
        const std::size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string_view::npos) {
            continue; // an empty line
        }
        const std::size_t last = text.find_last_not_of(" \t\r");
        const std::string_view word = text.substr(first, last - first + 1);
        try {
            dates.push_back({DateArgument(word, ""), std::nullopt});
        } catch (const ArgumentError& e) {
            throw ArgumentError{name_ + " line " + std::to_string(number_) + ": " + e.message};
        }
    }
    return !dates.empty();
}

std::optional<ArgumentError> ReadDates(std::istream& in, TableRequest& request) {
    if (!request.datesFile) {
        return std::nullopt;
    }
    const DatesFile& file = *request.datesFile;
    const std::string name = file.path == "-" ? "standard input" : Quoted(file.path);
    std::vector<TableItem> dates;
    std::vector<TableItem> block;
    try {
        DatesReader reader(in, name);
        while (reader.Next(block, 1 << 16)) {
            dates.insert(dates.end(), block.begin(), block.end());
        }
    } catch (ArgumentError& e) {
        return std::move(e);
    }
    if (in.bad()) {
        return ArgumentError{"cannot read " + name};
    }
    request.items.insert(request.items.begin() + static_cast<std::ptrdiff_t>(file.at),
                         dates.begin(), dates.end());
    return std::nullopt;
}

} // namespace tarvello
