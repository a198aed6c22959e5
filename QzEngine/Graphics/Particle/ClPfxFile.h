#pragma once
#include <cstdint>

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

    bool getEarlyDraw() const { return (mFlags.get() & 0x0200) != 0; }
    unsigned int getNumTextures() const { return mTextureWord.get() >> 24; }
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
    QzBE<uint32_t> mLightStart;
    QzBE<uint32_t> mLightEnd;
    uint8_t mbCanUseOffscreenBuffer;
    uint8_t mbDelayedRender;
    uint8_t mbBloom;
    uint8_t mPad;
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
