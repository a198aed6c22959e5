/*
 * Runs one stream of particles from set-up to death. initialize binds the emit, tick and kill
 * parameters, startPattern lifts the spawn block, and tick then emits, moves, ages and kills, in
 * that order, while the bounding box is rebuilt. Live particles hang on a singly linked list
 * headed by mpPfxElement, with mNumParticles as its count, and go back to the machine's pools by
 * mElementKind. The state goes from alive to dying, and to dead once the list is empty.
 */
#include "QzEngine/Graphics/Particle/ClPfxPattern.h"

#include <cmath>
#include <initializer_list>

#include "QzEngine/Graphics/Particle/ClPfxBasicParticle.h"
#include "QzEngine/Graphics/Particle/ClPfxFile.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzEngine/Graphics/Particle/ClPfxMachineFuncs.h"
#include "QzMath/QzMathFunc.h"

// One state serves all patterns, so what one pattern draws depends on the draws made before it;
// the same order of draws from scSeed gives the same numbers.
uint32_t ClPfxRandom::smSeed = ClPfxRandom::scSeed;

namespace
{
constexpr uint16_t scTickGravity = 2000;
constexpr uint16_t scTickRotate = 2018;
constexpr uint16_t scTickGeneralBillboard = 2019;
constexpr float scTwoPi = 6.2831855f;
// The dying fade: a particle at full alpha is gone in four seconds.
constexpr float scDyingFade = 0.25f;

float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// The kind of element an emitter makes, for the params' draw type.
uint8_t elementKindOf(uint16_t emitter, unsigned int drawType)
{
    // The emitter id decides first, so emitter 1004 with a quad draw type still counts as
    // geometry. The kind must match the element the emitter takes, because killElement is given
    // it.
    switch (emitter)
    {
    case 1004:
        return ClPfxParams::PARTICLE_TYPE_GEOMETRY;
    case 1003:
    case 1012:
        return ClPfxParams::PARTICLE_TYPE_BILLBOARD_TRAIL;
    case 1005:
        return ClPfxParams::PARTICLE_TYPE_LIGHTNING;
    case 1013:
        return ClPfxParams::PARTICLE_TYPE_FIRE;
    default:
        return drawType == ClPfxParams::PARTICLE_TYPE_QUAD ? ClPfxParams::PARTICLE_TYPE_QUAD
                                                           : ClPfxParams::PARTICLE_TYPE_BILLBOARD;
    }
}

// The cast is unchecked, so container must point at a ClPfxFuncContainer. Null gives scTickNone.
uint16_t typeOf(const void* container)
{
    return container ? static_cast<const ClPfxFuncContainer*>(container)->mId.get() : ClPfxPattern::scTickNone;
}

// Folds a frame past the end of the sequence back inside it.
unsigned int foldFrame(unsigned int frame, unsigned int count, bool holdAtEnd)
{
    // With 8 frames, frame 9 becomes 7 when held and 1 when looping. count must be at least 1.
    if (frame < count)
    {
        return frame;
    }
    return holdAtEnd ? count - 1 : frame % count;
}
} // namespace

ClPfxPattern::ClPfxPattern()
    : mSpawnPosition(0.0f, 0.0f, 0.0f), mTargetPosition(0.0f, 0.0f, 0.0f), mPrevSpawnPos(0.0f, 0.0f, 0.0f),
      mEmitParamType(scTickNone), mTick1ParamType(scTickNone), mTick2ParamType(scTickNone), mKillParamType(scTickNone),
      mpEmitParams(nullptr), mEmitVar{}, mpTick1Params(nullptr), mpTick2Params(nullptr), mpKillParams(nullptr),
      mpPatternParams(nullptr), mpPfxElement(nullptr), mSpawnDelay(0.0f), mMaxParticleSize(0.0f), mSystemAge(0.0f),
      mNumParticles(0), mSpawnBlocked(false), mUseTargetPosition(false), mUseCurSpawnPos(false),
      mUseRelativeVelocity(false), mState(STATE_WAITING), mRenderPass(0), mbOneShotReady(false),
      mbIgnoreParticleDensity(false), mElementKind(0)
{
    mRotMatrix.loadIdentity();
    clearBox();
}

