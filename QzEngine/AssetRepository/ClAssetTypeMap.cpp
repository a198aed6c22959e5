/*
 * Keeps the types in registration order in a fixed array and finds them by linear search, at most
 * scMaxTypes comparisons per lookup.
 */
#include "QzEngine/AssetRepository/ClAssetTypeMap.h"

#include "QzMachine/Dev/ClDevConsole.h"

ClAssetTypeMap::ClAssetTypeMap() : mCount(0)
{
    for (ClEntry& entry : maEntries)
    {
        entry = {SYMBOL_NULL, nullptr};
    }
}

void ClAssetTypeMap::add(SYMBOL type, QzAssetSpawnFunc spawn)
{
    if (mCount >= scMaxTypes)
    {
        ClDevConsole::printf("{rUnable to register new type in ClAssetTypeMap}");
        return;
    }
    maEntries[mCount++] = {type, spawn};
}

QzAssetSpawnFunc ClAssetTypeMap::operator[](SYMBOL type) const
{
    // Stops at mCount, so the SYMBOL_NULL entries written by the constructor are never matched.
    for (uint32_t i = 0; i < mCount; ++i)
    {
        if (maEntries[i].mType == type)
        {
            return maEntries[i].mpSpawn;
        }
    }
    return nullptr;
}
