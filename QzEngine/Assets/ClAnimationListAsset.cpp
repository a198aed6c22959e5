#include "QzEngine/Assets/ClAnimationListAsset.h"

#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"

namespace
{
InAsset* spawnAnimationList(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClAnimationListAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("AnimationList", spawnAnimationList);
} // namespace

bool ClAnimationListAsset::postInitialize()
{
    ClAnimBin::correctPointers(mpData, false);
    return ClAnimBin::verifyData();
}
