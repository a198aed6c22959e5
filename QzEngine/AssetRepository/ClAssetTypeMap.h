#pragma once
#include <cstdint>

#include "QzEngine/AssetRepository/InAsset.h"

// The asset types: each type's SYMBOL with the function that spawns its assets.
class ClAssetTypeMap
{
public:
    static constexpr uint32_t scMaxTypes = 32;

    ClAssetTypeMap();

    // Appends the type; a full table logs and registers nothing. A type added
    // twice keeps both entries and the first one is found.
    void add(SYMBOL type, QzAssetSpawnFunc spawn);
    // The spawn function of the first entry of this type, or null.
    QzAssetSpawnFunc operator[](SYMBOL type) const;

    uint32_t getCount() const { return mCount; }
    // The index-th type registered; SYMBOL_NULL beyond the count.
    SYMBOL getType(uint32_t index) const { return index < mCount ? maEntries[index].mType : SYMBOL_NULL; }

private:
    struct ClEntry
    {
        SYMBOL mType;
        QzAssetSpawnFunc mpSpawn;
    };

    uint32_t mCount;
    ClEntry maEntries[scMaxTypes];
};
