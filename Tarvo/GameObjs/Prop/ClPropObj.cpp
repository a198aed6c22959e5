/*
 * Holds what props share: registration with the engine's managers, damage, script events and
 * drawing. Messages enter at handleMessage, and the strike handlers mostly refuse friends before
 * they call struck. That method applies the remaining filters, lowers the hit points and calls
 * handleStruckAndDestroyedProp when none are left. Collection and stats must be set before
 * activate, which reads the extents and the destructible and targetable flags to decide what to
 * register. The draw and instance helpers also work without a ClPropObj, and ClHeldPropObj uses
 * them so.
 */
#include "Tarvo/GameObjs/Prop/ClPropObj.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClExplodeAttribManager.h"
#include "QzEngine/Game/Services/ClSoundEmitterService.h"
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
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/GameAttribs/ClPhysicsManager.h"
#include "Tarvo/DB/ClPropDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClGameCharacter.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/QzSpritePowers.h"
#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

void ClPropStats::reset()
{
    ClObjectStats::reset();
    // Starts fully open: both players, enemies and NPCs may hit the prop, with any meta attack.
    // setModifiers narrows this down later.
    mFlags |= ePlayer1CanHit | ePlayer2CanHit | eEnemiesCanHit | eNPCsCanHit;
    mAttacksThatHitMask = 0xFFFFFFFFu;
}

void ClPropStats::setCanHit(uint8_t flag, bool on)
{
    // Sets or clears one flag and keeps the rest: clearing 0x02 in 0x0F leaves 0x0D. The cast is
    // needed because the bit operations yield an int.
    mFlags = static_cast<uint8_t>(on ? (mFlags | flag) : (mFlags & ~flag));
}

const ClRTTI ClPropObj::msRTTI = {"ClPropObj", &ClScriptObj::msRTTI};

ClPropObj::ClPropObj()
    : mpTickAttrib(nullptr), mpDrawAttrib(nullptr), mpCollisionAttrib(nullptr), mFrameDrawLightMask(0), mCollisionType(0), mpRecord(nullptr),
      mLocalOffset(0.0f, 0.0f, 0.0f), mExtents(0.0f, 0.0f, 0.0f), mRadius(0.0f), mIsMultiProp(false), mSurfaceType(0),
      mCollectionName(SYMBOL_NULL), mbPossessed(false), mIsDestructible(false), mIsTargetable(false),
      mIsInvulnerable(false), mPlayerOnlyStrikable(false), mbIsReactable(false), mLastModulationColorPos(0.0f, 0.0f, 0.0f)
{
    mpRTTI = &msRTTI;
    mPrevMatrix.loadIdentity();
    mTargetableAttrib.mFactionID = -1;
    mTargetableAttrib.mTargetMeList.initialize(this);
}

void ClPropObj::teleported()
{
    // Makes the previous matrix equal to the current one, so a jump does not look like movement
    // within the frame.
    mPrevMatrix = mLocation.mMatrix;
}

bool ClPropObj::handleMessage(const ClMsg* msg)
{
    // A possessed prop swallows the messages that get here, so it takes no damage and accepts no
    // targeting requests.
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
    // The strike cases return true even when the strike is refused. True here means the message
    // was dealt with, not that the prop was hurt.
    case MSG_STRUCK:
        handleStruck(static_cast<const ClMsgStruck*>(msg));
        return true;
    case MSG_STRUCK_BY_WEAPON:
        handleStruckByWeapon(static_cast<const ClMsgStruckByWeapon*>(msg));
        return true;
    case MSG_STRUCK_BY_PROJECTILE:
        handleStruckByProjectile(static_cast<const ClMsgStruckByProjectile*>(msg));
        return true;
    case MSG_STRUCK_BY_SPLASH_DAMAGE:
        handleStruckBySplashDamage(static_cast<const ClMsgStruckBySplashDamage*>(msg));
        return true;
    case MSG_STRUCK_BY_SHOULDER_CHARGE:
        handleStruckByShoulderCharge(static_cast<const ClMsgStruckByShoulderCharge*>(msg));
        return true;
    case MSG_STRUCK_BY_DEVICE:
        handleStruckByDevice(static_cast<const ClMsgStruckByDevice*>(msg));
        return true;
    case MSG_TARGET:
        // The only case that passes on its handler's own result, so the sender learns whether the
        // target list took the change.
        return handleTarget(static_cast<const ClMsgTarget*>(msg));
    default:
        return ClScriptObj::handleMessage(msg);
    }
}

