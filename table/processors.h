// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// How many processors the table program may use.
#pragma once

#include <string_view>

namespace tarvello {

// How many processors this process may run on: those of its affinity mask,
// no more than its control group's CPU quota allows, and at least one.
unsigned UsableProcessors();

// The processors a CPU quota allows, from the text of a cgroup v2 cpu.max
// file ("QUOTA PERIOD", or "max PERIOD" for none), rounded up; 0 when it
// sets no limit or cannot be read.
unsigned ProcessorsOfQuota(std::string_view cpuMax);

} // namespace tarvello
