// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// libFuzzer target for the table program's argument and date parser, and
// its reader of dates files: the input is read as a file of dates, and split
// at NUL bytes into arguments.
#include "tableargs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What the words of an accepted command line must give, read apart from the
// parser: how many dates stand by themselves, and how many ranges.
struct Expected {
    std::size_t dates = 0;
    std::size_t ranges = 0;
};

Expected Count(const std::vector<std::string>& words) {
    // The program's own options, so that a new one is known here at once;
    // of them, those that name a range.
    static const std::vector<tarvello::LongOptionName> options = tarvello::LongOptionNames();
    const auto namesRange = [](std::string_view name) { return name == "to" || name == "year"; };
    Expected expected;
    bool datesOnly = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (datesOnly) {
            ++expected.dates;
        } else if (word == "--") {
            datesOnly = true;
        } else if (word.substr(0, 2) == "--") {
            // A whole name or a beginning of one only; "=" gives the value.
            const std::string_view name = word.substr(2, word.find('=') - 2);
            const tarvello::LongOptionName* found = nullptr;
            int matches = 0;
            for (const tarvello::LongOptionName& o : options) {
                if (o.name == name) {
                    found = &o;
                    matches = 1;
                    break;
                }
                if (o.name.substr(0, name.size()) == name) {
                    found = &o;
                    ++matches;
                }
            }
            if (matches != 1) {
                std::abort(); // accepted an option that is none or several
            }
            if (found->takesValue && word.find('=') == std::string_view::npos) {
                ++i; // the next word is its value, whatever it holds
            }
            expected.ranges += namesRange(found->name) ? 1 : 0;
        } else if (word.size() > 1 && word[0] == '-') {
            if (word.find_first_not_of('h', 1) != std::string_view::npos) {
                std::abort(); // accepted a short option that is not -h
            }
        } else {
            ++expected.dates;
        }
    }
    return expected;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto date = tarvello::ParseDate(text)) {
        // Whatever it accepts is a real date with a value.
        if (!date->day.ok()) {
            std::abort();
        }
        (void)date->Value();
    }
    // The same bytes as a file of dates: every date it gives is a real
    // one, and a bad line is an ArgumentError, nothing else.
    {
        std::istringstream file(text);
        tarvello::DatesReader reader(file, "'fuzz'");
        std::vector<tarvello::TableItem> block;
        try {
            while (reader.Next(block, 7)) {
                for (const auto& item : block) {
                    if (!item.from.day.ok() || item.to) {
                        std::abort();
                    }
                }
            }
        } catch (const tarvello::ArgumentError&) {
        }
    }
    std::vector<std::string> args;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find('\0', start);
        args.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    const auto parsed = tarvello::ParseArguments(args);
    if (const auto* request = std::get_if<tarvello::TableRequest>(&parsed)) {
        for (const auto& item : request->items) {
            if (item.to &&
                tarvello::RealDays(item.to->Value()) < tarvello::RealDays(item.from.Value())) {
                std::abort(); // a range the parser let through backwards
            }
        }
        if (request->step < 1) {
            std::abort();
        }
        // Every word is in a row, part of an option, or the cause of an error.
        const Expected expected = Count(args);
        std::size_t dates = 0;
        std::size_t ranges = 0;
        for (const auto& item : request->items) {
            (item.to ? ranges : dates) += 1;
        }
        if (dates != expected.dates || ranges != expected.ranges) {
            std::abort(); // a word that is in no row and caused no error
        }
    }
    return 0;
}