void ClPropObj::fadeOut(float duration, float alphaStart, float alphaFinal)
{
    ClFadeService::startDeathFade(this, duration, alphaStart, alphaFinal);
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
    // Remembers where the prop stood before tickAction turns it.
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
        // The record holds a turning speed per second: 90 with a dt of 0.5 adds 45. The squared
        // length test above spares props without rotation a matrix update on each tick.
        setRotation(mLocation.getRotation() + velocity * dt);
    }
}

void ClPropObj::tickFinal(float dt)
{
    // Moves the strike history forward in time, which lets an implement strike again once its
    // window has passed.
    mStruckByHistory.advance(dt);
}

void ClPropObj::updateMatrix(const ClMatrix& matrix)
{
    // Without an attribute, as before activation, there is nothing to update; activate sets the
    // matrix itself.
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mSectorIndex = mSectorIndex;
        mpDrawAttrib->setVisibilityMatrix(matrix);
    }
}

void ClPropObj::removeAllAttributesAndServices()
{
    // The base clears its part first, then the tick and draw attributes still held by this object
    // are given back to their managers.
    ClAttributeObj::removeAllAttributesAndServices();
    ClTickManager::smManager.releaseHeld(mpTickAttrib);
    ClDrawManager::smManager.releaseHeld(mpDrawAttrib);
}

void ClPropObj::reset()
{
    ClMatrix identity;
    identity.loadIdentity();
    setMatrix(identity);
    // Must follow setMatrix, or the previous matrix would still hold the old place.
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
    // This call is virtual, so a derived class builds its own instance here, before the record is
    // looked up.
    setAssetCollection(collection);
    mpRecord = ClPropDB::instance().getPropRecordBySymbol(collection);
    mIsInvulnerable = false;
    mCollisionType = collisionType;
    if (mpRecord && mpRecord->mBBoxValid)
    {
        const ClVector3d minimum(mpRecord->mBBoxMin[0], mpRecord->mBBoxMin[1], mpRecord->mBBoxMin[2]);
        const ClVector3d maximum(mpRecord->mBBoxMax[0], mpRecord->mBBoxMax[1], mpRecord->mBBoxMax[2]);
        // Turns corners into centre and half sizes: a minimum of (-1, 0, 0) and a maximum of (3,
        // 2, 4) give offset (1, 1, 2), extents (2, 1, 2) and radius 2, the largest half size.
        // Without a valid box the earlier values stay.
        mLocalOffset = (maximum + minimum) * 0.5f;
        mExtents = (maximum - minimum) * 0.5f;
        mRadius = std::max(mExtents.x, std::max(mExtents.y, mExtents.z));
    }
    mPrevMatrix = mLocation.mMatrix;
}

// Registers the prop with the managers it needs. Tick and draw attributes come from pools that may
// be empty; each is handled on its own, so a prop can end up drawn but not ticked, or the reverse.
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
        // The callbacks are pointers to virtual methods, so an override such as
        // ClAnimPropObj::tickAction runs although ClPropObj is named here.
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
        // Uses the offset and radius as they are now. Changing them later does not alter the
        // sphere already given to the attribute.
        mpDrawAttrib->setVisibilitySphere(mLocalOffset, mRadius);
        mpDrawAttrib->setVisibilityMatrix(mLocation.mMatrix);
        mpDrawAttrib->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&ClPropObj::draw);
        mpDrawAttrib->mpSetLightsFunc = static_cast<ClDrawAttrib::SetLightsFunc>(&ClPropObj::updateNearLights);
        ClDrawManager::smManager.addAttribute(mpDrawAttrib, this, false);
    }
    // Both flags are read only at this point, so stats set on an active prop do not register it.
    if (mIsDestructible)
    {
        ClExplodeAttribManager::smManager.addAttribute(&mExplodeAttrib, this, false);
    }
    if (mIsTargetable)
    {
        ClTargetableManager::smManager.addAttribute(&mTargetableAttrib, this, false);
    }
    if (!mpTickAttrib || !mpDrawAttrib)
    {
        // When both pools are empty, the message names only the tick attribute.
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
    releaseTickAttrib(mpTickAttrib);
    releaseDrawAttrib(mpDrawAttrib);
    releaseCollisionAttrib(false);
    // Both whatever the flags say now: a prop destroyed while active cleared
    // them after it registered. Removing what is not registered does nothing.
    ClExplodeAttribManager::smManager.removeAttribute(&mExplodeAttrib, false);
    ClTargetableManager::smManager.removeAttribute(&mTargetableAttrib, false);
}

