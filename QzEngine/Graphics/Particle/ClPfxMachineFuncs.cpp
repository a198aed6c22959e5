#include "QzEngine/Graphics/Particle/ClPfxMachineFuncs.h"

#include "QzEngine/Graphics/Particle/ClPfxBasicParticle.h"
#include "QzEngine/Graphics/Particle/ClPfxFile.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzEngine/Graphics/Particle/ClPfxPattern.h"
#include "QzMath/QzMathFunc.h"

#include <cmath>
#include <cstring>
#include <emmintrin.h>

namespace
{
constexpr float scFloatMax = ClPfxPattern::scFloatMax;

// The wind the gravity movers add; nothing sets it.
const ClVector3d scWind(0.0f, 0.0f, 0.0f);

ClVector3d vec(const ClPfxVec3& v)
{
    return ClVector3d(v.x, v.y, v.z);
}

void store(ClPfxVec3& to, const ClVector3d& v)
{
    to = {v.x, v.y, v.z};
}

ClVector3d paramVec(const void* container, unsigned int offset)
{
    return ClVector3d(QzPfxParam(container, offset), QzPfxParam(container, offset + 4),
                      QzPfxParam(container, offset + 8));
}

// A vector between two of a container, drawn z first, then y, then x.
ClVector3d drawVec(const void* container, unsigned int minOffset, unsigned int maxOffset)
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

const ClPfxPatternParams& paramsOf(const ClPfxPattern* pattern)
{
    return *pattern->mpPatternParams;
}

// ---- emitters ----

constexpr float scDegrees = 0.01745329238474369f;
constexpr float scToDegrees = 57.2957763671875f;
constexpr float scHalfPi = 1.5707963705062866f;

uint32_t paramWord(const void* container, unsigned int offset)
{
    uint32_t raw;
    std::memcpy(&raw, static_cast<const uint8_t*>(container) + offset, sizeof(raw));
    return __builtin_bswap32(raw);
}

// Spawn accounting: false when the emitter returns at once (blocked, or no
// rate on the continuous path); else the count this tick (0 or less makes
// none) and the accumulator's interval.
bool spawnCount(ClPfxPattern* pattern, float dt, int& count, float& interval)
{
    const ClPfxPatternParams& params = paramsOf(pattern);
    const unsigned int maxSpawned = params.mMaxSpawned.get();
    const float rate = pattern->getSpawnPerSecond();
    count = 0;
    if (pattern->mbOneShotReady)
    {
        if (pattern->mSpawnBlocked)
        {
            return false;
        }
        count = static_cast<int>(maxSpawned);
        pattern->mbOneShotReady = false;
    }
    else
    {
        if (pattern->mSpawnBlocked || !(rate > 0.0f))
        {
            return false;
        }
        pattern->mSpawnDelay += dt;
        count = static_cast<int>(pattern->mSpawnDelay * rate);
    }
    interval = rate > 0.0f ? 1.0f / rate : rate;
    // The cap compares as signed: a negative count makes nothing until the
    // accumulator is positive again.
    if (static_cast<int>(pattern->mNumParticles) + count > static_cast<int>(maxSpawned))
    {
        count = static_cast<int>(maxSpawned) - static_cast<int>(pattern->mNumParticles);
        pattern->mSpawnDelay = interval * static_cast<float>(count);
    }
    return true;
}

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

// The ring angle in element 0 of the emitter variables: each attempt turns
// it by an even share of the tick's turn; it is stored turned by the whole
// turn, wrapped once each way.
struct ClRing
{
    float mStart;
    float mTurn;
    float mDelta;
    float mAngle;

    ClRing(const ClPfxPattern* pattern, float speed, float dt, int count)
        : mStart(pattern->mEmitVar[0]), mTurn(speed * dt),
          mDelta(count != 0 ? speed * dt / static_cast<float>(count) : 0.0f), mAngle(mStart)
    {
    }
    float next()
    {
        mAngle += mDelta;
        return mAngle * scDegrees;
    }
    void finish(ClPfxPattern* pattern) const
    {
        float angle = mStart + mTurn;
        if (angle > 360.0f)
        {
            angle -= 360.0f;
        }
        if (angle < 0.0f)
        {
            angle += 360.0f;
        }
        pattern->mEmitVar[0] = angle;
    }
};

enum eFountain
{
    FOUNTAIN_OFFSET_VELOCITY,
    FOUNTAIN_VELOCITY,
    FOUNTAIN_NOTHING,
};

void emitFountainKind(ClPfxPattern* pattern, const void* container, float dt, eFountain kind)
{
    ClEmit emit(pattern, dt);
    if (!emit.begin())
    {
        return;
    }
    for (int i = 0; i < emit.mCount; ++i)
    {
        emit.attempt();
        ClPfxBasicParticle* particle = pattern->initializeBillboard(0.0f);
        if (!particle)
        {
            continue;
        }
        ClVector3d offset(0.0f, 0.0f, 0.0f);
        ClVector3d velocity(0.0f, 0.0f, 0.0f);
        if (kind == FOUNTAIN_OFFSET_VELOCITY)
        {
            offset = drawVec(container, 32, 44);
        }
        if (kind != FOUNTAIN_NOTHING)
        {
            velocity = drawVec(container, 8, 20);
        }
        emit.place(particle, offset);
        store(particle->mVelocity, emit.velocity(velocity));
    }
}

void emitFountain(ClPfxPattern* pattern, const void* container, float dt)
{
    emitFountainKind(pattern, container, dt, FOUNTAIN_OFFSET_VELOCITY);
}

void emitFountainNoPos(ClPfxPattern* pattern, const void* container, float dt)
{
    emitFountainKind(pattern, container, dt, FOUNTAIN_VELOCITY);
}

void emitFountainNoPosVel(ClPfxPattern* pattern, const void* container, float dt)
{
    emitFountainKind(pattern, container, dt, FOUNTAIN_NOTHING);
}

void emitCircle(ClPfxPattern* pattern, const void* container, float dt)
{
    ClEmit emit(pattern, dt);
    if (!emit.begin())
    {
        return;
    }
    // The centre offset joins the spawn point after the relative reset,
    // without the emit matrix.
    emit.mSpawn = emit.mSpawn + paramVec(container, 40);
    const float radius = QzPfxParam(container, 8);
    ClRing ring(pattern, QzPfxParam(container, 12), dt, emit.mCount);
    for (int i = 0; i < emit.mCount; ++i)
    {
        emit.attempt();
        const float theta = ring.next();
        ClPfxBasicParticle* particle = pattern->initializeBillboard(0.0f);
        if (!particle)
        {
            continue;
        }
        emit.place(particle, ClVector3d(radius * std::cos(theta), radius * std::sin(theta), 0.0f));
        store(particle->mVelocity, emit.velocity(drawVec(container, 16, 28)));
    }
    ring.finish(pattern);
}

void emitCircleExpanding(ClPfxPattern* pattern, const void* container, float dt)
{
    int count = 0;
    float interval = 0.0f;
    if (!spawnCount(pattern, dt, count, interval))
    {
        return;
    }
    const float start = QzPfxParam(container, 8);
    const float speed = (QzPfxParam(container, 12) - start) * dt;
    const ClVector3d centre = pattern->mSpawnPosition + paramVec(container, 44);
    const bool inherit = pattern->mUseRelativeVelocity && dt > 0.0f;
    const ClVector3d motion = (pattern->mSpawnPosition - pattern->mPrevSpawnPos) * (inherit ? 1.0f / dt : 0.0f);
    ClRing ring(pattern, QzPfxParam(container, 16), dt, count);
    for (int i = 0; i < count; ++i)
    {
        pattern->mSpawnDelay -= interval;
        const float theta = ring.next();
        ClPfxBasicParticle* particle = pattern->initializeBillboard(0.0f);
        if (!particle)
        {
            continue;
        }
        const float c = std::cos(theta);
        const float sn = std::sin(theta);
        store(particle->mPosition, ClVector3d(-start * sn, start * c, 0.0f) + centre);
        ClVector3d v(-speed * sn, speed * c, 0.0f);
        if (inherit)
        {
            v = v + motion;
        }
        store(particle->mVelocity, v);
    }
    ring.finish(pattern);
    if (paramsOf(pattern).mSpawnPerSecond.get() == 0)
    {
        pattern->mSpawnDelay = 0.0f;
    }
}

float drawBetween(const void* container, unsigned int minOffset, unsigned int maxOffset)
{
    const float lo = QzPfxParam(container, minOffset);
    return lo + (QzPfxParam(container, maxOffset) - lo) * ClPfxRandom::draw();
}

void emitEllipsoid(ClPfxPattern* pattern, const void* container, float dt)
{
    ClEmit emit(pattern, dt);
    if (!emit.begin())
    {
        return;
    }
    for (int i = 0; i < emit.mCount; ++i)
    {
        emit.attempt();
        ClPfxBasicParticle* particle = pattern->initializeBillboard(0.0f);
        if (!particle)
        {
            continue;
        }
        // The radii draw x first, unlike vector draws.
        const float rx = drawBetween(container, 8, 20);
        const float ry = drawBetween(container, 12, 24);
        const float rz = drawBetween(container, 16, 28);
        const float azimuth = drawBetween(container, 32, 40) * scDegrees;
        const float polar = drawBetween(container, 36, 44) * scDegrees;
        const ClVector3d offset(rx * std::cos(azimuth) * std::sin(polar), ry * std::sin(azimuth) * std::sin(polar),
                                rz * std::cos(polar));
        emit.place(particle, offset + paramVec(container, 72));
        store(particle->mVelocity, emit.velocity(drawVec(container, 48, 60)));
    }
}

void emitLineSequence(ClPfxPattern* pattern, const void* container, float dt)
{
    // The rate follows the emitter's speed; the record is the file's shared
    // one, so every pattern using it sees the new rate.
    const ClVector3d moved = pattern->mSpawnPosition - pattern->mPrevSpawnPos;
    const float length = std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z);
    auto& rate = const_cast<ClPfxPatternParams*>(pattern->mpPatternParams)->mSpawnPerSecond;
    rate.set(static_cast<uint16_t>(static_cast<uint32_t>(static_cast<int64_t>(length / 0.0020000000949949026f))));
    ClEmit emit(pattern, dt);
    if (!emit.begin())
    {
        return;
    }
    const ClVector3d a = paramVec(container, 8);
    const ClVector3d ab = paramVec(container, 20) - a;
    const float step = QzPfxParam(container, 56);
    float t = pattern->mEmitVar[0];
    for (int i = 0; i < emit.mCount; ++i)
    {
        emit.attempt();
        ClPfxBasicParticle* particle = pattern->initializeBillboard(0.0f);
        if (!particle)
        {
            continue;
        }
        emit.place(particle, a + ab * t);
        t += step;
        // Back by the whole part: t in (n, n + 1] loses n, as n single steps
        // would, and a step too large for single steps still ends.
        if (t > 1.0f)
        {
            t -= std::ceil(t) - 1.0f;
        }
        store(particle->mVelocity, emit.velocity(drawVec(container, 32, 44)));
    }
    pattern->mEmitVar[0] = t;
}

