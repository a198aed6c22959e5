#pragma once
#include <cstdint>

#include "QzEngine/AssetRepository/InAsset.h"

struct ClImageWii;

// A texture as an asset: the image it wraps, its size and texels.
class ClTextureAsset : public InAsset
{
public:
    // Four states kept in bits 5 and 6 of the image's flags.
    enum eCompressionState
    {
        eCompressionState0 = 0,
        eCompressionState1 = 1,
        eCompressionState2 = 2,
        eCompressionState3 = 3,
    };

    virtual bool checkGlossFormat() const = 0;
    virtual bool getSize(int& width, int& height) = 0;
    virtual ClImageWii* getImage() const = 0;
    virtual void setImageCompressionState(eCompressionState state) = 0;
    virtual eCompressionState getImageCompressionState() const = 0;
    virtual unsigned int getDataSize() = 0;
    // The texels, written in place; `pitch` is the width in texels.
    virtual void* lockTexture(int level, unsigned int& pitch) = 0;
    virtual void unlockTexture(int level) = 0;
    virtual void destroyImage() = 0;
    // Makes the image the current texture for drawing.
    virtual void beginDraw() = 0;
    virtual void endDraw() = 0;

protected:
    ~ClTextureAsset() = default;
};