// Creates an instance for a prop in memory aligned to 16 bytes. The result is null when memory
// runs out, and callers have to test for it.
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
    // The instance gets its look from the attribute on each draw, so a fade or colour change shows
    // at the next draw without touching the instance.
    const ClDrawAttribState& state = attrib.mState;
    instance.mModulationColor =
        ClVector4d(state.mModulationColor.x, state.mModulationColor.y, state.mModulationColor.z, 1.0f);
    // The two alpha values multiply: 0.8 and 0.5 give 0.4. The colour's fourth component stays 1,
    // as transparency travels in mAlpha.
    instance.mAlpha = state.mAlpha * state.mAlphaModulation;
    instance.mDrawReflection = state.mEnableReflection;
    instance.mDrawShadow = state.mEnableShadow;
    instance.draw(camera, matrix, lightMask, flags, position, subobjMatrices);
}

void ClPropObj::updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights)
{
    // Kept in a member because the light list is available only in this callback, while the mask
    // is needed in draw.
    mFrameDrawLightMask = ClDynamicLightManager::getNearestLightMask(mLocation.mPosition, lights);
}

// Tints the prop with the colour of the ground below it and notes the kind of surface. The result
// goes into the draw attribute's state, where drawInstance picks it up.
void ClPropObj::updateModulationColor()
{
    // A prop that has an owner keeps the colour it has.
    if (getOwner())
    {
        return;
    }
    const ClVector3d moved = mLocation.mPosition - mLastModulationColorPos;
    // A squared distance, so 0.0001 means 0.01 units of movement. A resting prop skips the
    // collision query.
    if (dotProduct3d(moved, moved) <= 0.0001f)
    {
        return;
    }
    mLastModulationColorPos = mLocation.mPosition;
    const ClVector3d start = mLocation.mPosition + ClVector3d(0.0f, 0.0f, 2.0f);
    ClCollisionArg arg;
    // The probe starts 2 units above the prop's origin and ends 48 below it. Starting higher lets
    // it find ground that lies level with the origin.
    arg.setSegment(start, start + ClVector3d(0.0f, 0.0f, -50.0f));
    arg.mExclusionFlagMask = 8;
    ClWorld::isPointCollision(arg);
    // Used when the probe finds no triangle. The surface type then keeps its last value.
    ClVector3d colour(1.0f, 0.0f, 1.0f);
    if (arg.mIsCollision && arg.mpCollisionTriangle)
    {
        // The point of contact is the start plus the share of the segment travelled before the
        // hit.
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
    // Without a record the script gets -1, as in the three getters below.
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
        // Moves along the prop's own axes, so the aim point turns with the prop. Without a record
        // it is the prop's origin.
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

// Sets who may hit the prop and which of five meta attacks count. Bits that have no parameter here
// keep their state.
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
        // The number in each parameter's name is its bit: meta3 as false clears bit 3, which turns
        // 0xFFFFFFFF into 0xFFFFFFF7.
        const uint32_t bit = 1u << meta.mBit;
        mPropStats.mAttacksThatHitMask = meta.mOn ? (mPropStats.mAttacksThatHitMask | bit)
                                                  : (mPropStats.mAttacksThatHitMask & ~bit);
    }
    mbIsReactable = reactable;
}

