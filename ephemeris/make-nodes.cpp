// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Writes the nodes of 1900-2100 that the program ships, made with ERFA as
// a series makes them, in their stored form.
//   make-nodes FILE
#include "earthnodes.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-nodes FILE\n");
        return 2;
    }
    using namespace tarvello;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(ShippedNodeCount) * ShippedNodeBytes);
    for (long long i = 0; i < ShippedNodeCount; ++i) {
        StoreEarthNode(MakeEarthNode(FirstShippedNode + i),
                       bytes.data() + static_cast<std::size_t>(i) * ShippedNodeBytes);
    }
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fclose(file) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
