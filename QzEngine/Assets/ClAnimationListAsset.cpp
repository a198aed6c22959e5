#include "QzEngine/Assets/ClAnimationListAsset.h"

#include "QzEngine/AssetRepository/QzAssetRepository.h"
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

bool ClAnimationListAsset::initialize(InMemoryAllocator*)
{
    // The bounds are only known while the wad is being spawned.
    mSize = QzAssetRepository::getDataSize(mpData);
    return true;
}

bool ClAnimationListAsset::postInitialize()
{
    mbValid = static_cast<ClAnimBin*>(mpData)->prepare(mSize, false);
    return mbValid;
}
