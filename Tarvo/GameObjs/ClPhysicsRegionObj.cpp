/*
 * Makes a box-shaped region that a script describes and places. sauSetupPhysicsRegion reads the
 * type, size, direction and strength, and activate then takes tick, draw and collision attributes
 * from their pools, which deactivate and removeAllAttributesAndServices give back. Setup belongs
 * before activate, because the collision box takes its size there, and before the position and
 * rotation calls, because it resets the transform.
 */
#include "Tarvo/GameObjs/ClPhysicsRegionObj.h"

#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"

const ClRTTI ClPhysicsRegionObj::msRTTI = {"ClPhysicsRegionObj", &ClScriptObj::msRTTI};

ClPhysicsRegionObj::ClPhysicsRegionObj()
{
    mpRTTI = &msRTTI;
}

void ClPhysicsRegionObj::reset()
{
    ClMatrix identity;
    identity.loadIdentity();
    setMatrix(identity);
    teleported();
}

void ClPhysicsRegionObj::activate()
{
    ClScriptObj::activate();
    const char* name = mpObjName ? mpObjName : "";
    // Each attribute is taken only if none is held, so a repeated activate fills the gaps without
    // registering one twice. An empty pool does not stop the other two from being taken.
    if (!mpTickAttrib && (mpTickAttrib = ClTickManager::smManager.allocateFromPool()) != nullptr)
    {
        mpTickAttrib->setPhasedTick(0, static_cast<ClTickFunc>(&ClPhysicsRegionObj::tick));
        ClTickManager::smManager.addAttribute(mpTickAttrib, this, false);
    }
    if (!mpDrawAttrib && (mpDrawAttrib = ClDrawManager::smManager.allocateFromPool()) != nullptr)
    {
        mpDrawAttrib->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&ClPhysicsRegionObj::draw);
        // Both corners are the object's position, so the visibility box starts as a single point.
        mpDrawAttrib->setVisibilityAabb(mLocation.mPosition, mLocation.mPosition);
        ClDrawManager::smManager.addAttribute(mpDrawAttrib, this, false);
    }
    if (!mpCollisionAttrib && (mpCollisionAttrib = ClCollisionManager::smManager.allocateFromPool()) != nullptr)
    {
        // Using the half size as the offset too puts one corner of the box at the object's origin.
        // Width 4, depth 2 and height 6 give a half of (2, 1, 3), so the box spans 0 to 4 in X, 0
        // to 2 in Y and 0 to 6 in Z.
        const ClVector3d half(mWidth * 0.5f, mDepth * 0.5f, mHeight * 0.5f);
        mpCollisionAttrib->setObb(half);
        mpCollisionAttrib->mLocalOffset = half;
        mpCollisionAttrib->mMask = scCollisionMask;
        mpCollisionAttrib->mSectorIndex = mSectorIndex;
        ClCollisionManager::smManager.addAttribute(mpCollisionAttrib, this, false);
    }
    // The warning names just the first one missing, in the order tick, draw, collision; with both
    // draw and collision missing it says "draw".
    if (!mpTickAttrib || !mpDrawAttrib || !mpCollisionAttrib)
    {
        ClDevConsole::printf("ClPhysicsRegionObj: {yWARNING}: \"%s\" goes without a %s attribute: none free\n", name,
                             !mpTickAttrib ? "tick" : (!mpDrawAttrib ? "draw" : "collision"));
    }
}

void ClPhysicsRegionObj::deactivate()
{
    ClScriptObj::deactivate();
    releaseTickAttrib(mpTickAttrib);
    releaseDrawAttrib(mpDrawAttrib);
    ClCollisionManager::smManager.giveBack(mpCollisionAttrib, true);
}

void ClPhysicsRegionObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
    ClTickManager::smManager.releaseHeld(mpTickAttrib);
    ClDrawManager::smManager.releaseHeld(mpDrawAttrib);
    ClCollisionManager::smManager.giveBack(mpCollisionAttrib, false);
}

void ClPhysicsRegionObj::sauSetupPhysicsRegion()
{
    // This returns the object to the identity transform, so a position or rotation set earlier is
    // lost.
    reset();
    int type = REGION_NONE;
    ClScript::getParam(type);
    mRegionType = REGION_TYPE(type);
    // The reads follow the order of the script's arguments, so a change here must be matched in
    // the scripts.
    ClScript::getParam(mWidth);
    ClScript::getParam(mDepth);
    ClScript::getParam(mHeight);
    ClScript::getParam(mDirection);
    ClScript::getParam(mStrength);
}

void ClPhysicsRegionObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClPhysicsRegionObj> scaMethods[] = {
        {"sauSetupPhysicsRegion", &ClPhysicsRegionObj::sauSetupPhysicsRegion},
        {"sauSetPosition", &ClPhysicsRegionObj::sauSetPosition},
        {"sauSetRotation", &ClPhysicsRegionObj::sauSetRotation},
        {"sauSetSector", &ClPhysicsRegionObj::sauSetSector},
    };
    QzBindScriptMethods("ClPhysicsRegionObj", scaMethods);
}