// ---- geometry and quads ----

// The particle's own rotation from angles drawn in degrees (plus `facing`),
// then the pattern's orientation: the composite's Euler angles in degrees.
ClVector3d orientation(const ClEmit& emit, const void* container, const ClVector3d& facing)
{
    const ClVector3d a = facing + drawVec(container, 56, 68);
    ClMatrix r;
    r.fastCreateRotationMatrix(a.x * scDegrees, a.y * scDegrees, a.z * scDegrees);
    if (!emit.mWorldOrientation)
    {
        r.multMatrix(emit.mEmit);
    }
    return r.getEulerAngles() * scToDegrees;
}

// The box the quad emitters keep from their two pattern-local corners.
void cornerBox(ClPfxPattern* pattern, const void* container, unsigned int at)
{
    const ClVector3d w1 = pattern->mRotMatrix.transform4x3(paramVec(container, at));
    const ClVector3d w2 = pattern->mRotMatrix.transform4x3(paramVec(container, at + 12));
    for (int i = 0; i < 3; ++i)
    {
        pattern->mBBoxMin.v[i] = std::fmin(w1.v[i], w2.v[i]) + pattern->mSpawnPosition.v[i];
        pattern->mBBoxMax.v[i] = std::fmax(w1.v[i], w2.v[i]) + pattern->mSpawnPosition.v[i];
    }
}

enum eOriented
{
    ORIENTED_GEOMETRY,
    ORIENTED_QUAD,
    ORIENTED_RING_QUAD,
    ORIENTED_FACING_QUAD,
};

void emitOriented(ClPfxPattern* pattern, const void* container, float dt, eOriented kind)
{
    if (kind == ORIENTED_QUAD)
    {
        cornerBox(pattern, container, 120);
    }
    else if (kind == ORIENTED_FACING_QUAD)
    {
        cornerBox(pattern, container, 132);
    }
    ClEmit emit(pattern, dt);
    if (!emit.begin())
    {
        return;
    }
    const bool ringed = kind == ORIENTED_RING_QUAD || kind == ORIENTED_FACING_QUAD;
    ClRing ring(pattern, ringed ? QzPfxParam(container, 128) : 0.0f, dt, emit.mCount);
    for (int i = 0; i < emit.mCount; ++i)
    {
        emit.attempt();
        const float theta = ringed ? ring.next() : 0.0f;
        ClPfxBasicParticle* particle = kind == ORIENTED_GEOMETRY ? pattern->initializeGeometryParticle(0.0f)
                                                                 : pattern->initializeBillboard(0.0f);
        if (!particle)
        {
            continue;
        }
        ClVector3d ringPoint(0.0f, 0.0f, 0.0f);
        if (ringed)
        {
            ringPoint.set(QzPfxParam(container, 120) * std::cos(theta), QzPfxParam(container, 124) * std::sin(theta),
                          0.0f);
        }
        emit.place(particle, drawVec(container, 32, 44), ringPoint);
        store(particle->mVelocity, emit.velocity(drawVec(container, 8, 20)));
        ClVector3d facing(0.0f, 0.0f, 0.0f);
        if (kind == ORIENTED_FACING_QUAD)
        {
            // Towards the ring's centre with z up: X and Y come out 90 and
            // -90 degrees for a ring in the X-Y plane.
            ClVector3d d = ringPoint * -1.0f;
            const float length = d.magnitude3d();
            if (length > 0.0f)
            {
                d = d * (1.0f / length);
            }
            const ClVector3d side(d.y, -d.x, 0.0f);
            facing.set((std::atan2(d.z, 1.0f) + scHalfPi) * scToDegrees,
                       (std::asin(std::fmax(-1.0f, std::fmin(1.0f, -side.z))) - scHalfPi) * scToDegrees,
                       std::atan2(side.y, side.x) * scToDegrees);
        }
        const ClVector3d angles = orientation(emit, container, facing);
        const ClVector3d spin = drawVec(container, 80, 92);
        if (kind == ORIENTED_GEOMETRY)
        {
            auto* geometry = reinterpret_cast<ClPfxGeometry*>(particle);
            geometry->mPropId = paramWord(container, 104);
            store(geometry->mGeomRotation, angles);
            store(geometry->mGeomSpin, spin);
            geometry->mPropInstance.mInstanceMatrix.loadIdentity();
        }
        else
        {
            store(particle->mQuad.mQuadRotation, angles);
            store(particle->mQuad.mQuadSpin, spin);
        }
    }
    if (ringed)
    {
        ring.finish(pattern);
    }
}

void emitFountainGeometry(ClPfxPattern* pattern, const void* container, float dt)
{
    emitOriented(pattern, container, dt, ORIENTED_GEOMETRY);
}

void emitFountainQuad(ClPfxPattern* pattern, const void* container, float dt)
{
    emitOriented(pattern, container, dt, ORIENTED_QUAD);
}

