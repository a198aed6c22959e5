#pragma once
#include <cstdint>
#include <utility>
#include <vector>

// Profile files as the console writes them: "PR" v3, two 288-byte profile
// records ("Player 0", "Player 1") each with a "PROF" v1 store of (key, value)
// pairs, 1824 bytes in all.
struct ProfileFileWriter
{
    using Entries = std::vector<std::pair<uint32_t, int32_t>>;

    Entries maEntries[2];
    uint16_t mVersion = 3;
    uint16_t maStoreVersions[2] = {1, 1};
    // Written as the stores' count when not 0 (the pairs stay as given).
    uint8_t maCounts[2] = {0, 0};

    std::vector<uint8_t> write() const;

    static constexpr uint32_t scSize = 1824;
    static constexpr uint32_t storeOffset(int profile) { return 28 + 288 * uint32_t(profile); }
};
