#pragma once
#include <cstdint>
#include <cstring>

#include "QzMachine/Memory/QzAddress.h"

struct ClImageWii;
struct ClPfxFunction;
struct ClProp;

// The particle binary: one file of particle systems, each of up to eight
// patterns whose behaviour is named by function ids, the props geometry
// particles draw and one texture image. Its offsets count from the file's
// first byte and become console addresses once, in place.

// An emit, tick or kill function with its parameters behind the 8-byte head.
struct ClPfxFuncContainer
{
    QzBE<uint16_t> mId;
    QzBE<uint16_t> mSize;                     // head included
    QzBEAddr<const ClPfxFunction> mpFunction; // 0 in the file
};
static_assert(sizeof(ClPfxFuncContainer) == 8);

// A kill container: the head and one threshold.
struct ClPfxKillParam
{
    QzBE<uint16_t> mParamType;
    QzBE<uint16_t> mParamSize;
    QzBEAddr<const ClPfxFunction> mpKillFunction;
    QzBE<float> mData;
};
static_assert(sizeof(ClPfxKillParam) == 12);

namespace ClPfxParams
{
// When a pattern or a system's light starts and ends.
enum EnParticleTriggerType
{
    UNKNOWN = 0,
    IMMEDIATE = 1,
    NEVER = 2,
    TIME_DELAY = 3,
    ON_ALIVE = 4,
    ON_DYING = 5,
    ON_DEAD = 6,
    ON_TRIGGER = 7,
};

enum EnParticleDrawType
{
    PARTICLE_TYPE_BILLBOARD = 0,
    PARTICLE_TYPE_BILLBOARD_TRAIL = 1,
    PARTICLE_TYPE_GEOMETRY = 2,
    PARTICLE_TYPE_LIGHTNING = 3,
    PARTICLE_TYPE_QUAD = 4,
    PARTICLE_TYPE_FIRE = 5,
};
} // namespace ClPfxParams

struct ClPfxPatternParams
{
    static constexpr unsigned int scMaxTextures = 255;

    uint8_t maMinColor[4];
    uint8_t maMaxColor[4];
    QzBE<float> mMinSize;
    QzBE<float> mMaxSize;
    QzBE<float> mMinLifespan;
    QzBE<float> mMaxLifespan;
    QzBE<uint16_t> mSpawnPerSecond;
    QzBE<uint16_t> mMaxSpawned;
    QzBE<uint32_t> mFlags;
    QzBE<uint32_t> mStartSeq; // a float delay or a pattern number, by the start trigger
    QzBE<uint32_t> mEndSeq;
    QzBE<uint32_t> mTextureWord;
    QzBE<float> mTimeForAnimSeq;

    unsigned int getDrawType() const { return mFlags.get() >> 28; }
    unsigned int getRenderMode() const { return mFlags.get() >> 24 & 0xF; }
    unsigned int getStartSeq() const { return mFlags.get() >> 20 & 0xF; }
    unsigned int getEndSeq() const { return mFlags.get() >> 16 & 0xF; }
    bool getRandomFlipU() const { return (mFlags.get() & 0x8000) != 0; }
    bool getRandomFlipV() const { return (mFlags.get() & 0x4000) != 0; }
    bool getNeedToKill() const { return (mFlags.get() & 0x2000) != 0; }
    bool getRelativePos() const { return (mFlags.get() & 0x1000) != 0; }
    bool getWorldVelocity() const { return (mFlags.get() & 0x0800) != 0; }
    bool getWorldOrientation() const { return (mFlags.get() & 0x0400) != 0; }
    bool getEarlyDraw() const { return (mFlags.get() & 0x0200) != 0; }
    bool getRandomRotation() const { return (mFlags.get() & 0x0100) != 0; }
    float getStartSeqFloat() const { return asFloat(mStartSeq.get()); }
    float getEndSeqFloat() const { return asFloat(mEndSeq.get()); }
    int getStartSeqInt() const { return static_cast<int32_t>(mStartSeq.get()); }
    int getEndSeqInt() const { return static_cast<int32_t>(mEndSeq.get()); }

    unsigned int getNumTextures() const { return mTextureWord.get() >> 24; }
    bool getIsPickList() const { return (mTextureWord.get() & 0x800000) != 0; }
    bool getHoldAtEnd() const { return (mTextureWord.get() & 0x400000) != 0; }
    bool getRandomStart() const { return (mTextureWord.get() & 0x200000) != 0; }
    bool getBlendFrames() const { return (mTextureWord.get() & 0x100000) != 0; }
    // Billboards step through their textures over their age.
    bool isAnimated() const { return getNumTextures() > 1 && !getIsPickList(); }

