/*
 * Runs one particle system: a fixed set of pattern slots plus an optional dynamic light, advanced
 * together by tick. The system is filled through initialize and setPattern, begun by startSystem,
 * and ended by softKill, hardKill or release; of those three, only release empties the slots and
 * gives back their pool elements. A tick decides which patterns start or end, ticks them, merges
 * their bounding boxes and then steps the light's state machine. Patterns and light share one
 * trigger test, fires.
 */
#include "QzEngine/Graphics/Particle/ClPfxSystem.h"

#include <cmath>

#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Light/ClEngineLightProperties.h"
#include "QzEngine/Graphics/Particle/ClPfxFile.h"
#include "QzEngine/Graphics/Particle/ClPfxPattern.h"
#include "QzEngine/Graphics/Particle/ClPfxPatternPool.h"

namespace
{
constexpr float scFloatMax = ClPfxPattern::scFloatMax;

// The light kinds of the binary as the light manager's types.
unsigned int lightTypeOf(unsigned int kind)
{
    // Kind 0 means no light and does not get here, as tick checks for it first; a kind outside 1
    // to 4 is treated as a point light.
    switch (kind)
    {
    case 1:
        return ClEngineLightProperties::eTypePoint;
    case 2:
        return ClEngineLightProperties::eTypeFlicker;
    case 3:
        return ClEngineLightProperties::eTypePoint2;
    case 4:
        return ClEngineLightProperties::eTypeFlicker2;
    default:
        return ClEngineLightProperties::eTypePoint;
    }
}

ClVector3d lightColour(const ClPfxSystemHeader& header)
{
    return ClVector3d(header.maLightColor[0] / 255.0f, header.maLightColor[1] / 255.0f,
                      header.maLightColor[2] / 255.0f);
}
} // namespace

ClPfxSystem::ClPfxSystem()
    : mSpawnPosition(0.0f, 0.0f, 0.0f), mBBoxMin(scFloatMax, scFloatMax, scFloatMax),
      mBBoxMax(-scFloatMax, -scFloatMax, -scFloatMax), mpSysHeader(nullptr), mIsFrozen(false), mbInSoftKill(false),
      mLightState(LIGHT_WAITING), mLightHandle(-1), mLightAge(0.0f), mLightModifier(0.0f),
      mSystemAge(0.0f), mapPattern{}, mapPatternPoolElement{}
{
    mRotMatrix.loadIdentity();
}

void ClPfxSystem::initialize(const ClPfxSystemHeader* header)
{
    mIsFrozen = false;
    mbInSoftKill = false;
    mSystemAge = 0.0f;
    mBBoxMin = mSpawnPosition;
    mBBoxMax = mSpawnPosition;
    mLightState = LIGHT_WAITING;
    mLightAge = 0.0f;
    // The old handle is forgotten, not freed, so call this and startSystem only on a system that
    // holds no light.
    mLightHandle = -1;
    mpSysHeader = header;
}

void ClPfxSystem::setPattern(int slot, ClPfxPattern* pattern, const ClPfxPatternParams* params, const void* emit,
                             const void* tick1, const void* tick2, ClPfxKillParam* kill)
{
    // The slot index is not checked, and a pattern must be given. The pool element that release
    // hands back is stored apart, by setPatternElement.
    mapPattern[slot] = pattern;
    pattern->initialize(params, emit, tick1, tick2, kill);
}

void ClPfxSystem::setPatternElement(int slot, ClPfxPatternPoolElement* element)
{
    mapPatternPoolElement[slot] = element;
}

// Forgets the slot without releasing anything; it is release that returns an element to the pool.
void ClPfxSystem::clearPattern(int slot)
{
    mapPattern[slot] = nullptr;
    mapPatternPoolElement[slot] = nullptr;
}

ClPfxPattern* ClPfxSystem::inUse(int slot) const
{
    ClPfxPattern* pattern = mapPattern[slot];
    return pattern && pattern->mpEmitParams ? pattern : nullptr;
}

