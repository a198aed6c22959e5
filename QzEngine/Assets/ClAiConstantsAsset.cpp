#include "QzEngine/Assets/ClAiConstantsAsset.h"

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"

namespace
{
InAsset* spawnAiConstants(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClAiConstantsAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("AiConstants", spawnAiConstants);
} // namespace

bool ClAiConstantsAsset::initialize(InMemoryAllocator* allocator)
{
    mpTable = nullptr;
    mMaxId = 0;
    // The text has no terminator of its own: the scan stops at the asset's end.
    if (!mTable.initialize(allocator, mpRawData, QzAssetRepository::getDataSize(mpRawData)))
    {
        return false;
    }
    mpTable = &mTable;
    mMaxId = mTable.getMaxId();
    return true;
}
