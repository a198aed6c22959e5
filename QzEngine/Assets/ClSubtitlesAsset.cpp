/*
 * Checks a subtitle block and then serves its entries by start time. The entry count is set last,
 * so after a failed initialize getEntry finds nothing. The caller holds the index, so repeated
 * calls continue where the last one stopped.
 */
#include "QzEngine/Assets/ClSubtitlesAsset.h"

#include <cstring>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzEngine/EngineGUI/ClSubtitlesHeader.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMath/QzBE.h"

namespace
{
InAsset* spawnSubtitle(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClSubtitlesAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("Subtitle", spawnSubtitle);

constexpr uint32_t scEntriesOffset = sizeof(ClSubtitlesHeader);
constexpr uint32_t scEntrySize = sizeof(ClSubtitlesEntry);
} // namespace

bool ClSubtitlesAsset::initialize(InMemoryAllocator*)
{
    mCount = 0;
    const ClImageView image = QzAssetRepository::getDataView(mpData, "ClSubtitlesAsset");
    if (!mpData || !image.contains(0, scEntriesOffset) || !QzHasTag(mpData, "STTL") || QzReadBE32(mpData + 4) != 1)
    {
        return false;
    }
    const uint32_t count = QzReadBE32(mpData + 8);
    // The count comes from the data, so the whole array is measured before the pointers are
    // corrected or an entry is read.
    if (!image.containsArray(scEntriesOffset, count, scEntrySize))
    {
        QzAssetRepository::refuseWad();
        return image.fail("%u subtitle entries do not fit in %u bytes", count, image.size());
    }
    if (!getHeader()->correctPointers(0))
    {
        return false;
    }
    mCount = count;
    return true;
}

const ClSubtitlesHeader* ClSubtitlesAsset::getHeader() const
{
    return reinterpret_cast<const ClSubtitlesHeader*>(mpData);
}

const ClSubtitlesEntry* ClSubtitlesAsset::getEntry(float from, float to, unsigned int& index, bool alwaysOnly) const
{
    while (mpData && index < mCount)
    {
        const ClSubtitlesEntry* entry = getHeader()->getEntries() + index;
        ++index;
        if (alwaysOnly && entry->mAlways == 0)
        {
            continue;
        }
        const float start = entry->mOn.get();
        // The end is exclusive: an entry starting at 2.0 belongs to [2, 3) and not to [1, 2).
        if (start >= from && start < to)
        {
            return entry;
        }
    }
    // By now the index has reached the end, also past entries that start after `to`; a new search
    // needs it set back.
    return nullptr;
}
