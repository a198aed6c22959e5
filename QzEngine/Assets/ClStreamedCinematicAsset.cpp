#include "QzEngine/Assets/ClStreamedCinematicAsset.h"

#include <cstring>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzMath/QzBE.h"
#include "QzMachine/Memory/ClImageView.h"

namespace
{
InAsset* spawnStreamedCinematic(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClStreamedCinematicAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("StreamedCinematic", spawnStreamedCinematic);
} // namespace

bool ClStreamedCinematicAsset::initialize(InMemoryAllocator*)
{
    const auto* bytes = static_cast<const uint8_t*>(mpData);
    return bytes && QzAssetRepository::getDataSize(bytes) >= 8 && QzHasTag(bytes, "BSH") && QzReadBE32(bytes + 4) == 1;
}