void ClPropObj::heal(int amount)
{
    // Held to the maximum: 90 plus 30 with a maximum of 100 gives 100. The event carries the
    // resulting hit points, not the amount healed.
    mPropStats.mHP = std::min(mPropStats.mHP + amount, mPropStats.mMaxHP);
    ClScript::handleEvent(mpObjHeader, "PropHealed", 1, ClScriptParam(mPropStats.mHP));
}

// A negative argument leaves its value alone. The current value is then held to the maximum, so
// (40, -1) on a prop with 100 hit points leaves 40. The event is raised even if nothing changed.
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
    // Read before the flag is overwritten below. It tells whether the prop had lost its place as a
    // target and has to be added again.
    const bool wasTargetable = mIsTargetable;
    mStruckByHistory.reset();
    mPropStats.mHP = mPropStats.mMaxHP;
    // A prop without a maximum stays indestructible and is no target.
    mIsDestructible = mPropStats.mMaxHP >= 1;
    mIsTargetable = mIsDestructible;
    // An inactive prop needs only the flags; activate registers it from them.
    if (!isActive())
    {
        return;
    }
    // Still active (fading out): a target again at once. The removal that
    // destruction queued is taken first, or it would undo the addition.
    if (mIsDestructible)
    {
        ClExplodeAttribManager::smManager.addAttribute(&mExplodeAttrib, this, false);
    }
    if (mIsTargetable && !wasTargetable)
    {
        ClTargetableManager::smManager.removeAttribute(&mTargetableAttrib, false);
        ClTargetableManager::smManager.addAttribute(&mTargetableAttrib, this, false);
    }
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
    // 2147483520 is the largest float below 2^31, so anything from there up is set to the int
    // maximum. Values at or below -2^31 pass neither test and give 0, as does a NaN.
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
    // Follows the truncated number: a script value of 0.5 makes a prop with no hit points, which
    // cannot be destroyed or targeted.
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
    // Read by handleStruckByShoulderCharge at the time of the hit, so a change takes effect at
    // once.
    mPropElsRecord.mCrashable = crashable;
}

void ClPropObj::sauSetPlayerOnlyStrikable()
{
    bool only = false;
    ClScript::getParam(only);
    mPlayerOnlyStrikable = only;
}

unsigned int QzGetMetaAttackMask(const ClAttackRecord* record)
{
    return record ? record->mMetaAttackMask : 0u;
}

namespace
{
const ClCharacterObj* asCharacter(const ClAttributeObj* object)
{
    // Checks the type before casting, and gives null for a null object or another kind, so callers
    // need a single test.
    return object && object->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<const ClCharacterObj*>(object) : nullptr;
}

int metaMaskOf(const ClAttackRecord* record)
{
    return static_cast<int>(QzGetMetaAttackMask(record));
}
} // namespace

// Decides by attacker and meta attack whether a strike may count, without changing anything. An
// attacker that is null or no character skips the first part and is tested by its attack alone.
bool ClPropObj::canBeStruckByAttack(const ClAttributeObj* attacker, const ClAttributeObj*,
                                    const ClAttackRecord* record, int metaAttackMask) const
{
    if (const ClCharacterObj* character = asCharacter(attacker))
    {
        const ClPlayer* player = QzPlayerManagement::findPlayer(*character->getEngineCharacter());
        // A character run by a player is judged by the player's number, any other by faction: 2
        // and above count as enemies, lower ones as NPCs.
        if (player)
        {
            if ((player->getIndex() == 1 && !mPropStats.canHit(ClPropStats::ePlayer1CanHit)) ||
                (player->getIndex() == 2 && !mPropStats.canHit(ClPropStats::ePlayer2CanHit)))
            {
                return false;
            }
        }
        else if (!mPropStats.canHit(character->getFactionID() >= 2 ? ClPropStats::eEnemiesCanHit
                                                                   : ClPropStats::eNPCsCanHit))
        {
            return false;
        }
    }
    // An attack without a record or without meta bits passes. Otherwise one shared bit is enough:
    // mask 0x8 against 0xFFFFFFF7 shares none and is refused.
    if (record && record->mMetaAttackMask != 0 &&
        (mPropStats.mAttacksThatHitMask & static_cast<uint32_t>(metaAttackMask)) == 0)
    {
        return false;
    }
    return true;
}

