// The particle machine's emitters of points, geometry and quads: how many
// particles a tick spawns, where, and with what velocity. Leans on
// ClPfxMachineFuncsInternal.h for the shared per-tick state.
#include "QzEngine/Graphics/Particle/ClPfxMachineFuncsInternal.h"

#include <cmath>
#include <cstring>
#include <emmintrin.h>

namespace QzPfxMachine
{
// ---- emitters ----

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
} // namespace QzPfxMachine
