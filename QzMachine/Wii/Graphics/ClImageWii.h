#pragma once
#include <cstdint>

#include "HostSdk/GX/GX.h"
#include "QzMachine/Memory/QzAddress.h"

// The one texture image record ("WIMG", version 1), both the file format and
// the object: 128 big-endian bytes whose offsets become console addresses once,
// with one 32-byte texture object per animation frame inside the image.
// Run-time textures use the same record (createInertHeader).
struct ClImageWii
{
    static constexpr char scMagic[4] = {'W', 'I', 'M', 'G'};
    static constexpr uint32_t scVersion = 1;

    char maMagic[4];
    QzBE<uint32_t> mVersion;
    QzBE<uint32_t> mSize;
    QzBEAddr<const char> mpFilename;
    QzBE<uint32_t> mTexObjSize;
    QzBEAddr<GXTexObj> mpTexObj;
    QzBE<uint32_t> mTexelSize; // one frame's texels
    QzBEAddr<uint8_t> mpTexel;
    QzBE<uint32_t> mTLUTSize;
    QzBEAddr<uint8_t> mpTLUT; // 0 when there is none
    QzBE<uint32_t> mFormat;
    QzBE<uint32_t> mFlags;
    QzBE<uint16_t> mWidth;
    QzBE<uint16_t> mHeight;
    QzBE<uint32_t> mWrapS;
    QzBE<uint32_t> mWrapT;
    QzBE<uint32_t> mLODFilterMin;
    QzBE<uint32_t> mLODFilterMag;
    QzBE<uint32_t> mLODMaximumAnisotropy;
    uint8_t mLODDoEdge;
    uint8_t mLODBiasClamp;
    uint8_t mLODMip;
    uint8_t mLODMipLevelCount;
    QzBE<float> mLODBias; // stored negated, turned once by initialize
    QzBE<float> mLODMinimum;
    QzBE<float> mLODMaximum;
    QzBE<uint32_t> mFrameCount;
    QzBE<uint32_t> mCurrentFrame;
    QzBE<float> mFrameSpeed; // seconds a frame
    QzBE<float> mFrameDelay; // seconds left on the current frame
    // Reserved in the file; the host keeps the record's own address here once
    // it is initialized, so a second initialize changes nothing.
    QzBE<uint32_t> mInitialized;
    uint8_t maReserved[20];

    // Checks the record against the `size` bytes from its first byte that belong
    // to it, then relocates it and prepares its texture objects. A wrong magic or
    // version is false and changes nothing; so is (with a log line) a record
    // whose frames, texture objects, texels, palette or name lie outside `size`
    // bytes. A record already initialized is checked through its addresses and
    // keeps them; its texture objects are written again, to what they were.
    bool initialize(uint32_t size);
    bool checkMagic() const;
    bool checkVersion() const;
    // The bounds checks of initialize. With `resolvedFrom`, the record's
    // references are addresses from that base (an initialized record).
    bool checkData(uint32_t size, QzAddress resolvedFrom = 0) const;
    // Offsets to addresses from `base` (unchecked), once.
    void correctOffsets(QzAddress base);
    // Every frame's texture object from the relocated record (unchecked).
    void initTexObjs();

    // Binds a frame's texture object to a texture map slot, with the global mip
    // bias; a frame past the image's frames binds nothing.
    void set(int slot, int frame);
    // A header for a run-time texture; the caller provides and sets the texture
    // object and texel memory.
    void createInertHeader(unsigned int ignored, int width, int height, int format);
    // Steps a flip-book image by at most one frame.
    void tick(float seconds);
    // Not sampled: always (1, 1, 1, 1).
    void getLinearSample(float u, float v, float rgba[4]) const;

    static void setMipBias(float bias);
    static float getMipBias();

    // Where frame f's texels start: each frame's data is rounded up to 32 bytes.
    static QzAddress frameTexels(QzAddress first, uint32_t texelSize, uint32_t frame);
};
static_assert(sizeof(ClImageWii) == 128);