// Binds the parameters but starts nothing: spawning stays blocked until startPattern. Only the
// pointers are kept, so the parameter data must stay alive until release or another initialize.
void ClPfxPattern::initialize(const ClPfxPatternParams* params, const void* emit, const void* tick1, const void* tick2,
                              ClPfxKillParam* kill)
{
    mpPatternParams = params;
    mEmitParamType = typeOf(emit);
    mpEmitParams = static_cast<const ClPfxFuncContainer*>(emit);
    mTick1ParamType = typeOf(tick1);
    mpTick1Params = static_cast<const ClPfxFuncContainer*>(tick1);
    mTick2ParamType = typeOf(tick2);
    mpTick2Params = static_cast<const ClPfxFuncContainer*>(tick2);
    mKillParamType = kill ? kill->mParamType.get() : scTickNone;
    mpKillParams = kill;
    mElementKind = params ? elementKindOf(mEmitParamType, params->getDrawType()) : 0;
    mSpawnBlocked = true;
    mUseTargetPosition = false;
    mUseCurSpawnPos = false;
    mUseRelativeVelocity = false;
    mbOneShotReady = false;
    mState = STATE_WAITING;
    // The head is dropped without returning particles, and mNumParticles is left alone, so the
    // list must already be empty, as release and hardKill leave it.
    mpPfxElement = nullptr;
    for (float& var : mEmitVar)
    {
        var = 0.0f;
    }
    mSpawnDelay = 0.0f;
    mSystemAge = 0.0f;
    mMaxParticleSize = 0.0f;
    clearBox();
}

void ClPfxPattern::startPattern()
{
    mSystemAge = 0.0f;
    mSpawnBlocked = false;
    mState = STATE_ALIVE;
    mbOneShotReady = getSpawnPerSecond() == 0.0f;
}

// Live particles stay on the list and run out by themselves. tick goes on calling the emit
// function while dying, so it is mSpawnBlocked that tells the emitter to stop.
void ClPfxPattern::softKill()
{
    mState = STATE_DYING;
    mSpawnBlocked = true;
}

void ClPfxPattern::hardKill()
{
    returnAll();
    mState = STATE_DEAD;
    mSpawnBlocked = true;
}

void ClPfxPattern::release()
{
    // Returning the particles needs mElementKind but no parameters. Once mpEmitParams is null,
    // tick does nothing until the next initialize.
    mSystemAge = 0.0f;
    returnAll();
    mEmitParamType = mTick1ParamType = mTick2ParamType = mKillParamType = scTickNone;
    mpEmitParams = nullptr;
    mpTick1Params = nullptr;
    mpTick2Params = nullptr;
    mpKillParams = nullptr;
    mpPatternParams = nullptr;
}

void ClPfxPattern::returnAll()
{
    ClPfxBasicParticle* particle = mpPfxElement;
    while (particle)
    {
        // Read before killElement, because the element belongs to the pool afterwards.
        ClPfxBasicParticle* next = particle->mpNext;
        ClPfxMachine::killElement(particle, mElementKind);
        particle = next;
    }
    mpPfxElement = nullptr;
    mNumParticles = 0;
}

void ClPfxPattern::draw(const ClCamera& camera, int context, float scale)
{
    ClPfxMachine::queuePattern(this, camera, context, scale);
}

void ClPfxPattern::setPattern(const ClVector3d& position, const ClMatrix& rotation)
{
    mSpawnPosition = position;
    mPrevSpawnPos = position;
    mRotMatrix = rotation;
    mState = STATE_WAITING;
}

// Keeps the step between two calls: moving from x = 2 to x = 5 leaves 2 as the previous and 5 as
// the current position. resetSpawnPosition leaves 5 in both, a jump without a step.
void ClPfxPattern::updateSpawnPosition(const ClVector3d& position)
{
    mPrevSpawnPos = mSpawnPosition;
    mSpawnPosition = position;
}

void ClPfxPattern::resetSpawnPosition(const ClVector3d& position)
{
    mPrevSpawnPos = position;
    mSpawnPosition = position;
}

void ClPfxPattern::setTargetPosition(const ClVector3d& target)
{
    mTargetPosition = target;
    mUseTargetPosition = true;
}

