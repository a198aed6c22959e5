// The particle machine's movers and life-curve modifiers: gravity and its
// variants over every particle each tick, the boxes they keep, and the ticks
// that only change colour, alpha, size or rotation. Leans on
// ClPfxMachineFuncsInternal.h; the default tick of ClPfxMachineFuncs is here.
#include "QzEngine/Graphics/Particle/ClPfxMachineFuncsInternal.h"

#include <cmath>
#include <cstring>
#include <emmintrin.h>

namespace QzPfxMachine
{
// The wind the gravity movers add; nothing sets it.
const ClVector3d scWind(0.0f, 0.0f, 0.0f);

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

// The collision tick does nothing, so the default mover still runs.
bool tickCollision(ClPfxPattern*, const void*, float)
{
    return false;
}
} // namespace QzPfxMachine

using namespace QzPfxMachine;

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
