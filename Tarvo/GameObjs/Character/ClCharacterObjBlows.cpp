// The struck-by messages (weapon, projectile, splash, device, explosion, link
// attack, body blow) and what follows a blow: facing the attacker, audio and
// area damage. Leans on Damage for the rules and on WeaponHits for impacts.
#include <algorithm>
#include <cmath>

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/ClTarget.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/GameObjs/Weapon/ClRuvoWeaponObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

namespace
{
// Null-safe downcast. The static_cast runs only after isKindOf has confirmed the type, so callers
// may pass null or an object of another kind and test the result for null.
ClCharacterObj* asCharacter(ClAttributeObj* object)
{
    return object && object->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(object) : nullptr;
}

ClAiConstantId sActionHang(ClAiConstants::eActionTypes, "ACTION_HANG");
ClAiConstantId sInpProjectileShotAt(ClAiConstants::eInputs, "INP_PROJECTILE_SHOT_AT");
ClAiConstantId sInpWeaponSwungAt(ClAiConstants::eInputs, "INP_WEAPON_SWUNG_AT");

ClAiConstantId sVlFriendlyFire(ClAiConstants::eVoiceLogicLines, "VL_FRIENDLY_FIRE");
} // namespace

// Returns true when the blow made contact, even if it did no damage, and false when there is no
// attacker, the gate refuses it, the box sweep misses or struck answers SR_NOTSTRUCK. Facing and
// impact effects follow only after contact.
bool ClCharacterObj::handleStruckByWeapon(const ClMsgStruckByWeapon& msg)
{
    ClCharacterObj* const attacker = msg.mpAttacker;
    if (!attacker)
    {
        return false;
    }
    // Spoken ahead of the gate, so a friend's swing draws the line even when that attack cannot
    // hurt friends.
    if (ClAI::areFriends(this, attacker))
    {
        ClVoiceLogic::say(this, sVlFriendlyFire.get());
    }
    // The attacker's current attack says whom it may hurt.
    if (!passesGate(attacker->getFactionID(), attacker->mpAttackRecord))
    {
        return false;
    }
    // Points from the attacker to this character, the way the blow travels.
    const ClVector3d struckDir = mLocation.mPosition - attacker->mLocation.mPosition;
    const int meta = static_cast<int>(QzGetMetaAttackMask(msg.mpAttackRecord));
    // Starts as the message's collision point, which stands when the box test is skipped.
    // Otherwise sampleWeaponCollision receives it along with the weapon's present and previous
    // matrices.
    ClVector3d struckPos = msg.mCollisionPoint;
    const int obbIndex = msg.mSkipObbTest ? -1
                                          : sampleWeaponCollision(msg.mMatrix, msg.mPrevMatrix, msg.mMinExtent,
                                                                  msg.mMaxExtent, msg.mNumSamples, struckPos);
    // An index of -1 has two meanings: test skipped, or nothing hit. Only the second ends the
    // blow, so the skip flag has to be checked as well.
    if (!msg.mSkipObbTest && obbIndex == -1)
    {
        return false; // the sweep missed every box
    }
    const STRUCK_RESULT result = struck(attacker, msg.mpWeapon, msg.mDamage, msg.mpAttackRecord, msg.mAttackMask, meta,
                                        true, struckPos, struckDir);
    if (result == SR_NOTSTRUCK)
    {
        return false;
    }
    handleFaceAttacker(attacker, msg.mAttackMask);
    // The impact step needs a box index to place its particles. With the test skipped it is not
    // called at all, so the damage over time and enchantment it starts are left out too.
    if (!msg.mSkipObbTest)
    {
        impactAfterWeaponHit(msg, result, obbIndex);
    }
    return true;
}

// ---- Struck-by handlers and what follows a blow

