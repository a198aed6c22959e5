/*
 * Starts, runs and ends the powers that a used sprite gives. invoke() picks the power and either
 * acts at once or fills the player's ClPowerData with timers, effect handles and active flags;
 * rings and whirlwinds take an entity slot and return its index. tick() then counts the timers
 * down, lets the rings strike, moves the whirlwinds with their sprites and takes each finished
 * power to its end function or reset(). expire() shortens a timer and leaves the clean-up to
 * tick(). Whirlwinds hold plain sprite pointers, so forgetSprite() has to run before a sprite is
 * destroyed.
 */
#include "Tarvo/GameObjs/Character/QzSpritePowers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/DB/ClSpritePowerDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameCharacter/ClSpriteCaptureList.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

namespace QzSpritePowers
{
namespace
{
constexpr int scBoneHealth = 11;
constexpr int scBoneChangeling = 11;
constexpr int scBoneDashLeft = 3;
constexpr int scBoneDashRight = 2;
constexpr int scBoneInvulnerability = 6;
constexpr int scBoneDamageBoost = 33;
constexpr int scOrrinBladeWeapon = 5;
constexpr int scHealthGiven = 200;
// Not zero, because a zero timer marks an entity slot as free and tick() would pass over it
// without a reset. With a frame of 0.016 s the timer goes from 0.00001 to about -0.016, so the
// ordinary end path runs on the next tick.
constexpr float scExpireTime = 0.00001f;
constexpr float scAuraRadius = 2.0f;
constexpr uint32_t scAuraMask = 4;
constexpr uint32_t scRingMask = 12;
constexpr uint32_t scGroundFlags = 9;

// Each of these ids is tested with isHeld() before get() is used, so an id that is not held only
// leaves out its input, voice line or aiming test.
ClAiConstantId sInpFastRun(ClAiConstants::eInputs, "INP_USER_FAST_RUN");
ClAiConstantId sInpDamageBoost(ClAiConstants::eInputs, "INP_SPRITE_DAMAGE_BOOST");
ClAiConstantId sInpInitDamageBoost(ClAiConstants::eInputs, "INP_INITIALIZE_DAMAGE_BOOST");
ClAiConstantId sInpFrozen(ClAiConstants::eInputs, "INP_FROZEN");
ClAiConstantId sBehaviorAimedWeapon(ClAiConstants::eBehaviorTypes, "BEHAVIOR_AIMED_WEAPON");
ClAiConstantId sVlHealth(ClAiConstants::eVoiceLogicLines, "VL_SPRITE_USE_HEALTH");
ClAiConstantId sVlSpeed(ClAiConstants::eVoiceLogicLines, "VL_SPRITE_USE_SPEED");
ClAiConstantId sVlBarrier(ClAiConstants::eVoiceLogicLines, "VL_SPRITE_USE_BARRIER");
ClAiConstantId sVlWhirlwind(ClAiConstants::eVoiceLogicLines, "VL_SPRITE_USE_WHIRLWIND");
ClAiConstantId sVlDamage(ClAiConstants::eVoiceLogicLines, "VL_SPRITE_USE_DAMAGE");

// The result can be null. Callers test it, so a power without a record is refused or has no effect
// to show.
const ClSpritePowerRecord* powerRecord(int power)
{
    return ClSpritePowerDB::instance().getRecordByID(static_cast<unsigned int>(power));
}

// A player character with power data, else null.
ClPlayerObj* asPlayer(ClCharacterObj* character)
{
    if (!character || !character->isKindOf(&ClPlayerObj::msRTTI))
    {
        return nullptr;
    }
    ClPlayerObj* player = static_cast<ClPlayerObj*>(character);
    // The init functions, expire() and forgetSprite() dereference mpSpritePowerData without a test
    // of their own and rely on this one.
    return player->mpSpritePowerData ? player : nullptr;
}

void say(const ClCharacterObj& character, ClAiConstantId& line)
{
    if (line.isHeld())
    {
        ClVoiceLogic::say(&character, line.get());
    }
}

// Returns the handle that the caller must keep if it wants to end the effect itself. A power
// without a record attaches nothing and gives 0.
int attach(ClCharacterObj& character, int power, int bone, float lifetime)
{
    const ClSpritePowerRecord* record = powerRecord(power);
    return record ? static_cast<int>(character.attachParticleToBone(record->getPfxIndex(), bone, lifetime)) : 0;
}

// Both 0 and -1 stand for no effect: attach() gives 0 without a record and ClPowerData::reset()
// writes -1. The handle is zeroed through the reference, so a second call does nothing.
void softDestroy(int& handle)
{
    if (handle > 0)
    {
        ClParticleManager::destroyParticle(static_cast<unsigned int>(handle), true);
    }
    handle = 0;
}

// The input is ended by stopInput() with the same source and id, so whatever starts one needs an
// end function that stops it, as endDash() and endDamageBoost() do.
void startInput(ClCharacterObj& character, ClAiConstantId& input)
{
    if (input.isHeld())
    {
        character.startPersistentInput(scInputSource, input.get());
    }
}

void stopInput(ClCharacterObj& character, ClAiConstantId& input)
{
    if (input.isHeld())
    {
        character.stopPersistentInput(scInputSource, input.get());
    }
}

// The caller owns the returned cue and has to key it off and release it; 0 means that there is
// none. The position set here is just the starting point, as tickInvulnerability() moves the cue
// along with the player.
int allocateInvulnerabilityCue(const ClCharacterObj& character)
{
    const ClSpritePowerRecord* record = powerRecord(eInvulnerability);
    if (!record)
    {
        return 0;
    }
    ClAudio::ClCueParameters params;
    params.mPosition = character.mLocation.mPosition;
    params.mBankID = record->getRepeatingSoundBank();
    params.mCueID = record->getRepeatingSoundCue();
    params.mIs3D = true;
    const int handle = ClAudio::allocateCue(params);
    if (handle != 0)
    {
        ClAudio::keyOnCue(handle);
    }
    return handle;
}

void endDash(ClPlayerObj& player, ClPowerData& data)
{
    data.mActivePowers[eDash] = false;
    // The timer is usually a little below zero here. Clearing it matters because initDashPower()
    // adds to it, and the rest would be taken off the next dash.
    data.mDashTimer = 0.0f;
    stopInput(player, sInpFastRun);
    softDestroy(data.mPfxHandleDashLeft);
    softDestroy(data.mPfxHandleDashRight);
}

void endDamageBoost(ClPlayerObj& player, ClPowerData& data)
{
    data.mActivePowers[eDamageBoost] = false;
    data.mDamageBoostTimer = 0.0f;
    stopInput(player, sInpDamageBoost);
    softDestroy(data.mPfxHandleDamageBoost);
}

void endInvulnerability(ClPlayerObj& player, ClPowerData& data)
{
    data.mActivePowers[eInvulnerability] = false;
    data.mInvulnerabilityTimer = 0.0f;
    softDestroy(data.mPfxHandleInvulnerability);
    if (data.mAudioHandleInvulnerability != 0)
    {
        ClAudio::keyOffCue(data.mAudioHandleInvulnerability);
        ClAudio::releaseCue(data.mAudioHandleInvulnerability);
    }
    player.mbSpritePowerInvulnerable = false;
}

// Works for any character, not just a player, since nothing is kept in ClPowerData: the health is
// given at once and the effect's handle is dropped.
void initHealthPower(ClCharacterObj& character)
{
    attach(character, eHealth, scBoneHealth, -1.0f);
    character.giveHealth(nullptr, scHealthGiven);
    say(character, sVlHealth);
}

void initDashPower(ClPlayerObj& player)
{
    ClPowerData& data = *player.mpSpritePowerData;
    // Tested before the input starts: without a record the duration would be 0 and the dash would
    // have no time to run.
    if (!powerRecord(eDash))
    {
        return;
    }
    startInput(player, sInpFastRun);
    // A dash over a running one keeps only the new pair of effects.
    softDestroy(data.mPfxHandleDashLeft);
    softDestroy(data.mPfxHandleDashRight);
    data.mPfxHandleDashLeft = attach(player, eDash, scBoneDashLeft, -1.0f);
    data.mPfxHandleDashRight = attach(player, eDash, scBoneDashRight, -1.0f);
    data.mActivePowers[eDash] = true;
    // Adds to the time left instead of replacing it: 3 s left and a duration of 10 s give 13 s.
    data.mDashTimer += getSpritePowerDuration(eDash);
    say(player, sVlSpeed);
}

int initToadStoolPower(ClPlayerObj& player)
{
    ClPowerData& data = *player.mpSpritePowerData;
    for (int slot = 0; slot < scNumEntitySlots; ++slot)
    {
        // An exact comparison works because reset() writes the literal 0.0f. The lowest free slot
        // is taken; with all three in use no ring is made and the result is -1.
        if (data.mToadstools[slot].mTimer == 0.0f)
        {
            say(player, sVlBarrier);
            data.mToadstools[slot].spawn(player, eToadstool);
            data.mToadstools[slot].mbFirstFrame = true;
            return slot;
        }
    }
    return -1;
}

int initWhirlwindPower(ClPlayerObj& player, ClSpriteObj* sprite)
{
    if (!sprite)
    {
        return -1;
    }
    ClPowerData& data = *player.mpSpritePowerData;
    for (int slot = 0; slot < scNumEntitySlots; ++slot)
    {
        if (data.mWhirlwinds[slot].mTimer == 0.0f)
        {
            say(player, sVlWhirlwind);
            data.mWhirlwinds[slot].mpSprite = sprite;
            // The sprite, not the player, is passed as the character, so the whirlwind takes its
            // start position, rotation and sector from the sprite.
            data.mWhirlwinds[slot].spawn(*sprite, eWhirlwind);
            data.mWhirlwinds[slot].mpSprite = sprite;
            return slot;
        }
    }
    return -1;
}

void initDamageBoostPower(ClPlayerObj& player)
{
    ClPowerData& data = *player.mpSpritePowerData;
    // Both tests come before startInput(), so a refused boost leaves no input running that no
    // timer would end.
    if (!player.mHasMeleeWeapon || !powerRecord(eDamageBoost))
    {
        return;
    }
    startInput(player, sInpDamageBoost);
    if (sInpInitDamageBoost.isHeld())
    {
        player.startPersistentTimedInput(sInpInitDamageBoost.get(), 0.25f);
    }
    softDestroy(data.mPfxHandleDamageBoost);
    // The time is added before the effect is attached because the sum is also the effect's
    // lifetime: 3 s left and a duration of 10 s give an effect of 13 s. The earlier effect was
    // made for the shorter time, so it is destroyed first.
    data.mDamageBoostTimer += getSpritePowerDuration(eDamageBoost);
    data.mPfxHandleDamageBoost = attach(player, eDamageBoost, scBoneDamageBoost, data.mDamageBoostTimer);
    data.mActivePowers[eDamageBoost] = true;
    say(player, sVlDamage);
}

void initInvulnerabilityPower(ClPlayerObj& player)
{
    ClPowerData& data = *player.mpSpritePowerData;
    const ClSpritePowerRecord* record = powerRecord(eInvulnerability);
    if (!record)
    {
        return;
    }
    if (data.mAudioHandleInvulnerability == 0)
    {
        data.mAudioHandleInvulnerability = allocateInvulnerabilityCue(player);
    }
    data.mPfxHandleInvulnerability = attach(player, eInvulnerability, scBoneInvulnerability, -1.0f);
    // Only this first delay is scaled by a random factor. tickInvulnerability() uses the record's
    // plain delay afterwards, so the factor shifts the whole series of refires.
    data.mInvulnerabilityPFXRefireTimer = record->getInvulnerabilintyPFXRefireDelay() * (0.5f + QzRandf());
    data.mActivePowers[eInvulnerability] = true;
    player.mbSpritePowerInvulnerable = true;
    data.mInvulnerabilityTimer += getSpritePowerDuration(eInvulnerability);
}

// The first weapon the player has active that has a record.
const ClWeaponRecord* activeWeaponRecord(const ClPlayerObj& player)
{
    for (const ClWeaponObj* weapon : player.mpWeapon)
    {
        if (weapon && weapon->isActive() && weapon->getRecord())
        {
            return weapon->getRecord();
        }
    }
    return nullptr;
}

// Orrin's bone 33 is his hand: the boost effect rides on the weapon he holds,
// turned and moved out along the blade of weapon 5.
void placeBoostOnOrrinsWeapon(const ClPlayerObj& player, const ClPowerData& data)
{
    // Comparing five characters also accepts longer names that begin with Orrin. A handle of 0 or
    // below means that no effect is attached at the moment, for example while he aims.
    if (std::strncmp(player.getPlayerName(), "Orrin", 5) != 0 || data.mPfxHandleDamageBoost <= 0)
    {
        return;
    }
    ClParticleObj* const effect =
        ClParticleManager::getParticleObject(static_cast<unsigned int>(data.mPfxHandleDamageBoost));
    // With the effect gone, or no active weapon that has a record, the effect's placement is left
    // as it is.
    const ClWeaponRecord* const weapon = effect ? activeWeaponRecord(player) : nullptr;
    if (!weapon)
    {
        return;
    }
    ClMatrix local;
    local.loadIdentity();
    // Other weapons get the plain identity matrix, which also undoes the blade's turn and offset
    // after a change of weapon.
    if (weapon->mID == scOrrinBladeWeapon)
    {
        local.rotateZLocal(1.5707964f);
        local.translate(1.5f, 0.0f, 0.0f);
    }
    effect->createTransforms();
    if (effect->mpTransformNode)
    {
        effect->mpTransformNode->setLocalSpaceMatrix(local);
    }
}

void tickDamageBoost(ClPlayerObj& player, ClPowerData& data, float dt)
{
    data.mDamageBoostTimer -= dt;
    if (data.mDamageBoostTimer <= 0.0f)
    {
        endDamageBoost(player, data);
        return;
    }
    // The effect hides while the player aims.
    const bool aiming = sBehaviorAimedWeapon.isHeld() && player.getCurBehaviorType() == sBehaviorAimedWeapon.get();
    // The handle alone proves nothing, as the particle may have ended while the handle is still
    // stored. Asking the manager as well lets a vanished effect be attached again below.
    const bool present = data.mPfxHandleDamageBoost > 0 &&
                         ClParticleManager::getParticleObject(static_cast<unsigned int>(data.mPfxHandleDamageBoost));
    if (present && aiming)
    {
        ClParticleManager::destroyParticle(static_cast<unsigned int>(data.mPfxHandleDamageBoost), false);
        data.mPfxHandleDamageBoost = 0;
    }
    else if (!present && !aiming)
    {
        // The lifetime is the time left, not the full duration, so the effect ends with the boost.
        // If a 10 s boost is hidden by aiming from second 4 to second 6, the effect comes back
        // with 4 s.
        data.mPfxHandleDamageBoost = attach(player, eDamageBoost, scBoneDamageBoost, data.mDamageBoostTimer);
    }
    // Repeated on each tick because the effect may just have been attached anew and the weapon in
    // hand may have changed.
    placeBoostOnOrrinsWeapon(player, data);
}

void tickInvulnerability(ClPlayerObj& player, ClPowerData& data, float dt)
{
    data.mInvulnerabilityTimer -= dt;
    if (data.mInvulnerabilityTimer <= 0.0f)
    {
        endInvulnerability(player, data);
        return;
    }
    ClSphereFindArg arg;
    arg.mPosition = player.mLocation.mPosition;
    arg.mRadius = scAuraRadius;
    arg.mMask = scAuraMask;
    ClCollisionManager::smManager.findObjectsSphere(arg);
    for (int i = 0; i < arg.mNumObjects && i < ClFindArg::scMaxObjects; ++i)
    {
        // One character inside the sphere is enough. The break keeps it to a single
        // handleAoeDamage() call per tick, however many stand there.
        if (arg.mapObjects[i] && arg.mapObjects[i]->isKindOf(&ClCharacterObj::msRTTI))
        {
            player.handleAoeDamage(ClAttackDB::instance().getRecord("Invulnerability_Attack"), false);
            break;
        }
    }
    data.mInvulnerabilityPFXRefireTimer -= dt;
    const ClSpritePowerRecord* record = powerRecord(eInvulnerability);
    if (data.mInvulnerabilityPFXRefireTimer <= 0.0f)
    {
        if (data.mAudioHandleInvulnerability != 0)
        {
            // The old cue is given up before its handle is overwritten; otherwise nothing could
            // key it off or release it any more.
            ClAudio::keyOffCue(data.mAudioHandleInvulnerability);
            ClAudio::releaseCue(data.mAudioHandleInvulnerability);
            data.mAudioHandleInvulnerability = allocateInvulnerabilityCue(player);
        }
        data.mPfxHandleInvulnerability = attach(player, eInvulnerability, scBoneInvulnerability, -1.0f);
        data.mInvulnerabilityPFXRefireTimer = record ? record->getInvulnerabilintyPFXRefireDelay() : 0.0f;
    }
    if (data.mAudioHandleInvulnerability != 0)
    {
        ClAudio::setCuePosition(data.mAudioHandleInvulnerability, player.mLocation.mPosition);
    }
}
} // namespace

ClPowerData::ClPowerData()
{
    // The member initializers have already run, so the ring handles are -1 and the entity resets
    // find no effects to destroy.
    reset();
}

void ClPowerData::reset(ClPlayerObj* owner)
{
    // Each running power ends as its timer would end it, so no input, effect,
    // cue or invulnerability outlives the reset.
    if (owner)
    {
        // The end functions depend on these flags, so this has to come before the loop below that
        // clears them.
        if (mActivePowers[eDash])
        {
            endDash(*owner, *this);
        }
        if (mActivePowers[eDamageBoost])
        {
            endDamageBoost(*owner, *this);
        }
        if (mActivePowers[eInvulnerability])
        {
            endInvulnerability(*owner, *this);
        }
    }
    for (bool& active : mActivePowers)
    {
        active = false;
    }
    for (int slot = 0; slot < scNumEntitySlots; ++slot)
    {
        // A ring that is still standing goes through its normal reset here, with the secondary
        // effects that this leaves behind.
        mToadstools[slot].reset();
        mWhirlwinds[slot].reset();
    }
    mDashTimer = 0.0f;
    mDamageBoostTimer = 0.0f;
    mPfxHandleDamageBoost = -1;
    mPfxHandleDashLeft = -1;
    mPfxHandleDashRight = -1;
}

// The zero timer is what frees the slot. The record pointer is kept, since spawn() looks it up
// anew.
void ClPowerEntity::reset()
{
    mTimer = 0.0f;
    mPosition = ClVector3d(0.0f, 0.0f, 0.0f);
    mSectorIndex = 0;
}

void ClPowerEntity::spawn(ClCharacterObj& character, eSpritePowers power)
{
    mpSpritePowerRecord = powerRecord(power);
    // Without a record the timer is not set, so a free slot stays free. The overrides call this
    // function first and then test mpSpritePowerRecord before they make any effect.
    if (mpSpritePowerRecord)
    {
        mTimer = getSpritePowerDuration(power);
        mPosition = character.mLocation.mPosition;
        mSectorIndex = character.mSectorIndex;
    }
}

bool ClPowerEntity::checkCollision(eSpritePowers, ClCharacterObj& owner, const char* attackName, bool& bHitGoblins)
{
    // Set before the early return, so the caller can read it whatever the result is.
    bHitGoblins = false;
    const ClAttackRecord* attack = attackName ? ClAttackDB::instance().getRecord(attackName) : nullptr;
    if (!attack || !mpSpritePowerRecord)
    {
        return false;
    }
    const float radius = mpSpritePowerRecord->getRadius();
    ClCylinderFindArg arg;
    arg.mPosition = mPosition;
    arg.mRadius = radius;
    arg.mHeight = mpSpritePowerRecord->getHeight();
    arg.mMask = scRingMask;
    ClCollisionManager::smManager.findObjectsCylinder(arg);
    bool struck = false;
    // The second limit keeps the index inside the result array even if the count is larger.
    for (int i = 0; i < arg.mNumObjects && i < ClFindArg::scMaxObjects; ++i)
    {
        ClAttributeObj* found = arg.mapObjects[i];
        if (!found || !found->isKindOf(&ClScriptObj::msRTTI))
        {
            continue;
        }
        ClScriptObj* object = static_cast<ClScriptObj*>(found);
        ClCharacterObj* character =
            object->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(object) : nullptr;
        if (character && mpSpritePowerRecord->getSafeInside())
        {
            const float dx = character->mLocation.mPosition.x - mPosition.x;
            const float dy = character->mLocation.mPosition.y - mPosition.y;
            const float own =
                character->mpCollisionAttrib ? character->mpCollisionAttrib->mBoundingCylinderRadius : 0.0f;
            // Only a character wholly inside the ring is spared, so its own radius is taken off
            // first. With a ring radius of 3 and a body radius of 0.5 the limit is 2.5: at
            // distance 2, 4 < 6.25 and it is spared; at 2.8, 7.84 is over the limit and it is
            // struck. Height plays no part in this distance.
            const float inner = radius - own;
            if (inner > 0.0f && dx * dx + dy * dy < inner * inner)
            {
                // Whoever is spared gets the frozen input instead, set again on each tick that
                // finds them inside.
                if (sInpFrozen.isHeld())
                {
                    character->setInput(sInpFrozen.get());
                }
                continue;
            }
        }
        // Objects that are not characters still get the message below, but they do not count
        // towards the return value.
        if (character)
        {
            struck = true;
            if (character->mpEnemyRecord && character->mpEnemyRecord->mbIsGoblin)
            {
                bHitGoblins = true;
            }
        }
        ClMsgStruckByDevice msg;
        msg.mpInstigator = &owner;
        // The larger of the record's two damage values is sent: 10 and 25 give 25.
        msg.mDamage = std::max(attack->mDamage, attack->mAOEDamage);
        msg.mpAttackRecord = attack;
        msg.mAttackMask = static_cast<int>(attack->mAttackMask);
        object->handleMessage(&msg);
    }
    return struck;
}

void ClToadstoolPowerEntity::reset()
{
    for (int i = 0; i < scNumToadstools; ++i)
    {
        // -1 marks a toadstool that was never placed or is already gone. Each one that stood is
        // replaced by the record's secondary effect at the same place on the ring; that effect's
        // handle is not kept, so it has to end by itself.
        if (mPfxHandles[i] != -1)
        {
            ClParticleManager::destroyParticle(static_cast<unsigned int>(mPfxHandles[i]), false);
            mPfxHandles[i] = -1;
            if (mpSpritePowerRecord)
            {
                spawnPfx(i, mpSpritePowerRecord->getSecondaryPfxIndex(), mSectorIndex);
            }
        }
    }
    mbFirstFrame = false;
    // Comes last because spawnPfx() above still needs the position and sector that this call
    // clears.
    ClPowerEntity::reset();
}

void ClToadstoolPowerEntity::spawn(ClCharacterObj& character, eSpritePowers power)
{
    ClPowerEntity::spawn(character, power);
    if (!mpSpritePowerRecord)
    {
        return;
    }
    mTimer = getSpritePowerDuration(power);
    for (int i = 0; i < scNumToadstools; ++i)
    {
        mPfxHandles[i] = spawnPfx(i, mpSpritePowerRecord->getPfxIndex(), mSectorIndex);
    }
    mbFirstFrame = true;
}

int ClToadstoolPowerEntity::spawnPfx(int index, int pfxIndex, int sectorIndex)
{
    if (!mpSpritePowerRecord)
    {
        return -1;
    }
    // Spreads the twelve toadstools evenly over a full circle: index 3 gives a quarter turn, about
    // 1.571, so that toadstool stands at the ring's radius along the y axis. The angle also turns
    // the effect itself.
    const float angle = 6.2831855f * static_cast<float>(index) / static_cast<float>(scNumToadstools);
    const float radius = mpSpritePowerRecord->getRadius();
    const float height = mpSpritePowerRecord->getHeight();
    const ClVector3d p = mPosition + ClVector3d(radius * std::cos(angle), radius * std::sin(angle), 0.0f);
    ClCollisionArg arg;
    // The probe runs from one record height above the ring's centre level to one below it, so
    // toadstools follow uneven ground within that range.
    arg.setSegment(p + ClVector3d(0.0f, 0.0f, height), p - ClVector3d(0.0f, 0.0f, height));
    arg.mInclusionFlagMask = scGroundFlags;
    ClWorld::isPointCollision(arg);
    // No ground within reach means no toadstool here; the ring simply has a gap at this index.
    if (!arg.mIsCollision)
    {
        return -1;
    }
    const ClVector3d ground = arg.mPosition + arg.mDelta * arg.mDeltaRatio;
    const unsigned int handle =
        ClParticleManager::generateParticle(pfxIndex, ground, ClVector3d(0.0f, 0.0f, angle), sectorIndex, -1.0f, true);
    // The manager's 0 is turned into -1, the value that reset() tests for.
    return handle ? static_cast<int>(handle) : -1;
}

void ClWhirlwindPowerEntity::reset()
{
    if (mPfxHandle != -1)
    {
        ClParticleManager::destroyParticle(static_cast<unsigned int>(mPfxHandle), true);
    }
    mPfxHandle = -1;
    // With the pointer cleared, tick() no longer moves this slot after the sprite.
    mpSprite = nullptr;
    ClPowerEntity::reset();
}

void ClWhirlwindPowerEntity::spawn(ClCharacterObj& character, eSpritePowers power)
{
    ClPowerEntity::spawn(character, power);
    if (!mpSpritePowerRecord)
    {
        return;
    }
    mTimer = getSpritePowerDuration(power);
    const unsigned int handle =
        ClParticleManager::generateParticle(mpSpritePowerRecord->getPfxIndex(), mPosition,
                                            character.mLocation.getRotation(), character.mSectorIndex, -1.0f, true);
    mPfxHandle = handle ? static_cast<int>(handle) : -1;
}

// Adds a bonus for captured sprites of the kind that gives this power. The base comes from the
// power's record; a power without one lasts 0 seconds.
float getSpritePowerDuration(eSpritePowers power)
{
    const ClSpritePowerRecord* record = powerRecord(power);
    if (!record)
    {
        return 0.0f;
    }
    const float base = record->getDuration();
    const ClSpriteRecord* sprite = ClSpriteDB::instance().getRecordBySpritePower(power);
    const int captured = sprite ? ClSpriteCaptureList::typeCount(sprite->mpSpriteName) : 0;
    // The count is capped before it is halved, and the integer division drops an odd one. With 7
    // captured and a cap of 5, h is 5 / 2 = 2, which adds 2 s to a dash, 10 s to a toadstool ring
    // and 4 s to a damage boost.
    const int h = (sprite ? std::min(captured, sprite->mNumForMaxPowerup) : 0) / 2;
    switch (power)
    {
    case eDash:
        return base + 1.0f * static_cast<float>(h);
    case eToadstool:
        return base + 5.0f * static_cast<float>(h);
    case eDamageBoost:
        return base + 2.0f * static_cast<float>(h);
    default:
        return base;
    }
}

// Keep the returned slot, as expire() needs it to find the ring or whirlwind. For the other powers
// -1 is the normal result and does not tell success from failure.
int invoke(int power, ClCharacterObj* character, ClSpriteObj* sprite)
{
    if (!character)
    {
        return -1;
    }
    ClPlayerObj* player = asPlayer(character);
    switch (power)
    {
    // Health and the changeling effect go to any character; the cases that use `player` do nothing
    // for one without power data.
    case eHealth:
        initHealthPower(*character);
        return -1;
    case eDash:
        if (player)
        {
            initDashPower(*player);
        }
        return -1;
    case eToadstool:
        return player ? initToadStoolPower(*player) : -1;
    case eWhirlwind:
        return player ? initWhirlwindPower(*player, sprite) : -1;
    case eDistract:
        ClDevConsole::printf("You feel distracted.\n");
        return -1;
    case eDamageBoost:
        if (player)
        {
            initDamageBoostPower(*player);
        }
        return -1;
    case eChangeling:
        attach(*character, eChangeling, scBoneChangeling, -1.0f);
        return -1;
    case eInvulnerability:
        if (player)
        {
            initInvulnerabilityPower(*player);
        }
        return -1;
    default:
        ClDevConsole::printf("No power defined for this sprite.\n");
        return -1;
    }
}

void expire(ClCharacterObj* character, eSpritePowers power, int slot)
{
    ClPlayerObj* player = asPlayer(character);
    if (!player)
    {
        return;
    }
    ClPowerData& data = *player->mpSpritePowerData;
    // The slot matters only for rings and whirlwinds. The -1 that invoke() gives for other powers
    // is therefore harmless, and it must not index the arrays.
    const bool slotValid = slot >= 0 && slot < scNumEntitySlots;
    switch (power)
    {
    case eToadstool:
        if (slotValid)
        {
            data.mToadstools[slot].mTimer = scExpireTime;
        }
        break;
    case eWhirlwind:
        if (slotValid)
        {
            data.mWhirlwinds[slot].mTimer = scExpireTime;
        }
        break;
    case eDash:
        data.mDashTimer = scExpireTime;
        break;
    case eDamageBoost:
        data.mDamageBoostTimer = scExpireTime;
        break;
    case eInvulnerability:
        data.mInvulnerabilityTimer = scExpireTime;
        // Protection stops at once, while the effect and the sound last until the next tick ends
        // the power.
        player->mbSpritePowerInvulnerable = false;
        break;
    default:
        break;
    }
}

void tick(ClPlayerObj& pPlayer, float deltaSec)
{
    if (!pPlayer.mpSpritePowerData)
    {
        return;
    }
    ClPowerData& data = *pPlayer.mpSpritePowerData;
    if (data.mActivePowers[eDash])
    {
        // Counted only while the flag is set, so endDash() runs once per dash.
        data.mDashTimer -= deltaSec;
        if (data.mDashTimer <= 0.0f)
        {
            endDash(pPlayer, data);
        }
    }
    if (data.mActivePowers[eDamageBoost])
    {
        tickDamageBoost(pPlayer, data, deltaSec);
    }
    static const SYMBOL scGobTrap = QzMakeSymbol("/Game/Achievements/GobTrap");
    for (ClToadstoolPowerEntity& ring : data.mToadstools)
    {
        if (ring.mTimer > 0.0f)
        {
            ring.mTimer -= deltaSec;
            bool hitGoblins = false;
            // checkCollision() stands first because the ring has to strike on every tick. With
            // mbFirstFrame ahead of it, short-circuiting would skip the strikes after the first
            // tick. The flag only limits the achievement to goblins caught as the ring appears.
            if (ring.checkCollision(eToadstool, pPlayer, "Mushroom_Knockback", hitGoblins) && ring.mbFirstFrame &&
                hitGoblins)
            {
                QzStore::writeBool(scGobTrap, true);
            }
            ring.mbFirstFrame = false;
            if (ring.mTimer < 0.0f)
            {
                ring.reset();
            }
        }
    }
    for (ClWhirlwindPowerEntity& whirl : data.mWhirlwinds)
    {
        // A whirlwind whose sprite was forgotten skips this, stays at its last position and runs
        // out its timer there.
        if (whirl.mpSprite)
        {
            whirl.mPosition = whirl.mpSprite->mLocation.mPosition;
            if (whirl.mPfxHandle != -1)
            {
                if (ClParticleObj* pfx =
                        ClParticleManager::getParticleObject(static_cast<unsigned int>(whirl.mPfxHandle)))
                {
                    pfx->setPosition(whirl.mPosition);
                }
            }
        }
        if (whirl.mTimer > 0.0f)
        {
            whirl.mTimer -= deltaSec;
            if (whirl.mTimer < 0.0f)
            {
                whirl.reset();
            }
        }
    }
    if (data.mActivePowers[eInvulnerability])
    {
        tickInvulnerability(pPlayer, data, deltaSec);
    }
}

// Clears the pointers that tick() would otherwise follow into a destroyed sprite. The timer is
// left alone, so the whirlwind itself goes on.
void forgetSprite(const ClSpriteObj* sprite)
{
    // A null sprite ends the loop at once; it would otherwise match the slots that hold no sprite.
    for (ClCharacterObj* c = ClCharacterManager::getFirstPlayableCharacter(); c && sprite;
         c = ClCharacterManager::getNextPlayableCharacter(c))
    {
        ClPlayerObj* player = asPlayer(c);
        for (int slot = 0; player && slot < scNumEntitySlots; ++slot)
        {
            if (player->mpSpritePowerData->mWhirlwinds[slot].mpSprite == sprite)
            {
                player->mpSpritePowerData->mWhirlwinds[slot].mpSprite = nullptr;
            }
        }
    }
}
} // namespace QzSpritePowers
