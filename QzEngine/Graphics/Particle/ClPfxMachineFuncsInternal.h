#pragma once
// What the particle machine's function files share: the readers of a
// function's parameter block, the emitters' per-tick state and the functions
// the table names. ClPfxMachineFuncs.cpp holds the table and the kill tests,
// ClPfxMachineFuncsEmit.cpp the point, geometry and quad emitters,
// ClPfxMachineFuncsMove.cpp the movers and life-curve modifiers,
// ClPfxMachineFuncsChains.cpp the trails, bolts, flames and fires.
// Not for callers outside the particle machine.
#include "QzEngine/Graphics/Particle/ClPfxMachineFuncs.h"

#include "QzEngine/Graphics/Particle/ClPfxBasicParticle.h"
#include "QzEngine/Graphics/Particle/ClPfxFile.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzEngine/Graphics/Particle/ClPfxPattern.h"
#include "QzMath/QzMathFunc.h"

#include <cmath>
#include <cstring>
#include <emmintrin.h>

namespace QzPfxMachine
{
constexpr float scFloatMax = ClPfxPattern::scFloatMax;

inline ClVector3d vec(const ClPfxVec3& v)
{
    return ClVector3d(v.x, v.y, v.z);
}

inline void store(ClPfxVec3& to, const ClVector3d& v)
{
    to = {v.x, v.y, v.z};
}

inline ClVector3d paramVec(const void* container, unsigned int offset)
{
    return ClVector3d(QzPfxParam(container, offset), QzPfxParam(container, offset + 4),
                      QzPfxParam(container, offset + 8));
}

// A vector between two of a container, drawn z first, then y, then x.
inline ClVector3d drawVec(const void* container, unsigned int minOffset, unsigned int maxOffset)
{
    const ClVector3d lo = paramVec(container, minOffset);
    const ClVector3d hi = paramVec(container, maxOffset);
    float r1, r2, r3;
    ClPfxRandom::draw3(r1, r2, r3);
    ClVector3d v;
    v.z = lo.z + (hi.z - lo.z) * r1;
    v.y = lo.y + (hi.y - lo.y) * r2;
    v.x = lo.x + (hi.x - lo.x) * r3;
    return v;
}

inline const ClPfxPatternParams& paramsOf(const ClPfxPattern* pattern)
{
    return *pattern->mpPatternParams;
}

constexpr float scDegrees = 0.01745329238474369f;
constexpr float scToDegrees = 57.2957763671875f;
constexpr float scHalfPi = 1.5707963705062866f;

inline uint32_t paramWord(const void* container, unsigned int offset)
{
    uint32_t raw;
    std::memcpy(&raw, static_cast<const uint8_t*>(container) + offset, sizeof(raw));
    return __builtin_bswap32(raw);
}

bool spawnCount(ClPfxPattern* pattern, float dt, int& count, float& interval);

// What the emitters share for one tick: the count, the emit matrix, the
// spawn point stepping back along the emitter's path, and the velocity rules.
struct ClEmit
{
    ClPfxPattern* mpPattern;
    float mDt;
    int mCount = 0;
    float mInterval = 0.0f;
    ClMatrix mEmit;
    ClVector3d mSpawn;
    ClVector3d mStep{0.0f, 0.0f, 0.0f};
    ClVector3d mMoved;
    bool mWorldOrientation;
    bool mWorldVelocity;

    ClEmit(ClPfxPattern* pattern, float dt)
        : mpPattern(pattern), mDt(dt), mEmit(pattern->mRotMatrix), mSpawn(pattern->mSpawnPosition),
          mMoved(pattern->mSpawnPosition - pattern->mPrevSpawnPos),
          mWorldOrientation(paramsOf(pattern).getWorldOrientation()),
          mWorldVelocity(paramsOf(pattern).getWorldVelocity())
    {
    }

    // The accounting, then the spawn point and matrix; false when the
    // emitter returns at once.
    bool begin()
    {
        if (!spawnCount(mpPattern, mDt, mCount, mInterval))
        {
            return false;
        }
        if (mCount != 0)
        {
            mStep = mMoved * (1.0f / static_cast<float>(mCount));
        }
        if (paramsOf(mpPattern).getRelativePos())
        {
            mSpawn.set(0.0f, 0.0f, 0.0f);
            mStep.set(0.0f, 0.0f, 0.0f);
            mEmit.loadIdentity();
        }
        return true;
    }
    // Each attempt takes its interval first, made or not.
    void attempt() { mpPattern->mSpawnDelay -= mInterval; }