int ClCharacterObj::speakerMask(const ClCharacterObj* character)
{
    // Builds a one-bit mask for the player behind a character. Index 1 gives 1, index 2 gives 2
    // and index 5 gives 16. A null character, one with no player, or an index outside 1 to 32
    // gives 0.
    const ClPlayer* player = character ? QzPlayerManagement::findPlayer(character->mEngineAdapter) : nullptr;
    const int index = player ? int(player->getIndex()) : 0;
    // The shift is done on an unsigned value because index 32 moves the bit to position 31, which
    // is the sign bit of an int.
    return index >= 1 && index <= 32 ? int(1u << (index - 1)) : 0;
}

// The relation between the two factions picks which flag of the record counts: mDamagesFriends
// between friends, mDamagesEnemies otherwise. A null record never passes, so callers may use the
// record freely once this has returned true.
bool ClCharacterObj::passesGate(int faction, const ClAttackRecord* record) const
{
    return record &&
           (ClAI::areFriends(getFactionID(), faction) ? record->mDamagesFriends : record->mDamagesEnemies) != 0;
}

void ClCharacterObj::handleFaceAttacker(ClAttributeObj* pAttacker, int attackMask)
{
    // Any one of these states keeps the present heading: a blow that cannot affect this character,
    // being immobilized, in a linked move, on the ground or on a ledge, deflecting this attacker,
    // or hanging. The hang id is compared only when positive, so an id of zero or below never
    // matches an action type.
    if (!pAttacker || isInvulnerable(attackMask) || isUnstrikeable(attackMask) || mImmobilizedType > 0 ||
        isInLinkedMove() || mOnGround || isNPCDeflecting(pAttacker) || mbOnLedge ||
        (mpCurActionStateMachine && sActionHang.get() > 0 && getCurActionType() == sActionHang.get()))
    {
        return;
    }
    setHeading(ClMathUtil::computeHeading(mLocation.mPosition, pAttacker->mLocation.mPosition));
}

// Picks one cue from the sound map the attack keeps for this kind of victim, looked up by the
// hashed name in the enemy record. Without an enemy record, an attack record or a map, the blow is
// silent.
void ClCharacterObj::struckAudio(ClCharacterObj* pAttacker, const ClAttackRecord* pAttackRecord, bool isKilled,
                                 bool noDamage, bool armorDropped)
{
    const ClSoundEffectMap* const map =
        mpEnemyRecord && pAttackRecord ? pAttackRecord->getSoundEffectMapForCharacter(mpEnemyRecord->mHashedName)
                                       : nullptr;
    if (!map)
    {
        return;
    }
    int bank = map->mBankID;
    int cue = map->mCueID;
    // The order sets the priority: killed, then armor, then no damage, then the plain hit. A
    // killing blow that also drops armor plays the killed cue, and a harmless blow on a character
    // still wearing armor plays the armor cue, not the no-damage one.
    if (isKilled)
    {
        bank = map->mKilledBankID;
        cue = map->mKilledCueID;
    }
    else if (armorDropped || hasAnyArmor())
    {
        bank = map->mArmorAbsorbedBankID;
        cue = map->mArmorAbsorbedCueID;
    }
    else if (noDamage)
    {
        bank = map->mNoDamageBankID;
        cue = map->mNoDamageCueID;
    }
    // A missing id in the chosen pair means silence. There is no falling back to the plain hit
    // cue.
    if (bank == -1 || cue == -1)
    {
        return;
    }
    ClAudio::ClCueParameters params = cueParameters(0, bank, cue);
    params.mMaterial = 0;
    params.mPlayOnRemoteOverride = speakerMask(pAttacker);
    ClAudio::playCue(params);
}

