#include "QzEngine/Assets/ClPropAsset.h"

#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzEngine/Graphics/Prop/ClProp.h"

namespace
{
InAsset* spawnProp(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClPropAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("Prop", spawnProp);
} // namespace

bool ClPropAsset::initialize(InMemoryAllocator*)
{
    ClProp::correctPointers(mpData, mpData);
    return true;
}
