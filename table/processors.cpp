// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "processors.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#ifdef _WIN32
#include <bit>
#include <windows.h>
#elif defined(__linux__)
#include <sched.h>
#endif

namespace tarvello {

// Works out how many processors the process may use, starting from the hardware count and
// replacing it by the affinity mask where that can be read. On Linux the count is then lowered to
// the tightest quota found from the process's control group up to the root. ProcessorsOfQuota
// turns one quota line into a count, and its 0 means no limit, so it must be tested before taking
// a minimum.
unsigned ProcessorsOfQuota(std::string_view cpuMax) {
    const std::size_t space = cpuMax.find(' ');
    if (space == std::string_view::npos) {
        return 0;
    }
    long long quota = 0;
    long long period = 0;
    const std::string_view quotaText = cpuMax.substr(0, space);
    std::string_view periodText = cpuMax.substr(space + 1);
    // The number must reach the end of the text to be accepted, so trailing newlines and spaces
    // are cut first.
    while (!periodText.empty() && (periodText.back() == '\n' || periodText.back() == ' ')) {
        periodText.remove_suffix(1);
    }
    const auto q = std::from_chars(quotaText.data(), quotaText.data() + quotaText.size(), quota);
    const auto p =
        std::from_chars(periodText.data(), periodText.data() + periodText.size(), period);
    if (q.ec != std::errc{} || q.ptr != quotaText.data() + quotaText.size() ||
        p.ec != std::errc{} || p.ptr != periodText.data() + periodText.size() || quota <= 0 ||
        period <= 0) {
        return 0; // "max", or nothing that can be read
    }
    // Adding period - 1 rounds up: 150000 over 100000 gives 249999 / 100000 = 2.
    return static_cast<unsigned>(std::max(1LL, (quota + period - 1) / period));
}

unsigned UsableProcessors() {
    // May be 0 when the library cannot tell; the last line raises that to 1.
    unsigned count = std::thread::hardware_concurrency();
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        count = static_cast<unsigned>(CPU_COUNT(&set));
    }
    // The quotas of the process's control group and of those above it.
    std::ifstream groups("/proc/self/cgroup");
    for (std::string line; std::getline(groups, line);) {
        // Only the cgroup v2 entry begins with "0::"; searching from position 0 tests just the
        // start of the line.
        if (line.rfind("0::", 0) != 0) {
            continue;
        }
        // The path after the prefix keeps its leading slash: "0::/a/b" gives "/sys/fs/cgroup/a/b".
        std::filesystem::path group = "/sys/fs/cgroup" + line.substr(3);
        for (;;) {
            std::ifstream max(group / "cpu.max");
            std::string text;
            // A group without a readable cpu.max sets no limit here, and the walk goes on to its
            // parent.
            if (std::getline(max, text)) {
                if (const unsigned allowed = ProcessorsOfQuota(text); allowed > 0) {
                    // A parent's quota also binds the groups below it, so the smallest one counts.
                    count = std::min(count, allowed);
                }
            }
            if (group == "/sys/fs/cgroup" || !group.has_parent_path()) {
                break;
            }
            group = group.parent_path();
        }
    }
#elif defined(_WIN32)
    // The processors the process may run on (those of its group).
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    // On failure or a zero mask the hardware count stands.
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) != 0 && process != 0) {
        count = static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
    }
#endif
    return std::max(count, 1u);
}

} // namespace tarvello
