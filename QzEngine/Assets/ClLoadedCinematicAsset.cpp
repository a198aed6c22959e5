#include "QzEngine/Assets/ClLoadedCinematicAsset.h"

#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzEngine/Rudi/ClBrx.h"

namespace
{
InAsset* spawnLoadedCinematic(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClLoadedCinematicAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("LoadedCinematic", spawnLoadedCinematic);
} // namespace

bool ClLoadedCinematicAsset::initialize(InMemoryAllocator*)
{
    ClBrx stream(mpData);
    if (!stream.verify())
    {
        return false;
    }
    stream.correctOffsets();
    return true;
}
