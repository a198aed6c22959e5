#pragma once
#include <cstddef>
#include <cstdint>

#include "QzEngine/Graphics/Prop/ClPropInstance.h"

// Three floats with no pad: particle records keep their fields packed.
struct ClPfxVec3
{
    float x, y, z;
};

struct ClPfxBasicParticle;

// The fields of a billboard (draw type 0).
struct ClPfxBillboardPart
{
    float mSpinSpeed;    // radians per second
    float mSpinSpeedEnd; // radians per second
    float mRotation;     // radians about the viewing axis
    float mTexBlend;     // weight of the next texture when frames blend
    uint8_t mTexture;
    uint8_t mNextTexture;
    uint8_t mStartFrame;
    uint8_t mFlipFlags; // 0x80 mirrored, 0x40 upright
};

// The head of a trail, flame, lightning or fire chain (draw types 1, 3, 5).
// Lightning adds its jitter; fire links its samples through mpNext.
struct ClPfxChainPart
{
    int32_t mTrailTexture;
    int32_t mNumSamples;
    ClPfxBasicParticle* mpFirstSample;
    ClPfxBasicParticle* mpLastSample;
    ClPfxVec3 mRenderJitterMin;
    float mJitterTimer;
    ClPfxVec3 mRenderJitterMax;
    uint32_t mRenderDetail;
};

// A sample of a chain: only the common part and these links.
struct ClPfxSamplePart
{
    ClPfxBasicParticle* mpPrevSample;
    ClPfxBasicParticle* mpNextSample;
};

// A fire's sample (linked through mpNext): where it is, how fast it wanders
// and how far to its next change of wander.
struct ClPfxFireSamplePart
{
    ClPfxVec3 mFirePosition;
    ClPfxVec3 mFireWander; // a displacement rate
    float mFirePhase;      // 0..1; at 1 the wander is drawn again
};

// The fields of a quad (draw type 4): a billboard's face fields (texture,
// flips, blend) where a billboard has them, then its rotation and spin in
// degrees and degrees per second.
struct ClPfxQuadPart
{
    ClPfxBillboardPart mFace;
    ClPfxVec3 mQuadRotation;
    ClPfxVec3 mQuadSpin;
};

// One element of the machine's particle pool. The common part is the same for
// every draw type; an element serves one kind at a time, so the kinds share
// the storage after it.
struct ClPfxBasicParticle
{
    static constexpr uint8_t scMirrored = 0x80;
    static constexpr uint8_t scUpright = 0x40;

    ClPfxVec3 mPosition; // world, or the pattern's own frame when relative
    ClPfxVec3 mVelocity; // units per second
    ClPfxVec3 mColor;    // 0..1
    float mAlpha;
    ClPfxBasicParticle* mpNext; // the pattern's next particle, or the pool's next free element
    float mSize;                // half the edge of the particle's square or cube
    float mBaseSize;
    float mAge;
    float mLifespan;
    float mBaseAlpha;
    union
    {
        ClPfxBillboardPart mBillboard;
        ClPfxChainPart mChain;
        ClPfxSamplePart mSample;
        ClPfxFireSamplePart mFire;
        ClPfxQuadPart mQuad;
    };
};
static_assert(sizeof(ClPfxBasicParticle) == 128, "a pool element is 128 bytes");
static_assert(offsetof(ClPfxBasicParticle, mBillboard) == 72);
static_assert(sizeof(ClPfxChainPart) == 56);

// A geometry particle (draw type 2), from its own pool: it draws a prop of the
// particle binary by id.
struct ClPfxGeometry
{
    ClPfxBasicParticle mParticle;
    ClPropInstance mPropInstance; // its matrix is rebuilt at every draw
    ClPfxVec3 mGeomRotation; // degrees
    ClPfxVec3 mGeomSpin;     // degrees per second
    uint32_t mPropId;
};