void emitCircleQuad(ClPfxPattern* pattern, const void* container, float dt)
{
    emitOriented(pattern, container, dt, ORIENTED_RING_QUAD);
}

void emitCircleFacingQuad(ClPfxPattern* pattern, const void* container, float dt)
{
    emitOriented(pattern, container, dt, ORIENTED_FACING_QUAD);
}

// ---- chains: trails, flames, bolts ----

// Links a bare element after `previous` (or first) of the head's chain.
void linkSample(ClPfxBasicParticle* head, ClPfxBasicParticle* previous, ClPfxBasicParticle* sample,
                const ClVector3d& at)
{
    store(sample->mPosition, at);
    sample->mpNext = nullptr;
    sample->mSample.mpNextSample = nullptr;
    sample->mSample.mpPrevSample = previous;
    if (previous)
    {
        previous->mSample.mpNextSample = sample;
    }
    else
    {
        head->mChain.mpFirstSample = sample;
    }
    head->mChain.mpLastSample = sample;
    ++head->mChain.mNumSamples;
}

void emitChain(ClPfxPattern* pattern, const void* container, float dt, bool flame)
{
    ClEmit emit(pattern, dt);
    if (!emit.begin())
    {
        return;
    }
    if (flame && !paramsOf(pattern).getRelativePos())
    {
        const ClVector3d r = paramVec(container, 56);
        ClMatrix f;
        f.fastCreateRotationMatrix(r.x, r.y, r.z);
        emit.mEmit.multMatrix(f);
    }
    const int32_t samples = static_cast<int32_t>(paramWord(container, flame ? 80 : 56));
    for (int i = 0; i < emit.mCount; ++i)
    {
        emit.attempt();
        ClPfxBasicParticle* head = pattern->initializeTrailHead(0.0f);
        if (!head)
        {
            return;
        }
        emit.place(head, drawVec(container, 32, 44));
        head->mChain.mpFirstSample = nullptr;
        head->mChain.mpLastSample = nullptr;
        head->mChain.mNumSamples = 0;
        // Trails never inherit the emitter's motion.
        store(head->mVelocity, emit.velocity(drawVec(container, 8, 20), false));
        ClPfxBasicParticle* previous = nullptr;
        for (int32_t n = 0; n < samples; ++n)
        {
            ClPfxBasicParticle* sample = ClPfxMachine::emitElement();
            if (!sample)
            {
                break;
            }
            linkSample(head, previous, sample, vec(head->mPosition));
            previous = sample;
        }
    }
}

void emitFountainTrail(ClPfxPattern* pattern, const void* container, float dt)
{
    emitChain(pattern, container, dt, false);
}

void emitFlame(ClPfxPattern* pattern, const void* container, float dt)
{
    emitChain(pattern, container, dt, true);
}

void emitLightning(ClPfxPattern* pattern, const void* container, float dt)
{
    ClEmit emit(pattern, dt);
    if (!emit.begin())
    {
        return;
    }
    const int32_t points = static_cast<int32_t>(paramWord(container, 80));
    for (int i = 0; i < emit.mCount; ++i)
    {
        emit.attempt();
        ClPfxBasicParticle* head = pattern->initializeTrailHead(0.0f);
        if (!head)
        {
            return;
        }
        ClPfxChainPart& chain = head->mChain;
        chain.mJitterTimer = 0.0f;
        const ClVector3d s0 = emit.mSpawn;
        emit.mSpawn = emit.mSpawn - emit.mStep;
        const ClVector3d start = s0 + drawVec(container, 8, 20);
        store(head->mPosition, start);
        store(head->mVelocity, ClVector3d(0.0f, 0.0f, 0.0f));
        chain.mpFirstSample = nullptr;
        chain.mpLastSample = nullptr;
        chain.mNumSamples = 0;
        const ClVector3d end =
            drawVec(container, 32, 44) + (pattern->mUseTargetPosition ? pattern->mTargetPosition : emit.mSpawn);
        store(chain.mRenderJitterMin, paramVec(container, 84));
        store(chain.mRenderJitterMax, paramVec(container, 96));
        chain.mRenderDetail = paramWord(container, 132);
        ClPfxBasicParticle* previous = nullptr;
        for (int32_t j = 1; j < points; ++j)
        {
            ClPfxBasicParticle* sample = ClPfxMachine::emitElement();
            if (!sample)
            {
                break;
            }
            const float t = static_cast<float>(j) / static_cast<float>(points - 1);
            ClVector3d at = start + (end - start) * t;
            if (t != 1.0f)
            {
                at = at + drawVec(container, 56, 68);
            }
            linkSample(head, previous, sample, at);
            previous = sample;
        }
    }
}


// ---- movers ----

// A box running over one tick's particles.
struct ClRunningBox
{
    ClVector3d mMin{scFloatMax, scFloatMax, scFloatMax};
    ClVector3d mMax{-scFloatMax, -scFloatMax, -scFloatMax};

    // Plain comparisons: the movers run over every particle every frame.
    void add(const ClPfxVec3& centre, float size)
    {
        const float lo[3] = {centre.x - size, centre.y - size, centre.z - size};
        const float hi[3] = {centre.x + size, centre.y + size, centre.z + size};
        for (int a = 0; a < 3; ++a)
        {
            mMin.v[a] = lo[a] < mMin.v[a] ? lo[a] : mMin.v[a];
            mMax.v[a] = hi[a] > mMax.v[a] ? hi[a] : mMax.v[a];
        }
    }
};

bool isRelative(const ClPfxPattern* pattern)
{
    return paramsOf(pattern).getRelativePos();
}

// The box of a tick: replaces the pattern's, or for a relative pattern its
// eight corners go through the placement into the box (`merge`: into the box
// as it is, else into an emptied one).
void finishBox(ClPfxPattern* pattern, const ClRunningBox& box, bool merge)
{
    if (!isRelative(pattern))
    {
        pattern->mBBoxMin = box.mMin;
        pattern->mBBoxMax = box.mMax;
        return;
    }
    if (!merge)
    {
        pattern->clearBox();
    }
    if (box.mMin.x > box.mMax.x)
    {
        return;
    }
    for (int corner = 0; corner < 8; ++corner)
    {
        const ClVector3d local((corner & 1) ? box.mMax.x : box.mMin.x, (corner & 2) ? box.mMax.y : box.mMin.y,
                               (corner & 4) ? box.mMax.z : box.mMin.z);
        pattern->mergeCube(pattern->place(local), 0.0f);
    }
}

// Merges a particle's cube about its placed centre.
void mergePlaced(ClPfxPattern* pattern, const ClPfxVec3& position, float size)
{
    const ClVector3d centre = isRelative(pattern) ? pattern->place(vec(position)) : vec(position);
    pattern->mergeCube(centre, size);
}

void advance(ClPfxBasicParticle* particle, float dt)
{
    particle->mPosition.x += particle->mVelocity.x * dt;
    particle->mPosition.y += particle->mVelocity.y * dt;
    particle->mPosition.z += particle->mVelocity.z * dt;
}

struct ClGravity
{
    ClVector3d mMin;
    ClVector3d mRange;
    float mDrag;
    ClVector3d mWindStep;

    ClGravity(const void* container, unsigned int at, float dt)
    {
        mMin = paramVec(container, at);
        mRange = paramVec(container, at + 12) - mMin;
        mDrag = QzPfxParam(container, at + 24);
        mWindStep = scWind * (QzPfxParam(container, at + 28) * 20.0f * dt);
    }

    // Position first, then the velocity for the next tick.
    void apply(ClPfxBasicParticle* particle, float dt, ClPfxRandom::Batch& random) const
    {
        advance(particle, dt);
        ClPfxVec3& v = particle->mVelocity;
        v.x += v.x * mDrag * dt;
        v.y += v.y * mDrag * dt;
        v.z += v.z * mDrag * dt;
        float r1, r2, r3;
        random.draw3(r1, r2, r3);
        const float az = mMin.z + r1 * mRange.z;
        const float ay = mMin.y + r2 * mRange.y;
        const float ax = mMin.x + r3 * mRange.x;
        v.x += ax * dt + mWindStep.x;
        v.y += ay * dt + mWindStep.y;
        v.z += az * dt + mWindStep.z;
    }
};

