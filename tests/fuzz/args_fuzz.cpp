// libFuzzer target for the table program's argument and date parser: the
// input is split at NUL bytes into arguments.
#include "tableargs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto date = tarvello::ParseDate(text)) {
        // Whatever it accepts is a real date with a value.
        if (!date->day.ok()) {
            std::abort();
        }
        (void)date->Value();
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
    }
    return 0;
}