// Runs after contact only, so a result other than SR_STRUCK_DAMAGE here means a blow that landed
// without damage. That case shows the deflect particle, while the attack's own impact particle is
// emitted either way.
void ClCharacterObj::impactAfterWeaponHit(const ClMsgStruckByWeapon& msg, STRUCK_RESULT result, int obbIndex)
{
    int particle = 0;
    if (mpEnemyRecord)
    {
        particle = result == SR_STRUCK_DAMAGE ? mpEnemyRecord->mBloodSlashParticleId
                                              : mpEnemyRecord->mDeflectParticleId;
    }
    emitImpactPfx(particle, obbIndex, msg.mCollisionDelta);
    if (msg.mpAttackRecord)
    {
        emitImpactPfx(msg.mpAttackRecord->mImpactPfx, obbIndex, msg.mCollisionDelta);
    }
    // Lasting effects need both a known attacker and real damage; a deflected blow starts neither.
    if (msg.mpAttacker && result == SR_STRUCK_DAMAGE)
    {
        startDamageOverTime(msg.mpAttacker, msg.mpAttackRecord);
        startEnchantment(msg.mpAttacker, msg.mpWeapon);
    }
}

// The weapon's record only says whether enchantments are enabled. Count, amount and victim
// particle are kept by the attacker per weapon slot, so the weapon must sit in one of the
// attacker's slots for anything to start.
void ClCharacterObj::startEnchantment(ClCharacterObj* attacker, const ClWeaponObj* weapon)
{
    const ClWeaponRecord* const record = weapon ? weapon->getRecord() : nullptr;
    if (!attacker || !record || record->mEnchantmentsEnabled == 0)
    {
        return;
    }
    // A negative slot means the attacker does not hold this weapon, and it must be ruled out
    // before the slot is used to read the count.
    const int slot = attacker->getWeaponSlot(weapon);
    if (slot >= 0 && attacker->getDamageOverTimeCount(slot) > 0)
    {
        startDamageOverTime(attacker, attacker->getDamageOverTimeCount(slot), 1.0f,
                            attacker->getDamageOverTimeAmount(slot), attacker->getDamageOverTimeVictimPfxID(slot), 0);
    }
}

// Hits when the blast sphere touches this character's bounding sphere and the gate lets the attack
// through. The result of struck is not used, so no turning or damage over time is started from
// here.
void ClCharacterObj::handleExplosion(const ClMsgExplosion& msg)
{
    if (!mpCollisionAttrib)
    {
        return;
    }
    const ClVector3d d = mLocation.mPosition - msg.mPosition;
    const float reach = msg.mRadius + mpCollisionAttrib->mBoundingRadius;
    // Comparing squares avoids a square root. With a blast radius of 5 and a bounding radius of 1,
    // reach is 6: a distance of 6.5 gives 42.25 against 36 and is out, while a distance of exactly
    // 6 still counts as a hit.
    if (dotProduct3d(d, d) > reach * reach || !passesGate(msg.mFactionID, msg.mpAttackRecord))
    {
        return;
    }
    struck(msg.mpAttacker, msg.mpAttacker, msg.mDamage, msg.mpAttackRecord, msg.mAttackMask,
           static_cast<int>(QzGetMetaAttackMask(msg.mpAttackRecord)));
}

void ClCharacterObj::handleStruck(const ClMsgStruck& msg)
{
    // Friends are turned away outright here. Unlike passesGate, this does not consult the record's
    // mDamagesFriends flag.
    if (ClAI::areFriends(getFactionID(), msg.mFactionId))
    {
        return;
    }
    const STRUCK_RESULT result = struck(msg.mpInstigator, msg.mpInstigator, msg.mDamage, msg.mpAttackRecord,
                                        msg.mAttackMask, static_cast<int>(QzGetMetaAttackMask(msg.mpAttackRecord)));
    if (result == SR_STRUCK_DAMAGE)
    {
        startDamageOverTime(msg.mpInstigator, msg.mpAttackRecord);
    }
}