    ClVector3d orient(const ClVector3d& offset) const
    {
        return mWorldOrientation ? offset : mEmit.transform4x3(offset);
    }
    // The particle at the spawn point plus the offset; the spawn point then
    // steps back.
    void place(ClPfxBasicParticle* particle, const ClVector3d& offset, const ClVector3d& added = ClVector3d(0, 0, 0))
    {
        store(particle->mPosition, orient(offset) + mSpawn + added);
        mSpawn = mSpawn - mStep;
    }
    ClVector3d velocity(ClVector3d v, bool inherit = true) const
    {
        if (!mWorldVelocity)
        {
            v = mEmit.transform4x3(v);
            if (inherit && mpPattern->mUseRelativeVelocity && mDt > 0.0f)
            {
                v = v + mMoved * (1.0f / mDt);
            }
        }
        return v;
    }
};

ClVector3d orientation(const ClEmit& emit, const void* container, const ClVector3d& facing);

inline bool isRelative(const ClPfxPattern* pattern)
{
    return paramsOf(pattern).getRelativePos();
}

void mergePlaced(ClPfxPattern* pattern, const ClPfxVec3& position, float size);

// The emitters that several ids share, each id with its own kind.
enum eFountain
{
    FOUNTAIN_OFFSET_VELOCITY,
    FOUNTAIN_VELOCITY,
    FOUNTAIN_NOTHING,
};

enum eOriented
{
    ORIENTED_GEOMETRY,
    ORIENTED_QUAD,
    ORIENTED_RING_QUAD,
    ORIENTED_FACING_QUAD,
};

void emitFountainKind(ClPfxPattern* pattern, const void* container, float dt, eFountain kind);
void emitOriented(ClPfxPattern* pattern, const void* container, float dt, eOriented kind);
void emitChain(ClPfxPattern* pattern, const void* container, float dt, bool flame);

// The table's entry for an id of a shared emitter: the emitter run with the id's kind.
template <auto Emitter, auto Kind> void emitAs(ClPfxPattern* pattern, const void* container, float dt)
{
    Emitter(pattern, container, dt, Kind);
}

// The functions the table names, by family.
void emitCircle(ClPfxPattern* pattern, const void* container, float dt);
void emitCircleExpanding(ClPfxPattern* pattern, const void* container, float dt);
void emitEllipsoid(ClPfxPattern* pattern, const void* container, float dt);
void emitLineSequence(ClPfxPattern* pattern, const void* container, float dt);
void emitLightning(ClPfxPattern* pattern, const void* container, float dt);
void emitFire(ClPfxPattern* pattern, const void* container, float dt);

bool tickGravity(ClPfxPattern* pattern, const void* container, float dt);
bool tickGravityNoChange(ClPfxPattern* pattern, const void*, float dt);
bool tickGravityZGrav(ClPfxPattern* pattern, const void* container, float dt);
bool tickGeneralGravity(ClPfxPattern* pattern, const void* container, float dt);
bool tickGeneralGravityNoChange(ClPfxPattern* pattern, const void* container, float dt);
bool tickGeneralGravityZGrav(ClPfxPattern* pattern, const void* container, float dt);
bool tickGravityTrail(ClPfxPattern* pattern, const void* container, float dt);
bool tickGravityGeometry(ClPfxPattern* pattern, const void* container, float dt);
bool tickGravityQuad(ClPfxPattern* pattern, const void* container, float dt);
bool tickScale(ClPfxPattern* pattern, const void* container, float);
bool tickAlpha(ClPfxPattern* pattern, const void* container, float);
bool tickGeneral(ClPfxPattern* pattern, const void* container, float);
bool tickRotate(ClPfxPattern* pattern, const void* container, float dt);
bool tickGeneralBillboard(ClPfxPattern* pattern, const void* container, float dt);
bool tickCollision(ClPfxPattern*, const void*, float);
bool tickLightning(ClPfxPattern* pattern, const void* container, float dt);
bool tickFlame(ClPfxPattern* pattern, const void* container, float dt);
bool tickFlameJet(ClPfxPattern* pattern, const void* container, float dt);
bool tickFire(ClPfxPattern* pattern, const void* container, float dt);
} // namespace QzPfxMachine
