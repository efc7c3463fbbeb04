// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The fixed moments a series interpolates through, each TT day of an index
// times the spacing: made with ERFA where asked, or read from the nodes of
// 1900-2100, made once with the same calls and shipped with the program.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace tarvello {

// Days of TT between two nodes; a node's index is its Modified Julian Date
// (TT) over this.
inline constexpr double NodeSpacingDays = 4.0;

struct EarthNode {
    std::array<double, 3> position{}; // Earth from the Sun, au
    std::array<double, 3> velocity{}; // its motion, au a day
    // The Sun's motion about the solar system's barycentre (au a day):
    // Earth's barycentric velocity is the heliocentric one plus this.
    std::array<double, 3> sunVelocity{};
    // The full nutation (IAU 2006/2000A) less its short series (IAU 2000B),
    // in longitude and in obliquity, radians.
    double nutationPsi = 0.0;
    double nutationEpsilon = 0.0;
};

// The node made afresh: epv00, nut06a and nut00b at its moment.
EarthNode MakeEarthNode(long long index) noexcept;

// The shipped node of that index, if there is one.
std::optional<EarthNode> ShippedEarthNode(long long index) noexcept;

// The node of an index: shipped where it is, made otherwise.
EarthNode EarthNodeAt(long long index) noexcept;

// The shipped nodes as they are stored: from FirstShippedNode, one after the
// other, each the three doubles of position and of velocity then five
// floats (the Sun's velocity, the two remainders), little-endian.
inline constexpr long long FirstShippedNode = 3753;  // MJD 15012, 1899-12-24
inline constexpr long long ShippedNodeCount = 18359; // to MJD 88444, 2101-01-10
inline constexpr std::size_t ShippedNodeBytes = 6 * 8 + 5 * 4;

// A node in its stored form, into bytes (ShippedNodeBytes of them).
void StoreEarthNode(const EarthNode& node, unsigned char* bytes) noexcept;

} // namespace tarvello
