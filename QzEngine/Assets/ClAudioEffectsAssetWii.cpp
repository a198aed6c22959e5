/*
 * Registers the "AudioEffects" type and checks its big-endian header and preset array, which stays
 * in place in the wad's data.
 */
#include "QzEngine/Assets/ClAudioEffectsAssetWii.h"

#include <cstring>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMath/QzBE.h"

namespace
{
InAsset* spawnAudioEffects(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClAudioEffectsAssetWii>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("AudioEffects", spawnAudioEffects);
} // namespace

bool ClAudioEffectsAssetWii::initialize(InMemoryAllocator*)
{
    const ClImageView image = QzAssetRepository::getDataView(mpData, "ClAudioEffectsAssetWii");
    // The header is 16 bytes: tag at 0, version at 4, count at 8, array offset at 12.
    if (!image.contains(0, 16) || !QzHasTag(mpData, "EFW"))
    {
        ClDevConsole::printf("Reverb magic number is incorrect!\n");
        return false;
    }
    const uint32_t version = QzReadBE32(mpData + 4);
    if (version != scVersion)
    {
        ClDevConsole::printf("Reverb settings got version %d, expected %d\n", int(version), int(scVersion));
        return false;
    }
    const int32_t count = int32_t(QzReadBE32(mpData + 8));
    // Counted from the start of the tag. In 1000 bytes with offset 16, 984 / 92 allows 10 presets.
    const uint32_t offset = QzReadBE32(mpData + 12);
    // Each preset is 92 bytes; the count is checked by division so it cannot wrap.
    if (count < 0 || !image.contains(offset, 0) || uint32_t(count) > (image.size() - offset) / scPresetSize)
    {
        return image.fail("%d reverb settings at 0x%x lie outside %u bytes", count, offset, image.size());
    }
    // Set only after every check, so a refused asset reports no presets.
    mReverbCount = count;
    mpReverbSettings = mpData + offset;
    return true;
}