float ClPfxPattern::getSpawnPerSecond() const
{
    return mpPatternParams ? static_cast<float>(mpPatternParams->mSpawnPerSecond.get()) : 0.0f;
}

// An empty box is inside out, so the first cube merged sets both sides: centre 5 with size 2 gives
// 3 to 7 on that axis.
void ClPfxPattern::clearBox()
{
    mBBoxMin.set(scFloatMax, scFloatMax, scFloatMax);
    mBBoxMax.set(-scFloatMax, -scFloatMax, -scFloatMax);
}

void ClPfxPattern::mergeCube(const ClVector3d& centre, float size)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        mBBoxMin.v[axis] = std::fmin(mBBoxMin.v[axis], centre.v[axis] - size);
        mBBoxMax.v[axis] = std::fmax(mBBoxMax.v[axis], centre.v[axis] + size);
    }
}

ClVector3d ClPfxPattern::place(const ClVector3d& local) const
{
    return mRotMatrix.transform3x3(local) + mSpawnPosition;
}

void ClPfxPattern::tick(float dt, float alpha)
{
    if (!mpEmitParams || !mpPatternParams)
    {
        return;
    }
    const ClPfxPatternParams& params = *mpPatternParams;
    // The quad emitters 1007 and 1011 write the box from their own corners
    // at every call; they keep it as they made it.
    const bool presetBox = mEmitParamType == 1007 || mEmitParamType == 1011;
    clearBox();
    mSystemAge += dt;
    mMaxParticleSize = 0.0f;
    // Tested before the emit call, so the emitter already finds spawning blocked in the tick that
    // reaches the end time.
    if (mState == STATE_ALIVE && params.getEndSeq() == ClPfxParams::TIME_DELAY && mSystemAge >= params.getEndSeqFloat())
    {
        softKill();
    }

    const ClPfxFunction* emit = mpEmitParams->mpFunction.get();
    emit->mpEmit(this, mpEmitParams, dt);
    const int drawType = static_cast<int>(params.getDrawType());
    const bool animated = drawType == ClPfxParams::PARTICLE_TYPE_BILLBOARD && params.isAnimated();
    if (mTick1ParamType == scTickGravity && !mpTick2Params && !animated)
    {
        // The one mover and the ageing in one walk: the same steps per
        // particle, in the same order.
        ClPfxMachineFuncs::tickGravityAndAge(this, mpTick1Params, dt, alpha);
    }
    else
    {
        bool moved = false;
        for (const ClPfxFuncContainer* tick : {mpTick1Params, mpTick2Params})
        {
            if (tick)
            {
                // The call stands to the left of ||, so the second function still runs when the
                // first has returned true.
                moved = tick->mpFunction.get()->mpTick(this, tick, dt) || moved;
            }
        }
        if (!moved)
        {
            ClPfxMachineFuncs::tickDefault(this, dt);
        }
        // Without kill parameters the type is scTickNone, which lands in the default case, where
        // ageing kills nothing.
        const float threshold = mpKillParams ? mpKillParams->mData.get() : 0.0f;
        switch (mKillParamType)
        {
        case 3000:
            // Whichever limit is lower ends the particle: with a threshold of 3 and a lifespan of
            // 2, it dies once its age passes 2.
            ageParticles(dt, alpha, animated, [threshold](const ClPfxBasicParticle* p)
                         { return p->mAge > threshold || p->mAge > p->mLifespan; });
            break;
        case 3001:
        case 3003:
            ageParticles(dt, alpha, animated,
                         [threshold](const ClPfxBasicParticle* p) { return p->mAlpha < threshold; });
            break;
        case 3002:
            ageParticles(dt, alpha, animated,
                         [threshold](const ClPfxBasicParticle* p) { return p->mSize < threshold; });
            break;
        default:
            ageParticles(dt, alpha, animated, [](const ClPfxBasicParticle*) { return false; });
            break;
        }
    }

    // This fade comes on top of the alpha factor and takes off a fixed amount by time: a dt of 0.5
    // costs 0.125. Without the need-to-kill option, dying particles last until their usual kill
    // test takes them.
    if (mState == STATE_DYING && params.getNeedToKill())
    {
        ClPfxBasicParticle* previous = nullptr;
        ClPfxBasicParticle* particle = mpPfxElement;
        while (particle)
        {
            particle->mAlpha -= scDyingFade * dt;
            if (particle->mAlpha < 0.0f)
            {
                particle = killParticle(previous, particle);
                continue;
            }
            previous = particle;
            particle = particle->mpNext;
        }
    }
    // Comes after the ageing and the fade, so the tick that removes the last particle also ends
    // the pattern.
    if (mState == STATE_DYING && mNumParticles == 0)
    {
        mState = STATE_DEAD;
    }
    // One margin for all sides, from the largest size recorded in this tick: a size of 2 turns 3
    // to 7 into 1 to 9.
    if (!presetBox && mMaxParticleSize > 0.0f)
    {
        const ClVector3d grow(mMaxParticleSize, mMaxParticleSize, mMaxParticleSize);
        mBBoxMin = mBBoxMin - grow;
        mBBoxMax = mBBoxMax + grow;
    }
}

