/*
 * Takes the bounds of a navigation mesh's bytes at initialize and accepts it without looking
 * inside, so a true result says nothing about its content.
 */
#include "QzEngine/Assets/ClNavMeshAsset.h"

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"

namespace
{
InAsset* spawnNavMesh(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClNavMeshAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("NavMesh", spawnNavMesh);
} // namespace

bool ClNavMeshAsset::initialize(InMemoryAllocator*)
{
    mView = QzAssetRepository::getDataView(mpData, "ClNavMeshAsset");
    return true;
}
