/*
 * Fills a zeroed image of fixed size with two profile records, each 24 bytes of record followed by
 * its 264-byte store.
 */
#include "support/ProfileFile.h"

#include <cstdio>

#include "support/ImageBytes.h"

std::vector<uint8_t> ProfileFileWriter::write() const
{
    std::vector<uint8_t> file(scSize, 0);
    QzImageWrite16(file, 0, 0x5052);
    QzImageWrite16(file, 2, mVersion);
    for (int p = 0; p < 2; ++p)
    {
        const uint32_t record = 4 + 288 * uint32_t(p);
        file[record + 4] = uint8_t(p);
        std::snprintf(reinterpret_cast<char*>(&file[record + 5]), 16, "Player %d", p);
        const uint32_t store = storeOffset(p);
        QzImageWrite32(file, store, 0x50524F46);
        QzImageWrite16(file, store + 4, maStoreVersions[p]);
        file[store + 6] = 32;
        file[store + 7] = maCounts[p] ? maCounts[p] : uint8_t(maEntries[p].size());
        // Keys fill store bytes 8 to 135 and values start at 136, so there is room for 32 pairs
        // and later ones are dropped.
        for (size_t i = 0; i < maEntries[p].size() && i < 32; ++i)
        {
            QzImageWrite32(file, store + 8 + 4 * uint32_t(i), maEntries[p][i].first);
            QzImageWrite32(file, store + 136 + 4 * uint32_t(i), uint32_t(maEntries[p][i].second));
        }
    }
    return file;
}