// The test is a template argument, so the loop needs no switch per particle. The body stands in
// this source file, so other files cannot instantiate it.
template <class Dies> void ClPfxPattern::ageParticles(float dt, float alpha, bool animated, Dies dies)
{
    ClPfxBasicParticle* previous = nullptr;
    ClPfxBasicParticle* particle = mpPfxElement;
    while (particle)
    {
        particle->mAge += dt;
        // A factor per call, not per second: 0.5 takes alpha from 1 to 0.25 in two ticks, whatever
        // dt is.
        particle->mAlpha *= alpha;
        if (dies(particle))
        {
            // previous stays as it is, since it is now linked to the returned successor.
            particle = killParticle(previous, particle);
            continue;
        }
        if (animated)
        {
            animateTexture(particle);
        }
        previous = particle;
        particle = particle->mpNext;
    }
}

// previous must be the direct predecessor, or null when particle is the head. Callers go on from
// the returned successor and must not touch particle again.
ClPfxBasicParticle* ClPfxPattern::killParticle(ClPfxBasicParticle* previous, ClPfxBasicParticle* particle)
{
    ClPfxBasicParticle* next = particle->mpNext;
    if (previous)
    {
        previous->mpNext = next;
    }
    else
    {
        mpPfxElement = next;
    }
    --mNumParticles;
    ClPfxMachine::killElement(particle, mElementKind);
    return next;
}

void ClPfxPattern::animateTexture(ClPfxBasicParticle* particle) const
{
    const ClPfxPatternParams& params = *mpPatternParams;
    const unsigned int count = params.getNumTextures();
    // An age of 0.6 in a sequence of 2 with 8 textures gives 2.4: frame 2, with a blend of 0.4
    // towards frame 3.
    float t = particle->mAge / params.mTimeForAnimSeq.get() * static_cast<float>(count);
    // Ages are never negative and the sequence time is checked above 0 at load,
    // but a tiny sequence time still gives counts no frame number can hold; past
    // 2^24 a float has no fraction left anyway.
    constexpr float scMaxFrames = 16777216.0f;
    // The negated test catches NaN too; converting NaN or an oversized float to an unsigned
    // integer is undefined.
    if (!(t < scMaxFrames))
    {
        t = scMaxFrames;
    }
    unsigned int frame = static_cast<unsigned int>(t);
    particle->mBillboard.mTexBlend = std::fabs(t - static_cast<float>(frame));
    if (params.getRandomStart())
    {
        // Added after the blend is taken, so it shifts whole frames only: frame 2 with start frame
        // 7 is 9, which folds to 1 of 8 when looping.
        frame += particle->mBillboard.mStartFrame;
    }
    frame = foldFrame(frame, count, params.getHoldAtEnd());
    const QzBE<int32_t>* ids = params.getTextureIds();
    particle->mBillboard.mTexture = static_cast<uint8_t>(ids[frame].get());
    particle->mBillboard.mNextTexture =
        static_cast<uint8_t>(ids[foldFrame(frame + 1, count, params.getHoldAtEnd())].get());
}