void ClPfxSystem::startSystem(const ClVector3d& position, const ClMatrix& rotation)
{
    mbInSoftKill = false;
    mSpawnPosition = position;
    mRotMatrix = rotation;
    mSystemAge = 0.0f;
    mBBoxMin = position;
    mBBoxMax = position;
    mLightState = LIGHT_WAITING;
    mLightAge = 0.0f;
    mLightHandle = -1;
    forEachInUse([&](ClPfxPattern* pattern) { pattern->setPattern(position, rotation); });
}

bool ClPfxSystem::fires(unsigned int trigger, float delay, int number, float age, eDelay rule) const
{
    switch (trigger)
    {
    case ClPfxParams::IMMEDIATE:
        return true;
    case ClPfxParams::TIME_DELAY:
        // With a delay of 0 and an age of 0, DELAY_REACHED fires and DELAY_PASSED does not. Under
        // DELAY_NOT_HERE a time delay never fires.
        return rule == DELAY_REACHED ? age >= delay : rule == DELAY_PASSED && age > delay;
    case ClPfxParams::ON_ALIVE:
    case ClPfxParams::ON_DYING:
    case ClPfxParams::ON_DEAD:
    {
        // The number counts slots from 1, so 3 refers to index 2; 0 or anything else out of range
        // takes the fallback.
        if (number < 1 || number > scMaxPatterns)
        {
            // The first slot in use, or the first slot when none is.
            number = 1;
            for (int i = 0; i < scMaxPatterns; ++i)
            {
                if (inUse(i))
                {
                    number = i + 1;
                    break;
                }
            }
        }
        const ClPfxPattern* referenced = mapPattern[number - 1];
        if (!referenced)
        {
            return false;
        }
        if (trigger == ClPfxParams::ON_ALIVE)
        {
            return referenced->mpPfxElement != nullptr;
        }
        return referenced->mState ==
               (trigger == ClPfxParams::ON_DYING ? ClPfxPattern::STATE_DYING : ClPfxPattern::STATE_DEAD);
    }
    default:
        return false;
    }
}

void ClPfxSystem::tick(float dt, float alpha)
{
    // A dead system keeps its age and bounding box as they were. A system with no pattern in use
    // counts as dead too.
    if (mIsFrozen || isDead())
    {
        return;
    }
    mSystemAge += dt;
    // Turned inside out, so the first box merged replaces it entirely; merging into the last
    // tick's box could only make it grow.
    mBBoxMin.set(scFloatMax, scFloatMax, scFloatMax);
    mBBoxMax.set(-scFloatMax, -scFloatMax, -scFloatMax);
    for (int i = 0; i < scMaxPatterns; ++i)
    {
        ClPfxPattern* pattern = inUse(i);
        if (!pattern)
        {
            continue;
        }
        const ClPfxPatternParams& params = *pattern->mpPatternParams;
        // Slots are handled in order, so a trigger that refers to an earlier slot sees that
        // pattern as this tick left it, while one that refers to a later slot sees it as the last
        // tick left it.
        if (pattern->mState == ClPfxPattern::STATE_WAITING &&
            fires(params.getStartSeq(), params.getStartSeqFloat(), params.getStartSeqInt(), mSystemAge, DELAY_REACHED))
        {
            pattern->startPattern();
        }
        // DELAY_NOT_HERE rules out TIME_DELAY as an end trigger at this point, so the zero delay
        // and age passed in go unused.
        if (pattern->mState == ClPfxPattern::STATE_ALIVE &&
            fires(params.getEndSeq(), 0.0f, params.getEndSeqInt(), 0.0f, DELAY_NOT_HERE))
        {
            pattern->softKill();
        }
        pattern->tick(dt, alpha);
        for (int axis = 0; axis < 3; ++axis)
        {
            mBBoxMin.v[axis] = std::fmin(mBBoxMin.v[axis], pattern->mBBoxMin.v[axis]);
            mBBoxMax.v[axis] = std::fmax(mBBoxMax.v[axis], pattern->mBBoxMax.v[axis]);
        }
    }
    // The starting value still being there means no pattern supplied a box; the box then shrinks
    // to the spawn point instead of staying inside out.
    if (mBBoxMin.x == scFloatMax)
    {
        mBBoxMin = mSpawnPosition;
        mBBoxMax = mSpawnPosition;
    }
    if (mpSysHeader && mpSysHeader->getLightType() != 0)
    {
        tickLight(dt);
    }
}

