#include "QzMachine/Graphics/ClFrameTextures.h"

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/ClWii.h"

namespace
{
struct ClFrameTexture
{
    GXTexObj mObject;
    void* mpMemory;
    GXTexFmt mFormat;
};

struct ClFrameTexturesData
{
    ClFrameTexture mColor = {{}, nullptr, GX_TF_RGBA8};
    ClFrameTexture mDepth = {{}, nullptr, GX_TF_Z24X8};
};
ClFrameTexturesData sData;

void setUp(ClFrameTexture& texture)
{
    const uint16_t width = uint16_t(ClDisplay::smWidthInt);
    const uint16_t height = uint16_t(ClDisplay::smHeightInt);
    const uint32_t size = GXGetTexBufferSize(width, height, texture.mFormat, false, 0);
    texture.mpMemory = ClMemory::permanentAllocate(size, 32);
    if (!texture.mpMemory)
    {
        ClDevConsole::printf("ClFrameTextures: {rERROR}: no memory for a %u x %u frame texture\n", width, height);
        return;
    }
    GXInitTexObj(&texture.mObject, texture.mpMemory, width, height, texture.mFormat, GX_CLAMP, GX_CLAMP, false);
    GXInitTexObjLOD(&texture.mObject, GX_NEAR, GX_NEAR, 0.0f, 0.0f, 0.0f, false, false, GX_ANISO_1);
}

void capture(const ClFrameTexture& texture)
{
    if (!texture.mpMemory)
    {
        return;
    }
    const GXRenderModeObj& mode = ClWii::smRenderMode;
    ClFrameTextures::copy(texture.mpMemory, 0, 0, mode.fbWidth, mode.efbHeight, uint16_t(ClDisplay::smWidthInt),
                          uint16_t(ClDisplay::smHeightInt), texture.mFormat);
}
} // namespace

void ClFrameTextures::copy(void* memory, uint16_t left, uint16_t top, uint16_t width, uint16_t height,
                           uint16_t textureWidth, uint16_t textureHeight, GXTexFmt format)
{
    const GXRenderModeObj& mode = ClWii::smRenderMode;
    GXSetDither(false);
    GXSetCopyFilter(false, mode.sample_pattern, false, mode.vfilter);
    GXSetTexCopySrc(left, top, width, height);
    GXSetTexCopyDst(textureWidth, textureHeight, format, false);
    GXCopyTex(memory, false);
    GXSetCopyFilter(mode.aa != 0, mode.sample_pattern, true, mode.vfilter);
    GXSetDither(true);
}

void ClFrameTextures::initialize()
{
    setUp(sData.mColor);
    setUp(sData.mDepth);
}

void ClFrameTextures::hostReset()
{
    sData = ClFrameTexturesData();
}

void ClFrameTextures::captureColor()
{
    capture(sData.mColor);
}

void ClFrameTextures::captureDepth()
{
    capture(sData.mDepth);
}

GXTexObj* ClFrameTextures::getColor()
{
    return &sData.mColor.mObject;
}

GXTexObj* ClFrameTextures::getDepth()
{
    return &sData.mDepth.mObject;
}

void* ClFrameTextures::getColorBuffer()
{
    const ClFrameTexture& texture = sData.mColor;
    if (texture.mpMemory)
    {
        // The capture stays with the graphics processor until the CPU reads it.
        GXHostFlushCopies(texture.mpMemory,
                          GXGetTexBufferSize(GXGetTexObjWidth(&texture.mObject), GXGetTexObjHeight(&texture.mObject),
                                             texture.mFormat, false, 0));
    }
    return texture.mpMemory;
}
