/*
 * Wraps a console image record, either relocated from loaded data or built here, and gives access
 * to its texels in place. The graphics processor does not see the CPU's cache, so texel writes
 * must be followed by a flush: unlockTexture does this for a lock, setPixelAlpha for its one
 * texel. A failed build leaves the image pointer null, and the methods that use the image test for
 * that first.
 */
#include "QzEngine/Assets/ClTextureAssetWii.h"

#include <cstring>

#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSCache.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"

namespace
{
InAsset* spawnImage(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClTextureAssetWii>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("Image", spawnImage);

constexpr uint32_t scCompressionShift = 5;
constexpr uint32_t scCompressionMask = 3u << scCompressionShift;
} // namespace

ClTextureAssetWii::ClTextureAssetWii(void* data) : mpImageWii(static_cast<ClImageWii*>(data))
{
}

ClTextureAssetWii::ClTextureAssetWii(int, unsigned short width, unsigned short height, int kind, InMemoryAllocator*)
{
    const GXTexFmt format = kind == 0 ? GX_TF_RGBA8 : kind == 1 ? GX_TF_IA8 : GX_TF_I4;
    // The size covers whole tiles: 5 x 5 IA8 texels need four 4 x 4 tiles of 32 bytes, 128 in all.
    const uint32_t size = GXGetTexBufferSize(width, height, format, false, 0);
    auto* object = static_cast<GXTexObj*>(ClMemory::allocate(sizeof(GXTexObj), 16));
    auto* image = static_cast<ClImageWii*>(ClMemory::allocate(sizeof(ClImageWii), 32));
    // The graphics processor takes texel addresses in units of 32 bytes, hence the alignment.
    auto* texels = static_cast<uint8_t*>(size ? ClMemory::allocate(size, 32) : nullptr);
    if (!object || !image || !texels)
    {
        return;
    }
    if (kind == 1)
    {
        std::memset(texels, 0x7E, size);
    }
    // Pushes the fill from the CPU cache to memory, where the graphics processor reads it.
    DCFlushRange(texels, size);
    GXInitTexObj(object, texels, width, height, format, GX_CLAMP, GX_CLAMP, false);
    GXInitTexObjLOD(object, GX_NEAR, GX_NEAR, 0.0f, 0.0f, 0.0f, false, false, GX_ANISO_1);
    // The inert header leaves the fields it does not name alone: start from zero.
    std::memset(static_cast<void*>(image), 0, sizeof(ClImageWii));
    image->createInertHeader(1, width, height, format);
    image->mpTexObj.set(object);
    image->mpTexel.set(texels);
    image->mTexelSize = size;
    // Set last, so the asset has either a complete image or none.
    mpImageWii = image;
}

bool ClTextureAssetWii::initialize(InMemoryAllocator*)
{
    if (!mpImageWii)
    {
        return false;
    }
    const uint32_t size = QzAssetRepository::getDataSize(mpImageWii);
    // The size is tested first, so the magic and version are read only from a whole record.
    // Failing here rejects just this asset, while a failure in the record's own initialize below
    // also refuses the wad.
    if (size < sizeof(ClImageWii) || !mpImageWii->checkMagic() || !mpImageWii->checkVersion())
    {
        return false;
    }
    if (!mpImageWii->initialize(size))
    {
        QzAssetRepository::refuseWad();
        return false;
    }
    return true;
}

bool ClTextureAssetWii::getSize(int& width, int& height)
{
    if (!mpImageWii)
    {
        return false;
    }
    width = mpImageWii->mWidth.get();
    height = mpImageWii->mHeight.get();
    return true;
}

void ClTextureAssetWii::setImageCompressionState(eCompressionState state)
{
    if (mpImageWii)
    {
        // Clears only the two state bits and keeps the other flags: state 2 over flags 0x21 gives
        // 0x41.
        const uint32_t flags = mpImageWii->mFlags.get() & ~scCompressionMask;
        mpImageWii->mFlags = flags | ((uint32_t(state) << scCompressionShift) & scCompressionMask);
    }
}

ClTextureAsset::eCompressionState ClTextureAssetWii::getImageCompressionState() const
{
    return mpImageWii ? eCompressionState((mpImageWii->mFlags.get() & scCompressionMask) >> scCompressionShift)
                      : eCompressionState0;
}

unsigned int ClTextureAssetWii::getDataSize()
{
    return mpImageWii ? mpImageWii->mTexelSize.get() : 0;
}

// The level is ignored: a lock gives the start of the texels whichever level is asked for.
void* ClTextureAssetWii::lockTexture(int, unsigned int& pitch)
{
    if (!mpImageWii || !mpImageWii->mpTexObj.get())
    {
        pitch = 0;
        return nullptr;
    }
    pitch = GXGetTexObjWidth(mpImageWii->mpTexObj.get());
    // A copy the graphics processor made into these texels is written out
    // before the CPU reads them.
    if (mpImageWii->mpTexel.get())
    {
        GXHostFlushCopies(mpImageWii->mpTexel.get(), mpImageWii->mTexelSize.get());
    }
    return mpImageWii->mpTexel.get();
}

void ClTextureAssetWii::unlockTexture(int)
{
    // What the caller wrote through the lock is read by the graphics processor.
    if (mpImageWii && mpImageWii->mpTexel.get())
    {
        DCFlushRange(mpImageWii->mpTexel.get(), mpImageWii->mTexelSize.get());
    }
}

void ClTextureAssetWii::beginDraw()
{
    if (mpImageWii)
    {
        mpImageWii->set(0, 0);
    }
}

uint8_t* ClTextureAssetWii::getPixelIA8(unsigned int x, unsigned int y, unsigned int width) const
{
    if (!mpImageWii || x >= mpImageWii->mWidth.get() || y >= mpImageWii->mHeight.get())
    {
        return nullptr;
    }
    // Each 4 x 4 tile takes 32 bytes, and tiles run left to right, then down. Texel (5, 6) at
    // width 16 lies in tile row 1 (128 bytes), one tile in (32 bytes), at column 1, row 2 of that
    // tile (18 bytes), so at offset 178.
    const uint64_t tileRow = uint64_t(y / 4) * ((uint64_t(width) * 4) & ~uint64_t(15)) * 2;
    const uint64_t tile = (uint64_t(x) * 8) & ~uint64_t(31);
    const uint64_t texel = ((x % 4) + (y % 4) * 4) * 2;
    const uint64_t offset = tileRow + tile + texel;
    uint8_t* texels = mpImageWii->mpTexel.get();
    // A width that is not the image's own must not reach past its texels.
    if (!texels || offset + 2 > mpImageWii->mTexelSize.get())
    {
        return nullptr;
    }
    return texels + offset;
}

uint8_t* ClTextureAssetWii::getPixelAddress(unsigned int x, unsigned int y, unsigned int width) const
{
    return mpImageWii && mpImageWii->mFormat.get() == GX_TF_IA8 ? getPixelIA8(x, y, width) : nullptr;
}

uint8_t ClTextureAssetWii::getPixelAlpha(unsigned int x, unsigned int y, unsigned int width) const
{
    const uint8_t* texel = getPixelAddress(x, y, width);
    return texel ? *texel : 0;
}

void ClTextureAssetWii::setPixelAlpha(unsigned int x, unsigned int y, unsigned int width, uint8_t alpha)
{
    if (uint8_t* texel = getPixelAddress(x, y, width))
    {
        *texel = alpha;
        // The flush works on whole cache lines, so one byte is enough to write back the line
        // holding the texel.
        DCFlushRange(texel, 1);
    }
}