// The life curves of colour, alpha and size from the block at `at`.
// The life fraction; a lifespan of 0 or less from the file counts as a life
// already spent, not 0 / 0.
float lifeFraction(const ClPfxBasicParticle* particle)
{
    return particle->mLifespan > 0.0f ? particle->mAge / particle->mLifespan : 1.0f;
}

void applyGeneral(ClPfxBasicParticle* particle, const void* container, unsigned int at)
{
    const float t = lifeFraction(particle);
    const float colourStart = QzPfxParam(container, at + 32);
    if (t >= colourStart)
    {
        const float u = colourStart < 1.0f ? (t - colourStart) / (1.0f - colourStart) : 1.0f;
        float* channels[3] = {&particle->mColor.x, &particle->mColor.y, &particle->mColor.z};
        for (unsigned int c = 0; c < 3; ++c)
        {
            *channels[c] = QzPfxParam(container, at + 36 + 4 * c) * (1.0f - u) / 255.0f +
                           QzPfxParam(container, at + 48 + 4 * c) * u / 255.0f;
        }
    }
    struct Curve
    {
        float* mpValue;
        float mBase;
        unsigned int mAt;
    };
    const Curve curves[2] = {{&particle->mAlpha, particle->mBaseAlpha, at},
                             {&particle->mSize, particle->mBaseSize, at + 16}};
    for (const Curve& curve : curves)
    {
        const float birth = QzPfxParam(container, curve.mAt);
        const float inEnd = QzPfxParam(container, curve.mAt + 4);
        const float outStart = QzPfxParam(container, curve.mAt + 8);
        const float death = QzPfxParam(container, curve.mAt + 12);
        if (t < inEnd && inEnd != 0.0f)
        {
            *curve.mpValue = birth + t / inEnd * (curve.mBase - birth);
        }
        else if (t > outStart && outStart != 1.0f)
        {
            *curve.mpValue = curve.mBase + (t - outStart) / (1.0f - outStart) * (death - curve.mBase);
        }
        else
        {
            *curve.mpValue = curve.mBase;
        }
    }
}

// `after` runs on each particle once it has moved and joined the box; a
// true answer kills it.
struct ClGravityLanes
{
    __m128 mDt, mDrag, mMin, mRange, mWind;
};

// One walk of `tickGravity`. Each particle's position and velocity are one
// register each and the box two, so nothing the loop carries leaves the
// registers; the sums are the scalar ones, lane by lane. `after` runs on each
// particle once it has moved and joined the box; a true answer kills it.
template <bool Draws, class After>
void gravityLoop(ClPfxPattern* pattern, const ClGravityLanes& g, ClPfxRandom::Batch& random, __m128& lo, __m128& hi,
                 After after)
{
    const __m128 xyz = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    // Without draws the acceleration is the same for every particle.
    const __m128 fixed = _mm_add_ps(_mm_mul_ps(g.mMin, g.mDt), g.mWind);
    ClPfxBasicParticle* previous = nullptr;
    ClPfxBasicParticle* next = nullptr;
    for (ClPfxBasicParticle* p = pattern->mpPfxElement; p; p = next)
    {
        next = p->mpNext;
        // Position first, then the velocity for the next tick.
        __m128 velocity = _mm_and_ps(_mm_loadu_ps(&p->mVelocity.x), xyz);
        const __m128 position =
            _mm_add_ps(_mm_and_ps(_mm_loadu_ps(&p->mPosition.x), xyz), _mm_mul_ps(velocity, g.mDt));
        velocity = _mm_add_ps(velocity, _mm_mul_ps(_mm_mul_ps(velocity, g.mDrag), g.mDt));
        if (Draws)
        {
            float r1, r2, r3;
            random.draw3(r1, r2, r3);
            const __m128 draw = _mm_setr_ps(r3, r2, r1, 0.0f);
            velocity = _mm_add_ps(
                velocity, _mm_add_ps(_mm_mul_ps(_mm_add_ps(g.mMin, _mm_mul_ps(draw, g.mRange)), g.mDt), g.mWind));
        }
        else
        {
            velocity = _mm_add_ps(velocity, fixed);
        }
        // Lane 3 of the position lands on velocity x, written just after.
        _mm_storeu_ps(&p->mPosition.x, position);
        _mm_storel_pi(reinterpret_cast<__m64*>(&p->mVelocity.x), velocity);
        _mm_store_ss(&p->mVelocity.z, _mm_movehl_ps(velocity, velocity));
        const __m128 size = _mm_set1_ps(p->mSize);
        lo = _mm_min_ps(_mm_sub_ps(position, size), lo);
        hi = _mm_max_ps(_mm_add_ps(position, size), hi);
        if (after(p))
        {
            pattern->killParticle(previous, p);
        }
        else
        {
            previous = p;
        }
    }
}

template <class After> void gravityWalk(ClPfxPattern* pattern, const void* container, float dt, After after)
{
    const ClGravity gravity(container, 8, dt);
    const ClGravityLanes lanes{_mm_set1_ps(dt), _mm_set1_ps(gravity.mDrag),
                               _mm_setr_ps(gravity.mMin.x, gravity.mMin.y, gravity.mMin.z, 0.0f),
                               _mm_setr_ps(gravity.mRange.x, gravity.mRange.y, gravity.mRange.z, 0.0f),
                               _mm_setr_ps(gravity.mWindStep.x, gravity.mWindStep.y, gravity.mWindStep.z, 0.0f)};
    __m128 lo = _mm_set1_ps(scFloatMax);
    __m128 hi = _mm_set1_ps(-scFloatMax);
    ClPfxRandom::Batch random;
    // A fixed acceleration (the usual authoring) needs none of the draws'
    // values (a draw times a range of 0 adds 0); the generator still moves on
    // by three per particle.
    if (gravity.mRange.x != 0.0f || gravity.mRange.y != 0.0f || gravity.mRange.z != 0.0f)
    {
        gravityLoop<true>(pattern, lanes, random, lo, hi, after);
    }
    else
    {
        const uint32_t walked = pattern->mNumParticles;
        gravityLoop<false>(pattern, lanes, random, lo, hi, after);
        random.skip(3 * walked);
    }
    alignas(16) float loOut[4];
    alignas(16) float hiOut[4];
    _mm_store_ps(loOut, lo);
    _mm_store_ps(hiOut, hi);
    ClRunningBox box;
    box.mMin.set(loOut[0], loOut[1], loOut[2]);
    box.mMax.set(hiOut[0], hiOut[1], hiOut[2]);
    finishBox(pattern, box, true);
}

bool tickGravity(ClPfxPattern* pattern, const void* container, float dt)
{
    if (pattern->mpPfxElement)
    {
        gravityWalk(pattern, container, dt, [](const ClPfxBasicParticle*) { return false; });
    }
    return true;
}

bool tickGravityNoChange(ClPfxPattern* pattern, const void*, float dt)
{
    ClRunningBox box;
    for (ClPfxBasicParticle* p = pattern->mpPfxElement; p; p = p->mpNext)
    {
        advance(p, dt);
        box.add(p->mPosition, p->mSize);
    }
    finishBox(pattern, box, false);
    return true;
}

bool tickGravityZGrav(ClPfxPattern* pattern, const void* container, float dt)
{
    const float acceleration = QzPfxParam(container, 8);
    for (ClPfxBasicParticle* p = pattern->mpPfxElement; p; p = p->mpNext)
    {
        advance(p, dt);
        p->mVelocity.z += acceleration * dt;
        mergePlaced(pattern, p->mPosition, p->mSize);
    }
    return true;
}

