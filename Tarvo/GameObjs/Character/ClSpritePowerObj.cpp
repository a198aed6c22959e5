/*
 * Runs the sprite that carries out a player's power, from its start at the player to its end.
 * associateWithPlayer prepares the body by power: held on the player, driven by an animation, or
 * flying. From then on tickAction runs the base tick and then managePower, which counts the time
 * down and finally calls die. doMotion returns early while an animation drives the body, and
 * syncParametricsToAnims hands the body over to flight. Powers that stay on the player can also
 * end in handleMessage, when their animation does. Beacons and control listeners are shared by all
 * sprites until resetStatics clears them.
 */
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"

#include <algorithm>
#include <cmath>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Ruvo/IRuvoTriggerCallback.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/DB/ClSpritePowerDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClSpriteCaptureList.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/GameObjs/Character/QzSpritePowers.h"
#include "Tarvo/StateMachine/ClAiInputs.h"

using namespace QzSpritePowers;

namespace
{
ClListenerList<void> sSpriteControlListeners;
ClVector3d saHomingBeacons[ClSpritePowerObj::scMaxHomingBeacons];
int sNumHomingBeacons = 0;

constexpr float scPi = 3.14159265f;
// One degree in radians, the field of view of the first target search.
constexpr float scNarrowWedge = 0.017453292f;
constexpr float scBurstDistance = 3.0f;
// This is 50 units squared, compared with a squared distance to spare the root.
constexpr float scBeaconRangeSquared = 2500.0f;
constexpr float scBeaconAngle = 0.7853982f;
constexpr float scTimeToLive = 10.0f;
// Longer than scTimeToLive, so the sprite reaches its end before the fly-away timer does.
constexpr float scFlyAwayTime = 30.0f;
constexpr float scFarAhead = 500.0f;
constexpr int scDoneAnim = 10;

ClAiConstantId sAnimWalkAToIdle(ClAiConstants::eAnimations, "ANIM_WALKA_TO_IDLE");
ClAiConstantId sInpUsingSprite(ClAiConstants::eInputs, "INP_USING_SPRITE");
ClAiConstantId sAinpControlHeading(ClAiConstants::eAnalogInputs, "AINP_CONTROL_HEADING");
ClAiConstantId sAinpCameraHeading(ClAiConstants::eAnalogInputs, "AINP_CAMERA_HEADING");
ClAiConstantId sVlWhirlwindEffect(ClAiConstants::eVoiceLogicLines, "VL_SPRITE_EFFECT_WHIRLWIND");

// Headings are zero along -y and grow towards +x. direction is the inverse: heading 0 gives (0,
// -1, 0) and pi / 2 gives (1, 0, 0).
float headingTo(const ClVector3d& from, const ClVector3d& to)
{
    return std::atan2(to.x - from.x, -(to.y - from.y));
}

ClVector3d direction(float heading)
{
    return ClVector3d(std::sin(heading), -std::cos(heading), 0.0f);
}

float horizontalDistance(const ClVector3d& a, const ClVector3d& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// A living character that is no capturable creature.
ClCharacterObj* whirlwindCandidate(ClAttributeObj* found)
{
    if (!found || !found->isKindOf(&ClCharacterObj::msRTTI) || found->isKindOf(&ClCapturableObj::msRTTI))
    {
        return nullptr;
    }
    auto* character = static_cast<ClCharacterObj*>(found);
    return character->mbDyingMessageSent ? nullptr : character;
}

// Distance counts in all three dimensions, and on a tie the earlier entry wins. The loop is
// bounded by the array size as well as by the reported count. Returns null when nothing qualifies.
ClCharacterObj* nearestCandidate(const ClFindArg& arg, const ClVector3d& from)
{
    ClCharacterObj* best = nullptr;
    float bestDistance = 0.0f;
    for (int i = 0; i < arg.mNumObjects && i < ClFindArg::scMaxObjects; ++i)
    {
        ClCharacterObj* const c = whirlwindCandidate(arg.mapObjects[i]);
        const float d = c ? (c->mLocation.mPosition - from).magnitude3d() : 0.0f;
        if (c && (!best || d < bestDistance))
        {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

// eDash and eDefault belong neither here nor in staysOnThePlayer, so code that branches on the two
// helpers has to handle them separately.
bool flies(int power)
{
    return power == eWhirlwind || power == eDistract;
}

bool staysOnThePlayer(int power)
{
    return power == eHealth || power == eToadstool || power == eDamageBoost || power == eChangeling ||
           power == eInvulnerability;
}
} // namespace

const ClRTTI ClSpritePowerObj::msRTTI = {"ClSpritePowerObj", &ClSpriteObj::msRTTI};

ClSpritePowerObj::ClSpritePowerObj()
{
    mpRTTI = &msRTTI;
}

// Zeroing the count is enough to empty the beacons, since AcquireHomingBeaconTarget reads only the
// entries below it.
void ClSpritePowerObj::resetStatics()
{
    QzCallLog::record("ClSpritePowerObj::resetStatics");
    sSpriteControlListeners.clear();
    sNumHomingBeacons = 0;
}

// Stores a copy of the position. Once the array is full, further beacons are dropped silently.
void ClSpritePowerObj::addHomingBeacon(ClVector3d& position)
{
    if (sNumHomingBeacons < scMaxHomingBeacons)
    {
        saHomingBeacons[sNumHomingBeacons++] = position;
    }
}

int ClSpritePowerObj::getHomingBeaconCount()
{
    return sNumHomingBeacons;
}

// The index is not checked; it must be at least 0 and below getHomingBeaconCount().
const ClVector3d& ClSpritePowerObj::getHomingBeacon(int index)
{
    return saHomingBeacons[index];
}

void ClSpritePowerObj::addSpriteControlListener(ClListener<void>& listener)
{
    sSpriteControlListeners.add(&listener);
}

void ClSpritePowerObj::notifySpriteControl()
{
    sSpriteControlListeners.notify();
}

void ClSpritePowerObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClSpritePowerObj> scaMethods[] = {
        {"sauCharacterInit", &ClSpritePowerObj::sauCharacterInit},
        {"sauInitSubObj", &ClSpritePowerObj::sauInitSubObj},
        {"sauSetPosition", &ClSpritePowerObj::sauSetPosition},
        {"sauSetRotation", &ClSpritePowerObj::sauSetRotation},
        {"sauSetSector", &ClSpritePowerObj::sauSetSector},
        {"sauInitTypeFromRecord", &ClSpritePowerObj::sauInitTypeFromRecord},
        {"sauDrawCapturePFX", &ClSpritePowerObj::sauDrawCapturePFX},
        {"sauSetCaptureRecord", &ClSpritePowerObj::sauSetCaptureRecord},
    };
    QzBindScriptMethods("ClSpritePowerObj", scaMethods);
}

// Without a sprite record the power reads as eDefault, so callers need no null check of their own.
int ClSpritePowerObj::getPower() const
{
    return mpSpriteRecord ? mpSpriteRecord->mPowerID : eDefault;
}

const ClSpritePowerRecord* ClSpritePowerObj::getSpritePowerRecord() const
{
    return ClSpritePowerDB::instance().getRecordByID(static_cast<unsigned int>(getPower()));
}

// Flying powers start with mbInvoked false, and doMotion calls invoke for them after the first
// flight step. The others are marked as invoked from the start, so doMotion skips that call.
void ClSpritePowerObj::activate()
{
    if (mActive)
    {
        return;
    }
    ClSpriteObj::activate();
    mbInvoked = !flies(getPower());
    mUniqueSpriteID = 0;
}

void ClSpritePowerObj::deactivate()
{
    ClSpriteObj::deactivate();
}

// mSubObjAnim changes only when there is an actor to play the animation. handleMessage takes 0 to
// mean that no animation is waiting to be followed up.
void ClSpritePowerObj::playSubObjAnim(int anim)
{
    if (mpSubObj && mpSubObj->mpRuvoActor)
    {
        mpSubObj->mpRuvoActor->setRuvoAnim(anim, 0, 0, 1.0f, true, 0xFFFFFFFFu, 0);
        mSubObjAnim = anim;
    }
}

void ClSpritePowerObj::setSubObjLocalMatrix(const ClMatrix& local)
{
    if (mpSubObj && mpSubObj->createTransforms() && mpSubObj->mpTransformNode)
    {
        mpSubObj->mpTransformNode->setLocalSpaceMatrix(local);
    }
}

// Puts the sprite at the player with its body 3 units higher, plays the startup sound and prepares
// the body by power. Where mbUnderAnimControl is set, doMotion leaves the body to the animation.
// The closing registration with the inventory is undone in die. A null player changes nothing.
void ClSpritePowerObj::associateWithPlayer(ClPlayerObj* player)
{
    if (!player)
    {
        return;
    }
    mpPlayerToFollow = player;
    setSectorIndex(player->mSectorIndex);
    if (mpSubObj)
    {
        mpSubObj->setSectorIndex(player->mSectorIndex);
    }
    const ClVector3d at = player->mLocation.mPosition;
    setPosition(at);
    mVisPosition = at + ClVector3d(0.0f, 0.0f, 3.0f);
    if (mpSubObj)
    {
        mpSubObj->setPosition(mVisPosition);
    }
    mDesiredWander = mCurrentWander = player->getFacing();

    const ClSpritePowerRecord* const record = getSpritePowerRecord();
    // A bank of -1 means that the power has no startup sound.
    if (record && record->getStartupSoundBank() != -1)
    {
        ClAudio::ClCueParameters params;
        params.mPosition = at;
        params.mBankID = record->getStartupSoundBank();
        params.mCueID = record->getStartupSoundCue();
        params.mIs3D = true;
        params.mPlayOnRemoteOverride = QzPlayerSpeakerMask(*player);
        ClAudio::playCue(params);
    }

    const int walkToIdle = sAnimWalkAToIdle.isHeld() ? sAnimWalkAToIdle.get() : 0;
    const float heading = player->mLocation.getRotation().z;
    const int power = getPower();
    ClMatrix local;
    local.loadIdentity();
    switch (power)
    {
    case eHealth:
    case eDamageBoost:
    case eInvulnerability:
        playSubObjAnim(walkToIdle);
        if (mpSubObj)
        {
            mpSubObj->attachToBone(player, 0);
        }
        mbUnderAnimControl = true;
        setSubObjLocalMatrix(local);
        break;
    case eDash:
    {
        playSubObjAnim(walkToIdle);
        const int bone = mpSubObj && mpSubObj->mpRuvoActor
                             ? mpSubObj->mpRuvoActor->getBoneIndex(ClSpriteRecord::scDefaultBone, 0)
                             : -1;
        // A figure without the bone keeps the body where it is.
        if (mpSubObj && bone >= 0)
        {
            mpSubObj->attachToBone(player, static_cast<unsigned int>(bone));
        }
        mbUnderAnimControl = true;
        if (player->mpEnemyRecord && player->mpEnemyRecord->mHashedName.getSymbol() == QzMakeSymbol("Brenna"))
        {
            local.rotateX(scPi);
            local.rotateY(0.5235988f);
            local.translate(ClVector3d(-0.2f, -0.3f, -0.25f));
        }
        else
        {
            local.rotateZ(-scPi / 2.0f);
            local.translate(ClVector3d(0.5f, 0.0f, 0.75f));
        }
        setSubObjLocalMatrix(local);
        break;
    }
    case eToadstool:
    case eChangeling:
        // No bone is used here: the player's position at this moment goes into the local matrix
        // instead.
        playSubObjAnim(walkToIdle);
        mbUnderAnimControl = true;
        local.translate(at);
        setSubObjLocalMatrix(local);
        break;
    case eWhirlwind:
        // The search runs even if the player is about to take control, so that setAiDestination
        // has a target or a fallback point once control is released.
        WhirlwindAcquireTarget(at, heading);
        if (mpSpriteRecord && ClSpriteCaptureList::typeCount("WillOWisp") >= mpSpriteRecord->mNumForMaxPowerup)
        {
            notifySpriteControl();
            mbUnderPlayerControl = true;
        }
        break;
    case eDistract:
        if (mpSpriteRecord && ClSpriteCaptureList::typeCount("WillOWisp") >= mpSpriteRecord->mNumForMaxPowerup)
        {
            notifySpriteControl();
            mbUnderPlayerControl = true;
        }
        else
        {
            playSubObjAnim(walkToIdle);
            mbUnderAnimControl = true;
            // Preset to the player's heading, because AcquireHomingBeaconTarget writes it only
            // when it finds a beacon.
            float beaconHeading = heading;
            mTrackingHomingBeacon = AcquireHomingBeaconTarget(at, heading, beaconHeading);
            if (mpSubObj)
            {
                mpSubObj->mbUpdatePosition = true;
                mpSubObj->setHeading(beaconHeading);
            }
        }
        break;
    case eDefault:
        mAiDestination = mLastAiDestination = at;
        break;
    default:
        break;
    }
    mCharacterStats.mFaction = 0;
    ClSpriteInventory::smpClSpriteInventoryInstance->registerSpriteInUse(this);
}

// Searches twice. The narrow wedge finds what lies straight ahead and takes the nearest candidate.
// If that fails, the record's wider wedge takes the one least off the heading, whatever its
// distance. Without a power record the ranges are 0.
void ClSpritePowerObj::WhirlwindAcquireTarget(const ClVector3d& position, float heading)
{
    mpWhirlwindTarget = nullptr;
    const ClSpritePowerRecord* const record = getSpritePowerRecord();
    ClWedgeFindArg arg;
    arg.mPosition = position;
    arg.mpIgnoreObject = mpPlayerToFollow;
    arg.mMask = 4;
    arg.mHeading = heading;
    arg.mRadius = record ? record->getWhirlTargetingRange() : 0.0f;
    arg.mMinHeight = 0.0f;
    arg.mMaxHeight = 30.0f;
    arg.mFOV = scNarrowWedge;
    ClCollisionManager::smManager.findObjectsWedge(arg);
    mpWhirlwindTarget = nearestCandidate(arg, position);
    if (!mpWhirlwindTarget)
    {
        ClWedgeFindArg wide = arg;
        // The copy still carries the first search's count, so it is cleared before the second
        // search.
        wide.mNumObjects = 0;
        wide.mFOV = record ? record->getWhirlTargetingAngle() : 0.0f;
        ClCollisionManager::smManager.findObjectsWedge(wide);
        float bestOff = 0.0f;
        for (int i = 0; i < wide.mNumObjects && i < ClFindArg::scMaxObjects; ++i)
        {
            ClCharacterObj* const c = whirlwindCandidate(wide.mapObjects[i]);
            const float off = c ? std::fabs(headingTo(position, c->mLocation.mPosition) - heading) : 0.0f;
            if (c && (!mpWhirlwindTarget || off < bestOff))
            {
                mpWhirlwindTarget = c;
                bestOff = off;
            }
        }
    }
    if (!mpWhirlwindTarget)
    {
        const float range = record ? record->getWhirlUntargetedRange() : 0.0f;
        // Both destinations are set, because setAiDestination falls back on mLastAiDestination
        // when there is no target. The doubled speed lasts only until setConviction next applies a
        // record.
        mAiDestination = mLastAiDestination = position + direction(heading) * range;
        mAiSpeed *= 2.0f;
    }
}

// Used after a burst, when there is no aim to follow, so it looks all round. Only the player is
// excluded, which means that the character just hit can be chosen again if it is still living.
// There is no fallback destination: burst ends the sprite when this finds nothing.
void ClSpritePowerObj::WhirlwindAcquireTarget(const ClVector3d& position)
{
    mpWhirlwindTarget = nullptr;
    const ClSpritePowerRecord* const record = getSpritePowerRecord();
    ClSphereFindArg arg;
    arg.mPosition = position;
    arg.mRadius = record ? record->getWhirlTargetingRange() : 0.0f;
    arg.mMask = 4;
    arg.mpIgnoreObject = mpPlayerToFollow;
    ClCollisionManager::smManager.findObjectsSphere(arg);
    mpWhirlwindTarget = nearestCandidate(arg, position);
}

// Picks the nearest beacon that is less than 50 units away and less than 45 degrees off the
// heading. On failure it returns false and leaves beaconHeading as the caller set it.
bool ClSpritePowerObj::AcquireHomingBeaconTarget(const ClVector3d& position, float heading, float& beaconHeading) const
{
    int best = -1;
    float bestDistance = scBeaconRangeSquared;
    for (int i = 0; i < sNumHomingBeacons; ++i)
    {
        const ClVector3d apart = saHomingBeacons[i] - position;
        const float d = dotProduct3d(apart, apart);
        if (d < bestDistance && std::fabs(headingTo(position, saHomingBeacons[i]) - heading) < scBeaconAngle)
        {
            best = i;
            bestDistance = d;
        }
    }
    if (best < 0)
    {
        return false;
    }
    beaconHeading = headingTo(position, saHomingBeacons[best]);
    return true;
}

// Two detonations per captured sprite of the kind, up to the record's cap: 3 held with a cap of 5
// gives 6, and 8 held gives 10. Without a record the answer is 0.
int ClSpritePowerObj::getNumWhirlwindDetonations() const
{
    const ClSpriteRecord* const kind = ClSpriteDB::instance().getRecordBySpritePower(eWhirlwind);
    return kind ? 2 * std::min(ClSpriteCaptureList::typeCount(kind->mpSpriteName), kind->mNumForMaxPowerup) : 0;
}

// The control heading is relative to the camera, so the two are added. Without inputs the heading
// stays 0, which gives (0, -1, 0).
ClVector3d ClSpritePowerObj::getPlayerControlDir()
{
    const ClAiInputs* const inputs =
        mpPlayerToFollow && mpPlayerToFollow->mpAI ? mpPlayerToFollow->mpAI->mpInputs : nullptr;
    float heading = 0.0f;
    if (inputs && sAinpControlHeading.isHeld() && sAinpCameraHeading.isHeld())
    {
        heading = inputs->getAnalogInput(static_cast<unsigned int>(sAinpControlHeading.get())) +
                  inputs->getAnalogInput(static_cast<unsigned int>(sAinpCameraHeading.get()));
    }
    return direction(heading);
}

void ClSpritePowerObj::tickAction(float dT)
{
    if (!mpPlayerToFollow)
    {
        return;
    }
    setSectorIndex(mpPlayerToFollow->mSectorIndex);
    if (mpSubObj)
    {
        mpSubObj->setSectorIndex(mpPlayerToFollow->mSectorIndex);
    }
    ClSpriteObj::tickAction(dT);
    // The base tick may already have ended the sprite; managePower could otherwise call die again.
    if (!mbDyingMessageSent)
    {
        managePower(dT);
    }
}

// Under player control the point is set 50 units ahead of the present position on each call, so
// the sprite never arrives. A whirlwind follows its target as it moves. For eDistract without
// player control the destination is left as it was, which preserves what flyAwayFrom stored.
void ClSpritePowerObj::setAiDestination(float)
{
    const int power = getPower();
    if (flies(power) && mbUnderPlayerControl)
    {
        mAiDestination = mLocation.mPosition + getPlayerControlDir() * 50.0f;
    }
    else if (power == eWhirlwind)
    {
        mAiDestination = mpWhirlwindTarget ? mpWhirlwindTarget->mLocation.mPosition : mLastAiDestination;
    }
    else if (power != eDistract && power != eHealth && power != eDamageBoost && power != eInvulnerability)
    {
        mAiDestination = mLastAiDestination;
    }
}

// These powers head straight for the AI destination and skip the random swarm points of the base
// class.
void ClSpritePowerObj::setVisDestination(float dT)
{
    const int power = getPower();
    if (power == eToadstool || flies(power))
    {
        mVisDestination = mAiDestination;
        return;
    }
    ClSpriteObj::setVisDestination(dT);
}

void ClSpritePowerObj::doMotion(float dT)
{
    const int power = getPower();
    if (mbUnderAnimControl || staysOnThePlayer(power))
    {
        return;
    }
    // Letting go of the input ends player control for good as far as this method goes: it never
    // sets the flag again.
    if (flies(power) && mpPlayerToFollow && sInpUsingSprite.isHeld() &&
        !mpPlayerToFollow->isInputSet(sInpUsingSprite.get()))
    {
        mbUnderPlayerControl = false;
    }
    flyBothLayers(dT);
    if (mpSubObj)
    {
        mpSubObj->setHeading(std::atan2(mVisVelocityNormX, -mVisVelocityNormY));
    }
    // Runs once per activation, after the first flight step. The handle is kept because burst and
    // die pass it to expire.
    if (!mbInvoked)
    {
        mSpritePowerInvocationHandle = invoke(power, mpPlayerToFollow, this);
        mbInvoked = true;
    }
    if (power == eWhirlwind)
    {
        // The body is pinned to the AI layer on the ground plane and keeps its own height. This
        // comes before the collision and distance tests, so both use the pinned place.
        mVisPosition.x = mAiPosition.x;
        mVisPosition.y = mAiPosition.y;
        const bool collided = isCollidingWithEnvironment();
        const ClVector3d aim = mpWhirlwindTarget ? mpWhirlwindTarget->mLocation.mPosition : mAiDestination;
        if (collided || horizontalDistance(mVisPosition, aim) < scBurstDistance)
        {
            burst(collided);
            // burst may have ended the sprite, in which case its body must not be moved any more.
            if (mbDyingMessageSent || !mpSubObj)
            {
                return;
            }
        }
    }
    else if (power == eDistract)
    {
        if (isCollidingWithEnvironment())
        {
            // On contact the body first tries to rise at 6 units per second. If it is still
            // blocked after this tick's lift, both layers stop.
            mVisPosition.z += 6.0f * dT;
            if (isCollidingWithEnvironment())
            {
                mVisSpeed = 0.0f;
                mAiSpeed = 0.0f;
            }
        }
        mVisPosition.x = mAiPosition.x;
        mVisPosition.y = mAiPosition.y;
    }
    if (mpSubObj)
    {
        mpSubObj->setPosition(mVisPosition);
    }
    mLastAiDestination = mAiDestination;
}

// Deals the area damage, tells the player's script and expires the invocation, then either ends
// the sprite or sends it to a new target. Hitting the environment ends it at once, whatever
// detonations remain.
void ClSpritePowerObj::burst(bool collided)
{
    ClPlayerObj* const player = mpPlayerToFollow;
    if (player && sVlWhirlwindEffect.isHeld())
    {
        ClVoiceLogic::say(player, sVlWhirlwindEffect.get());
    }
    handleAoeDamage(ClAttackDB::instance().getRecord("Whirlwind_Knockback"), false);
    if (player)
    {
        ClScript::handleEvent(player->mpObjHeader, "SpritePowerEnd", 1, ClScriptParam(mpObjHeader));
    }
    expire(player, eWhirlwind, mSpritePowerInvocationHandle);
    if (collided || mWhirlwindDetonationCount >= getNumWhirlwindDetonations())
    {
        die();
        return;
    }
    WhirlwindAcquireTarget(mVisPosition);
    if (!mpWhirlwindTarget)
    {
        die();
        return;
    }
    // Counts only bursts that found a new target. Starting from 0 with a limit of 4, four bursts
    // can retarget and the fifth ends the sprite.
    ++mWhirlwindDetonationCount;
}

// The sprite flies towards the destination given. Unlike flyAway, this leaves the altitude boost
// as it is. A record that is not null also replaces both speeds, which gets a stopped sprite
// moving again.
void ClSpritePowerObj::flyAwayFrom(const ClVector3d& destination, float timer)
{
    mAiDestination = destination;
    setConviction(mpFlyAwayConvictionRecord);
    mpCurrentConvictionRecord = mpFlyAwayConvictionRecord;
    mFlyAwayTimer = timer;
}

// Two clocks run in turn: mTimeRemaining for the power itself, then mTimeToLive for the sprite's
// departure. A power whose duration is not above 0 never starts the second clock here and has to
// end some other way.
void ClSpritePowerObj::managePower(float dT)
{
    const int power = getPower();
    if (mbManagePowerFirstTime)
    {
        mbManagePowerFirstTime = false;
        mTimeRemaining = mInitialTimeRemaining = getSpritePowerDuration(static_cast<eSpritePowers>(power));
        mSpeedMultiplier = 1.0f;
        if (ClRuvoActor* const actor = getRuvoActor())
        {
            actor->setLastPosition(ClVector3d(10000.0f, 10000.0f, 10000.0f));
        }
    }
    if (flies(power) && mInitialTimeRemaining > 0.0f)
    {
        // The speed bonus fades with the square of the time left: multiplier 2 at the start, 1.25
        // at half time, 1 at the end. The test above keeps the division away from a zero duration.
        const float left = mTimeRemaining / mInitialTimeRemaining;
        mSpeedMultiplier = 1.0f + left * left;
    }
    if (mTimeRemaining > 0.0f)
    {
        mTimeRemaining -= dT;
        if (mTimeRemaining <= 0.0f)
        {
            // Held at exactly 0, so this block runs only once. Powers without a branch below
            // simply wait out mTimeToLive.
            mTimeRemaining = 0.0f;
            mTimeToLive = scTimeToLive;
            const ClVector3d ahead(mVisVelocityNormX, mVisVelocityNormY, 0.0f);
            if (power == eDistract)
            {
                // Has to come before flyAwayFrom, whose destination is built on the mAiPosition
                // that this call sets.
                syncParametricsToAnims();
                flyAwayFrom(mAiPosition + ahead * scFarAhead, scFlyAwayTime);
            }
            else if (power == eDash)
            {
                syncParametricsToAnims();
                flyAwayFrom(mLocation.mPosition, scFlyAwayTime);
            }
            else if (power == eWhirlwind)
            {
                flyAwayFrom(mAiPosition, scFlyAwayTime);
            }
        }
    }
    if (mTimeToLive > 0.0f)
    {
        mTimeToLive -= dT;
        if (mTimeToLive <= 0.0f)
        {
            die();
        }
    }
}

// Takes over from the animation: flight resumes from the place and heading where the body stands,
// with no vertical speed. Without a body nothing changes, and mbUnderAnimControl stays as it was.
void ClSpritePowerObj::syncParametricsToAnims()
{
    if (!mpSubObj)
    {
        return;
    }
    mVisPosition = mpSubObj->mLocation.mPosition;
    const float heading = mpSubObj->mLocation.getRotation().z;
    // Inverse of the atan2(x, -y) in doMotion, so the body keeps its heading when flight takes
    // over.
    mVisVelocityNormX = std::sin(heading);
    mVisVelocityNormY = -std::cos(heading);
    mVisVelocityZ = 0.0f;
    ClVector3d place = mVisPosition;
    if (!mTrackingHomingBeacon)
    {
        // Sets the AI position on the ground, searching 50 units up and down. A sprite tracking a
        // beacon keeps the body's height instead.
        place.z -= getHeightAboveTerrain(mVisPosition, 100.0f);
    }
    setPosition(place);
    mAiDestination = mLastAiDestination = mAiPosition = place;
    playSubObjAnim(0);
    mbUnderAnimControl = false;
    mpSubObj->mbUpdatePosition = false;
    // Copied before the local matrix is reset and the body detached, then put back, so that the
    // body stays where it was seen.
    const ClMatrix world = mpSubObj->mLocation.mMatrix;
    ClMatrix identity;
    identity.loadIdentity();
    setSubObjLocalMatrix(identity);
    mpSubObj->attachToNode(nullptr);
    mpSubObj->setMatrix(world);
}

bool ClSpritePowerObj::handleMessage(const ClMsg* msg)
{
    if (msg->mType == ClMsg::MSG_RUVO &&
        static_cast<const ClMsgRuvoClient*>(msg)->mTrigType == IRuvoTriggerCallback::eEndOfAnimation)
    {
        const auto& ruvo = *static_cast<const ClMsgRuvoClient*>(msg);
        const int power = getPower();
        const bool bodyAnimates = mpSubObj && mpSubObj->mpRuvoActor && mSubObjAnim != 0;
        // For powers on the player, only the end of this one animation finishes the sprite; other
        // animations may end without effect.
        if (staysOnThePlayer(power) && ruvo.mAnimId == scDoneAnim)
        {
            die();
        }
        else if (flies(power) && bodyAnimates)
        {
            syncParametricsToAnims();
            // The timer of 0 means that record and destination change without a timed fly-away.
            // The call before it has set mSubObjAnim to 0, so a later end-of-animation message
            // does not come through here again.
            flyAwayFrom(mAiPosition + ClVector3d(mVisVelocityNormX, mVisVelocityNormY, 0.0f) * scFarAhead, 0.0f);
        }
        else if (power == eDash && bodyAnimates)
        {
            // The dash stays attached to the player and changes to animation 0; managePower
            // releases it when the time is up.
            playSubObjAnim(0);
        }
    }
    return ClSpriteObj::handleMessage(msg);
}

// Unregisters from the inventory and tells the scripts first, while the sprite is still whole, and
// leaves the base class's die and death to the end. A whirlwind also expires its invocation, and a
// changeling reports the player to its own script, or null if there is none.
void ClSpritePowerObj::die()
{
    ClSpriteInventory::smpClSpriteInventoryInstance->unregisterSpriteInUse(this);
    ClPlayerObj* const player = mpPlayerToFollow;
    if (player)
    {
        ClScript::handleEvent(player->mpObjHeader, "SpritePowerEnd", 1, ClScriptParam(mpObjHeader));
    }
    const int power = getPower();
    if (power == eWhirlwind)
    {
        expire(player, eWhirlwind, mSpritePowerInvocationHandle);
    }
    else if (power == eChangeling)
    {
        ClScript::handleEvent(mpObjHeader, "OnSpawnChangelingSpritePower", 1,
                              ClScriptParam(player ? player->mpObjHeader : nullptr));
    }
    ClSpriteObj::die();
    death();
}