void ClPropObj::playSoundPair(int bank, int cue)
{
    // Both numbers must be above 0, so a record leaves a sound out with 0 or a negative value.
    if (bank > 0 && cue > 0)
    {
        QzCreateSoundEmitterService(nullptr, this, bank, cue, true);
    }
}

// The common end of the strike handlers. It returns false when a filter refuses the strike and
// true when it was accepted, which includes hits that cost no hit points. The attacker is who gets
// the credit, while the implement is what the strike history tracks.
bool ClPropObj::struck(const ClAttributeObj* attacker, const ClAttributeObj* implement, int damage,
                       const ClAttackRecord* record, int, int metaAttackMask)
{
    if (!mStruckByHistory.canBeStruckBy(implement) || !canBeStruckByAttack(attacker, implement, record, metaAttackMask))
    {
        return false;
    }
    // Recorded before the tests below: a strike they refuse still blocks the
    // same implement for the history's window.
    mStruckByHistory.isStruckBy(implement);
    if (mPlayerOnlyStrikable)
    {
        // A null attacker, as handleStruck and handleStruckByDevice pass, cannot be a human player
        // and is refused here.
        const ClCharacterObj* character = asCharacter(attacker);
        if (!character || !character->isHumanControlled())
        {
            return false;
        }
    }
    if (mpRecord && record)
    {
        // A mask of 0 in the record means no restriction. Otherwise one common bit is enough: 0x6
        // accepts an attack with 0x2 and refuses one with 0x8.
        if (mpRecord->mIncludeAttackMask != 0 && (mpRecord->mIncludeAttackMask & record->mAttackMask) == 0)
        {
            return false;
        }
        if (mpRecord->mIncludeMetaAttackMask != 0 &&
            (mpRecord->mIncludeMetaAttackMask & static_cast<uint32_t>(metaAttackMask)) == 0)
        {
            return false;
        }
    }
    const ClCharacterObj* character = asCharacter(attacker);
    if (!character && attacker && attacker->isKindOf(&ClProjectileObj::msRTTI))
    {
        // When the projectile itself is given as the attacker, its owner gets the credit.
        character = asCharacter(attacker->getOwner());
    }
    // A prop that is indestructible or already at 0 still accepts the strike, without sounds or
    // damage.
    if (mIsDestructible && mPropStats.mHP > 0)
    {
        if (mpRecord)
        {
            // Played before the invulnerability test, so an invulnerable prop still sounds when
            // hit.
            playSoundPair(mpRecord->mDamageBID, mpRecord->mDamageCID);
            playSoundPair(mpRecord->mDamageBID2, mpRecord->mDamageCID2);
        }
        if (!mIsInvulnerable)
        {
            if (record)
            {
                // Truncated on purpose: a multiplier of 0.5 does no damage.
                damage *= static_cast<int>(record->mPropDamageMultiplier);
            }
            mPropStats.mHP -= damage;
            if (mbIsReactable)
            {
                // A reactable prop gets the damage back at once: with 10 hit points and 4 damage
                // it stays at 10, yet the event below is still raised so its script can react.
                mPropStats.mHP += damage;
            }
            if (damage > 0)
            {
                // Raised before the value is held to 0, so 5 hit points less 8 damage are reported
                // as -3.
                ClScript::handleEvent(mpObjHeader, "PropDamaged", 1, ClScriptParam(mPropStats.mHP));
            }
            if (mPropStats.mHP <= 0)
            {
                // Set before the call, so the destruction code and its scripts read 0 and not a
                // negative number.
                mPropStats.mHP = 0;
                handleStruckAndDestroyedProp(ClVector3d(0.0f, 0.0f, 0.0f), static_cast<float>(damage));
            }
            if (damage > 0 && character)
            {
                character->sayOnPropHurt(metaAttackMask, this, record);
            }
        }
    }
    if (character && character->mpObjHeader && record)
    {
        // Goes to the attacker's script, not the prop's, and also for accepted hits that did no
        // damage.
        ClScript::handleEvent(character->mpObjHeader, "OnHitSuccess", 2, ClScriptParam(mpObjHeader),
                              ClScriptParam(metaAttackMask));
    }
    return true;
}