bool tickGeneralGravity(ClPfxPattern* pattern, const void* container, float dt)
{
    const ClGravity gravity(container, 68, dt);
    ClPfxRandom::Batch random;
    for (ClPfxBasicParticle* p = pattern->mpPfxElement; p; p = p->mpNext)
    {
        gravity.apply(p, dt, random);
        applyGeneral(p, container, 8);
        mergePlaced(pattern, p->mPosition, p->mSize);
    }
    return true;
}

bool tickGeneralGravityNoChange(ClPfxPattern* pattern, const void* container, float dt)
{
    for (ClPfxBasicParticle* p = pattern->mpPfxElement; p; p = p->mpNext)
    {
        advance(p, dt);
        applyGeneral(p, container, 8);
        mergePlaced(pattern, p->mPosition, p->mSize);
    }
    return true;
}

bool tickGeneralGravityZGrav(ClPfxPattern* pattern, const void* container, float dt)
{
    const float acceleration = QzPfxParam(container, 68);
    for (ClPfxBasicParticle* p = pattern->mpPfxElement; p; p = p->mpNext)
    {
        advance(p, dt);
        p->mVelocity.z += acceleration * dt;
        applyGeneral(p, container, 8);
        mergePlaced(pattern, p->mPosition, p->mSize);
    }
    return true;
}

void addGravity(ClPfxBasicParticle* p, const ClVector3d& gravity, float dt)
{
    p->mVelocity.x += gravity.x * dt;
    p->mVelocity.y += gravity.y * dt;
    p->mVelocity.z += gravity.z * dt;
}

bool isChain(const ClPfxPattern* pattern)
{
    return pattern->mElementKind == ClPfxParams::PARTICLE_TYPE_BILLBOARD_TRAIL ||
           pattern->mElementKind == ClPfxParams::PARTICLE_TYPE_LIGHTNING;
}

bool tickGravityTrail(ClPfxPattern* pattern, const void* container, float dt)
{
    const ClVector3d gravity = paramVec(container, 8);
    // Only chain heads have samples; other elements hold other fields there.
    const bool chains = isChain(pattern);
    for (ClPfxBasicParticle* p = pattern->mpPfxElement; p; p = p->mpNext)
    {
        ClPfxChainPart& chain = p->mChain;
        if (!chains)
        {
            advance(p, dt);
            addGravity(p, gravity, dt);
            mergePlaced(pattern, p->mPosition, p->mSize);
            continue;
        }
        if (dt > 0.0f)
        {
            // The oldest sample becomes the newest, at the head's last place.
            ClPfxBasicParticle* first = chain.mpFirstSample;
            ClPfxBasicParticle* last = chain.mpLastSample;
            if (first && last && first != last)
            {
                ClPfxBasicParticle* newLast = last->mSample.mpPrevSample;
                if (newLast)
                {
                    newLast->mSample.mpNextSample = nullptr;
                }
                chain.mpLastSample = newLast;
                last->mSample.mpPrevSample = nullptr;
                last->mSample.mpNextSample = first;
                first->mSample.mpPrevSample = last;
                chain.mpFirstSample = last;
            }
            if (chain.mpFirstSample)
            {
                chain.mpFirstSample->mPosition = p->mPosition;
            }
        }
        advance(p, dt);
        addGravity(p, gravity, dt);
        mergePlaced(pattern, p->mPosition, p->mSize);
        // A chain of a bad head never runs past its sample count.
        int samples = chain.mNumSamples;
        for (ClPfxBasicParticle* s = chain.mpFirstSample; s && samples > 0; s = s->mSample.mpNextSample, --samples)
        {
            mergePlaced(pattern, s->mPosition, p->mSize);
        }
    }
    return true;
}

bool tickGravityGeometry(ClPfxPattern* pattern, const void* container, float dt)
{
    // Only the geometry pool's elements have the geometry fields.
    if (paramsOf(pattern).getDrawType() != ClPfxParams::PARTICLE_TYPE_GEOMETRY ||
        pattern->mElementKind != ClPfxParams::PARTICLE_TYPE_GEOMETRY)
    {
        return false;
    }
    const ClVector3d gravity = paramVec(container, 8);
    for (ClPfxBasicParticle* p = pattern->mpPfxElement; p; p = p->mpNext)
    {
        auto* geometry = reinterpret_cast<ClPfxGeometry*>(p);
        advance(p, dt);
        addGravity(p, gravity, dt);
        geometry->mGeomRotation.x += geometry->mGeomSpin.x * dt;
        geometry->mGeomRotation.y += geometry->mGeomSpin.y * dt;
        geometry->mGeomRotation.z += geometry->mGeomSpin.z * dt;
        mergePlaced(pattern, p->mPosition, 2.0f);
    }
    return true;
}

bool tickGravityQuad(ClPfxPattern* pattern, const void* container, float dt)
{
    if (paramsOf(pattern).getDrawType() != ClPfxParams::PARTICLE_TYPE_QUAD)
    {
        return false;
    }
    const ClVector3d gravity = paramVec(container, 8);
    for (ClPfxBasicParticle* p = pattern->mpPfxElement; p; p = p->mpNext)
    {
        advance(p, dt);
        addGravity(p, gravity, dt);
        ClPfxQuadPart& quad = p->mQuad;
        quad.mQuadRotation.x += quad.mQuadSpin.x * dt;
        quad.mQuadRotation.y += quad.mQuadSpin.y * dt;
        quad.mQuadRotation.z += quad.mQuadSpin.z * dt;
    }
    return true;
}

// ---- life-curve modifiers: they do not move, so the default mover runs ----

// Up from 0 until `growEnd`, the base until `shrinkStart`, then down to 0.
float ramp(float base, float t, float growEnd, float shrinkStart)
{
    float value = t < growEnd ? base * (t / growEnd) : base;
    if (t > shrinkStart)
    {
        value = base * (shrinkStart == 1.0f ? 0.0f : 1.0f - (t - shrinkStart) / (1.0f - shrinkStart));
    }
    return value;
}

bool tickScale(ClPfxPattern* pattern, const void* container, float)
{
    const float growEnd = QzPfxParam(container, 8);
    const float shrinkStart = QzPfxParam(container, 12);
    for (ClPfxBasicParticle* p = pattern->mpPfxElement; p; p = p->mpNext)
    {
        p->mSize = ramp(p->mBaseSize, lifeFraction(p), growEnd, shrinkStart);
    }
    return false;
}

bool tickAlpha(ClPfxPattern* pattern, const void* container, float)
{
    const float fadeInEnd = QzPfxParam(container, 8);
    const float fadeOutStart = QzPfxParam(container, 12);
    for (ClPfxBasicParticle* p = pattern->mpPfxElement; p; p = p->mpNext)
    {
        p->mAlpha = ramp(p->mBaseAlpha, lifeFraction(p), fadeInEnd, fadeOutStart);
    }
    return false;
}

bool tickGeneral(ClPfxPattern* pattern, const void* container, float)
{
    for (ClPfxBasicParticle* p = pattern->mpPfxElement; p; p = p->mpNext)
    {
        applyGeneral(p, container, 8);
    }
    return false;
}

constexpr float scPi = 3.1415927f;
constexpr float scTwoPi = 6.2831855f;

// Into [-pi, pi).
float wrapAngle(float r)
{
    const float x = (r + scPi) * 0.15915494f;
    return scTwoPi * (x - std::floor(x)) - scPi;
}

// Only billboards (and quads, whose face lies where a billboard's does) have
// a rotation; chain heads keep their links there.
bool hasRotation(const ClPfxPattern* pattern)
{
    return pattern->mElementKind == ClPfxParams::PARTICLE_TYPE_BILLBOARD ||
           pattern->mElementKind == ClPfxParams::PARTICLE_TYPE_QUAD;
}

bool tickRotate(ClPfxPattern* pattern, const void* container, float dt)
{
    if (!hasRotation(pattern))
    {
        return false;
    }
    const float turn = QzPfxParam(container, 8) * dt;
    for (ClPfxBasicParticle* p = pattern->mpPfxElement; p; p = p->mpNext)
    {
        p->mBillboard.mRotation = wrapAngle(p->mBillboard.mRotation + turn);
    }
    return false;
}

