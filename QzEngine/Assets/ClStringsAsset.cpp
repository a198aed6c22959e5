/*
 * Prepares a string collection and keeps it in the string registry between initialize and
 * terminate, with mbRegistered pairing the two calls.
 */
#include "QzEngine/Assets/ClStringsAsset.h"

#include "QzEngine/AssetRepository/ClStringCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"

namespace
{
InAsset* spawnStrings(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClStringsAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("Strings", spawnStrings);
} // namespace

bool ClStringsAsset::initialize(InMemoryAllocator*)
{
    bool broken = false;
    if (!mpCollection ||
        !mpCollection->initialize(QzAssetRepository::getDataView(mpCollection, "ClStringCollection"), broken))
    {
        // Only data reported as broken refuses the whole wad; any other failure just rejects this
        // asset.
        if (broken)
        {
            QzAssetRepository::refuseWad();
        }
        mpCollection = nullptr;
        return false;
    }
    // A full registry is not reported: the texts are then simply not found.
    mbRegistered = QzStringRegistry::addCollection(mpCollection);
    return true;
}

bool ClStringsAsset::terminate()
{
    // A collection the registry did not take, or one already removed, is not removed again.
    if (mbRegistered)
    {
        QzStringRegistry::removeCollection(mpCollection);
        mbRegistered = false;
    }
    return true;
}
