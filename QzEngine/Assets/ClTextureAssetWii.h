#pragma once
#include <cstdint>

#include "QzEngine/Assets/ClTextureAsset.h"

class InMemoryAllocator;

// The texture asset of type "Image" over a console image record; also wraps
// images made elsewhere and blank textures made to be painted into.
class ClTextureAssetWii final : public ClTextureAsset
{
public:
    // An image file in memory (the "Image" spawn).
    explicit ClTextureAssetWii(void* data);
    explicit ClTextureAssetWii(ClImageWii* image) : mpImageWii(image) {}
    ClTextureAssetWii() = default;
    // A blank image from the current memory frame: kind 0 RGBA8, 1 IA8 (every
    // texel byte 0x7E), any other I4. The first argument and the allocator are
    // not used; without memory there is no image.
    ClTextureAssetWii(int ignored, unsigned short width, unsigned short height, int kind, InMemoryAllocator* allocator);

    // Relocates the image file and prepares its texture objects; false for an
    // image that is not one or (refusing the wad) does not fit its data.
    bool initialize(InMemoryAllocator* allocator) override;
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override { return true; }
    bool terminate() override { return true; }

    bool checkGlossFormat() const override { return true; }
    bool getSize(int& width, int& height) override;
    ClImageWii* getImage() const override { return mpImageWii; }
    void setImageCompressionState(eCompressionState state) override;
    eCompressionState getImageCompressionState() const override;
    unsigned int getDataSize() override;
    void* lockTexture(int level, unsigned int& pitch) override;
    void unlockTexture(int) override;
    void destroyImage() override {}
    void beginDraw() override;
    void endDraw() override {}

    // Texel alpha of IA8 images (two bytes a texel, alpha first), in 4 x 4 tiles.
    // A texel outside the image, or an image of another format, has no address:
    // reads give 0 and writes do nothing.
    uint8_t* getPixelAddress(unsigned int x, unsigned int y, unsigned int width) const;
    uint8_t* getPixelIA8(unsigned int x, unsigned int y, unsigned int width) const;
    uint8_t getPixelAlpha(unsigned int x, unsigned int y, unsigned int width) const;
    void setPixelAlpha(unsigned int x, unsigned int y, unsigned int width, uint8_t alpha);

private:
    ClImageWii* mpImageWii = nullptr;
};
