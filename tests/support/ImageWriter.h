#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "HostSdk/GX/GXEnum.h"

// Writes image records ("WIMG", version 1) as the console stores them: the
// 128-byte big-endian header, the name, room for one 32-byte texture object a
// frame, then each frame's texels (encoded by TextureWriter) on 32 bytes, then
// the palette. Offsets are from the record's first byte.
class ImageWriter
{
public:
    ImageWriter(uint16_t width, uint16_t height, GXTexFmt format);

    // One flip-book frame from an RGBA8 picture of the image's size.
    ImageWriter& addFrame(const std::vector<uint8_t>& rgba);
    ImageWriter& setName(const std::string& name);
    ImageWriter& setFrameSpeed(float seconds);
    // The bias as the file stores it (negated on load).
    ImageWriter& setStoredLODBias(float bias);
    ImageWriter& setLODRange(float minimum, float maximum);
    ImageWriter& setMipLevels(uint8_t levels);
    ImageWriter& setFilters(GXTexFilter minification, GXTexFilter magnification);
    ImageWriter& setWrap(GXTexWrapMode s, GXTexWrapMode t);

    std::vector<uint8_t> write() const;

    // Field offsets, for corrupting records on purpose.
    static constexpr uint32_t scFilenameOffset = 12;
    static constexpr uint32_t scTexObjOffset = 20;
    static constexpr uint32_t scTexelSizeOffset = 24;
    static constexpr uint32_t scTexelOffset = 28;
    static constexpr uint32_t scTLUTSizeOffset = 32;
    static constexpr uint32_t scTLUTOffset = 36;
    static constexpr uint32_t scFormatOffset = 40;
    static constexpr uint32_t scWidthOffset = 48;
    // Wrap S and T, minification and magnification filters, anisotropy: five words.
    static constexpr uint32_t scSamplingOffset = 52;
    static constexpr uint32_t scFrameCountOffset = 88;
    static constexpr uint32_t scCurrentFrameOffset = 92;
    static constexpr uint32_t scLODBiasOffset = 76;
    static constexpr uint32_t scLODMinimumOffset = 80;

private:
    uint16_t mWidth;
    uint16_t mHeight;
    GXTexFmt mFormat;
    std::string mName = "image";
    float mFrameSpeed = 0.1f;
    float mStoredBias = 0.0f;
    float mMinimumLOD = 0.0f;
    float mMaximumLOD = 0.0f;
    uint8_t mMipLevels = 1;
    GXTexFilter mMinFilter = GX_NEAR;
    GXTexFilter mMagFilter = GX_NEAR;
    GXTexWrapMode mWrapS = GX_CLAMP;
    GXTexWrapMode mWrapT = GX_CLAMP;
    std::vector<std::vector<uint8_t>> mFrames; // encoded texels
    std::vector<uint8_t> mPalette;
};
