/*
 * Ties a particle system to a world object: createParticleSystem starts it at the object's pose,
 * tick moves it along and decides whether to simulate it, and draw renders it. The two talk
 * through mCulled, which a simulated tick sets and draw clears, so a flag still set at the next
 * tick means nothing was drawn in between. draw also leaves a copy of its camera, shared by the
 * whole class, for the fast cull in tick.
 */
#include "QzEngine/Graphics/Particle/ClParticleObj.h"

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Graphics/Particle/ClParticleTickManager.h"
#include "QzEngine/Graphics/Particle/ClPfxFile.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzMath/ClHashedString.h"

const ClRTTI ClParticleObj::msRTTI = {"ClParticleObj", &ClAttributeObj::msRTTI};

namespace
{
// The camera of the last draw, copied: the camera itself may be gone by the
// next tick. No fast cull before a draw has been seen.
struct ClParticleObjClass
{
    bool mbUseFastCull = false;
    bool mbHaveCamera = false;
    ClVector3d mCameraPosition{0.0f, 0.0f, 0.0f};
    ClVector3d mCameraAxis{0.0f, 1.0f, 0.0f};
    // One in twenty young culled systems tick, with odds that do not depend
    // on the C library's rand().
    uint32_t mCullSeed = 1;
};
ClParticleObjClass smClass;

bool oneInTwenty()
{
    // Unsigned overflow wraps, as this kind of generator needs. The upper 16 bits are used because
    // the low ones repeat after short periods. From seed 1 the first step gives 1015568748, whose
    // upper half is 15496; the remainder by 20 is 16, so the answer is false.
    smClass.mCullSeed = smClass.mCullSeed * 1664525u + 1013904223u;
    return (smClass.mCullSeed >> 16) % 20 == 0;
}
} // namespace

ClParticleObj::ClParticleObj() : mpTickAttrib(nullptr), mpDrawAttrib(nullptr), mParticleID(0), mCulled(false)
{
    mpRTTI = &msRTTI;
}

void ClParticleObj::enableFastCull(bool enable)
{
    smClass.mbUseFastCull = enable;
}

void ClParticleObj::resetCamera()
{
    smClass.mbHaveCamera = false;
}

void ClParticleObj::hostResetCullRandom()
{
    smClass.mCullSeed = 1;
}

bool ClParticleObj::createParticleSystem(const ClHashedString& name)
{
    if (!ClPfxMachine::initializeSystem(&mPfxSystem, name))
    {
        return false;
    }
    ClMatrix rotation;
    rotation.fastCreateRotationMatrix(mLocation.getRotation().x, mLocation.getRotation().y, mLocation.getRotation().z);
    mPfxSystem.startSystem(mLocation.mPosition, rotation);
    mParticleID = static_cast<unsigned int>(ClPfxMachine::findPfxSystemIdByName(name));
    return true;
}

void ClParticleObj::teleported()
{
    // Lets the next tick run in full before anything has been drawn at the new place.
    mCulled = false;
    mPfxSystem.resetSpawnPosition(mLocation.mPosition);
}

void ClParticleObj::tick(float dt)
{
    if (smClass.mbUseFastCull && smClass.mbHaveCamera)
    {
        const ClVector3d toObject = mLocation.mPosition - smClass.mCameraPosition;
        const float distance = toObject.magnitude3d();
        // With the camera at the origin and the axis (0, 1, 0), a self-ending effect at (0, -30,
        // 0) gives -1 and is softly killed, while one at (0, -15, 0) is too near. Testing the
        // distance first also keeps the division away from zero.
        if (distance > scFastCullDistance && dotProduct3d(toObject * (1.0f / distance), smClass.mCameraAxis) < 0.0f &&
            mPfxSystem.authoredToSelfKill())
        {
            softKill();
        }
    }
    mPfxSystem.updateSpawnPosition(mLocation.mPosition);
    ClMatrix rotation = mLocation.mMatrix;
    // Clears the translation, since the position has already been passed on separately.
    rotation._41 = rotation._42 = rotation._43 = 0.0f;
    mPfxSystem.setRotation(rotation);
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mSectorIndex = mSectorIndex;
        mpDrawAttrib->setVisibilityAabb(mPfxSystem.mBBoxMin, mPfxSystem.mBBoxMax);
    }
    const ClPfxSystemHeader* header = mPfxSystem.mpSysHeader;
    // A system in soft kill keeps ticking unseen so that it can run down to its end.
    bool ticked = !mCulled || (header && header->getTickIfCulled() != 0) || mPfxSystem.mbInSoftKill;
    if (!ticked)
    {
        // An older system that ends by itself is softly killed instead; an endless one waits until
        // a draw clears the flag.
        if (mPfxSystem.mSystemAge < 1.0f)
        {
            ticked = oneInTwenty();
        }
        else if (mPfxSystem.authoredToSelfKill())
        {
            softKill();
        }
    }
    if (ticked)
    {
        const float alpha = mpDrawAttrib ? mpDrawAttrib->mState.mAlpha * mpDrawAttrib->mState.mAlphaModulation : 1.0f;
        mPfxSystem.tick(dt, alpha);
        mCulled = true;
    }
}

void ClParticleObj::draw(ClCamera& camera, int context)
{
    smClass.mbHaveCamera = true;
    smClass.mCameraPosition = camera.getCamPosition();
    smClass.mCameraAxis = camera.mViewToWorldMatrix.getRow1();
    mPfxSystem.draw(camera, context, 1.0f);
    mCulled = false;
}

void ClParticleObj::initializeAttributes()
{
    mpTickAttrib = ClParticleTickManager::smManager.allocateFromPool();
    if (!mpTickAttrib)
    {
        // Dead at once: the manager's next tick ends the effect.
        hardKill();
        return;
    }
    mpTickAttrib->setPhasedTick(ClParticleTickManager::scObjectPhase, static_cast<ClTickFunc>(&ClParticleObj::tick));
    ClParticleTickManager::smManager.addAttribute(mpTickAttrib, this, false);
    mpDrawAttrib = ClDrawManager::smManager.allocateFromPool();
    // Without a draw record the effect still ticks but is never drawn, so after its first tick it
    // counts as culled.
    if (mpDrawAttrib)
    {
        // A box of no size at the object's position, until tick puts in the system's own bounds.
        mpDrawAttrib->setVisibilityAabb(mLocation.mPosition, mLocation.mPosition);
        mpDrawAttrib->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&ClParticleObj::draw);
        ClDrawManager::smManager.addAttribute(mpDrawAttrib, this, false);
    }
}

void ClParticleObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
    // Each record goes back to the manager whose pool it came from.
    ClParticleTickManager::smManager.releaseHeld(mpTickAttrib);
    ClDrawManager::smManager.releaseHeld(mpDrawAttrib);
}