void ClCharacterObj::handleStruckBySplashDamage(const ClMsgStruckBySplashDamage& msg)
{
    // Capturable creatures ignore splash.
    if (isKindOf(&ClCapturableObj::msRTTI) || !passesGate(msg.mFactionId, msg.mpAttackRecord))
    {
        return;
    }
    // The blow comes from the implement if there is one, else from the attacker, else from this
    // character's own position.
    const ClAttributeObj* const from = msg.mpImplement ? msg.mpImplement : msg.mpAttacker;
    const ClVector3d pos = from ? from->mLocation.mPosition : mLocation.mPosition;
    ClVector3d dir = mLocation.mPosition - pos;
    normalize3d(dir);
    const STRUCK_RESULT result = struck(msg.mpAttacker, msg.mpImplement, msg.mDamage, msg.mpAttackRecord,
                                        msg.mAttackMask, msg.mMetaAttackMask, true, pos, dir);
    if (result == SR_STRUCK_DAMAGE)
    {
        startDamageOverTime(msg.mpAttacker, msg.mpAttackRecord);
        emitImpactPfxNoAttach(msg.mpAttackRecord->mImpactPfx);
    }
    if (result != SR_NOTSTRUCK)
    {
        handleFaceAttacker(msg.mpAttacker, msg.mAttackMask);
    }
}

// No gate is applied, so the blow goes to struck whatever the attacker's faction. A null attacker
// is allowed: the direction is then zero, and handleFaceAttacker returns without turning.
void ClCharacterObj::bodyBlow(ClAttributeObj* attacker, int damage, const ClAttackRecord* record, int attackMask)
{
    const ClVector3d dir = attacker ? mLocation.mPosition - attacker->mLocation.mPosition : ClVector3d(0, 0, 0);
    const STRUCK_RESULT result = struck(attacker, attacker, damage, record, attackMask,
                                        static_cast<int>(QzGetMetaAttackMask(record)), true, mLocation.mPosition, dir);
    if (result != SR_NOTSTRUCK)
    {
        handleFaceAttacker(attacker, attackMask);
    }
    if (result == SR_STRUCK_DAMAGE)
    {
        startDamageOverTime(attacker, record);
    }
}

void ClCharacterObj::handleStruckByDevice(const ClMsgStruckByDevice& msg)
{
    // The attacker is passed as null and the device's instigator takes the implement's place, so
    // damage over time has no attacker either. The instigator is still the one this character
    // turns to face.
    const STRUCK_RESULT result = struck(nullptr, msg.mpInstigator, msg.mDamage, msg.mpAttackRecord, msg.mAttackMask,
                                        static_cast<int>(QzGetMetaAttackMask(msg.mpAttackRecord)));
    if (result == SR_STRUCK_DAMAGE)
    {
        startDamageOverTime(nullptr, msg.mpAttackRecord);
    }
    if (result != SR_NOTSTRUCK)
    {
        if (msg.mpAttackRecord)
        {
            emitImpactPfxNoAttach(msg.mpAttackRecord->mImpactPfx);
        }
        handleFaceAttacker(msg.mpInstigator, msg.mAttackMask);
    }
}

// Damage is applied directly instead of through struck, so there is no result to test: damage over
// time and enchantment follow without a check for contact, and the character is not turned.
void ClCharacterObj::handleStruckByLinkAttack(const ClMsgStruckByLinkAttack& msg)
{
    applyDamage(msg.mpAttacker, msg.mpAttackRecord, msg.mDamage, msg.mAttackMask, msg.mMetaAttackMask);
    startDamageOverTime(msg.mpAttacker, msg.mpAttackRecord);
    startEnchantment(msg.mpAttacker, msg.mpWeapon);
}

