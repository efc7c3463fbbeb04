// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "apparentsun.h"
#include "placefrom.h"

#include <cmath>
#include <erfa.h>
#include <erfam.h>
#include <utility>

namespace tarvello {

namespace {

// Measured against the full chain at 300,000 moments of 1000–3000: Earth's
// place through four nodes 4 days apart (a polynomial of degree 7 with
// their velocities) adds at most 0.3 mas in declination and 0.7 mas in
// right ascension; the nutation's remainder over the short series, a cubic
// through the same four nodes, brings the whole to at most 0.9 mas and
// 2.1 mas. (Nodes 6 days apart, or more of them, do worse: epv00 holds
// terms of a fortnight and less.)
constexpr int Nodes = 4;

// The polynomial of degree 2n − 1 through n nodes at u = 0, 1, …, n − 1 with
// values f and slopes d (per unit of u): its value and slope at u. Newton's
// divided differences on the doubled nodes.
template <int N>
std::pair<double, double> Hermite(const double (&f)[N], const double (&d)[N], double u) noexcept {
    constexpr int M = 2 * N;
    double q[M];
    for (int i = 0; i < M; ++i) {
        q[i] = f[i / 2];
    }
    for (int i = M - 1; i >= 1; --i) {
        q[i] = i % 2 == 1 ? d[i / 2] : q[i] - q[i - 1];
    }
    for (int j = 2; j < M; ++j) {
        for (int i = M - 1; i >= j; --i) {
            q[i] = (q[i] - q[i - 1]) / static_cast<double>(i / 2 - (i - j) / 2);
        }
    }
    double value = q[M - 1];
    double slope = 0.0;
    for (int j = M - 2; j >= 0; --j) {
        const double z = static_cast<double>(j / 2);
        slope = slope * (u - z) + value;
        value = value * (u - z) + q[j];
    }
    return {value, slope};
}

std::size_t Slot(long long index) noexcept {
    return static_cast<std::size_t>(static_cast<unsigned long long>(index) & 7u);
}

} // namespace

const EarthNode& ApparentSunSeries::Node(long long index) noexcept {
    Kept& kept = kept_[Slot(index)];
    if (kept.index != index) {
        kept.node = EarthNodeAt(index);
        kept.index = index;
    }
    return kept.node;
}

ApparentPlace ApparentSunSeries::At(TDateTime moment, TimeScale scale) noexcept {
    const double mjd = TerrestrialMjd(moment, scale);

    // The nodes before and after the moment and one more each side.
    const double at = mjd / NodeSpacingDays;
    const auto first = static_cast<long long>(std::floor(at)) - (Nodes / 2 - 1);
    const EarthNode* nodes[Nodes];
    for (int i = 0; i < Nodes; ++i) {
        nodes[i] = &Node(first + i);
    }
    const double u = at - static_cast<double>(first);

    // Earth's heliocentric place and motion through the nodes' places and
    // motions.
    double position[3];
    double velocity[3];
    for (std::size_t axis = 0; axis < 3; ++axis) {
        double f[Nodes];
        double d[Nodes];
        for (int i = 0; i < Nodes; ++i) {
            f[i] = nodes[i]->position[axis];
            d[i] = nodes[i]->velocity[axis] * NodeSpacingDays;
        }
        const auto [value, slope] = Hermite(f, d, u);
        position[axis] = value;
        velocity[axis] = slope / NodeSpacingDays;
    }

    // The slower quantities by a cubic through the nodes' values: the Sun's
    // barycentric motion, and the nutation's remainder over its short
    // series, computed here.
    const double weights[4] = {-(u - 1) * (u - 2) * (u - 3) / 6, u * (u - 2) * (u - 3) / 2,
                               -u * (u - 1) * (u - 3) / 2, u * (u - 1) * (u - 2) / 6};
    double baryVelocity[3] = {velocity[0], velocity[1], velocity[2]};
    double psi = 0.0;
    double epsilon = 0.0;
    eraNut00b(ERFA_DJM0, mjd, &psi, &epsilon);
    for (int i = 0; i < Nodes; ++i) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            baryVelocity[axis] += weights[i] * nodes[i]->sunVelocity[axis];
        }
        psi += weights[i] * nodes[i]->nutationPsi;
        epsilon += weights[i] * nodes[i]->nutationEpsilon;
    }
    return PlaceFrom(position, velocity, baryVelocity, mjd, UniversalMjd(moment, scale), psi,
                     epsilon);
}

} // namespace tarvello
