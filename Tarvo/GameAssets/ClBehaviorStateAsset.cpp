/*
 * Registers the "BehaviorStateMachine" asset type at static initialization, with a function that
 * spawns its asset object.
 */
#include "Tarvo/GameAssets/ClBehaviorStateAsset.h"

#include "QzEngine/Assets/QzAssetSpawn.h"

namespace
{
InAsset* spawn(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClBehaviorStateAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("BehaviorStateMachine", spawn);
} // namespace