void ClCharacterObj::handleWeaponSwungAt(const ClMsgWeaponSwungAt& msg)
{
    // The AI input is set before any check, so it is raised even when the swing proves too far
    // away or lacks its records.
    setInput(sInpWeaponSwungAt.get());
    const ClCharacterObj* const swinger = msg.mpSwinger;
    if (!swinger || !msg.mpAttackRecord || !mpEnemyRecord || !swinger->mpEnemyRecord)
    {
        return;
    }
    // Measures the space between the two bodies, not their centers. Centers 3 apart with radii 0.5
    // and 0.75 leave a gap of 1.75, which is within a far melee range of 2. Overlapping bodies
    // give a negative gap and always count as near while the range is not negative.
    const float gap = (mLocation.mPosition - swinger->mLocation.mPosition).magnitude3d() -
                      mpEnemyRecord->mSeparationCollisionRadiusXY -
                      swinger->mpEnemyRecord->mSeparationCollisionRadiusXY;
    if (gap > swinger->mpEnemyRecord->mFarMeleeRange)
    {
        return;
    }
    warnedOfBlow(swinger->mLocation.mPosition, *msg.mpAttackRecord, true);
    if (mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, "OnWeaponSwungAt", 1, ClScriptParam(swinger->mpObjHeader));
    }
}

// There is no distance check here, unlike for a swung weapon. Once the projectile and its record
// are known, the warning goes to this character and then to those targeting its headshot group.
void ClCharacterObj::handleProjectileShotAt(const ClMsgProjectileShotAt& msg)
{
    setInput(sInpProjectileShotAt.get());
    const ClProjectileObj* const projectile = msg.mpProjectile;
    if (!projectile || !projectile->mpAttackRecord)
    {
        return;
    }
    warnedOfBlow(projectile->mLocation.mPosition, *projectile->mpAttackRecord, false);
    warnHeadshotGroup();
}

void ClCharacterObj::warnHeadshotGroup()
{
    ClScriptObj* members[ClAIObj::scMaxHeadshotGroupMembers];
    // Without an AI the count is 0, so the uninitialized array is never read.
    const int count = mpAI ? mpAI->getHeadshotGroupMembers(members) : 0;
    for (int i = 0; i < count; ++i)
    {
        ClCharacterObj* const member = asCharacter(members[i]);
        // Dynamic members must still be known to the character manager; the others are accepted as
        // they are.
        if (!member || (member->mIsDynamic && !ClCharacterManager::isValidCharacter(member)))
        {
            continue;
        }
        // Walks the list of targets that point at this member, so the signal goes to those aiming
        // at the group, not to its members. A watcher gets one event per entry and may hear it
        // more than once if it targets several members.
        for (const ClTarget* t = member->mTargetableAttrib.mTargetMeList.getFirst(); t; t = t->getNext())
        {
            const ClCharacterObj* const watcher = asCharacter(t->mpTargetObj);
            if (ClAiScriptObj* const ai = watcher && watcher->mpAI ? watcher->mpAI->mpScriptObj : nullptr)
            {
                ai->handleAiEvent("OnAiSignalHeadshot");
            }
        }
    }
}

int ClCharacterObj::behindBit(const ClAttributeObj* object) const
{
    // From behind when the object faces away from this character.
    const float h = object->mLocation.getRotation().z;
    const ClVector3d toMe = mLocation.mPosition - object->mLocation.mPosition;
    // Only the sign matters, so the vector needs no normalizing. A value of exactly zero, as when
    // this character stands straight to the object's side, does not set the bit.
    return std::sin(h) * toMe.x - std::cos(h) * toMe.y < 0.0f ? 0x400 : 0;
}

// This character is both attacker and implement, so the receiver measures the blow's direction
// from here. The gate is left to the receiver, and the message lives on the stack, valid only
// during the call.
void ClCharacterObj::sendSplash(ClAttributeObj* to, const ClAttackRecord& record, int damage, int attackMask)
{
    ClMsgStruckBySplashDamage splash;
    splash.mpAttacker = this;
    splash.mpImplement = this;
    splash.mFactionId = getFactionID();
    splash.mDamage = damage;
    splash.mpAttackRecord = &record;
    splash.mAttackMask = attackMask;
    splash.mMetaAttackMask = static_cast<int>(record.mMetaAttackMask);
    to->handleMessage(&splash);
}

