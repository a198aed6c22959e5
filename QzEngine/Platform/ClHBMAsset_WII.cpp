#include "QzEngine/Platform/ClHBMAsset_WII.h"

#include "QzEngine/Assets/QzAssetSpawn.h"

namespace
{
InAsset* spawnHbmAsset(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClHBMAsset_WII>(allocator, data);
}
const QzAssetTypeRegistration sCswRegistration("HbmAsssetCsw", spawnHbmAsset);
const QzAssetTypeRegistration sArcRegistration("HbmAsssetArc", spawnHbmAsset);
const QzAssetTypeRegistration sBrsRegistration("HbmAsssetBrs", spawnHbmAsset);
const QzAssetTypeRegistration sTxtRegistration("HbmAsssetTxt", spawnHbmAsset);
} // namespace
