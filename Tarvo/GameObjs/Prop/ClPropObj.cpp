#include "Tarvo/GameObjs/Prop/ClPropObj.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Services/ClFadeService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/DB/ClPropDB.h"

void ClPropStats::reset()
{
    ClObjectStats::reset();
    mFlags |= ePlayer1CanHit | ePlayer2CanHit | eEnemiesCanHit | eNPCsCanHit;
    mAttacksThatHitMask = 0xFFFFFFFFu;
}

void ClPropStats::setCanHit(uint8_t flag, bool on)
{
    mFlags = static_cast<uint8_t>(on ? (mFlags | flag) : (mFlags & ~flag));
}

const ClRTTI ClPropObj::msRTTI = {"ClPropObj", &ClScriptObj::msRTTI};

ClPropObj::ClPropObj()
    : mpTickAttrib(nullptr), mpDrawAttrib(nullptr), mFrameDrawLightMask(0), mCollisionType(0), mpRecord(nullptr),
      mLocalOffset(0.0f, 0.0f, 0.0f), mExtents(0.0f, 0.0f, 0.0f), mRadius(0.0f), mIsMultiProp(false), mSurfaceType(0),
      mCollectionName(SYMBOL_NULL), mbPossessed(false), mIsDestructible(false), mIsTargetable(false),
      mIsInvulnerable(false), mPlayerOnlyStrikable(false), mbIsReactable(false), mLastModulationColorPos(0.0f, 0.0f, 0.0f)
{
    mpRTTI = &msRTTI;
    mPrevMatrix.loadIdentity();
}

void ClPropObj::teleported()
{
    mPrevMatrix = mLocation.mMatrix;
}

bool ClPropObj::handleMessage(const ClMsg* msg)
{
    if (mbPossessed)
    {
        return true;
    }
    switch (msg->mType)
    {
    case ClMsg::MSG_SERVICE:
    {
        const char* name = msg->getName();
        if (name && std::strcmp(name, "DeathFade") == 0)
        {
            handleDeathFade();
        }
        return true;
    }
    case ClMsg::MSG_EXPLOSION:
        handleExplosion(static_cast<const ClMsgExplosion*>(msg));
        return true;
    default:
        return ClScriptObj::handleMessage(msg);
    }
}

void ClPropObj::fadeOut(float duration, float alphaStart, float alphaFinal)
{
    ClFadeService* fade = QzConstructService<ClFadeService>();
    if (!fade)
    {
        return;
    }
    fade->initialize();
    fade->mDeathFade = true;
    fade->mStartFadeTime = 0.0f;
    fade->mEndFadeTime = duration;
    fade->mLifeSpan = duration;
    fade->mAlphaStart = alphaStart;
    fade->mAlphaFinal = alphaFinal;
    ClServiceManager::addService(fade, this);
}

void ClPropObj::sauFade()
{
    float duration = 0.0f;
    float alphaStart = 1.0f;
    float alphaFinal = 0.0f;
    ClScript::getParam(duration);
    ClScript::getParam(alphaStart);
    ClScript::getParam(alphaFinal);
    fadeOut(duration, alphaStart, alphaFinal);
}

void ClPropObj::tickInitial(float)
{
    mPrevMatrix = mLocation.mMatrix;
}

void ClPropObj::tickAction(float dt)
{
    if (!mpRecord)
    {
        return;
    }
    const ClVector3d velocity(mpRecord->maRotVel[0], mpRecord->maRotVel[1], mpRecord->maRotVel[2]);
    if (dotProduct3d(velocity, velocity) > 0.0f)
    {
        setRotation(mLocation.mRotation + velocity * dt);
    }
}

void ClPropObj::tickFinal(float dt)
{
    mStruckByHistory.advance(dt);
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
    mIsDestructible = false;
    mIsTargetable = false;
    mPropElsRecord = ClPropElsRecord();
    mPropStats.reset();
    mStruckByHistory.reset();
    mpRecord = nullptr;
}

