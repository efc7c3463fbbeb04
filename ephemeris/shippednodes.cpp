// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The shipped nodes, read.
#include "earthnodes.h"

#include <cstring>

// The stored nodes' bytes, put into the program by nodesfile.cpp.
extern "C" const unsigned char tarvello_shipped_nodes[];
extern "C" const unsigned char tarvello_shipped_nodes_end[];

namespace tarvello {

namespace {

template <typename T> const unsigned char* Read(const unsigned char* bytes, T& value) noexcept {
    std::memcpy(&value, bytes, sizeof value);
    return bytes + sizeof value;
}

bool Shipped() noexcept {
    // A file of another length is not the one the code was made for.
    return tarvello_shipped_nodes_end - tarvello_shipped_nodes ==
           static_cast<std::ptrdiff_t>(ShippedNodeCount * ShippedNodeBytes);
}

} // namespace

std::optional<EarthNode> ShippedEarthNode(long long index) noexcept {
    if (index < FirstShippedNode || index >= FirstShippedNode + ShippedNodeCount || !Shipped()) {
        return std::nullopt;
    }
    const unsigned char* bytes =
        tarvello_shipped_nodes +
        static_cast<std::size_t>(index - FirstShippedNode) * ShippedNodeBytes;
    EarthNode node;
    for (double& x : node.position) {
        bytes = Read(bytes, x);
    }
    for (double& x : node.velocity) {
        bytes = Read(bytes, x);
    }
    float small = 0.0F;
    for (double& x : node.sunVelocity) {
        bytes = Read(bytes, small);
        x = small;
    }
    bytes = Read(bytes, small);
    node.nutationPsi = small;
    (void)Read(bytes, small);
    node.nutationEpsilon = small;
    return node;
}

EarthNode EarthNodeAt(long long index) noexcept {
    if (const auto shipped = ShippedEarthNode(index)) {
        return *shipped;
    }
    return MakeEarthNode(index);
}

} // namespace tarvello
