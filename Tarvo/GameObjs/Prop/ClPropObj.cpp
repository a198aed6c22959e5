#include "Tarvo/GameObjs/Prop/ClPropObj.h"

#include <algorithm>

#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/DB/ClPropDB.h"

const ClRTTI ClPropObj::msRTTI = {"ClPropObj", &ClScriptObj::msRTTI};

ClPropObj::ClPropObj()
    : mpTickAttrib(nullptr), mpDrawAttrib(nullptr), mFrameDrawLightMask(0), mCollisionType(0), mpRecord(nullptr),
      mLocalOffset(0.0f, 0.0f, 0.0f), mExtents(0.0f, 0.0f, 0.0f), mRadius(0.0f), mIsMultiProp(false), mSurfaceType(0),
      mCollectionName(SYMBOL_NULL), mbPossessed(false), mLastModulationColorPos(0.0f, 0.0f, 0.0f)
{
    mpRTTI = &msRTTI;
    mPrevMatrix.loadIdentity();
}

void ClPropObj::teleported()
{
    mPrevMatrix = mLocation.mMatrix;
}

void ClPropObj::tickInitial(float)
{
    mPrevMatrix = mLocation.mMatrix;
}

void ClPropObj::updateMatrix(const ClMatrix& matrix)
{
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mSectorIndex = mSectorIndex;
        mpDrawAttrib->setVisibilityMatrix(matrix);
    }
}

void ClPropObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
    if (mpTickAttrib)
    {
        ClTickManager::smManager.releaseToPool(mpTickAttrib, false);
        mpTickAttrib = nullptr;
    }
    if (mpDrawAttrib)
    {
        ClDrawManager::smManager.releaseToPool(mpDrawAttrib, false);
        mpDrawAttrib = nullptr;
    }
}

void ClPropObj::reset()
{
    ClMatrix identity;
    identity.loadIdentity();
    setMatrix(identity);
    teleported();
    mCollisionType = 0;
    mpRecord = nullptr;
}

void ClPropObj::initializeBySymbol(SYMBOL, SYMBOL collection, int collisionType)
{
    setAssetCollection(collection);
    mpRecord = ClPropDB::instance().getPropRecordBySymbol(collection);
    mCollisionType = collisionType;
    if (mpRecord && mpRecord->mBBoxValid)
    {
        const ClVector3d minimum(mpRecord->mBBoxMin[0], mpRecord->mBBoxMin[1], mpRecord->mBBoxMin[2]);
        const ClVector3d maximum(mpRecord->mBBoxMax[0], mpRecord->mBBoxMax[1], mpRecord->mBBoxMax[2]);
        mLocalOffset = (maximum + minimum) * 0.5f;
        mExtents = (maximum - minimum) * 0.5f;
        mRadius = std::max(mExtents.x, std::max(mExtents.y, mExtents.z));
    }
    mPrevMatrix = mLocation.mMatrix;
}

void ClPropObj::activate()
{
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    mpTickAttrib = ClTickManager::smManager.allocateFromPool();
    if (mpTickAttrib)
    {
        mpTickAttrib->setPhasedTick(eTickInitial, static_cast<ClTickFunc>(&ClPropObj::tickInitial));
        mpTickAttrib->setPhasedTick(eTickAction, static_cast<ClTickFunc>(&ClPropObj::tickAction));
        mpTickAttrib->setPhasedTick(eTickCollision, static_cast<ClTickFunc>(&ClPropObj::tickCollision));
        mpTickAttrib->setPhasedTick(eTickBuild, static_cast<ClTickFunc>(&ClPropObj::tickBuild));
        mpTickAttrib->setPhasedTick(eTickFinal, static_cast<ClTickFunc>(&ClPropObj::tickFinal));
        ClTickManager::smManager.addAttribute(mpTickAttrib, this, false);
    }
    mpDrawAttrib = ClDrawManager::smManager.allocateFromPool();
    if (mpDrawAttrib)
    {
        mpDrawAttrib->setVisibilitySphere(mLocalOffset, mRadius);
        mpDrawAttrib->setVisibilityMatrix(mLocation.mMatrix);
        mpDrawAttrib->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&ClPropObj::draw);
        mpDrawAttrib->mpSetLightsFunc = static_cast<ClDrawAttrib::SetLightsFunc>(&ClPropObj::updateNearLights);
        ClDrawManager::smManager.addAttribute(mpDrawAttrib, this, false);
    }
    if (!mpTickAttrib || !mpDrawAttrib)
    {
        ClDevConsole::printf("ClPropObj: {yWARNING}: no free %s attribute for \"%s\"\n", mpTickAttrib ? "draw" : "tick",
                             mpObjName ? mpObjName : "");
    }
}

void ClPropObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClScriptObj::deactivate();
    if (mpTickAttrib)
    {
        ClTickManager::smManager.removeAttribute(mpTickAttrib, false);
        ClTickManager::smManager.releaseToPool(mpTickAttrib, false);
        mpTickAttrib = nullptr;
    }
    if (mpDrawAttrib)
    {
        ClDrawManager::smManager.removeAttribute(mpDrawAttrib, false);
        ClDrawManager::smManager.releaseToPool(mpDrawAttrib, false);
        mpDrawAttrib = nullptr;
    }
}

void ClPropObj::updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights)
{
    mFrameDrawLightMask = ClDynamicLightManager::getNearestLightMask(mLocation.mPosition, lights);
}

void ClPropObj::updateModulationColor()
{
    if (getOwner())
    {
        return;
    }
    const ClVector3d moved = mLocation.mPosition - mLastModulationColorPos;
    if (dotProduct3d(moved, moved) <= 0.0001f)
    {
        return;
    }
    mLastModulationColorPos = mLocation.mPosition;
    const ClVector3d start = mLocation.mPosition + ClVector3d(0.0f, 0.0f, 2.0f);
    ClCollisionArg arg;
    arg.setSegment(start, start + ClVector3d(0.0f, 0.0f, -50.0f));
    arg.mExclusionFlagMask = 8;
    ClWorld::isPointCollision(arg);
    ClVector3d colour(1.0f, 0.0f, 1.0f);
    if (arg.mIsCollision && arg.mpCollisionTriangle)
    {
        arg.mpCollisionTriangle->modulationColor(start + arg.mDelta * arg.mDeltaRatio, colour, arg.mSectorIndex);
        mSurfaceType = arg.mpCollisionTriangle->mSurfaceType;
    }
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mState.setModulationColor(colour);
    }
}

void ClPropObj::sauGetOnStrikePfxId()
{
    ClScript::returnValue(mpRecord ? mpRecord->mOnStrikeParticleID : -1);
}

void ClPropObj::sauGetOnDamagePfxId()
{
    ClScript::returnValue(mpRecord ? mpRecord->mOnDamageParticleID : -1);
}

void ClPropObj::sauGetOnDestroyPfxId()
{
    ClScript::returnValue(mpRecord ? mpRecord->mOnDestroyParticleID : -1);
}

void ClPropObj::sauGetOnIdlePfxId()
{
    ClScript::returnValue(mpRecord ? mpRecord->mOnIdleParticleID : -1);
}
