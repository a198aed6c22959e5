/*
 * Registers the "LoadedCinematic" type and prepares its stream in place during initialize,
 * verifying first and relocating second.
 */
#include "QzEngine/Assets/ClLoadedCinematicAsset.h"

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzEngine/Rudi/ClBrx.h"
#include "QzMachine/Memory/ClImageView.h"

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
    // Checked whole and relocated once here; every later play trusts the stream.
    auto* stream = static_cast<ClBrx*>(mpData);
    // Empty when the data lie outside the block being spawned, so verify then gets a size of 0.
    const ClImageView view = QzAssetRepository::getDataView(mpData, "ClBrx");
    if (!stream || !stream->verify(view.size(), view.file()))
    {
        return false;
    }
    // Must follow verify, as it works on offsets that verify has checked.
    return stream->correctOffsets();
}
