/*
 * Implements what weapons share: being held, striking, leaving a trail, showing a particle effect
 * and being dropped. mState decides what a tick does: a held weapon hangs from its wielder and can
 * sweep its blade, a dropped one flies along an arc and is then destroyed or becomes a pickup. The
 * action tick tests the blade between mPrevMatrix and the current matrix, and the build tick then
 * stores the current matrix for the next test. The wielder is read through getWielder(), which
 * forgets one that no longer exists. Many steps need mpRecord, the weapon's database row, and do
 * nothing or use a default without it.
 */
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

#include <cmath>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Effects/ClWeaponTrail.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/ClQuaternion.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/AI/Nav/ClNavManager.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

const ClRTTI ClWeaponObj::msRTTI = {"ClWeaponObj", &ClScriptObj::msRTTI};

namespace
{
// The action phase has to run before the build phase. If the pose were stored first, the sweep in
// tickWeaponCollision() would have no length.
constexpr int scTickActionPhase = 2;
constexpr int scTickBuildPhase = 5;
constexpr unsigned int scCollisionAttribType = 5;
constexpr int scAttackSuccessfulSource = 3;
constexpr float scPi = 3.14159265f;

ClAiConstantId sJumpAttackId(ClAiConstants::eActionTypes, "ACTION_JUMP_ATTACK");
ClAiConstantId sAttackSuccessfulId(ClAiConstants::eInputs, "INP_ATTACK_SUCCESSFUL");
ClAiConstantId sHasPrimaryWeaponId(ClAiConstants::eInputs, "INP_HAS_PRIMARY_WEAPON");
ClAiConstantId sDroppedWeaponNearbyId(ClAiConstants::eInputs, "INP_DROPPED_WEAPON_NEARBY");
ClAiConstantId sVlEnemyDisarmed(ClAiConstants::eVoiceLogicLines, "VL_ENEMY_DISARMED");

ClVector3d toVector(const float (&v)[3])
{
    return ClVector3d(v[0], v[1], v[2]);
}

ClVector4d toColour(const int32_t (&c)[4])
{
    return ClVector4d(float(c[0]), float(c[1]), float(c[2]), float(c[3]));
}

// Damage scaled and rounded half up, as the attack tables expect.
int scaleDamage(int damage, float factor)
{
    return int(0.5f + float(damage) * factor);
}

const char* nameOf(const ClWeaponObj* weapon)
{
    return weapon->mpObjName ? weapon->mpObjName : "(null)";
}
} // namespace

ClWeaponObj::ClWeaponObj()
{
    mpRTTI = &msRTTI;
    mPrevMatrix.loadIdentity();
}

void ClWeaponObj::resetNamedIds()
{
    ClAiConstants::resetIds();
}

// A null collection, or one without these textures, leaves null entries, which startWeaponTrail()
// passes on as they are.
void ClWeaponObj::setAssetCollection(SYMBOL collection)
{
    mCollectionName = collection;
    const ClAssetCollection* assets = QzAssetRepository::getAssetCollection(collection);
    static const char* const scaTextureNames[scNumTrailIDs] = {"trail_texture_0", "trail_texture_1",
                                                               "trail_texture_2"};
    for (int i = 0; i < scNumTrailIDs; ++i)
    {
        mpWeaponTrailTextures[i] = assets ? assets->getAsset<ClTextureAsset>(scaTextureNames[i]) : nullptr;
    }
}

// The first symbol is not used. Repeating the current collection returns early and keeps the
// trail, the effects and the state; a different one resets them.
void ClWeaponObj::initializeBySymbol(SYMBOL, SYMBOL collection)
{
    if (collection == mCollectionName)
    {
        return;
    }
    setAssetCollection(collection);
    mWeaponTrailID = 0;
    mBloodParticleIdOverride = 0;
    mIdlePfxID = 0;
    mCombatPfxID = 0;
    mPfxID = 0;
    mPfxHandle = 0;
    mState = HELD;
}

void ClWeaponObj::setWeaponDBName(const char* name)
{
    mpRecord = ClWeaponDB::instance().getWeaponRecord(name);
}

void ClWeaponObj::sauWeaponInit()
{
    const char* name = nullptr;
    const char* collection = nullptr;
    ClScript::getParam(name);
    ClScript::getParam(collection);
    initializeBySymbol(name ? QzMakeSymbol(name) : SYMBOL_NULL, collection ? QzMakeSymbol(collection) : SYMBOL_NULL);
}

