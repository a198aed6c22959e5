/*
 * Checks the header of a streamed cinematic and leaves it unchanged, since the getters read name
 * and size straight from the data. The stream itself is not opened here.
 */
#include "QzEngine/Assets/ClStreamedCinematicAsset.h"

#include <cstring>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzEngine/Rudi/ClBrx.h"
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
    const ClImageView view = QzAssetRepository::getDataView(mpData, "ClStreamedCinematicAsset");
    const ClHeader* header = view.at<ClHeader>(0);
    if (!header || !QzHasTag(header, "BSH") || header->mVersion != 1)
    {
        return view.fail("not a version 1 streamed cinematic header");
    }
    // getFilename() hands this array out as a C string, so a zero must lie within the 16 bytes: 15
    // characters are the longest name, and an empty one is refused.
    if (!std::memchr(header->maFilename, 0, sizeof(header->maFilename)) || header->maFilename[0] == 0)
    {
        return view.fail("the stream's file name does not end inside its 16 bytes");
    }
    if (header->mSize < sizeof(ClBrx))
    {
        return view.fail("a stream of %u bytes holds no header", uint32_t(header->mSize));
    }
    return true;
}