ClPfxBasicParticle* ClPfxPattern::initializeBasicParticle(float age)
{
    return ClPfxMachineFuncs::initializeParticle(this, ClPfxMachine::emitElement(), age);
}

ClPfxBasicParticle* ClPfxPattern::initializeGeometryParticle(float age)
{
    return ClPfxMachineFuncs::initializeParticle(this, ClPfxMachine::emitGeometryElement(), age);
}

// Gives null when no particle could be made. QzRandf is called only for options that are on, so
// reordering these steps changes which random number each one gets.
ClPfxBasicParticle* ClPfxPattern::initializeBillboard(float age)
{
    ClPfxBasicParticle* particle = initializeBasicParticle(age);
    if (!particle)
    {
        return nullptr;
    }
    const ClPfxPatternParams& params = *mpPatternParams;
    ClPfxBillboardPart& billboard = particle->mBillboard;
    const QzBE<int32_t>* ids = params.getTextureIds();
    const unsigned int count = params.getNumTextures();
    billboard.mStartFrame = 0;
    billboard.mTexture = static_cast<uint8_t>(ids[0].get());
    if (count != 1 && (params.getIsPickList() || params.getRandomStart()))
    {
        unsigned int i = static_cast<unsigned int>(static_cast<float>(count) * QzRandf());
        // QzRandf may give 1 itself.
        i = i < count ? i : count - 1;
        billboard.mTexture = static_cast<uint8_t>(ids[i].get());
        billboard.mStartFrame = static_cast<uint8_t>(i);
    }
    billboard.mNextTexture = billboard.mTexture;
    billboard.mTexBlend = 0.0f;
    billboard.mFlipFlags = 0;
    if (params.getRandomFlipU() && QzRandf() > 0.5f)
    {
        billboard.mFlipFlags |= ClPfxBasicParticle::scMirrored;
    }
    // The test is turned round: without random vertical flip the upright flag is always set, and
    // with it about half the time.
    if (!params.getRandomFlipV() || QzRandf() > 0.5f)
    {
        billboard.mFlipFlags |= ClPfxBasicParticle::scUpright;
    }
    billboard.mRotation = params.getRandomRotation() ? scTwoPi * QzRandf() : 0.0f;
    billboard.mSpinSpeed = 0.0f;
    billboard.mSpinSpeedEnd = 0.0f;
    // A rotate tick in either slot wins over the general billboard tick and leaves both spin
    // speeds at 0.
    if (mTick1ParamType == scTickRotate || mTick2ParamType == scTickRotate)
    {
        return particle;
    }
    const ClPfxFuncContainer* spin = mTick1ParamType == scTickGeneralBillboard   ? mpTick1Params
                                     : mTick2ParamType == scTickGeneralBillboard ? mpTick2Params
                                                                                 : nullptr;
    if (spin)
    {
        // Offsets 68 and 72 bound the starting speed, while 76 and 80 bound a change added to it,
        // not a final speed.
        billboard.mSpinSpeed = lerp(QzPfxParam(spin, 68), QzPfxParam(spin, 72), QzRandf());
        billboard.mSpinSpeedEnd = billboard.mSpinSpeed + lerp(QzPfxParam(spin, 76), QzPfxParam(spin, 80), QzRandf());
        // A start of 1 with a change of -1.5 would end at -0.5; the end becomes 0 instead, so the
        // two speeds never have opposite signs.
        if ((billboard.mSpinSpeed < 0.0f && billboard.mSpinSpeedEnd > 0.0f) ||
            (billboard.mSpinSpeed > 0.0f && billboard.mSpinSpeedEnd < 0.0f))
        {
            billboard.mSpinSpeedEnd = 0.0f;
        }
    }
    return particle;
}

ClPfxBasicParticle* ClPfxPattern::initializeTrailHead(float age)
{
    ClPfxBasicParticle* particle = initializeBasicParticle(age);
    if (particle)
    {
        // The chain is cleared first, as doing so after the next line would wipe the texture.
        particle->mChain = {};
        particle->mChain.mTrailTexture = mpPatternParams->getTextureIds()[0].get();
    }
    return particle;
}

ClPfxBasicParticle* ClPfxPattern::initializeFireSamples(float age)
{
    return initializeTrailHead(age);
}