    static float asFloat(uint32_t bits)
    {
        float value;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }
    // The texture ids follow the record.
    const QzBE<int32_t>* getTextureIds() const { return reinterpret_cast<const QzBE<int32_t>*>(this + 1); }
};
static_assert(sizeof(ClPfxPatternParams) == 48);

struct ClPfxPatternHeader
{
    QzBEAddr<ClPfxFuncContainer> mpEmitCont;
    QzBEAddr<ClPfxFuncContainer> mpTick1Cont; // 0 when absent
    QzBEAddr<ClPfxFuncContainer> mpTick2Cont; // 0 when absent
    QzBEAddr<ClPfxFuncContainer> mpKillCont;
    QzBEAddr<ClPfxPatternParams> mpParams;
};
static_assert(sizeof(ClPfxPatternHeader) == 20);

struct ClPfxSystemHeader
{
    static constexpr unsigned int scNameSize = 32;
    static constexpr unsigned int scMaxPatterns = 8;

    char maName[scNameSize];
    QzBEAddr<ClPfxPatternHeader> mpPatterns[scMaxPatterns];
    QzBE<uint32_t> mLightBits;
    uint8_t maLightColor[4];
    QzBE<float> mLightRadius;
    QzBE<float> mLightPeriod;
    QzBE<float> mLightRampIn;
    QzBE<float> mLightRampOut;
    QzBE<float> mLightOffsetX;
    QzBE<float> mLightOffsetY;
    QzBE<float> mLightOffsetZ;
    QzBE<uint32_t> mLightStart; // a float delay or a pattern number, by mLightStart's trigger
    QzBE<uint32_t> mLightEnd;
    uint8_t mbCanUseOffscreenBuffer;
    uint8_t mbDelayedRender;
    uint8_t mbBloom;
    uint8_t mPad;

    unsigned int getTickIfCulled() const { return mLightBits.get() >> 24; }
    unsigned int getLightType() const { return mLightBits.get() >> 20 & 0xF; }
    unsigned int getLightRampType() const { return mLightBits.get() >> 16 & 0xF; }
    unsigned int getLightStartSeq() const { return mLightBits.get() >> 8 & 0xFF; }
    unsigned int getLightEndSeq() const { return mLightBits.get() & 0xFF; }
    float getLightStartFloat() const { return ClPfxPatternParams::asFloat(mLightStart.get()); }
    float getLightEndFloat() const { return ClPfxPatternParams::asFloat(mLightEnd.get()); }
    int getLightStartInt() const { return static_cast<int32_t>(mLightStart.get()); }
    int getLightEndInt() const { return static_cast<int32_t>(mLightEnd.get()); }
};
static_assert(sizeof(ClPfxSystemHeader) == 112);

struct ClPfxSystemEntry
{
    QzBE<uint32_t> mId;
    QzBEAddr<ClPfxSystemHeader> mpHeader;
};
static_assert(sizeof(ClPfxSystemEntry) == 8);

struct ClPfxPropEntry
{
    QzBE<uint32_t> mId;
    QzBEAddr<ClProp> mpProp;
};
static_assert(sizeof(ClPfxPropEntry) == 8);

// One texture rectangle: the two corners' u and v.
struct ClPfxTextureRect
{
    QzBE<float> maCorner[4];
};
static_assert(sizeof(ClPfxTextureRect) == 16);

struct ClPfxTextureBlock
{
    QzBE<uint32_t> mReserved0;
    QzBEAddr<ClImageWii> mpImage;
    QzBE<uint32_t> mReserved8;

    const ClPfxTextureRect* getRects() const { return reinterpret_cast<const ClPfxTextureRect*>(this + 1); }
};
static_assert(sizeof(ClPfxTextureBlock) == 12);

struct ClPfxFileHeader
{
    uint8_t maReserved[12];
    QzBE<int32_t> mNumSystems;
    QzBEAddr<ClPfxTextureBlock> mpTextureBlock;
    QzBE<int32_t> mNumProps;
    QzBEAddr<const ClPfxPropEntry> mpProps;
    QzBEAddr<ClPfxSystemEntry> mpSystems;
};
static_assert(sizeof(ClPfxFileHeader) == 32);