bool tickGeneralBillboard(ClPfxPattern* pattern, const void* container, float dt)
{
    const bool spins = hasRotation(pattern);
    const float changeStart = QzPfxParam(container, 84);
    const float changeEnd = QzPfxParam(container, 88);
    const float ease = QzPfxParam(container, 92);
    const float loss = QzPfxParam(container, 96);
    for (ClPfxBasicParticle* p = pattern->mpPfxElement; p; p = p->mpNext)
    {
        applyGeneral(p, container, 8);
        if (!spins)
        {
            continue;
        }
        const float t = lifeFraction(p);
        const float start = p->mBillboard.mSpinSpeed;
        const float end = p->mBillboard.mSpinSpeedEnd;
        const float life = p->mLifespan;
        float speed = start;
        if (t > changeEnd)
        {
            const float span = life - changeEnd * life;
            const float u = span != 0.0f ? (p->mAge - changeEnd * life) / span : 1.0f;
            speed = end * (1.0f - u * loss);
        }
        else if (t > changeStart)
        {
            const float span = changeEnd * life - changeStart * life;
            const float u = span != 0.0f ? (p->mAge - changeStart * life) / span : 1.0f;
            speed = ease * (start + (end - start) * std::sin(1.57079005f * u)) +
                    (1.0f - ease) * (start + (end - start) * u);
        }
        p->mBillboard.mRotation = wrapAngle(p->mBillboard.mRotation + speed * dt);
    }
    return false;
}

// ---- lightning ----

// The cube from `lo` to `hi` about a (placed) centre, into the box.
void mergeRange(ClPfxPattern* pattern, const ClPfxVec3& position, const ClVector3d& lo, const ClVector3d& hi)
{
    const ClVector3d centre = isRelative(pattern) ? pattern->place(vec(position)) : vec(position);
    for (int a = 0; a < 3; ++a)
    {
        pattern->mBBoxMin.v[a] = std::fmin(pattern->mBBoxMin.v[a], centre.v[a] + lo.v[a]);
        pattern->mBBoxMax.v[a] = std::fmax(pattern->mBBoxMax.v[a], centre.v[a] + hi.v[a]);
    }
}

bool tickLightning(ClPfxPattern* pattern, const void* container, float dt)
{
    if (paramsOf(pattern).getDrawType() != ClPfxParams::PARTICLE_TYPE_LIGHTNING ||
        pattern->mElementKind != ClPfxParams::PARTICLE_TYPE_LIGHTNING)
    {
        return false;
    }
    if (dt == 0.0f)
    {
        return true;
    }
    const ClVector3d lo = paramVec(container, 8);
    const ClVector3d range = paramVec(container, 20) - lo;
    const float interval = QzPfxParam(container, 32);
    for (ClPfxBasicParticle* head = pattern->mpPfxElement; head; head = head->mpNext)
    {
        ClPfxChainPart& chain = head->mChain;
        if (!chain.mpLastSample || !chain.mpFirstSample)
        {
            continue;
        }
        if (pattern->mUseCurSpawnPos)
        {
            store(head->mPosition, pattern->mSpawnPosition);
        }
        if (pattern->mUseTargetPosition)
        {
            store(chain.mpLastSample->mPosition, pattern->mTargetPosition);
        }
        chain.mJitterTimer += dt;
        if (chain.mJitterTimer >= interval)
        {
            chain.mJitterTimer = 0.0f;
            const ClVector3d start = vec(head->mPosition);
            const ClVector3d span = vec(chain.mpLastSample->mPosition) - start;
            const int n = chain.mNumSamples;
            int i = 0;
            for (ClPfxBasicParticle* s = chain.mpFirstSample; s && i < n; s = s->mSample.mpNextSample, ++i)
            {
                const float f = static_cast<float>(i + 1) / static_cast<float>(n);
                ClVector3d at = start + span * f;
                if (f != 1.0f)
                {
                    float r1, r2, r3;
                    ClPfxRandom::draw3(r1, r2, r3);
                    at.z += lo.z + r1 * range.z;
                    at.y += lo.y + r2 * range.y;
                    at.x += lo.x + r3 * range.x;
                }
                store(s->mPosition, at);
            }
        }
        const ClVector3d size(head->mSize, head->mSize, head->mSize);
        const ClVector3d hi = lo + range;
        mergeRange(pattern, head->mPosition, lo - size, hi + size);
        int i = 0;
        for (ClPfxBasicParticle* s = chain.mpFirstSample; s && i < chain.mNumSamples; s = s->mSample.mpNextSample, ++i)
        {
            mergeRange(pattern, s->mPosition, lo - size, hi + size);
        }
    }
    return true;
}

// ---- flames and fires ----

constexpr float scFlameStep = 0.016666668f;
constexpr unsigned int scFlameEmitBytes = 80;

// The frame's flame axis: one draw between the emit container's rotation
// limits (degrees, the same draw on every axis), then the pattern's
// orientation; M and its z axis.
ClMatrix flameFrame(const ClPfxPattern* pattern, ClVector3d& axis)
{
    const float r = ClPfxRandom::draw();
    ClVector3d rotation(0.0f, 0.0f, 0.0f);
    // Other emitters' containers end before the limits.
    const ClPfxFuncContainer* emit = pattern->mpEmitParams;
    if (emit->mSize.get() >= scFlameEmitBytes)
    {
        const ClVector3d lo = paramVec(emit, 56);
        rotation = (lo + (paramVec(emit, 68) - lo) * r) * scDegrees;
    }
    ClMatrix m;
    m.fastCreateRotationMatrix(rotation.x, rotation.y, rotation.z);
    m.multMatrix(pattern->mRotMatrix);
    axis = m.transform3x3(ClVector3d(0.0f, 0.0f, 1.0f));
    return m;
}

ClVector3d flameJitter(const ClVector3d& amplitude)
{
    float r1, r2, r3;
    ClPfxRandom::draw3(r1, r2, r3);
    return ClVector3d(amplitude.x * (r1 - 0.5f), amplitude.y * (r2 - 0.5f), amplitude.z * (r3 - 0.5f)) *
           scFlameStep;
}

float distance(const ClPfxVec3& a, const ClPfxVec3& b)
{
    const ClVector3d d = vec(a) - vec(b);
    return d.magnitude3d();
}

bool tickFlame(ClPfxPattern* pattern, const void* container, float dt)
{
    if (paramsOf(pattern).getDrawType() != ClPfxParams::PARTICLE_TYPE_BILLBOARD_TRAIL ||
        pattern->mElementKind != ClPfxParams::PARTICLE_TYPE_BILLBOARD_TRAIL || dt < 0.0001f)
    {
        return false;
    }
    ClVector3d axis;
    flameFrame(pattern, axis);
    const ClVector3d jitter = paramVec(container, 8);
    const float axisSpeed = QzPfxParam(container, 20);
    const float riseFactor = QzPfxParam(container, 24);
    const ClVector3d along = axis * (axisSpeed * scFlameStep);
    for (ClPfxBasicParticle* head = pattern->mpPfxElement; head; head = head->mpNext)
    {
        store(head->mPosition, pattern->mSpawnPosition);
        ClPfxChainPart& chain = head->mChain;
        if (!chain.mpFirstSample)
        {
            continue;
        }
        float d = distance(head->mPosition, chain.mpFirstSample->mPosition);
        const ClPfxBasicParticle* previous = nullptr;
        int i = 0;
        for (ClPfxBasicParticle* s = chain.mpFirstSample; s && i < chain.mNumSamples;
             s = s->mSample.mpNextSample, ++i)
        {
            const float lift = 2.0f * d / axisSpeed;
            const float rise = lift * lift * lift * 12.8f * riseFactor * scFlameStep;
            ClVector3d to = vec(s->mPosition) + along + flameJitter(jitter) + ClVector3d(0.0f, 0.0f, rise);
            if (previous)
            {
                ClPfxMachine::processAsbestos(vec(previous->mPosition), to);
            }
            store(s->mPosition, to);
            if (s->mSample.mpNextSample)
            {
                d += distance(s->mPosition, s->mSample.mpNextSample->mPosition);
            }
            previous = s;
        }
        ClPfxMachineFuncs::reSplineTheSpine(head, container, dt);
    }
    return false;
}