bool ClPropObj::handleStruck(const ClMsgStruck* msg)
{
    if (ClAI::areFriends(this, msg->mFactionId))
    {
        return false;
    }
    // No attacker is passed, so the player and faction flags are not consulted. The instigator
    // serves only as the implement for the strike history.
    return struck(nullptr, msg->mpInstigator, msg->mDamage, msg->mpAttackRecord, msg->mAttackMask,
                  metaMaskOf(msg->mpAttackRecord));
}

bool ClPropObj::handleStruckByWeapon(const ClMsgStruckByWeapon* msg)
{
    const ClAttributeObj* attacker = msg->mpAttacker;
    const ClAttributeObj* weapon = msg->mpWeapon;
    if (ClAI::areFriends(this, attacker))
    {
        return false;
    }
    // Has to be asked before struck, which records the weapon and so blocks it. The events are
    // raised ahead of the other filters in struck, so a script may hear of a strike that is then
    // refused.
    if (mStruckByHistory.canBeStruckBy(weapon))
    {
        ClScript::handleEvent(mpObjHeader, "StruckByWeapon", 1, ClScriptParam(msg->mCollisionPoint));
        const ClPlayerObj* player =
            attacker && attacker->isKindOf(&ClPlayerObj::msRTTI) ? static_cast<const ClPlayerObj*>(attacker) : nullptr;
        // Raised in addition to the plain event, while the player's damage boost timer is still
        // running.
        if (player && player->mpSpritePowerData && player->mpSpritePowerData->mDamageBoostTimer > 0.0f)
        {
            ClScript::handleEvent(mpObjHeader, "StruckByDamageBoostedWeapon", 1, ClScriptParam(msg->mCollisionPoint));
        }
    }
    return struck(attacker, weapon, msg->mDamage, msg->mpAttackRecord, msg->mAttackMask,
                  metaMaskOf(msg->mpAttackRecord));
}

bool ClPropObj::handleStruckByProjectile(const ClMsgStruckByProjectile* msg)
{
    ClProjectileObj* projectile = msg->mpProjectile;
    bool accepted = false;
    if (!ClAI::areFriends(this, msg->mFactionId))
    {
        accepted = struck(msg->mpFirer, projectile, msg->mDamage, msg->mpAttackRecord, msg->mAttackMask,
                          metaMaskOf(msg->mpAttackRecord));
        // Only for an accepted strike whose record has meta bit 29 set.
        if (accepted && (QzGetMetaAttackMask(msg->mpAttackRecord) & (1u << 29)) != 0)
        {
            ClScript::handleEvent(mpObjHeader, "StruckByGobstone");
        }
    }
    if (projectile)
    {
        // A friend's projectile still ends on the prop.
        projectile->strike(this, 2);
    }
    return accepted;
}

bool ClPropObj::handleStruckBySplashDamage(const ClMsgStruckBySplashDamage* msg)
{
    if (ClAI::areFriends(this, msg->mFactionId))
    {
        return false;
    }
    // As with weapons, asked before struck records the implement. Records with meta bit 2 (value
    // 4) raise no event, and the event carries the prop's own position.
    if (mStruckByHistory.canBeStruckBy(msg->mpImplement) && msg->mpAttackRecord &&
        (msg->mpAttackRecord->mMetaAttackMask & 4u) == 0)
    {
        ClScript::handleEvent(mpObjHeader, "StruckByWeapon", 1, ClScriptParam(mLocation.mPosition));
    }
    // The meta mask comes from the message here; the other handlers take it from the attack
    // record.
    return struck(msg->mpAttacker, msg->mpImplement, msg->mDamage, msg->mpAttackRecord, msg->mAttackMask,
                  msg->mMetaAttackMask);
}

