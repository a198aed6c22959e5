/*
 * Registers the "Animation" type and checks an asset's key data as it is initialized; getHeader
 * gives them out only after that check passed.
 */
#include "QzEngine/Assets/ClAnimationAsset.h"

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"

namespace
{
InAsset* spawnAnimation(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClAnimationAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("Animation", spawnAnimation);
} // namespace

bool ClAnimationAsset::initialize(InMemoryAllocator*)
{
    const ClImageView image = QzAssetRepository::getDataView(mpData, "ClAnimationAsset");
    // The size test must come first: verify reads the header, which a shorter block would not
    // fully hold.
    mbValid =
        image.size() >= sizeof(ClAnimDataHeader) && static_cast<const ClAnimDataHeader*>(mpData)->verify(image.size());
    if (!mbValid)
    {
        QzAssetRepository::refuseWad();
        return image.fail("key data of %u bytes are not whole", image.size());
    }
    return true;
}
