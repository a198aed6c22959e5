// Image records: the input is a "WIMG" record, loaded as the "Image" asset of an
// inline wad and then bound, stepped and read; and placed on its own in console
// memory and initialized twice.
#include <cstring>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClTextureAssetWii.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/ImageWriter.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

namespace
{
// Binds frame 0, then ticks three times by a quarter of a second and after each tick binds
// whichever frame the tick left current. The caller must have a picture that has already been
// accepted, as nothing is checked here.
void use(ClImageWii& image)
{
    image.set(0, 0);
    for (int i = 0; i < 3; ++i)
    {
        image.tick(0.25f);
        image.set(0, int(image.mCurrentFrame.get()));
    }
}

void run(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    QzFuzz::writeDiscFile("ww/Wads/Fuzz.wad", QzFuzzWadAround("Image", bytes));
    if (QzAssetRepository::loadWad("Fuzz"))
    {
        // The cast gives null both when the asset is absent and when it is of another class, so
        // the one test below covers both.
        auto* texture = dynamic_cast<ClTextureAssetWii*>(QzAssetRepository::getAsset(QzMakeSymbol("asset")));
        if (texture && texture->getImage())
        {
            int width = 0, height = 0;
            texture->getSize(width, height);
            texture->beginDraw();
            // The far corner of the picture: for an 8 by 8 image this is texel 7, 7.
            texture->setPixelAlpha(uint32_t(width) - 1, uint32_t(height) - 1, uint32_t(width), 1);
            use(*texture->getImage());
        }
    }
    QzAssetRepository::unloadWad("Fuzz");

    // The block is used as a ClImageWii below, so an input shorter than that class is left out.
    if (size >= sizeof(ClImageWii))
    {
        void* block = ClMemory::allocate(uint32_t(size), 32);
        if (block)
        {
            std::memcpy(block, data, size);
            auto* image = static_cast<ClImageWii*>(block);
            // The second call meets the fields as the first one left them, and the image is used
            // only if both accept it.
            if (image->initialize(uint32_t(size)) && image->initialize(uint32_t(size)))
            {
                use(*image);
            }
        }
    }
}

std::vector<std::vector<uint8_t>> seeds()
{
    const std::vector<uint8_t> picture = TextureWriter::solid(8, 8, 0x80C0FFFF);
    // The IA8 record has three frames, so the ticks have somewhere to go; the CMPR one has three
    // mip levels and a stored bias.
    return {
        ImageWriter(8, 8, GX_TF_RGBA8).addFrame(picture).write(),
        ImageWriter(8, 8, GX_TF_IA8).addFrame(picture).addFrame(picture).addFrame(picture).write(),
        ImageWriter(8, 8, GX_TF_C8).addFrame(picture).write(),
        ImageWriter(8, 8, GX_TF_CMPR).setMipLevels(3).setStoredLODBias(0.5f).addFrame(picture).write(),
    };
}
} // namespace

TARVO_FUZZ_TARGET(Image, QzFuzzStartAssets, run, seeds)
