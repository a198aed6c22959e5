#include "QzEngine/Graphics/Particle/ClPfxMachineFuncs.h"

#include "QzEngine/Graphics/Particle/ClPfxBasicParticle.h"
#include "QzEngine/Graphics/Particle/ClPfxFile.h"
#include "QzEngine/Graphics/Particle/ClPfxPattern.h"
#include "QzMath/QzMathFunc.h"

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

enum eFountain
{
    FOUNTAIN_OFFSET_VELOCITY,
    FOUNTAIN_VELOCITY,
    FOUNTAIN_NOTHING,
};

// How many particles the pattern makes this tick, with the accumulator's
// interval; 0 or less makes none.
int spawnCount(ClPfxPattern* pattern, float dt, float& interval)
{
    const ClPfxPatternParams& params = paramsOf(pattern);
    const unsigned int maxSpawned = params.mMaxSpawned.get();
    const float rate = pattern->getSpawnPerSecond();
    int count = 0;
    if (pattern->mbOneShotReady)
    {
        if (pattern->mSpawnBlocked)
        {
            return 0;
        }
        count = static_cast<int>(maxSpawned);
        pattern->mbOneShotReady = false;
    }
    else
    {
        if (pattern->mSpawnBlocked || !(rate > 0.0f))
        {
            return 0;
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
    return count;
}

void emitFountainKind(ClPfxPattern* pattern, const void* container, float dt, eFountain kind)
{
    float interval = 0.0f;
    const int count = spawnCount(pattern, dt, interval);
    if (count <= 0)
    {
        return;
    }
    const ClPfxPatternParams& params = paramsOf(pattern);
    ClMatrix emit = pattern->mRotMatrix;
    ClVector3d spawn = pattern->mSpawnPosition;
    ClVector3d step(0.0f, 0.0f, 0.0f);
    const ClVector3d moved = pattern->mSpawnPosition - pattern->mPrevSpawnPos;
    step = moved * (1.0f / static_cast<float>(count));
    if (params.getRelativePos())
    {
        spawn.set(0.0f, 0.0f, 0.0f);
        step.set(0.0f, 0.0f, 0.0f);
        emit.loadIdentity();
    }
    const bool worldOrientation = params.getWorldOrientation();
    const bool worldVelocity = params.getWorldVelocity();
    const bool inherit = pattern->mUseRelativeVelocity && dt > 0.0f;
    for (int i = 0; i < count; ++i)
    {
        pattern->mSpawnDelay -= interval;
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
        if (!worldOrientation)
        {
            offset = emit.transform4x3(offset);
        }
        store(particle->mPosition, offset + spawn);
        spawn = spawn - step;
        if (!worldVelocity)
        {
            velocity = emit.transform4x3(velocity);
            if (inherit)
            {
                velocity = velocity + moved * (1.0f / dt);
            }
        }
        store(particle->mVelocity, velocity);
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

void emitNothing(ClPfxPattern*, const void*, float)
{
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
void applyGeneral(ClPfxBasicParticle* particle, const void* container, unsigned int at)
{
    const float t = particle->mAge / particle->mLifespan;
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

// The collision tick does nothing, so the default mover still runs.
bool tickCollision(ClPfxPattern*, const void*, float)
{
    return false;
}

bool tickNothing(ClPfxPattern*, const void*, float)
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

constexpr ClPfxFunction emit(uint16_t id, uint16_t size, ClPfxFunction::EmitFunc function = &emitNothing)
{
    return {id, ClPfxFunction::EMIT, size, function, nullptr, nullptr};
}
constexpr ClPfxFunction tick(uint16_t id, uint16_t size, ClPfxFunction::TickFunc function = &tickNothing)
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
    emit(1001, 8),
    emit(1002, 8),
    emit(1003, 8),
    emit(1004, 8),
    emit(1005, 132), // its colour factors, read by the bolt renderer
    emit(1006, 8),
    emit(1007, 120), // its quad size and pivot, read by the quad renderer
    emit(1008, 8, &emitFountainNoPosVel),
    emit(1009, 32, &emitFountainNoPos),
    emit(1010, 120), // its quad size and pivot, read by the quad renderer
    emit(1011, 120), // its quad size and pivot, read by the quad renderer
    emit(1012, 8),
    emit(1013, 8),
    emit(1015, 8),
    tick(2000, 40, &tickGravity),
    tick(2001, 8),
    tick(2002, 8),
    tick(2003, 8),
    tick(2004, 20, &tickGravityTrail),
    tick(2005, 20, &tickGravityGeometry),
    tick(2006, 8),
    tick(2007, 20, &tickGravityQuad),
    tick(2008, 8, &tickGravityNoChange),
    tick(2009, 12, &tickGravityZGrav),
    tick(2010, 100, &tickGeneralGravity),
    tick(2011, 68, &tickGeneralGravityNoChange),
    tick(2012, 72, &tickGeneralGravityZGrav),
    tick(2013, 8),
    tick(2014, 8),
    tick(2015, 8),
    tick(2016, 8, &tickCollision),
    tick(2018, 8),
    tick(2019, 8),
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