// Works out damage and mask once, finds the objects in the wedge, then sends each of them either a
// warning or the splash itself. An attack without a positive area radius does nothing.
void ClCharacterObj::handleAoeDamage(const ClAttackRecord* pAttackRecord, bool bNotify)
{
    static ClAiConstantId sActionJumpAttack(ClAiConstants::eActionTypes, "ACTION_JUMP_ATTACK");
    if (!pAttackRecord || pAttackRecord->mAOERadius <= 0.0f)
    {
        return;
    }
    int damage = pAttackRecord->mAOEDamage;
    int attackMask = static_cast<int>(pAttackRecord->mAOEAttackMask);
    // The weapons swinging now add their bits and multipliers, in slot order.
    for (int slot = 0; slot < scWeaponCount; ++slot)
    {
        const ClWeaponObj* const weapon = mpWeapon[slot];
        if (!weapon || !weapon->isWeaponCollisionOn())
        {
            continue;
        }
        if (const ClWeaponRecord* const record = weapon->getRecord())
        {
            attackMask |= static_cast<int>(record->mAttackMaskModifier);
            // Each factor is rounded to a whole number before the next is applied, so the order of
            // steps affects the total. Damage 10 with a multiplier of 1.25 becomes 13, and a slot
            // modifier of 1.5 then makes it 20; rounding once at the end would give 19.
            damage = static_cast<int>(float(damage) * record->mDamageMultiplier + 0.5f);
        }
        // Applied even when the weapon has no record, as long as its collision is on.
        damage = static_cast<int>(float(damage) * getWeaponDamageModifier(slot) + 0.5f);
    }
    if (mpCurActionStateMachine && sActionJumpAttack.isHeld() && getCurActionType() == sActionJumpAttack.get())
    {
        damage = static_cast<int>(float(damage) * getJumpDamageModifier() + 0.5f);
    }
    ClWedgeFindArg arg;
    arg.mPosition = mLocation.mPosition;
    arg.mMask = 0x190F;
    arg.mpIgnoreObject = this;
    // The record holds its angles in degrees and the factor turns them into radians. An
    // mAOEDirection of 90 adds about 1.571 to the character's heading.
    arg.mHeading = mLocation.getRotation().z + pAttackRecord->mAOEDirection * 0.01745329238474369f;
    arg.mRadius = pAttackRecord->mAOERadius;
    arg.mMinHeight = 0.0f;
    arg.mMaxHeight = 5.0f;
    arg.mFOV = pAttackRecord->mAOEFOV * 0.01745329238474369f;
    ClCollisionManager::smManager.findObjectsWedge(arg);
    // The reported count is capped so the loop never indexes beyond scMaxObjects.
    const int found = std::min(arg.mNumObjects, ClFindArg::scMaxObjects);
    for (int i = 0; i < found; ++i)
    {
        ClAttributeObj* const object = arg.mapObjects[i];
        if (!object)
        {
            continue;
        }
        if (bNotify)
        {
            ClMsgWeaponSwungAt warning;
            warning.mpSwinger = this;
            warning.mpAttackRecord = pAttackRecord;
            object->handleMessage(&warning);
            // Skips the splash, so a notify pass only warns and never does damage.
            continue;
        }
        const int behind = object->isKindOf(&ClScriptObj::msRTTI) ? behindBit(object) : 0;
        // The behind bit is joined in the argument, not stored in attackMask, so one object's
        // facing does not carry over to the next.
        sendSplash(object, *pAttackRecord, damage, attackMask | behind);
    }
}

