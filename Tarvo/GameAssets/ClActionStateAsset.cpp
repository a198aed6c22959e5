/*
 * Registers the "ActionStateMachine" asset type with a function that spawns its asset object.
 */
#include "Tarvo/GameAssets/ClActionStateAsset.h"

#include "QzEngine/Assets/QzAssetSpawn.h"

namespace
{
InAsset* spawn(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClActionStateAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("ActionStateMachine", spawn);
} // namespace
