#include "QzEngine/Assets/ClAnimationAsset.h"

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"

namespace
{
InAsset* spawnAnimation(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClAnimationAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("Animation", spawnAnimation);
} // namespace