void ClPfxSystem::draw(const ClCamera& camera, int context, float scale)
{
    forEachInUse([&](ClPfxPattern* pattern) { pattern->draw(camera, context, scale); });
}

void ClPfxSystem::tickLight(float dt)
{
    const ClPfxSystemHeader& header = *mpSysHeader;
    mLightAge += dt;
    // One step at most is taken per tick. The age restarts on entering either ramp but not on
    // entering LIGHT_ON, so an end delay counts from the start of the ramp in: with a ramp of 1
    // and a delay of 3 the light is fully on for about 2.
    switch (mLightState)
    {
    case LIGHT_WAITING:
        if (fires(header.getLightStartSeq(), header.getLightStartFloat(), header.getLightStartInt(), mLightAge,
                  DELAY_PASSED))
        {
            mLightState = LIGHT_RAMP_IN;
            mLightAge = 0.0f;
            ClEngineLightProperties properties;
            properties.mPosition = mSpawnPosition + ClVector3d(header.mLightOffsetX.get(), header.mLightOffsetY.get(),
                                                               header.mLightOffsetZ.get());
            properties.mType = lightTypeOf(header.getLightType());
            properties.mMinColor = lightColour(header);
            properties.mMaxColor = ClVector3d(1.0f, 1.0f, 1.0f);
            properties.mMinRadius = header.mLightRadius.get();
            properties.mMaxRadius = 1.5f * header.mLightRadius.get();
            properties.mFadeInTime = 0.0f;
            properties.mFadeOutTime = 0.0f;
            properties.mPeriod = header.mLightPeriod.get();
            mLightHandle = ClDynamicLightManager::createLightObject(&properties);
            // Starts at 0 and is applied further down in the same tick, so a ramped light does not
            // show at full strength before its ramp.
            mLightModifier = 0.0f;
        }
        break;
    case LIGHT_RAMP_IN:
        if (mLightAge > header.mLightRampIn.get())
        {
            mLightModifier = 1.0f;
            mLightState = LIGHT_ON;
        }
        else
        {
            // A ramp of 2 at age 0.5 gives 0.25; the ramp out takes the same kind of fraction away
            // from 1.
            mLightModifier = mLightAge / header.mLightRampIn.get();
        }
        break;
    case LIGHT_ON:
        if (fires(header.getLightEndSeq(), header.getLightEndFloat(), header.getLightEndInt(), mLightAge, DELAY_PASSED))
        {
            mLightState = LIGHT_RAMP_OUT;
            mLightAge = 0.0f;
        }
        break;
    case LIGHT_RAMP_OUT:
        if (mLightAge > header.mLightRampOut.get())
        {
            mLightModifier = 0.0f;
            mLightState = LIGHT_OFF;
            freeLight();
        }
        else
        {
            mLightModifier = 1.0f - mLightAge / header.mLightRampOut.get();
        }
        break;
    default:
        break;
    }
    if (mLightHandle < 0)
    {
        return;
    }
    if (mLightState == LIGHT_RAMP_IN || mLightState == LIGHT_RAMP_OUT)
    {
        float radius = header.mLightRadius.get();
        ClVector3d colour = lightColour(header);
        // Types 0 and 2 ramp the radius and type 1 the colour; another type leaves both at full
        // value.
        const unsigned int ramp = header.getLightRampType();
        if (ramp == 0 || ramp == 2)
        {
            radius *= mLightModifier;
        }
        else if (ramp == 1)
        {
            colour = colour * mLightModifier;
        }
        ClDynamicLightManager::setLightPosition(mLightHandle, mSpawnPosition);
        ClDynamicLightManager::setLightRadius(mLightHandle, radius);
        ClDynamicLightManager::setLightColor(mLightHandle, colour.x, colour.y, colour.z);
    }
    else if (mLightState == LIGHT_ON)
    {
        ClDynamicLightManager::setLightPosition(mLightHandle, mSpawnPosition);
    }
}

