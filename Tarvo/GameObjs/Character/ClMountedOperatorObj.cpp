/*
 * Runs a figure of its own beside a character: initialize makes the actor and binds its skeleton
 * to the object's transform node, activate takes pooled tick and draw attributes and registers
 * them, and deactivate gives them back. While active, the action phase animates the figure and
 * sets mbActionTicked, which the build phase and the draw wait for. The actor stays through a
 * deactivate and goes only with releaseActor, so the figure can be activated again without another
 * initialize.
 */
#include "Tarvo/GameObjs/Character/ClMountedOperatorObj.h"

#include "QzEngine/Game/Actor/ClActorInitData.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzMachine/Dev/ClDevConsole.h"

const ClRTTI ClMountedOperatorObj::msRTTI = {"ClMountedOperatorObj", &ClAttributeObj::msRTTI};

namespace
{
constexpr int scTickAction = 2;
constexpr int scTickBuild = 5;
} // namespace

ClMountedOperatorObj::ClMountedOperatorObj()
{
    mpRTTI = &msRTTI;
}

void ClMountedOperatorObj::initialize(SYMBOL name)
{
    mCollection = name;
    ClActor* const actor = ClActor::createActor(ACTOR_TYPE_RUVO, this);
    mpRuvoActor = actor && actor->getType() == ACTOR_TYPE_RUVO ? static_cast<ClRuvoActor*>(actor) : nullptr;
    if (!mpRuvoActor)
    {
        return;
    }
    mpRuvoActor->initialize(ClActorInitData(name), false, nullptr);
    if (createTransforms() && mpRuvoActor->getSkeleton())
    {
        // The node is handed over as the bone array, so createTransforms has to succeed before
        // this.
        mpRuvoActor->getSkeleton()->SetBoneArray(mpTransformNode);
    }
    mpRuvoActor->createCollisionSpheres();
}

void ClMountedOperatorObj::activate()
{
    if (mbActive)
    {
        return;
    }
    mbActive = true;
    // Cleared on each activation, so a figure that comes back is not built or drawn before it has
    // been animated again.
    mbActionTicked = false;
    mpTickAttrib = ClTickManager::smManager.allocateFromPool();
    if (mpTickAttrib)
    {
        mpTickAttrib->setPhasedTick(scTickAction, static_cast<ClTickFunc>(&ClMountedOperatorObj::tickAction));
        mpTickAttrib->setPhasedTick(scTickBuild, static_cast<ClTickFunc>(&ClMountedOperatorObj::tickBuild));
        ClTickManager::smManager.addAttribute(mpTickAttrib, this, false);
    }
    mpDrawAttrib = ClDrawManager::smManager.allocateFromPool();
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&ClMountedOperatorObj::draw);
        mpDrawAttrib->mpSetLightsFunc =
            static_cast<ClDrawAttrib::SetLightsFunc>(&ClMountedOperatorObj::updateNearLights);
        // Sector and visibility are filled in before the attribute is registered, so the draw
        // manager gets it with current values.
        refreshDrawAttrib();
        ClDrawManager::smManager.addAttribute(mpDrawAttrib, this, false);
    }
    if (!mpTickAttrib || !mpDrawAttrib)
    {
        ClDevConsole::printf("ClMountedOperatorObj: {yWARNING}: no free %s attribute: the figure is not shown\n",
                             mpTickAttrib ? "draw" : "tick");
    }
}

void ClMountedOperatorObj::releaseAttributes()
{
    ClScriptObj::releaseTickAttrib(mpTickAttrib);
    if (mpDrawAttrib)
    {
        // An attribute that is under a manager is unlinked before it goes back to the pool; one
        // that was taken but not added goes straight back.
        if (mpDrawAttrib->mpAttributeManager)
        {
            ClDrawManager::smManager.removeAttribute(mpDrawAttrib, false);
        }
        ClDrawManager::smManager.releaseToPool(mpDrawAttrib, false);
        // Both deactivate and removeAllAttributesAndServices come here, and the null pointer makes
        // the later call skip the draw side.
        mpDrawAttrib = nullptr;
    }
}

void ClMountedOperatorObj::deactivate()
{
    if (!mbActive)
    {
        return;
    }
    mbActive = false;
    releaseAttributes();
}

void ClMountedOperatorObj::releaseActor()
{
    if (mpRuvoActor)
    {
        mpRuvoActor->release();
        mpRuvoActor = nullptr;
    }
}

void ClMountedOperatorObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
    releaseAttributes();
}

void ClMountedOperatorObj::refreshDrawAttrib()
{
    mpDrawAttrib->mSectorIndex = mSectorIndex;
    mpDrawAttrib->setVisibilityFromActor(mpRuvoActor, mLocation.mMatrix);
}

void ClMountedOperatorObj::tickAction(float deltaSec)
{
    if (mpRuvoActor)
    {
        mpRuvoActor->tick(deltaSec);
        mpRuvoActor->updatePosition(deltaSec, mbUpdatePosition ? ClActor::eMoveOwner : ClActor::eKeepOwner);
    }
    if (mpDrawAttrib)
    {
        // Refreshed after updatePosition, which may have moved the object, so that sector and
        // visibility match this tick's place.
        refreshDrawAttrib();
    }
    mbActionTicked = true;
}

void ClMountedOperatorObj::tickBuild(float)
{
    if (mbActionTicked && mpRuvoActor)
    {
        mpRuvoActor->buildActor();
    }
}

void ClMountedOperatorObj::draw(ClCamera& camera, int planeFlags)
{
    if (mbActionTicked && mpRuvoActor)
    {
        mpRuvoActor->draw(camera, mDrawLightMask, planeFlags);
    }
}

void ClMountedOperatorObj::updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights)
{
    mDrawLightMask = ClDynamicLightManager::getNearestLightMask(mLocation.mPosition, lights);
}