void ClWeaponObj::sauSetWeaponDBName()
{
    const char* name = nullptr;
    ClScript::getParam(name);
    setWeaponDBName(name);
}

void ClWeaponObj::activate()
{
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    // A weapon that was given a wielder before it was activated is attached again here.
    // getWielder() runs first, so mpWielder is known to be current on the next line.
    if (mState == HELD && getWielder())
    {
        hold(mpWielder, mBoneId);
    }
}

void ClWeaponObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClScriptObj::deactivate();
    if (mPfxHandle)
    {
        ClParticleManager::destroyParticle(mPfxHandle, false);
        mPfxHandle = 0;
    }
}

void ClWeaponObj::addTickAttrib()
{
    if (mpTickAttrib)
    {
        return;
    }
    // If the pool is empty, the weapon stays without ticks, and a later call tries again because
    // the pointer is still null.
    mpTickAttrib = ClTickManager::smManager.allocateFromPool();
    if (!mpTickAttrib)
    {
        ClDevConsole::printf("ClWeaponObj: {yWARNING}: no free tick attribute for \"%s\"\n", nameOf(this));
        return;
    }
    mpTickAttrib->setPhasedTick(scTickActionPhase, static_cast<ClTickFunc>(&ClWeaponObj::tickAction));
    mpTickAttrib->setPhasedTick(scTickBuildPhase, static_cast<ClTickFunc>(&ClWeaponObj::tickBuild));
    ClTickManager::smManager.addAttribute(mpTickAttrib, this, false);
    // Starts the sweep at the present pose. Otherwise the first test would reach back to wherever
    // the weapon was when it last ticked.
    mPrevMatrix = mLocation.mMatrix;
}

// Without ticks nothing would count down or sample, so a running sweep and trail end here too. A
// trail handle of -1 means there is none.
void ClWeaponObj::removeTickAttrib()
{
    releaseTickAttrib(mpTickAttrib);
    mbWeaponCollisionOn = false;
    if (mTrailHandle != -1)
    {
        ClWeaponTrail::endTrail(mTrailHandle, mpRecord ? mpRecord->mDuration : 0.0f);
        mTrailHandle = -1;
    }
}

void ClWeaponObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
    ClTickManager::smManager.releaseHeld(mpTickAttrib);
}

// The wielder logic comes last because it can deactivate and destroy the weapon when its flight
// ends.
void ClWeaponObj::tickAction(float deltaSec)
{
    tickWeaponCollision(deltaSec);
    tickWeaponTrail(deltaSec);
    tickWielderLogic(deltaSec);
}

void ClWeaponObj::tickBuild(float)
{
    mPrevMatrix = mLocation.mMatrix;
}

void ClWeaponObj::setWielder(ClCharacterObj* wielder)
{
    mpWielder = wielder;
    // Remembered now, because a dynamic character may be gone by the time getWielder() has to
    // know, and its own flag could not be read then.
    mbWielderIsDynamic = wielder && wielder->mIsDynamic;
}

ClCharacterObj* ClWeaponObj::getWielder()
{
    // Only dynamic wielders are looked up; others are returned as stored. A dynamic one that is no
    // longer valid is cleared, so later calls return null at once.
    if (mpWielder && mbWielderIsDynamic && !ClCharacterManager::isValidCharacter(mpWielder))
    {
        mpWielder = nullptr;
        mbWielderIsDynamic = false;
    }
    return mpWielder;
}

// Empties the wielder's slots that hold this weapon, then lets the wielder refresh. mpWielder
// itself is left as it was.
void ClWeaponObj::clearWielderSlots()
{
    ClCharacterObj* const wielder = getWielder();
    if (!wielder)
    {
        return;
    }
    for (ClWeaponObj*& slot : wielder->mpWeapon)
    {
        if (slot == this)
        {
            slot = nullptr;
        }
    }
    wielder->refreshWeapons();
}