void ClPfxSystem::freeLight()
{
    if (mLightHandle >= 0)
    {
        ClDynamicLightManager::freeLightObject(mLightHandle);
        mLightHandle = -1;
    }
}

void ClPfxSystem::softKill()
{
    mbInSoftKill = true;
    forEachInUse([&](ClPfxPattern* pattern) { pattern->softKill(); });
    // A held light fades from full strength, even if it was still ramping in, and one already
    // ramping out carries on. With no light held the state goes to LIGHT_OFF, so a waiting light
    // cannot start after the kill.
    if (mLightHandle >= 0 && mLightState != LIGHT_RAMP_OUT)
    {
        mLightState = LIGHT_RAMP_OUT;
        mLightModifier = 1.0f;
        mLightAge = 0.0f;
    }
    else if (mLightState != LIGHT_RAMP_OUT)
    {
        mLightState = LIGHT_OFF;
    }
}

void ClPfxSystem::hardKill()
{
    forEachInUse([&](ClPfxPattern* pattern) { pattern->hardKill(); });
    freeLight();
    mLightState = LIGHT_OFF;
}

void ClPfxSystem::release()
{
    mIsFrozen = false;
    mbInSoftKill = false;
    mSpawnPosition.set(0.0f, 0.0f, 0.0f);
    mRotMatrix.loadIdentity();
    mSystemAge = 0.0f;
    mBBoxMin = mSpawnPosition;
    mBBoxMax = mSpawnPosition;
    for (int i = 0; i < scMaxPatterns; ++i)
    {
        // The pattern is released before its element goes back to the pool, and the pointers are
        // cleared last. An element is returned even when its pattern is not in use.
        if (ClPfxPattern* pattern = inUse(i))
        {
            pattern->release();
        }
        if (mapPattern[i] && mapPatternPoolElement[i])
        {
            ClPfxPatternPool::release(mapPatternPoolElement[i]);
        }
        mapPattern[i] = nullptr;
        mapPatternPoolElement[i] = nullptr;
    }
    freeLight();
    mLightState = LIGHT_OFF;
}

bool ClPfxSystem::isDead() const
{
    for (int i = 0; i < scMaxPatterns; ++i)
    {
        const ClPfxPattern* pattern = inUse(i);
        if (pattern && pattern->mState != ClPfxPattern::STATE_DEAD)
        {
            return false;
        }
    }
    return true;
}

// Also true when no pattern is in use; a single pattern with another end trigger makes it false.
bool ClPfxSystem::authoredToSelfKill() const
{
    for (int i = 0; i < scMaxPatterns; ++i)
    {
        const ClPfxPattern* pattern = inUse(i);
        if (pattern && pattern->mpPatternParams->getEndSeq() != ClPfxParams::TIME_DELAY)
        {
            return false;
        }
    }
    return true;
}

void ClPfxSystem::setTarget(const ClVector3d& target)
{
    // Reaches only the patterns in use at the time of the call. The system does not keep the
    // target, so a pattern added later does not get it from here.
    forEachInUse([&](ClPfxPattern* pattern) { pattern->setTargetPosition(target); });
}

void ClPfxSystem::setUseRelativeVelocity(bool use)
{
    forEachInUse([&](ClPfxPattern* pattern) { pattern->mUseRelativeVelocity = use; });
}

void ClPfxSystem::setRotation(const ClMatrix& rotation)
{
    mRotMatrix = rotation;
    forEachInUse([&](ClPfxPattern* pattern) { pattern->mRotMatrix = rotation; });
}

void ClPfxSystem::updateSpawnPosition(const ClVector3d& position)
{
    mSpawnPosition = position;
    forEachInUse([&](ClPfxPattern* pattern) { pattern->updateSpawnPosition(position); });
}

void ClPfxSystem::resetSpawnPosition(const ClVector3d& position)
{
    mSpawnPosition = position;
    // The system's side is the same as in updateSpawnPosition; the two differ only in which
    // pattern method receives the position.
    forEachInUse([&](ClPfxPattern* pattern) { pattern->resetSpawnPosition(position); });
}