// Settles whether the shot is friendly, applies the gate, gives a counter the chance to send the
// projectile back, and only then hands the blow to the box-testing or the plain handler.
void ClCharacterObj::handleStruckByProjectile(const ClMsgStruckByProjectile& msg)
{
    ClProjectileObj* const projectile = msg.mpProjectile;
    bool friends = getFactionID() == msg.mFactionId;
    // The firer named in the message wins; the projectile's own firer is the fallback.
    ClAttributeObj* const firer = msg.mpFirer ? msg.mpFirer : projectile ? projectile->getFirer() : nullptr;
    if (const ClCharacterObj* const character = asCharacter(firer))
    {
        friends = friends || character->getFactionID() == getFactionID();
    }
    else if (firer && firer->isKindOf(&ClRuvoWeaponObj::msRTTI) && getFactionID() == 0)
    {
        friends = true;
    }
    ClCharacterObj* characterFirer = asCharacter(msg.mpFirer);
    // Differs from the fallback above: a message firer that is not a character also leads to the
    // projectile's own firer. The result is used only for the counter's sound.
    if (!characterFirer && projectile)
    {
        characterFirer = asCharacter(projectile->getFirer());
    }
    // The projectile's own attack says whom it may hurt.
    const ClAttackRecord* const gate = projectile ? projectile->mpAttackRecord : nullptr;
    // A message without a projectile has no gate record and stops here, so the counter branch
    // below can use the projectile without a null check.
    if (!gate || !(friends ? gate->mDamagesFriends != 0 : gate->mDamagesEnemies != 0))
    {
        return;
    }
    // A counter replaces the blow entirely: the projectile is redirected, the no-damage sound is
    // asked for, and struck is never called.
    if (canCounterProjectile(&msg))
    {
        const ClMatrix mat = getHeldProjectileMatrix(mCounterProjectileBoneIndex);
        projectile->switchTargetOnDeflect(this, mat, mCounterProjectileOverride);
        struckAudio(characterFirer, msg.mpAttackRecord, false, true, false);
        return;
    }
    const bool skipBoxes = msg.mSkipObbTest || (mpEnemyRecord && mpEnemyRecord->mSkipProjectileObbTest);
    if (getRuvoActor() && !skipBoxes)
    {
        handleStruckByProjectile_Ruvo(msg);
    }
    else
    {
        handleStruckByProjectile_Default(msg);
    }
}

// Shared ending of both projectile handlers. Damage over time needs SR_STRUCK_DAMAGE, while
// turning toward the firer needs only contact, and SR_NOTSTRUCK does nothing.
void ClCharacterObj::afterProjectileBlow(const ClMsgStruckByProjectile& msg, STRUCK_RESULT result)
{
    if (result == SR_STRUCK_DAMAGE)
    {
        startDamageOverTime(msg.mpFirer, msg.mpAttackRecord);
    }
    if (result != SR_NOTSTRUCK)
    {
        handleFaceAttacker(msg.mpFirer, msg.mAttackMask);
    }
}