// mWeaponTrailID indexes the colour rows and the textures without another check, so an id out of
// range is refused and the old one kept.
void ClWeaponObj::setWeaponTrailID(int id)
{
    if (id < 0 || id >= scNumTrailIDs)
    {
        ClDevConsole::printf("ClWeaponObj: {yWARNING}: trail id %d is not 0 to %d; %s keeps %d\n", id,
                             scNumTrailIDs - 1, nameOf(this), mWeaponTrailID);
        return;
    }
    mWeaponTrailID = id;
}

void ClWeaponObj::hold(ClCharacterObj* wielder, int boneId)
{
    setWielder(wielder);
    mBoneId = boneId;
    if (wielder && wielder->mpActor)
    {
        const ClRuvoActor* figure = wielder->mpActor->getType() == ACTOR_TYPE_RUVO
                                        ? static_cast<const ClRuvoActor*>(wielder->mpActor)
                                        : nullptr;
        // Only a Ruvo actor is asked for a bone; another kind of actor gives -1 and takes the
        // fallback below.
        const int bone = figure ? figure->getBoneIndex(boneId, 0) : -1;
        if (bone < 0)
        {
            // Attaching to bone -1 would read before the skeleton's bones.
            ClDevConsole::printf("ClWeaponObj: {yWARNING}: %s has no bone for bone id %d; %s is held at its place\n",
                                 wielder->mpObjName ? wielder->mpObjName : "(null)", boneId, nameOf(this));
            attachToObject(wielder);
        }
        else
        {
            attachToBone(wielder, static_cast<unsigned int>(bone));
        }
    }
    // The state becomes HELD even without a wielder or an actor; then nothing is attached.
    mState = HELD;
}

// Picks the effect for a mode and replaces the running one only if the choice differs. With an
// idle effect of 7 and no combat effect, going from idle to combat chooses 7 again and leaves the
// particle alone. Modes other than these three choose none.
void ClWeaponObj::setWeaponMode(WEAPON_MODE mode)
{
    int choice = 0;
    if (mode == WM_IDLE)
    {
        choice = mIdlePfxID;
    }
    else if (mode == WM_COMBAT || mode == WM_DEFENSIVE)
    {
        choice = mCombatPfxID ? mCombatPfxID : mIdlePfxID;
    }
    // Applied after the mode's choice, so a record with enchantments off also ends an effect that
    // is already running.
    if (mpRecord && mpRecord->mEnchantmentsEnabled == 0)
    {
        choice = 0;
    }
    if (choice == mPfxID)
    {
        return;
    }
    if (mPfxHandle)
    {
        ClParticleManager::destroyParticle(mPfxHandle, true);
        mPfxHandle = 0;
    }
    if (choice)
    {
        mPfxHandle = ClParticleManager::generateParticle(choice, mLocation.mPosition, mLocation.getRotation(),
                                                         mSectorIndex, -1.0f, false);
        if (ClParticleObj* particle = ClParticleManager::getParticleObject(mPfxHandle))
        {
            if (particle->createTransforms())
            {
                // With an identity local matrix, the particle sits at the weapon's origin once it
                // is attached.
                particle->mpTransformNode->mLocalMatrix.loadIdentity();
            }
            particle->attachToObject(this);
        }
    }
    mPfxID = choice;
}

void ClWeaponObj::startWeaponCollision()
{
    if (!mpRecord)
    {
        ClDevConsole::printf("ClWeaponObj: {yWARNING}: %s has no weapon record; it does not strike\n", nameOf(this));
    }
    // Set even without a record; tickWeaponCollision() then returns before testing.
    mbWeaponCollisionOn = true;
    // Clears an old countdown, which would otherwise cut the new sweep short.
    mWeaponCollisionPendingFrames = 0;
    ++mWeaponCollisionCount;
    addTickAttribHint();
}

void ClWeaponObj::stopWeaponCollision()
{
    // Cleared before removeTickAttribHint(), because a weapon that ticks only on demand must no
    // longer count as sweeping at that point.
    mbWeaponCollisionOn = false;
    ClCharacterObj* const wielder = mState == HELD ? getWielder() : nullptr;
    if (wielder && wielder->mpAI && wielder->mpAI->mpScriptObj)
    {
        wielder->mpAI->mpScriptObj->handleAiEvent("OnAiDoAttack");
    }
    removeTickAttribHint();
}