void ClPropObj::initializeBySymbol(SYMBOL, SYMBOL collection, int collisionType)
{
    setAssetCollection(collection);
    mpRecord = ClPropDB::instance().getPropRecordBySymbol(collection);
    mIsInvulnerable = false;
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

ClPropInstance* ClPropObj::newPropInstance(ClProp* prop)
{
    void* memory = ClMemory::allocate(sizeof(ClPropInstance), 16);
    if (!memory)
    {
        ClDevConsole::printf("ClPropObj: {rERROR}: no memory for a prop instance\n");
        return nullptr;
    }
    ClPropInstance* instance = new (memory) ClPropInstance();
    instance->initialize(prop);
    return instance;
}

void ClPropObj::drawInstance(ClPropInstance& instance, const ClDrawAttrib& attrib, ClCamera& camera,
                             const ClMatrix& matrix, const ClVector3d& position, int lightMask, int flags,
                             const ClMatrix* subobjMatrices)
{
    const ClDrawAttribState& state = attrib.mState;
    instance.mModulationColor =
        ClVector4d(state.mModulationColor.x, state.mModulationColor.y, state.mModulationColor.z, 1.0f);
    instance.mAlpha = state.mAlpha * state.mAlphaModulation;
    instance.mDrawReflection = state.mEnableReflection;
    instance.mDrawShadow = state.mEnableShadow;
    instance.draw(camera, matrix, lightMask, flags, position, subobjMatrices);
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

ClMatrix ClPropObj::getProjectileTarget() const
{
    ClMatrix target = mLocation.mMatrix;
    if (mpRecord)
    {
        target.translateLocal(mpRecord->mProjectileTargetOffsetX, mpRecord->mProjectileTargetOffsetY,
                              mpRecord->mProjectileTargetOffsetZ);
    }
    return target;
}

void ClPropObj::getHitPoints(int& maximum, int& current) const
{
    maximum = mPropStats.mMaxHP;
    current = mPropStats.mHP;
}

void ClPropObj::setModifiers(bool player1, bool player2, bool enemies, bool npcs, bool meta2, bool meta3, bool meta9,
                             bool meta0, bool meta8, bool reactable)
{
    mPropStats.setCanHit(ClPropStats::ePlayer1CanHit, player1);
    mPropStats.setCanHit(ClPropStats::ePlayer2CanHit, player2);
    mPropStats.setCanHit(ClPropStats::eEnemiesCanHit, enemies);
    mPropStats.setCanHit(ClPropStats::eNPCsCanHit, npcs);
    const struct
    {
        bool mOn;
        int mBit;
    } metaBits[] = {{meta2, 2}, {meta3, 3}, {meta9, 9}, {meta0, 0}, {meta8, 8}};
    for (const auto& meta : metaBits)
    {
        const uint32_t bit = 1u << meta.mBit;
        mPropStats.mAttacksThatHitMask = meta.mOn ? (mPropStats.mAttacksThatHitMask | bit)
                                                  : (mPropStats.mAttacksThatHitMask & ~bit);
    }
    mbIsReactable = reactable;
}

void ClPropObj::heal(int amount)
{
    mPropStats.mHP = std::min(mPropStats.mHP + amount, mPropStats.mMaxHP);
    ClScript::handleEvent(mpObjHeader, "PropHealed", 1, ClScriptParam(mPropStats.mHP));
}

void ClPropObj::changeHitPoints(int maximum, int current)
{
    if (maximum >= 0)
    {
        mPropStats.mMaxHP = maximum;
    }
    if (current >= 0)
    {
        mPropStats.mHP = current;
    }
    mPropStats.mHP = std::min(mPropStats.mHP, mPropStats.mMaxHP);
    ClScript::handleEvent(mpObjHeader, "PropHealed", 1, ClScriptParam(mPropStats.mHP));
}

void ClPropObj::resurrect()
{
    mStruckByHistory.reset();
    mPropStats.mHP = mPropStats.mMaxHP;
    mIsDestructible = mPropStats.mMaxHP >= 1;
    mIsTargetable = mIsDestructible;
}

void ClPropObj::setPropStats(float maxHitPoints, float pointsReward, float experienceReward, bool crashable)
{
    mPropElsRecord.mMaxHitPoints = maxHitPoints;
    mPropElsRecord.mPointsReward = pointsReward;
    mPropElsRecord.mExperienceReward = experienceReward;
    mPropElsRecord.mCrashable = crashable;
    // Truncated toward zero: 0.5 gives 0, 1.9 gives 1. Out-of-range script
    // values are held to the int range rather than converted undefined.
    int hitPoints = 0;
    if (maxHitPoints >= 2147483520.0f)
    {
        hitPoints = 2147483647;
    }
    else if (maxHitPoints > -2147483648.0f)
    {
        hitPoints = static_cast<int>(maxHitPoints);
    }
    mPropStats.mHP = hitPoints;
    mPropStats.mMaxHP = hitPoints;
    mIsDestructible = hitPoints >= 1;
    mIsTargetable = mIsDestructible;
}

void ClPropObj::sauSetPropStats()
{
    float maxHitPoints = 0.0f;
    float pointsReward = 0.0f;
    float experienceReward = 0.0f;
    bool crashable = false;
    ClScript::getParam(maxHitPoints);
    ClScript::getParam(pointsReward);
    ClScript::getParam(experienceReward);
    ClScript::getParam(crashable);
    setPropStats(maxHitPoints, pointsReward, experienceReward, crashable);
}

void ClPropObj::sauSetCrashable()
{
    bool crashable = false;
    ClScript::getParam(crashable);
    mPropElsRecord.mCrashable = crashable;
}

void ClPropObj::sauSetPlayerOnlyStrikable()
{
    bool only = false;
    ClScript::getParam(only);
    mPlayerOnlyStrikable = only;
}