bool ClPropObj::handleStruckByShoulderCharge(const ClMsgStruckByShoulderCharge* msg)
{
    if (ClAI::areFriends(this, msg->mFactionId))
    {
        return false;
    }
    // A crashable prop takes 1000000 in place of the message's damage, meant to destroy it in one
    // charge. struck still applies the record's multiplier and the filters.
    const int damage = mPropElsRecord.mCrashable ? 1000000 : msg->mDamage;
    // The attacker is also the implement, so repeated contact during one charge is held back by
    // the strike history.
    return struck(msg->mpAttacker, msg->mpAttacker, damage, msg->mpAttackRecord, msg->mAttackMask,
                  metaMaskOf(msg->mpAttackRecord));
}

bool ClPropObj::handleStruckByDevice(const ClMsgStruckByDevice* msg)
{
    // Unlike the other strike handlers, this one makes no friend test: a device hits whatever its
    // faction.
    return struck(nullptr, msg->mpInstigator, msg->mDamage, msg->mpAttackRecord, msg->mAttackMask,
                  metaMaskOf(msg->mpAttackRecord));
}

bool ClPropObj::handleTarget(const ClMsgTarget* msg)
{
    // Other kinds of target message are accepted without doing anything.
    switch (msg->mType)
    {
    case TARGET_ADD:
        return mTargetableAttrib.mTargetMeList.addToTargetMeList(msg->mpObj);
    case TARGET_REMOVE:
        return mTargetableAttrib.mTargetMeList.removeFromTargetMeList(msg->mpObj);
    default:
        return true;
    }
}

void ClPropObj::handleExplosion(const ClMsgExplosion* msg)
{
    // The collision attribute supplies the radius used below, so a prop with collision type 0
    // ignores explosions. So does a destroyed one, whose attribute has been released.
    if (!isActive() || !mIsDestructible || !mpCollisionAttrib)
    {
        return;
    }
    const ClVector3d offset = msg->mPosition - mLocation.mPosition;
    const float reach = msg->mRadius + mpCollisionAttrib->mBoundingRadius;
    // Compares squares and so needs no root: a blast of 5 and a prop of 2 reach 7, so a distance
    // of 6 hits, with 36 against 49.
    if (dotProduct3d(offset, offset) <= reach * reach)
    {
        struck(msg->mpAttacker, msg->mpAttacker, msg->mDamage, msg->mpAttackRecord, msg->mAttackMask,
               metaMaskOf(msg->mpAttackRecord));
    }
}

// Reads the parameters in the order of the script call, so the getParam lines must not be
// rearranged. The result is marked as requested and covers all segments.
ClDeferredAnimParams ClPropObj::readScriptAnimParams()
{
    int anim = 0;
    int transition = 0;
    int cycle = 0;
    float timeFactor = 1.0f;
    bool looping = false;
    ClScript::getParam(anim);
    ClScript::getParam(transition);
    ClScript::getParam(cycle);
    ClScript::getParam(timeFactor);
    ClScript::getParam(looping);
    return {true, anim, transition, static_cast<char>(cycle), timeFactor, looping, 0xFFFFFFFFu};
}

ClPropInitParams ClPropObj::readScriptInitParams()
{
    const char* name = nullptr;
    const char* collection = nullptr;
    int collisionType = 0;
    ClScript::getParam(name);
    ClScript::getParam(collection);
    ClScript::getParam(collisionType);
    // A string the script leaves null becomes SYMBOL_NULL and is not passed to QzMakeSymbol.
    return {name ? QzMakeSymbol(name) : SYMBOL_NULL, collection ? QzMakeSymbol(collection) : SYMBOL_NULL,
            collisionType};
}

void ClPropObj::releasePhysics(ClPhysicsAttrib*& attrib)
{
    if (!attrib)
    {
        return;
    }
    // Taken from the manager before it goes back to the pool, so the manager does not hold an
    // attribute that has been handed out again. Clearing the caller's pointer makes a second call
    // harmless.
    ClPhysicsManager::smManager.removeAttribute(attrib, false);
    ClPhysicsManager::smManager.releaseToPool(attrib, false);
    attrib = nullptr;
}