void ClWeaponObj::startWeaponTrail()
{
    // Clears an old countdown, so that it cannot end the new trail.
    mWeaponTrailPendingFrames = 0;
    if (!mpRecord)
    {
        ClDevConsole::printf("ClWeaponObj: {yWARNING}: %s has no weapon record; it starts no trail\n", nameOf(this));
        return;
    }
    // One weapon has one trail: a running one is ended before its handle is overwritten.
    if (mTrailHandle != -1)
    {
        ClWeaponTrail::endTrail(mTrailHandle, mpRecord->mDuration);
    }
    const int row = mWeaponTrailID;
    mTrailHandle = ClWeaponTrail::startTrail(toColour(mpRecord->mTopLeftColour[row]),
                                             toColour(mpRecord->mBottomLeftColour[row]),
                                             toColour(mpRecord->mTopRightColour[row]),
                                             toColour(mpRecord->mBottomRightColour[row]), mpWeaponTrailTextures[row],
                                             false);
    addTickAttribHint();
}

void ClWeaponObj::stopWeaponTrail()
{
    if (mTrailHandle != -1)
    {
        ClWeaponTrail::endTrail(mTrailHandle, mpRecord ? mpRecord->mDuration : 0.0f);
    }
    // The handle is cleared before the hint, so the trail no longer counts as a reason to tick.
    mTrailHandle = -1;
    removeTickAttribHint();
}

void ClWeaponObj::tickWeaponCollision(float)
{
    // Zero means no countdown. The tick that brings it from 1 to 0 stops the sweep before the test
    // below, so a count of 3 gives two more tested ticks.
    if (mWeaponCollisionPendingFrames > 0 && --mWeaponCollisionPendingFrames == 0)
    {
        stopWeaponCollision();
    }
    if (mState != HELD || !mbWeaponCollisionOn || !getWielder() || !mpRecord)
    {
        return;
    }
    const ClVector3d l0 = toVector(mpRecord->mMinExtents);
    const ClVector3d l1 = toVector(mpRecord->mMaxExtents);
    const ClVector3d blade = l1 - l0;
    // The blade is tested as a sphere around its middle with half its length as radius. Extents of
    // (0, 0, 0) and (0, 0, 4) give a radius of 2.
    const float radius = 0.5f * std::sqrt(dotProduct3d(blade, blade));
    const ClMatrix& current = mLocation.mMatrix;
    const ClVector3d p0 = mPrevMatrix.transform4x3(l0);
    const ClVector3d p1 = mPrevMatrix.transform4x3(l1);
    const ClVector3d c0 = current.transform4x3(l0);
    const ClVector3d c1 = current.transform4x3(l1);
    // The sign of the dot product compares the blade's old and new directions: zero or more means
    // a turn of at most 90 degrees, for which one straight sweep is used.
    if (dotProduct3d(p1 - p0, c1 - c0) >= 0.0f)
    {
        handleCollisionTest(p0, p1, c0, c1, radius);
        return;
    }
    // The blade turned past a right angle: sweep in two halves through the
    // pose halfway between.
    ClQuaternion from;
    ClQuaternion to;
    ClQuaternion half;
    from.set(mPrevMatrix);
    to.set(current);
    ClQuaternion::slerp(from, to, 0.5f, half);
    ClMatrix middle;
    half.get(middle);
    // The quaternion carries only rotation, so the translation of the middle pose is averaged
    // separately and written in.
    const ClVector3d t = (mPrevMatrix.getTranslation() + current.getTranslation()) * 0.5f;
    middle._41 = t.x;
    middle._42 = t.y;
    middle._43 = t.z;
    const ClVector3d h0 = middle.transform4x3(l0);
    const ClVector3d h1 = middle.transform4x3(l1);
    handleCollisionTest(p0, p1, h0, h1, radius);
    handleCollisionTest(h0, h1, c0, c1, radius);
}

