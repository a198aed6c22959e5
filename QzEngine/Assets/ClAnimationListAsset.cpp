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
    // The bounds of a wad's list are only known while the wad is being spawned.
    if (!mbInlineData)
    {
        mSize = QzAssetRepository::getDataSize(mpData);
    }
    return true;
}

bool ClAnimationListAsset::postInitialize()
{
    mbValid = mpData && static_cast<ClAnimBin*>(mpData)->prepare(mSize, mbInlineData);
    return mbValid;
}
