#include "QzEngine/Assets/ClModelAsset.h"

#include <cstring>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzEngine/Graphics/Ruvo/ClModelBin.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/QzAddress.h"

namespace
{
InAsset* spawnMesh(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClModelAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("Mesh", spawnMesh);

constexpr uint32_t scHeaderSize = 56;
} // namespace

bool ClModelAsset::initialize(InMemoryAllocator*)
{
    mSize = QzAssetRepository::getDataSize(mpData);
    if (mSize < scHeaderSize || !QzHasTag(mpData, "NM40"))
    {
        return false;
    }
    ClModelBin::FixupPointers(mpData);
    return true;
}

int ClModelAsset::getNumBonesLOD(int lod) const
{
    if (mSize < scHeaderSize || (lod != 0 && lod != 1))
    {
        return 0;
    }
    return QzReadBE16(mpData + (lod == 0 ? 8 : 10));
}

bool ClModelAsset::requiresMorpher() const
{
    if (mSize < scHeaderSize)
    {
        return false;
    }
    // The lists hold console addresses once relocated: each is found again
    // inside the model's data before it is read.
    const ClImageView image(mpData, mSize, "ClModelAsset");
    const QzAddress base = QzToAddress(mpData);
    const uint32_t count = QzReadBE16(mpData + 36);
    const uint32_t list = QzReadBE32(mpData + 52) - base;
    if (!image.containsArray(list, count, 8))
    {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint8_t* entry = mpData + list + i * 8;
        const uint32_t subCount = QzReadBE16(entry + 2);
        const uint32_t subList = QzReadBE32(entry + 4) - base;
        if (!image.containsArray(subList, subCount, 16))
        {
            continue;
        }
        for (uint32_t j = 0; j < subCount; ++j)
        {
            if (QzReadBE16(mpData + subList + j * 16 + 6) != 0)
            {
                return true;
            }
        }
    }
    return false;
}