// Sweeps a sphere from the middle of the first blade pose to the middle of the second, and sends a
// strike message to the owners of the collision objects it meets. The wielder and the weapon are
// named as the objects to leave out.
void ClWeaponObj::handleCollisionTest(const ClVector3d& p0, const ClVector3d& p1, const ClVector3d& c0,
                                      const ClVector3d& c1, float radius)
{
    ClCharacterObj* const wielder = getWielder();
    if (!wielder || !mpRecord)
    {
        return;
    }
    const ClVector3d start = (p0 + p1) * 0.5f;
    const ClVector3d end = (c0 + c1) * 0.5f;
    ClCollisionIntersectionArg arg;
    arg.setSegment(start, end);
    arg.mRadius = radius;
    arg.mRadiusXY = radius;
    arg.mRadiusZ = radius;
    arg.mpSelfCollObj = static_cast<ClCollisionAttrib*>(wielder->findAttribute(scCollisionAttribType));
    arg.mpOtherCollObj = static_cast<ClCollisionAttrib*>(findAttribute(scCollisionAttribType));
    arg.mObjectInclusionMask = scObjectInclusionMask;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 0;
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
    arg.mCollObjCount = 0;
    ClCollisionManager::smManager.isSphereIntersectionObject(arg);
    if (!arg.mIsCollision)
    {
        return;
    }
    // The reported count is limited to the array's size, so the loop cannot read past its end.
    const int count = arg.mCollObjCount < ClCollisionIntersectionArg::scMaxCollObjs
                          ? arg.mCollObjCount
                          : ClCollisionIntersectionArg::scMaxCollObjs;
    for (int i = 0; i < count; ++i)
    {
        ClAttributeObj* const target = arg.mapCollObj[i] ? arg.mapCollObj[i]->mpOwner : nullptr;
        if (!target || !target->isKindOf(&ClAttributeObj::msRTTI))
        {
            continue;
        }
        const ClAttackRecord* const attack = wielder->mpAttackRecord;
        // Without an attack in progress on the wielder there is no damage to base a strike on, so
        // the target is passed over.
        if (!attack)
        {
            continue;
        }
        ClMsgStruckByWeapon msg;
        msg.mpAttacker = wielder;
        msg.mpWeapon = this;
        msg.mNumSamples = mpRecord->mNumSamples;
        msg.mSkipObbTest = mpRecord->mSkipObbTest != 0;
        msg.mCollisionDelta = end - start;
        // The ratio is how far along the sweep the hit lies: 0.25 between (0, 0, 0) and (4, 0, 0)
        // gives (1, 0, 0).
        msg.mCollisionPoint = start + (end - start) * arg.mDeltaRatio;
        msg.mMatrix = mLocation.mMatrix;
        msg.mPrevMatrix = mPrevMatrix;
        msg.mMinExtent = toVector(mpRecord->mMinExtents);
        msg.mMaxExtent = toVector(mpRecord->mMaxExtents);
        const float heading = target->mLocation.getRotation().z;
        const ClVector3d d = wielder->mLocation.mPosition - target->mLocation.mPosition;
        // The target faces along (sin, -cos) of its heading, and d points from it to the wielder,
        // so a negative dot product means a strike from behind. With heading 0 and d of (0, 3),
        // the result is -3 and the mask is set.
        int mask = std::sin(heading) * d.x - std::cos(heading) * d.y < 0.0f ? scFromBehindMask : 0;
        msg.mDamage = attack->mDamage;
        msg.mpAttackRecord = attack;
        mask |= int(attack->mAttackMask);
        // The factors are applied one after another and rounded after each step, so they cannot be
        // merged. A damage of 10 with factors 1.25 and 1.5 becomes 13 and then 20, while a single
        // factor of 1.875 would give 19.
        msg.mDamage = scaleDamage(msg.mDamage, mpRecord->mDamageMultiplier);
        mask |= int(mpRecord->mAttackMaskModifier);
        const int slot = wielder->getWeaponSlot(this);
        // A negative slot means the wielder does not list this weapon, and its per-slot modifier
        // is left out.
        if (slot >= 0)
        {
            msg.mDamage = scaleDamage(msg.mDamage, wielder->getWeaponDamageModifier(slot));
        }
        if (wielder->getCurActionType() == sJumpAttackId.get())
        {
            msg.mDamage = scaleDamage(msg.mDamage, wielder->getJumpDamageModifier());
        }
        msg.mAttackMask = mask;
        // The message lives on this stack frame, so a receiver must copy what it wants to keep.
        target->handleMessage(&msg);
        wielder->startPersistentInput(scAttackSuccessfulSource, sAttackSuccessfulId.get());
    }
}