bool tickFlameJet(ClPfxPattern* pattern, const void* container, float dt)
{
    if (dt < 0.0001f)
    {
        return false;
    }
    ClVector3d axis;
    flameFrame(pattern, axis);
    const ClVector3d jitter = paramVec(container, 8);
    const ClVector3d along = axis * (QzPfxParam(container, 20) * scFlameStep);
    const float riseFactor = QzPfxParam(container, 24);
    for (ClPfxBasicParticle* p = pattern->mpPfxElement; p; p = p->mpNext)
    {
        const float rise = p->mAge * p->mAge * p->mAge * 12.8f * riseFactor * scFlameStep;
        store(p->mPosition, vec(p->mPosition) + along + flameJitter(jitter) + ClVector3d(0.0f, 0.0f, rise));
    }
    return false;
}

bool tickFire(ClPfxPattern* pattern, const void* container, float dt)
{
    if (!pattern->mpPfxElement || paramsOf(pattern).getDrawType() != ClPfxParams::PARTICLE_TYPE_FIRE ||
        pattern->mElementKind != ClPfxParams::PARTICLE_TYPE_FIRE)
    {
        return false;
    }
    ClVector3d axis;
    const ClMatrix frame = flameFrame(pattern, axis);
    const ClVector3d root = isRelative(pattern) ? ClVector3d(0.0f, 0.0f, 0.0f) : pattern->mSpawnPosition;
    const ClVector3d amplitude = paramVec(container, 8);
    const float riseStep = QzPfxParam(container, 20) * dt;
    const float scale = QzPfxParam(container, 24);
    const float rateStep = QzPfxParam(container, 28) * dt;
    int heads = pattern->mNumParticles;
    for (ClPfxBasicParticle* head = pattern->mpPfxElement; head && heads > 0; head = head->mpNext, --heads)
    {
        ClPfxBasicParticle* sample = head->mChain.mpFirstSample;
        for (int i = 0; sample && i < head->mChain.mNumSamples; sample = sample->mpNext, ++i)
        {
            ClPfxFireSamplePart& fire = sample->mFire;
            fire.mFirePhase += rateStep;
            const float reach = (vec(fire.mFirePosition) - root).magnitude3d() / scale;
            const float q = reach * reach;
            const ClVector3d step = frame.transform3x3(vec(fire.mFireWander) * rateStep + ClVector3d(0, 0, riseStep));
            if (fire.mFirePhase >= 1.0f)
            {
                float r1, r2, r3;
                ClPfxRandom::draw3(r1, r2, r3);
                fire.mFireWander = {amplitude.x * (r1 - 0.5f) * q * dt, amplitude.y * (r2 - 0.5f) * q * dt,
                                    amplitude.z * (r3 - 0.5f) * dt};
                fire.mFirePhase = 0.0f;
            }
            const ClVector3d from = vec(fire.mFirePosition);
            ClVector3d to = from + step;
            ClPfxMachine::processAsbestos(from, to);
            store(fire.mFirePosition, to);
            mergePlaced(pattern, fire.mFirePosition, 0.0f);
        }
    }
    return true;
}

void emitFire(ClPfxPattern* pattern, const void* container, float dt)
{
    const int32_t samples = static_cast<int32_t>(paramWord(container, 80));
    const float rate = pattern->getSpawnPerSecond();
    if (!ClPfxMachine::elementsFree(samples + 1) || samples > ClPfxMachineFuncs::scMaxFireSamples ||
        pattern->mNumParticles >= ClPfxMachineFuncs::scMaxFires || pattern->mSpawnBlocked || !(rate > 0.0f) ||
        paramsOf(pattern).getDrawType() != ClPfxParams::PARTICLE_TYPE_FIRE)
    {
        return;
    }
    pattern->mSpawnDelay += dt;
    int count = static_cast<int>(pattern->mSpawnDelay * rate);
    if (count < 1)
    {
        return;
    }
    const int maxSpawned = paramsOf(pattern).mMaxSpawned.get();
    if (pattern->mNumParticles + count > maxSpawned)
    {
        count = maxSpawned - pattern->mNumParticles;
        pattern->mSpawnDelay = static_cast<float>(count) / rate;
        // A pattern at its cap makes no fire.
        if (count < 1)
        {
            return;
        }
    }
    pattern->mSpawnDelay -= 1.0f / rate;
    ClPfxBasicParticle* head = pattern->initializeFireSamples(0.0f);
    if (!head)
    {
        return;
    }
    const ClVector3d root = isRelative(pattern) ? ClVector3d(0.0f, 0.0f, 0.0f) : pattern->mSpawnPosition;
    store(head->mPosition, root + drawVec(container, 32, 44));
    store(head->mVelocity, drawVec(container, 8, 20));
    head->mChain.mNumSamples = samples;
    head->mChain.mpFirstSample = nullptr;
    for (int32_t i = 0; i < samples; ++i)
    {
        ClPfxBasicParticle* sample = ClPfxMachine::emitElement();
        sample->mFire.mFirePosition = head->mPosition;
        sample->mFire.mFireWander = {0.0f, 0.0f, 0.0f};
        sample->mFire.mFirePhase = 0.0f;
        sample->mpNext = head->mChain.mpFirstSample;
        head->mChain.mpFirstSample = sample;
    }
}

// The collision tick does nothing, so the default mover still runs.
bool tickCollision(ClPfxPattern*, const void*, float)
{
    return false;
}


// ---- kill tests: the pattern tick makes the same comparisons by id ----

bool killAge(ClPfxPattern*, const void* container, const ClPfxBasicParticle* p)
{
    const float threshold = QzPfxParam(container, 8);
    return p->mAge > threshold || p->mAge > p->mLifespan;
}

bool killAlpha(ClPfxPattern*, const void* container, const ClPfxBasicParticle* p)
{
    return p->mAlpha < QzPfxParam(container, 8);
}

bool killScale(ClPfxPattern*, const void* container, const ClPfxBasicParticle* p)
{
    return p->mSize < QzPfxParam(container, 8);
}

constexpr ClPfxFunction emit(uint16_t id, uint16_t size, ClPfxFunction::EmitFunc function)
{
    return {id, ClPfxFunction::EMIT, size, function, nullptr, nullptr};
}
constexpr ClPfxFunction tick(uint16_t id, uint16_t size, ClPfxFunction::TickFunc function)
{
    return {id, ClPfxFunction::TICK, size, nullptr, function, nullptr};
}
constexpr ClPfxFunction kill(uint16_t id, ClPfxFunction::KillFunc function)
{
    return {id, ClPfxFunction::KILL, sizeof(ClPfxKillParam), nullptr, nullptr, function};
}