void ClPropObj::resumeScriptIfWaiting(bool& waiting)
{
    if (!waiting)
    {
        return;
    }
    // Cleared first. If the resumed script begins to wait again, its new flag is not wiped.
    waiting = false;
    if (mpObjHeader)
    {
        ClScript::resumeEvent(mpObjHeader);
    }
}

void ClPropObj::applyFixedModulationColor(int colour)
{
    if (colour != -1 && mpDrawAttrib)
    {
        // Red is the lowest byte: 0x0000FF80 gives about (0.5, 1.0, 0.0). The top byte is ignored,
        // so white can be given as 0x00FFFFFF although -1 is reserved for no fixed colour.
        const ClVector3d rgb(float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                             float((colour >> 16) & 0xFF) / 255.0f);
        mpDrawAttrib->mState.setModulationColor(rgb);
    }
}

void ClPropObj::setUpCollisionVolume(const ClProp* prop)
{
    // Type 0 means no collision. The second test keeps an existing volume from being replaced and
    // its attribute from being lost.
    if (mCollisionType == 0 || mpCollisionAttrib)
    {
        return;
    }
    mpCollisionAttrib = ClCollisionManager::smManager.allocateFromPool();
    if (!mpCollisionAttrib)
    {
        ClDevConsole::printf("%s: {yWARNING}: no free collision attribute for \"%s\"\n", mpRTTI->mpName,
                             mpObjName ? mpObjName : "");
        return;
    }
    const int objects = prop ? prop->mNumObjects.get() : 0;
    if (mCollisionType == 2 && objects == 0)
    {
        // A mesh volume needs sub-objects. Without them, as when a null prop is passed, the prop
        // changes to a box for good, since the type itself is overwritten.
        mCollisionType = 1;
    }
    if (mCollisionType == 2)
    {
        // The first sub-object with collision data, else the last.
        ClWorldCollisionData* data = nullptr;
        for (int i = 0; i < objects; ++i)
        {
            data = prop->getSubObject(i)->mpCollisionData.get();
            if (data && data->mCollisionTriangleCount.get() != 0)
            {
                break;
            }
        }
        mpCollisionAttrib->setMesh(data);
    }
    else if (mCollisionType == 1)
    {
        // The box comes from the extents, so initializeBySymbol has to run before this.
        mpCollisionAttrib->setObb(mExtents);
        mpCollisionAttrib->mLocalOffset = mLocalOffset;
    }
    mpCollisionAttrib->mMask = 8;
    ClCollisionManager::smManager.addAttribute(mpCollisionAttrib, this, false);
}

void ClPropObj::releaseCollisionAttrib(bool deferred)
{
    if (!mpCollisionAttrib)
    {
        return;
    }
    // The flag goes to both calls, so removal and return to the pool stay in step. The pointer is
    // cleared at once even when they are deferred, which lets a new volume be set up straight
    // away.
    ClCollisionManager::smManager.removeAttribute(mpCollisionAttrib, deferred);
    ClCollisionManager::smManager.releaseToPool(mpCollisionAttrib, deferred);
    mpCollisionAttrib = nullptr;
}

// Ends the prop's role as an obstacle and target: sounds and the script event first, then its
// collision and target entries. The tick and draw attributes stay, so the prop can still fade or
// animate.
void ClPropObj::handleDestroyedProp()
{
    if (mpRecord)
    {
        playSoundPair(mpRecord->mExplodeBID, mpRecord->mExplodeCID);
        playSoundPair(mpRecord->mExplodeBID2, mpRecord->mExplodeCID2);
    }
    ClScript::handleEvent(mpObjHeader, "PropDestroyed");
    mIsTargetable = false;
    // Deferred, unlike in deactivate: the entries are queued for removal and not taken out during
    // the call.
    releaseCollisionAttrib(true);
    mTargetableAttrib.prepForDestroy();
    // A destroyed prop is no target any more; deactivation would no longer
    // know it was one. Only a registered attribute is queued.
    if (mTargetableAttrib.mpOwner)
    {
        // This queued removal is the one resurrect clears before it adds the prop again.
        ClTargetableManager::smManager.removeAttribute(&mTargetableAttrib, true);
    }
}
