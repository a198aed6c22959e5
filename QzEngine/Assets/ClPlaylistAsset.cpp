/*
 * Admits a playlist only with its tag and version 4, then has ClPlaylistHeader correct its
 * pointers in place.
 */
#include "QzEngine/Assets/ClPlaylistAsset.h"

#include <cstring>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzEngine/Audio/ClPlaylistHeader.h"
#include "QzMath/QzBE.h"
#include "QzMachine/Memory/ClImageView.h"

namespace
{
InAsset* spawnPlaylist(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClPlaylistAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("Playlist", spawnPlaylist);
} // namespace

bool ClPlaylistAsset::initialize(InMemoryAllocator*)
{
    const auto* bytes = static_cast<const uint8_t*>(mpData);
    // The order matters: null is ruled out before the size lookup, and 12 bytes are required
    // before the version is read from bytes 8 to 11.
    if (!bytes || QzAssetRepository::getDataSize(bytes) < 12 || !QzHasTag(bytes, "play") || QzReadBE32(bytes + 8) != 4)
    {
        return false;
    }
    return ClPlaylistHeader::correctPointers(mpData, QzAssetRepository::getDataSize(bytes), "playlist");
}
