// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "earthnodes.h"

#include <bit>
#include <cstring>
#include <erfa.h>
#include <erfam.h>

namespace tarvello {

// Write copies a value's bytes as they lie in memory, so a big-endian build would store them
// reversed.
static_assert(std::endian::native == std::endian::little, "the nodes are stored little-endian");

namespace {

// Returns the address just past the value, so that calls chain. It copies with memcpy because a
// record is 68 bytes long, which puts every second record's doubles off an 8-byte boundary.
template <typename T> unsigned char* Write(unsigned char* bytes, T value) noexcept {
    std::memcpy(bytes, &value, sizeof value);
    return bytes + sizeof value;
}

} // namespace

EarthNode MakeEarthNode(long long index) noexcept {
    const double mjd = static_cast<double>(index) * NodeSpacingDays;
    double helio[2][3];
    double bary[2][3];
    // Outside 1900-2100 epv00 warns and goes on: not an error here.
    (void)eraEpv00(ERFA_DJM0, mjd, helio, bary);
    EarthNode node;
    for (std::size_t i = 0; i < 3; ++i) {
        node.position[i] = helio[0][i];
        node.velocity[i] = helio[1][i];
        node.sunVelocity[i] = bary[1][i] - helio[1][i];
    }
    double fullPsi = 0.0;
    double fullEpsilon = 0.0;
    eraNut06a(ERFA_DJM0, mjd, &fullPsi, &fullEpsilon);
    double shortPsi = 0.0;
    double shortEpsilon = 0.0;
    eraNut00b(ERFA_DJM0, mjd, &shortPsi, &shortEpsilon);
    // At adds eraNut00b back at its own moment, so the series subtracted here must stay that same
    // one.
    node.nutationPsi = fullPsi - shortPsi;
    node.nutationEpsilon = fullEpsilon - shortEpsilon;
    return node;
}

void StoreEarthNode(const EarthNode& node, unsigned char* bytes) noexcept {
    for (const double x : node.position) {
        bytes = Write(bytes, x);
    }
    for (const double x : node.velocity) {
        bytes = Write(bytes, x);
    }
    for (const double x : node.sunVelocity) {
        // Narrowing to float keeps about seven digits: a stored node matches a fresh one exactly
        // only in position and velocity.
        bytes = Write(bytes, static_cast<float>(x));
    }
    bytes = Write(bytes, static_cast<float>(node.nutationPsi));
    (void)Write(bytes, static_cast<float>(node.nutationEpsilon));
}

} // namespace tarvello