void ClWeaponObj::tickWeaponTrail(float)
{
    // The same countdown as for the blade: the tick that reaches zero stops the trail and adds no
    // sample.
    if (mWeaponTrailPendingFrames > 0 && --mWeaponTrailPendingFrames == 0)
    {
        stopWeaponTrail();
    }
    if (mTrailHandle == -1 || !mpRecord)
    {
        return;
    }
    ClWeaponTrail::addSamplePoint(mTrailHandle, mLocation.mMatrix.transform4x3(toVector(mpRecord->mTrailMinExtents)),
                                  mLocation.mMatrix.transform4x3(toVector(mpRecord->mTrailMaxExtents)));
    mTimeSinceLastTrailSample = 0.0f;
}

// Held and pickup weapons only report themselves to the wielder's inputs and return. Other states
// are in flight and move on to the arc below.
void ClWeaponObj::tickWielderLogic(float deltaSec)
{
    ClCharacterObj* const wielder = getWielder();
    if (mState == HELD)
    {
        if (wielder && mpRecord && mpRecord->mIsMeleeWeapon)
        {
            wielder->setInput(sHasPrimaryWeaponId.get());
        }
        return;
    }
    if (mState == PICKUP)
    {
        if (wielder)
        {
            wielder->setInput(sDroppedWeaponNearbyId.get());
        }
        return;
    }
    // Clamped so that the last step lands exactly on the end of the arc: with a total of 1.0, a
    // timer of 0.98 and a step of 0.05 give 1.0, not 1.03.
    mStateTimer = std::fmin(mStateTimer + deltaSec, mTotalTime);
    const float t = mStateTimer;
    // Worked out from the launch values at each tick, so errors in position do not add up. The
    // rotation, in contrast, is added to the current matrix step by step.
    const ClVector3d position = mInitialPosition + mInitialVelocity * t + ClVector3d(0.0f, 0.0f, -scGravity) * (0.5f * t * t);
    ClMatrix m = mLocation.mMatrix;
    m._41 = position.x;
    m._42 = position.y;
    m._43 = position.z;
    m.rotateAxisLocal(&mRotationAxis, mAngularVelocity * deltaSec);
    setMatrix(m);
    if (t < mTotalTime)
    {
        return;
    }
    if (mState == DROPPED)
    {
        // A destroyed weapon no longer ticks or draws.
        deactivate();
        destroy();
    }
    else
    {
        mState = PICKUP;
    }
}

void ClWeaponObj::detach()
{
    // The world pose is copied before the weapon leaves its parent and is then set again, so it
    // stays where it was seen.
    const ClMatrix world = mLocation.mMatrix;
    if (createTransforms())
    {
        mpTransformNode->mLocalMatrix.loadIdentity();
    }
    attachToNode(nullptr);
    setMatrix(world);
}

void ClWeaponObj::randomizeAngularBallistics()
{
    // A draw of 0.5 gives 2 pi radians per second, one full turn.
    mAngularVelocity = 4.0f * scPi * QzRandf();
    const float z = QzRandf();
    const float y = QzRandf();
    const float x = QzRandf();
    ClVector3d axis(2.0f * x - 1.0f, 2.0f * y - 1.0f, 2.0f * z - 1.0f);
    const float length = std::sqrt(dotProduct3d(axis, axis));
    // Three draws of exactly 0.5 give a zero axis, which is kept as it is to avoid dividing by
    // zero.
    if (length > 0.0f)
    {
        axis = axis * (1.0f / length);
    }
    mRotationAxis = axis;
}

// Stores what tickWielderLogic() needs for the arc. The start is the present position, so a caller
// must detach the weapon first.
void ClWeaponObj::startFlight(const ClVector3d& velocity, eState state)
{
    mInitialPosition = mLocation.mPosition;
    mInitialVelocity = velocity;
    mTotalTime = scFlightTime;
    mState = state;
    mStateTimer = 0.0f;
}

void ClWeaponObj::drop()
{
    // A weapon without a wielder is reported with faction -1.
    const ClCharacterObj* const wielder = getWielder();
    ClVoiceLogic::sayIfNear(mLocation.mPosition, 20.0f, sVlEnemyDisarmed.get(), -1,
                            wielder ? wielder->getFactionID() : -1);
    detach();
    randomizeAngularBallistics();
    // Drawn into named values one by one, because C++ does not fix the order in which call
    // arguments are evaluated. Draws of 0.5 throughout give a velocity of (0, 0, 12).
    const float z = QzRandf();
    const float y = QzRandf();
    const float x = QzRandf();
    startFlight(ClVector3d(6.0f * (2.0f * x - 1.0f), 6.0f * (2.0f * y - 1.0f), 6.0f * (1.0f + 2.0f * z)), DROPPED);
}