// Ids 1014 and 2017 have no function. The sizes are those each function
// reads; the functions that do nothing yet read only the head.
const ClPfxFunction scaFunctions[ClPfxMachineFuncs::scNumFunctions] = {
    emit(1000, 56, &emitFountain),
    emit(1001, 52, &emitCircle),
    emit(1002, 84, &emitEllipsoid),
    emit(1003, 60, &emitFountainTrail),
    emit(1004, 108, &emitFountainGeometry),
    emit(1005, 136, &emitLightning), // its colour factors are read by the bolt renderer
    emit(1006, 60, &emitLineSequence),
    emit(1007, 144, &emitFountainQuad), // its quad size and pivot are read by the quad renderer
    emit(1008, 8, &emitFountainNoPosVel),
    emit(1009, 32, &emitFountainNoPos),
    emit(1010, 132, &emitCircleQuad),
    emit(1011, 156, &emitCircleFacingQuad),
    emit(1012, 84, &emitFlame),
    emit(1013, 84, &emitFire),
    emit(1015, 56, &emitCircleExpanding),
    tick(2000, 40, &tickGravity),
    tick(2001, 16, &tickScale),
    tick(2002, 16, &tickAlpha),
    tick(2003, 68, &tickGeneral),
    tick(2004, 20, &tickGravityTrail),
    tick(2005, 20, &tickGravityGeometry),
    tick(2006, 36, &tickLightning),
    tick(2007, 20, &tickGravityQuad),
    tick(2008, 8, &tickGravityNoChange),
    tick(2009, 12, &tickGravityZGrav),
    tick(2010, 100, &tickGeneralGravity),
    tick(2011, 68, &tickGeneralGravityNoChange),
    tick(2012, 72, &tickGeneralGravityZGrav),
    tick(2013, 40, &tickFlame),
    tick(2014, 28, &tickFlameJet),
    tick(2015, 32, &tickFire),
    tick(2016, 8, &tickCollision),
    tick(2018, 12, &tickRotate),
    tick(2019, 100, &tickGeneralBillboard),
    kill(3000, &killAge),
    kill(3001, &killAlpha),
    kill(3002, &killScale),
    kill(3003, &killAlpha),
};
} // namespace

const ClPfxFunction* ClPfxMachineFuncs::getFunction(ClPfxParams::PFX_TYPES id, unsigned int)
{
    for (const ClPfxFunction& function : scaFunctions)
    {
        if (function.mId == id)
        {
            return &function;
        }
    }
    return nullptr;
}

unsigned int ClPfxMachineFuncs::getIndex(const ClPfxFunction* function)
{
    return static_cast<unsigned int>(function - scaFunctions);
}

const ClPfxFunction* ClPfxMachineFuncs::getTable()
{
    return scaFunctions;
}

namespace
{
ClVector3d saOldFlamePoints[ClPfxMachineFuncs::scSpinePoints];
ClVector3d saNewFlamePoints[ClPfxMachineFuncs::scSpinePoints];
float saSegmentLengths[ClPfxMachineFuncs::scSpinePoints];
} // namespace

void ClPfxMachineFuncs::reSplineTheSpine(ClPfxBasicParticle* head, const void* container, float)
{
    ClPfxChainPart& chain = head->mChain;
    if (!chain.mpFirstSample)
    {
        return;
    }
    chain.mpFirstSample->mPosition = head->mPosition;
    ClPfxBasicParticle* samples[scSpinePoints];
    int n = 0;
    for (ClPfxBasicParticle* s = chain.mpFirstSample; s && n < chain.mNumSamples && n < scSpinePoints;
         s = s->mSample.mpNextSample)
    {
        samples[n] = s;
        saOldFlamePoints[n] = vec(s->mPosition);
        saNewFlamePoints[n] = saOldFlamePoints[n];
        ++n;
    }
    if (n < 2)
    {
        return;
    }
    float total = 0.0f;
    for (int k = 0; k + 1 < n; ++k)
    {
        saSegmentLengths[k] = (saOldFlamePoints[k + 1] - saOldFlamePoints[k]).magnitude3d();
        total += saSegmentLengths[k];
    }
    const float minSpacing = QzPfxParam(container, 28);
    const float maxSpacing = QzPfxParam(container, 32);
    const float tangentScale = QzPfxParam(container, 36);
    float spacing = total / static_cast<float>(n);
    spacing = spacing > maxSpacing ? maxSpacing : spacing;
    spacing = spacing < minSpacing ? minSpacing : spacing;
    auto old = [n](int k) -> const ClVector3d& { return saOldFlamePoints[k < 0 ? 0 : (k >= n ? n - 1 : k)]; };

    int i = 0;
    float segmentStart = 0.0f;
    float segmentEnd = saSegmentLengths[0];
    float budget = saSegmentLengths[0];
    ClVector3d tangents(0.0f, 0.0f, 0.0f);
    int tangentCount = 0;
    int placed = 1;
    while (placed < n)
    {
        tangents = tangents + (old(i + 1) - old(i - 1)) * tangentScale;
        ++tangentCount;
        if (budget >= spacing)
        {
            float arc = static_cast<float>(placed) * spacing;
            arc = arc < segmentEnd ? arc : segmentEnd;
            float u = saSegmentLengths[i] > 0.0f ? (arc - segmentStart) / saSegmentLengths[i] : 1.0f;
            u = u < 1.0f ? u : 1.0f;
            const float u2 = u * u;
            const float u3 = u2 * u;
            const ClVector3d m0 = tangents * (1.0f / static_cast<float>(tangentCount));
            const ClVector3d m1 = (old(i + 2) - old(i)) * tangentScale;
            saNewFlamePoints[placed] = old(i) * (2.0f * u3 - 3.0f * u2 + 1.0f) + old(i + 1) * (-2.0f * u3 + 3.0f * u2) +
                                       m0 * (u3 - 2.0f * u2 + u) + m1 * (u3 - u2);
            budget -= spacing;
            tangents.set(0.0f, 0.0f, 0.0f);
            tangentCount = 0;
            ++placed;
        }
        else if (i < n - 2)
        {
            ++i;
            segmentStart = segmentEnd;
            segmentEnd += saSegmentLengths[i];
            budget += saSegmentLengths[i];
        }
        else
        {
            break;
        }
    }
    for (int k = 1; k < n; ++k)
    {
        store(samples[k]->mPosition, saNewFlamePoints[k]);
    }
}

void ClPfxMachineFuncs::tickGravityAndAge(ClPfxPattern* pattern, const void* container, float dt, float alpha)
{
    if (!pattern->mpPfxElement)
    {
        return;
    }
    const float threshold = pattern->mpKillParams ? pattern->mpKillParams->mData.get() : 0.0f;
    auto walk = [&](auto dies)
    {
        gravityWalk(pattern, container, dt,
                    [dt, alpha, dies](ClPfxBasicParticle* p)
                    {
                        p->mAge += dt;
                        p->mAlpha *= alpha;
                        return dies(p);
                    });
    };
    switch (pattern->mKillParamType)
    {
    case 3000:
        walk([threshold](const ClPfxBasicParticle* p) { return p->mAge > threshold || p->mAge > p->mLifespan; });
        break;
    case 3001:
    case 3003:
        walk([threshold](const ClPfxBasicParticle* p) { return p->mAlpha < threshold; });
        break;
    case 3002:
        walk([threshold](const ClPfxBasicParticle* p) { return p->mSize < threshold; });
        break;
    default:
        walk([](const ClPfxBasicParticle*) { return false; });
        break;
    }
}

void ClPfxMachineFuncs::tickDefault(ClPfxPattern* pattern, float dt)
{
    tickGravityNoChange(pattern, nullptr, dt);
}

ClPfxBasicParticle* ClPfxMachineFuncs::initializeParticle(ClPfxPattern* pattern, ClPfxBasicParticle* element, float age)
{
    if (!element)
    {
        return nullptr;
    }
    element->mpNext = pattern->mpPfxElement;
    pattern->mpPfxElement = element;
    ++pattern->mNumParticles;
    const ClPfxPatternParams& params = paramsOf(pattern);
    const float minSize = params.mMinSize.get();
    element->mSize = minSize + (params.mMaxSize.get() - minSize) * QzRandf();
    element->mBaseSize = element->mSize;
    const float r = QzRandf();
    float channels[4];
    for (unsigned int c = 0; c < 4; ++c)
    {
        const float lo = params.maMinColor[c] / 255.0f;
        channels[c] = lo + (params.maMaxColor[c] / 255.0f - lo) * r;
    }
    element->mColor = {channels[0], channels[1], channels[2]};
    element->mAlpha = channels[3];
    element->mBaseAlpha = channels[3];
    element->mAge = age;
    const float minLife = params.mMinLifespan.get();
    element->mLifespan = minLife + (params.mMaxLifespan.get() - minLife) * QzRandf();
    return element;
}