void ClCharacterObj::handleStruckByProjectile_Ruvo(const ClMsgStruckByProjectile& msg)
{
    ClRuvoActor* const actor = getRuvoActor();
    if (!actor)
    {
        return;
    }
    const ClVector3d delta = msg.mPos - msg.mLastPos;
    ClVector3d deltaNorm = delta;
    normalize3d(deltaNorm);
    const float reach = mpEnemyRecord
                            ? std::max(mpEnemyRecord->mWeaponCollisionRadiusXY, mpEnemyRecord->mWeaponCollisionRadiusZ)
                            : 0.0f;
    const ClVector3d start = msg.mLastPos;
    // The sweep runs past the projectile's present position by the larger collision radius, so
    // boxes lying deeper inside the body can still be reached. A travel of 2 with radii 0.5 and 1
    // gives a sweep of 3.
    const ClVector3d sweep = delta + deltaNorm * reach;
    ClVector3d normal(0.0f, 0.0f, 0.0f);
    float ratio = 1.0f;
    float radius = msg.mRadius;
    const int obbIndex = actor->handleOBBCollision(start, sweep, normal, ratio, radius);
    // Missing every box means no blow, and the projectile is neither struck nor deflected by this
    // message.
    if (obbIndex == -1)
    {
        return;
    }
    // The frame's second axis points back against the flight. The same orientation serves the
    // stuck projectile and the blood particle.
    const ClVector3d facing = deltaNorm * -1.0f;
    ClVector3d right = crossProduct3d(ClVector3d(0.0f, 0.0f, 1.0f), facing);
    normalize3d(right);
    ClVector3d up = crossProduct3d(right, facing);
    normalize3d(up);
    ClMatrix rotMat;
    rotMat.loadIdentity();
    rotMat.setAxes(right, facing, up);
    const int bone = actor->getBoneIndexByOBBIndex(obbIndex);
    // The ratio is a fraction of the lengthened sweep, not of the travel alone. For a sweep of 3,
    // a ratio of 0.5 puts the hit 1.5 from the start.
    const ClVector3d pos = start + sweep * ratio;
    const int meta = static_cast<int>(QzGetMetaAttackMask(msg.mpAttackRecord));
    const STRUCK_RESULT result =
        struck(msg.mpFirer, msg.mpProjectile, msg.mDamage, msg.mpAttackRecord, msg.mAttackMask, meta, true, pos, sweep);
    ClProjectileObj* const projectile = msg.mpProjectile;
    if (result == SR_DEFLECTED)
    {
        if (projectile)
        {
            projectile->deflect(normal, ratio);
        }
    }
    else if (result != SR_NOTSTRUCK)
    {
        ClMatrix relative = rotMat;
        // The hit position must be written in before the multiplication, so that both position and
        // rotation are carried from world space into the box's space.
        relative._41 = pos.x;
        relative._42 = pos.y;
        relative._43 = pos.z;
        if (const ClMatrix* const toBox = actor->getWorldToOBBMatrix(obbIndex))
        {
            relative.multMatrix(*toBox);
        }
        if (projectile)
        {
            // Sticking needs a sticky projectile, a victim that is not playable and a valid bone.
            // In other cases the projectile strikes without being given a bone or placement.
            if (projectile->isSticky() && !isPlayable() && bone >= 0)
            {
                projectile->strike(this, bone, relative); // it sticks in the body part
            }
            else
            {
                projectile->strike(this, 2);
            }
        }
        if (mpEnemyRecord && mpEnemyRecord->mBloodPierceParticleId != 0 && bone >= 0)
        {
            const unsigned int handle = ClParticleManager::generateParticle(
                mpEnemyRecord->mBloodPierceParticleId, pos, rotMat.getEulerAngles(), mSectorIndex, -1.0f, false);
            // The particle may not exist for the handle, so it is looked up and tested before
            // being attached. Attaching it to the bone lets the blood follow the struck body part.
            if (ClParticleObj* const blood = ClParticleManager::getParticleObject(handle))
            {
                blood->attachToBone(this, static_cast<unsigned int>(bone));
            }
        }
    }
    afterProjectileBlow(msg, result);
}

// Takes the message's position as the hit point and the last step of travel as the direction. With
// no box test there is no bone, so the projectile cannot stick to a body part and no piercing
// blood is made.
void ClCharacterObj::handleStruckByProjectile_Default(const ClMsgStruckByProjectile& msg)
{
    const int meta = static_cast<int>(QzGetMetaAttackMask(msg.mpAttackRecord));
    const STRUCK_RESULT result = struck(msg.mpFirer, msg.mpProjectile, msg.mDamage, msg.mpAttackRecord, msg.mAttackMask,
                                        meta, true, msg.mPos, msg.mPos - msg.mLastPos);
    if (ClProjectileObj* const projectile = msg.mpProjectile)
    {
        if (result == SR_DEFLECTED)
        {
            // The normal comes from the message, and the ratio is 1 because the hit point is the
            // end of the travel.
            projectile->deflect(msg.mCollisionNormal, 1.0f);
        }
        else if (result != SR_NOTSTRUCK)
        {
            projectile->strike(this, 2);
        }
    }
    afterProjectileBlow(msg, result);
}