void ClWeaponObj::dropAsPickup()
{
    detach();
    randomizeAngularBallistics();
    const ClVector3d target = generateValidPickupLocation();
    const float t = scFlightTime;
    // Launched so that the flight lands on the target at its end.
    const ClVector3d velocity =
        (target - mLocation.mPosition) * (1.0f / t) - ClVector3d(0.0f, 0.0f, -scGravity) * (0.5f * t);
    startFlight(velocity, DROPPED_AS_PICKUP);
}

// Uses the last wielder and bone again, so whoever picks it up must be set as wielder beforehand.
void ClWeaponObj::pickUp()
{
    hold(getWielder(), mBoneId);
}

ClVector3d ClWeaponObj::generateValidPickupLocation()
{
    ClVector3d out(0.0f, 0.0f, 0.0f);
    // Tries both sides first, then in front, then behind. If no spot passes, the wielder's
    // position is used, or the weapon's own without a wielder.
    for (const float angle : {90.0f, -90.0f, 0.0f, 180.0f})
    {
        if (generateValidPickupLocation(angle, scPickupDistance, out))
        {
            return out;
        }
    }
    ClCharacterObj* const wielder = getWielder();
    return wielder ? wielder->getPosition() : mLocation.mPosition;
}

bool ClWeaponObj::generateValidPickupLocation(float angleDeg, float distance, ClVector3d& out)
{
    ClCharacterObj* const wielder = getWielder();
    if (!wielder)
    {
        return false;
    }
    const ClVector3d from = wielder->getPosition();
    // The angle is relative to the wielder's heading. With heading 0, an angle of 0 gives the
    // direction (0, -1, 0) and 90 gives (1, 0, 0).
    const float a = angleDeg * scPi / 180.0f + wielder->mLocation.getRotation().z;
    const ClVector3d candidate = from + ClVector3d(std::sin(a), -std::cos(a), 0.0f) * distance;
    // Written before the checks, so out also changes when the result is false and must be used
    // only after true.
    out = candidate;
    ClCollisionArg ground;
    // Looks for ground from 8 above to 8 below the candidate. For a candidate at height 10 the
    // probe runs from 18 to 2, and a hit at ratio 0.25 puts the spot at 14.
    ground.setSegment(candidate + ClVector3d(0.0f, 0.0f, 8.0f), candidate - ClVector3d(0.0f, 0.0f, 8.0f));
    ground.mInclusionFlagMask = 1;
    ClWorld::isPointCollision(ground);
    if (!ground.mIsCollision)
    {
        return false;
    }
    out = ground.mPosition + ground.mDelta * ground.mDeltaRatio;
    if (ClNavManager::isLoaded())
    {
        return ClNavManager::isOnSameMesh(from, out);
    }
    // Without navigation meshes the spot must be in sight of the wielder.
    ClCollisionArg sight;
    // Both ends are raised, 6 above the wielder and 1 above the spot, so the ground itself does
    // not easily block the line.
    sight.setSegment(from + ClVector3d(0.0f, 0.0f, 6.0f), out + ClVector3d(0.0f, 0.0f, 1.0f));
    sight.mInclusionFlagMask = 1;
    ClWorld::isPointCollision(sight);
    return !sight.mIsCollision;
}

void ClWeaponObj::updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights)
{
    // The mask is kept in the weapon for a draw call to use.
    mFrameDrawLightMask = ClDynamicLightManager::getNearestLightMask(mLocation.mPosition, lights);
}

// Returns a draw attribute to its pool and clears the caller's pointer through the reference, so a
// repeated call does nothing. Pass true while the draw manager still lists it, so that it is
// removed there before it is reused.
void ClWeaponObj::releaseDrawAttrib(ClDrawAttrib*& attrib, bool registered)
{
    if (!attrib)
    {
        return;
    }
    if (registered)
    {
        ClDrawManager::smManager.removeAttribute(attrib, false);
    }
    ClDrawManager::smManager.releaseToPool(attrib, false);
    attrib = nullptr;
}
