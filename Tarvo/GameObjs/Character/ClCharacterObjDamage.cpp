// Whether a blow lands and what it does: invulnerability and deflection, the
// struck rules, damage, damage over time, warnings of blows, and dying, death
// and resurrection. Leans on Blows, which turns each struck-by message into a
// call here, and on Voice for what is said.
#include <algorithm>
#include <cmath>

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMath/QzMathFunc.h"
#include "QzMath/QzString.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClDifficultyDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClSpritePowerDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/GameObjs/Character/QzSpritePowers.h"
#include "Tarvo/GameObjs/ClPickupManager.h"
#include "Tarvo/GameObjs/ClPickupObj.h"
#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/GameProfile/QzCheats.h"
#include "Tarvo/StateMachine/ClActionStateMachine.h"

namespace
{
ClAiConstantId sVlDie(ClAiConstants::eVoiceLogicLines, "VL_DIE");

ClCharacterObj* asCharacter(ClAttributeObj* object)
{
    return object && object->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(object) : nullptr;
}

// The character behind a blow: the attacker itself, or the character that owns
// the projectile that struck.
ClCharacterObj* strikingCharacter(ClAttributeObj* attacker)
{
    if (attacker && attacker->isKindOf(&ClProjectileObj::msRTTI))
    {
        return asCharacter(attacker->getOwner());
    }
    return asCharacter(attacker);
}

ClAiConstantId sInpDie(ClAiConstants::eInputs, "INP_DIE");

ClAiConstantId sActionDead(ClAiConstants::eActionTypes, "ACTION_DEAD");
ClAiConstantId sActionDying(ClAiConstants::eActionTypes, "ACTION_DYING");

ClAiConstantId sInpBlock(ClAiConstants::eInputs, "INP_BLOCK");
ClAiConstantId sInpEvade(ClAiConstants::eInputs, "INP_EVADE");
ClAiConstantId sInpEvadeLeft(ClAiConstants::eInputs, "INP_EVADE_LEFT");
ClAiConstantId sInpEvadeRight(ClAiConstants::eInputs, "INP_EVADE_RIGHT");
ClAiConstantId sInpEvadeFront(ClAiConstants::eInputs, "INP_EVADE_FRONT");
ClAiConstantId sInpEvadeBack(ClAiConstants::eInputs, "INP_EVADE_BACK");

// The burning sound of a damage over time.
constexpr int scDotBank = 10;
constexpr int scDotCue = 4025;
// Damage-over-time particles sit on the bones of this enumeration.
constexpr int scDotBoneEnum = 7;
// Caps how many bones get a particle; the loop index also picks the slot in maDotHandles, so this
// must not exceed that array's size.
constexpr int scMaxDotHandles = 5;
} // namespace

// Death has two tests. With an action state machine, HP below 1 is not enough: the dead action
// must also be current, so a character still in its dying action is neither dead here nor alive in
// isAlive(). Without a machine, HP alone decides. A character marked to resurrect never counts as
// dead.
bool ClCharacterObj::isDead() const
{
    if (mbResurrectOnDeath)
    {
        return false;
    }
    if (mpCurActionStateMachine)
    {
        // An id that is not held takes no part in the comparison, so it cannot match the current
        // action type by chance.
        return mpCurActionStateMachine->mpCurState && sActionDead.isHeld() && getCurActionType() == sActionDead.get() &&
               mCharacterStats.mHP < 1;
    }
    return mCharacterStats.mHP <= 0;
}

bool ClCharacterObj::isAlive() const
{
    if (mCharacterStats.mHP <= 0)
    {
        return false;
    }
    // Without a machine the type stays 0 and positive HP normally means alive. With one, a
    // character in its dying or dead action is not alive even if its HP is above zero.
    const int type = mpCurActionStateMachine ? getCurActionType() : 0;
    return !(sActionDying.isHeld() && type == sActionDying.get()) &&
           !(sActionDead.isHeld() && type == sActionDead.get());
}

// Marks the start of dying: tells the scripts, zeroes HP, counts the kill and takes the character
// out of targeting and collision. It does not destroy anything; death() does that later.
void ClCharacterObj::die()
{
    // The flag guards only the announcements. The kill count further down rises on every call, so
    // death() tests this flag before calling here. resurrect() clears it for the next life.
    if (!mbDyingMessageSent)
    {
        if (mpObjHeader)
        {
            ClScript::handleEvent(mpObjHeader, "Dying");
        }
        if (mpCreator && mpCreator->mpObjHeader)
        {
            ClScript::handleEvent(mpCreator->mpObjHeader, "OnDie");
        }
        if (mpAI && mpAI->mpScriptObj)
        {
            mpAI->mpScriptObj->handleAiEvent("OnAiDie");
        }
        if (mpSpawner && mpSpawner->mpObjHeader)
        {
            ClScript::handleEvent(mpSpawner->mpObjHeader, "OnDie");
        }
        ClVoiceLogic::say(this, sVlDie.get());
        mbDyingMessageSent = true;
    }
    mCharacterStats.mHP = 0;
    // struck() clears this before applying damage and reads it afterwards, to tell struckAudio
    // whether this blow killed.
    mKilledThisFrame = true;
    if (mpEnemyRecord)
    {
        char key[96];
        QzSnprintf(key, sizeof(key), "/Game/KillCounts/%s", mpEnemyRecord->mName);
        const int index = ClPersistentStore::getIndex(QzMakeSymbol(key));
        // A negative index means the store has no such key; that enemy's kills are then simply not
        // counted.
        if (int* kills = index >= 0 ? ClPersistentStore::sCurrentStore.getIntData(index) : nullptr)
        {
            ++*kills;
            ClPersistentStore::triggerWatchers(index);
        }
    }
    // A set manager pointer means the attribute is registered. resurrect() makes the opposite test
    // before adding it back, so neither adds nor removes it twice.
    if (mTargetableAttrib.mpAttributeManager)
    {
        ClTargetableManager::smManager.removeAttribute(&mTargetableAttrib, false);
    }
    // resurrect() undoes these three settings under the same flag; a change here needs its
    // counterpart there.
    if (mbTurnOffCollisionsOnDeath)
    {
        mWorldCollisionEnabled = false;
        mCharacterSeparationEnabled = false;
        mCharacterSeparationNever = true;
    }
    leaveMusicAlertTable();
}

// Ends the dying phase. It calls die() first if that has not happened in this life, which is the
// normal path for playable characters, since applyDamage() calls die() only for the others. It
// then either revives the character or prepares it for destruction.
void ClCharacterObj::death()
{
    mCharacterStats.mHP = 0;
    if (!mbDyingMessageSent)
    {
        die();
    }
    if (mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, "Death");
    }
    if (mpAI && mpAI->mpScriptObj)
    {
        mpAI->mpScriptObj->handleAiEvent("OnAiDead");
    }
    if (mbResurrectOnDeath)
    {
        resurrect();
    }
    else
    {
        prepForDestroy();
    }
}

// Brings the character back with full HP and resets what die() and applyDamage() left behind, so
// that a later death is announced and handled anew.
void ClCharacterObj::resurrect()
{
    if (mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, "Resurrected");
    }
    mCharacterStats.mHP = mCharacterStats.mMaxHP;
    mbDyingMessageSent = false;
    mbHasDied = false;
    mCliffTimer = 0.0f; // a new life may die by a cliff again
    resetBehaviorStackMachine();
    if (mpCurActionStateMachine)
    {
        // The machine has to leave its dying or dead action, otherwise isAlive() would still say
        // no despite the full HP.
        mpCurActionStateMachine->reset(nullptr);
    }
    if (!mTargetableAttrib.mpAttributeManager)
    {
        ClTargetableManager::smManager.addAttribute(&mTargetableAttrib, this, false);
    }
    if (mbTurnOffCollisionsOnDeath)
    {
        mWorldCollisionEnabled = true;
        mCharacterSeparationEnabled = true;
        mCharacterSeparationNever = false;
    }
}

void ClCharacterObj::createPickups()
{
    if (!mbPickupEnabled || mPickupCount <= 0)
    {
        return;
    }
    const int count = mPickupCount;
    // A single pickup keeps the place the manager gives it; only two or more are spread out on the
    // ring.
    if (count == 1)
    {
        ClPickupManager::createPickup(this, mPickupType);
        return;
    }
    // An even ring from +X, counter-clockwise; a refused one leaves a gap.
    const float radius = mpEnemyRecord ? mpEnemyRecord->mMovementCollisionRadiusXY : 0.0f;
    // The ring's radius is the enemy's collision radius; without an enemy record it is 0 and the
    // pickups all lie on this point.
    const ClVector3d at = mLocation.mPosition;
    for (int i = 0; i < count; ++i)
    {
        if (ClPickupObj* const pickup = ClPickupManager::createPickup(this, mPickupType))
        {
            // The angle comes from the index and the full count. Four pickups go to 0, 90, 180 and
            // 270 degrees; if the second is refused, the others keep their places.
            const float a = 6.2831854820251465f * float(i) / float(count);
            pickup->setPosition(at + ClVector3d(std::cos(a), std::sin(a), 0.0f) * radius);
        }
    }
}
namespace
{
// The blow's bits this code reads.
constexpr int scHitKnockback = 0x2;
constexpr int scHitKnockdown = 0x4;
constexpr int scHitAirborne = 0x8;
constexpr int scHitKillMove = 0x10;
constexpr int scStrengthStrong = 0x40;
constexpr int scStrengthFierce = 0x80;
constexpr int scStrengthHuge = 0x100;
// Tested in this order by struck(), and the first bit found wins: a blow with 0x2000 and 0x8000
// stores 0x2000.
constexpr int scStunKinds[] = {0x2000, 0x4000, 0x8000};
constexpr int scProjectileBlow = 0x00100000;
constexpr int scShieldBlow = 0x00200000;
constexpr int scPiercingBlow = 0x00400000;
constexpr int scStrikesUnstrikeable = 0x00800000;
constexpr int scNoTakeDamage = 0x01000000;
constexpr int scBackRecoil = 0x02000000;
constexpr int scIgnoresArmor = 0x04000000;
// Set together for a blow that the character shrugs off: struck() then tries a bend of the spine
// in place of the full take-damage input.
constexpr int scFlinchBits = scNoTakeDamage | scBackRecoil;
constexpr int scMetaUnstrikeableApplies = 0x1;
constexpr int scMetaHeadshot = 0x8;
constexpr int scMetaEnvironment = 0x80;
constexpr int scMetaMagic = 0x100;
constexpr int scMetaSalamanderBurn = 0x00200000;
constexpr float scPi = 3.1415927410125732f;
constexpr float scRadToDeg = 57.2957763671875f;

// Of a blow travelling along the direction, against the heading: 0 from
// behind, +-180 from the front.
float hitHeadingDegrees(const ClVector3d& dir, float heading)
{
    // At heading 0 the character faces -Y. A blow travelling along -Y gives atan2(0, 1) = 0, from
    // behind; one along +X gives 90 degrees, from the right.
    float h = std::atan2(dir.x, -dir.y) - heading;
    // One turn each way is enough as long as the heading itself lies within -pi to pi, since the
    // difference then stays within two pi.
    if (h >= scPi)
    {
        h -= 2.0f * scPi;
    }
    if (h <= -scPi)
    {
        h += 2.0f * scPi;
    }
    return h * scRadToDeg;
}

// The side a hit heading comes from: 0 right, 1 left, 2 behind, 3 the front.
int hitSide(float hitHeading)
{
    if (hitHeading > 45.0f && hitHeading < 135.0f)
    {
        return 0;
    }
    if (hitHeading > -135.0f && hitHeading < -45.0f)
    {
        return 1;
    }
    // The bounds at 45 belong to behind and those at 135 to the front, so each heading has exactly
    // one side: 45 gives 2, 135 gives 3.
    return hitHeading >= -45.0f && hitHeading <= 45.0f ? 2 : 3;
}

ClAiConstantId sInpRecoil(ClAiConstants::eInputs, "INP_RECOIL");
ClAiConstantId sVlEvadeSuccess(ClAiConstants::eVoiceLogicLines, "VL_EVADE_SUCCESS");
ClAiConstantId sInpTakeHit(ClAiConstants::eInputs, "INP_TAKEHIT");
ClAiConstantId sInpTakeDamage(ClAiConstants::eInputs, "INP_TAKEDAMAGE");
ClAiConstantId sInpHitTypeKillMove(ClAiConstants::eInputs, "INP_HITTYPE_KILLMOVE");
ClAiConstantId sInpHitTypeAirborne(ClAiConstants::eInputs, "INP_HITTYPE_AIRBORNE");
ClAiConstantId sInpHitTypeKnockdown(ClAiConstants::eInputs, "INP_HITTYPE_KNOCKDOWN");
ClAiConstantId sInpHitTypeKnockback(ClAiConstants::eInputs, "INP_HITTYPE_KNOCKBACK");
ClAiConstantId sInpHitTypeStandard(ClAiConstants::eInputs, "INP_HITTYPE_STANDARD");
ClAiConstantId sInpHitStrengthHuge(ClAiConstants::eInputs, "INP_HITSTRENGTH_HUGE");
ClAiConstantId sInpHitStrengthFierce(ClAiConstants::eInputs, "INP_HITSTRENGTH_FIERCE");
ClAiConstantId sInpHitStrengthStrong(ClAiConstants::eInputs, "INP_HITSTRENGTH_STRONG");
ClAiConstantId sInpHitStrengthWeak(ClAiConstants::eInputs, "INP_HITSTRENGTH_WEAK");
ClAiConstantId sInpProjectile(ClAiConstants::eInputs, "INP_PROJECTILE");
ClAiConstantId sInpHitWithMagic(ClAiConstants::eInputs, "INP_HITWITH_MAGIC");
ClAiConstantId sInpShield(ClAiConstants::eInputs, "INP_SHIELD");
ClAiConstantId sInpHitRight(ClAiConstants::eInputs, "INP_HIT_RIGHT");
ClAiConstantId sInpHitLeft(ClAiConstants::eInputs, "INP_HIT_LEFT");
ClAiConstantId sInpHitBack(ClAiConstants::eInputs, "INP_HIT_BACK");
ClAiConstantId sBehaviorDistracted(ClAiConstants::eBehaviorTypes, "BEHAVIOR_DISTRACTED");

// Include bits all present; else no exclude bits, or not all of them present.
bool includeExclude(int include, int exclude, int mask)
{
    // A non-zero include mask decides alone and the exclude mask is ignored. Include 0x6 against a
    // blow of 0x2 fails, as one bit is missing. With include 0 and exclude 0x6 the same blow
    // passes, and with both masks 0 every blow passes.
    if (include != 0)
    {
        return (mask & include) == include;
    }
    return exclude == 0 || (mask & exclude) != exclude;
}

// Toward zero, in single precision.
int scaled(int value, float factor)
{
    return static_cast<int>(static_cast<float>(value) * factor);
}

// The store integer under the key, plus one step; a key the store lacks is not written.
void addToStoreInt(const char* key, int amount)
{
    const int index = ClPersistentStore::getIndex(QzMakeSymbol(key));
    if (int* value = index >= 0 ? ClPersistentStore::sCurrentStore.getIntData(index) : nullptr)
    {
        *value += amount;
        ClPersistentStore::triggerWatchers(index);
    }
}
} // namespace

// Goes from the broadest protection to the narrowest. The cheat, the sprite power, the sauce and
// the rule for AI-run playable characters hold against any blow, even a piercing one; only the
// notetrack protection looks at the blow's bits.
bool ClCharacterObj::isInvulnerable(int mask) const
{
    // The cheat only counts for a player's own character: ask that first.
    if (isHumanControlled() && QzCheats::isEnabled(QzCheats::INVULNERABLE))
    {
        return true;
    }
    if (mbSpritePowerInvulnerable || mbSauceInvulnerable)
    {
        return true;
    }
    // A playable character without a human at the controls takes no harm unless
    // mbVulnerableAiPlayer is set.
    if (isPlayable() && !isHumanControlled() && !mbVulnerableAiPlayer)
    {
        return true;
    }
    if ((mask & scPiercingBlow) || !mbNotetrackInvulnerable)
    {
        return false;
    }
    return includeExclude(mInvulIncludeAttackMask, mInvulExcludeAttackMask, mask);
}

// Works like the notetrack part of isInvulnerable(), but with its own override bit. struck() asks
// it only for blows whose meta mask carries the matching bit.
bool ClCharacterObj::isUnstrikeable(int mask) const
{
    if ((mask & scStrikesUnstrikeable) || !mbUnstrikeable)
    {
        return false;
    }
    return includeExclude(mUnstrikeableIncludeAttackMask, mUnstrikeableExcludeAttackMask, mask);
}

// Looks at the blow's bits only; struck() adds the test that the blow comes from within the
// blocking cone.
bool ClCharacterObj::isDeflecting(int mask)
{
    if ((mask & scPiercingBlow) || !mbDeflectAttack)
    {
        return false;
    }
    return includeExclude(mDeflectIncludeAttackMask, mDeflectExcludeAttackMask, mask);
}

// The blow must share at least one bit with the enemy's vulnerability mask. With a mask of 0x100,
// a meta mask of 0x8 cannot strike but 0x108 can. Without an enemy record nothing is refused here.
bool ClCharacterObj::isUnstrikeableFromMetaAttackMask(int metaAttackMask) const
{
    if (!mpEnemyRecord)
    {
        return false;
    }
    const unsigned int vulnerable = mpEnemyRecord->mMetaAttackVulnerabilityMask;
    // A blow without meta bits could never share one, so it needs this exception: it lands on
    // enemies whose mask has every bit set, and on no others.
    if (metaAttackMask == 0 && vulnerable == 0xFFFFFFFFu)
    {
        return false;
    }
    return (static_cast<unsigned int>(metaAttackMask) & vulnerable) == 0;
}

// Turns away blows between characters of the low factions: the struck one may have any faction id
// up to 1, the attacker must have 0 or 1. An attacker that is not a character is never deflected
// here.
bool ClCharacterObj::isNPCDeflecting(ClAttributeObj* pAttacker) const
{
    if (getFactionID() > 1 || !pAttacker)
    {
        return false;
    }
    const ClCharacterObj* const attacker = asCharacter(pAttacker);
    return attacker && (attacker->getFactionID() == 0 || attacker->getFactionID() == 1);
}

bool ClCharacterObj::isHoldingMeleeWeapon() const
{
    for (const ClWeaponObj* weapon : mpWeapon)
    {
        const ClWeaponRecord* const record = weapon ? weapon->getRecord() : nullptr;
        // The slot must pass every test at once: a weapon that is stowed, inactive or without a
        // record does not count, even if it is a melee weapon.
        if (record && weapon->isActive() && weapon->getState() == ClWeaponObj::HELD && record->mIsMeleeWeapon)
        {
            return true;
        }
    }
    return false;
}

// True when the blow should cause only a flinch. A reaction mask that shares no bit with the blow
// decides at once; otherwise any armour above zero is enough, except against magic.
bool ClCharacterObj::doFlinch(int attackMask, int metaAttackMask) const
{
    if (mReactToAttackMask != 0 && (mReactToAttackMask & attackMask) == 0)
    {
        return true;
    }
    return getArmorValue() > 0.0f && !(metaAttackMask & scMetaMagic);
}

// A dynamic character may have gone since it struck, so its pointer is checked with the manager
// before use and cleared for good once it is stale. Others are returned unchecked. Callers should
// use this and not read the field directly.
ClCharacterObj* ClCharacterObj::getLastCharacterToStrikeMe()
{
    if (mLastCharacterToStrikeMeIsDynamic && !ClCharacterManager::isValidCharacter(mpLastCharacterToStrikeMe))
    {
        mpLastCharacterToStrikeMe = nullptr;
    }
    return mpLastCharacterToStrikeMe;
}

// For blows without a known direction: the full version then treats them as coming from the front
// and skips the bend of the spine.
ClCharacterObj::STRUCK_RESULT ClCharacterObj::struck(ClAttributeObj* pAttacker, const ClAttributeObj* pImplement,
                                                     int damage, const ClAttackRecord* pAttackRecord, int attackMask,
                                                     int metaAttackMask)
{
    const ClVector3d zero(0.0f, 0.0f, 0.0f);
    return struck(pAttacker, pImplement, damage, pAttackRecord, attackMask, metaAttackMask, false, zero, zero);
}

// The full course of a blow: refusals first, then deflection or damage, then inputs for the state
// machine, sound, and script and AI events. The events come last, so their handlers see HP and
// inputs already changed.
ClCharacterObj::STRUCK_RESULT ClCharacterObj::struck(ClAttributeObj* pAttacker, const ClAttributeObj* pImplement,
                                                     int damage, const ClAttackRecord* pAttackRecord, int attackMask,
                                                     int metaAttackMask, bool posAndDirValid, const ClVector3d&,
                                                     const ClVector3d& struckDir)
{
    const ClAttackRecord* const record = pAttackRecord;
    myStruckAttackMask = static_cast<int>(QzGetMetaAttackMask(record));
    // Taken before any damage, so the killing blow still gets its sound while later blows on the
    // body stay silent.
    const bool wasAlive = isAlive();
    mKilledThisFrame = false;
    if (!mStruckByHistory.canBeStruckBy(pImplement))
    {
        return SR_NOTSTRUCK;
    }
    ClCharacterObj* const attacker = asCharacter(pAttacker);
    // These immunities count only for a blow with an attack record. They return before
    // isStruckBy(), so a refused blow is not entered in the history and does not change who struck
    // last.
    if (record && (isUnstrikeableFromMetaAttackMask(metaAttackMask) ||
                   ((metaAttackMask & scMetaUnstrikeableApplies) && isUnstrikeable(attackMask)) ||
                   ((metaAttackMask & scMetaEnvironment) && mImmuneToEnviroDamage) ||
                   ((metaAttackMask & scMetaMagic) && isUnmagickable())))
    {
        return SR_NOTSTRUCK;
    }
    mStruckByHistory.isStruckBy(pImplement);
    mpLastCharacterToStrikeMe = attacker;
    mLastCharacterToStrikeMeTime = mStruckByHistory.mCurTime;
    // Remembered now because getLastCharacterToStrikeMe() must know whether to check the pointer
    // before it may touch the character behind it.
    mLastCharacterToStrikeMeIsDynamic = attacker && attacker->mIsDynamic;

    STRUCK_RESULT result = SR_STRUCK_DAMAGE;
    if (record)
    {
        mBlockLevel += record->mBlockLevelIncrement;
    }
    // Without a direction the blow counts as a frontal one: 180 lies in the middle of any blocking
    // cone and adds no side input.
    const float hitHeading = posAndDirValid ? hitHeadingDegrees(struckDir, mLocation.getRotation().z) : 180.0f;
    // The added bits steer the reaction below and also go on to applyDamage() and dropArmor().
    // Without a record the meta mask is passed as 0, so the magic exception cannot apply.
    if (doFlinch(attackMask, record ? metaAttackMask : 0))
    {
        attackMask |= scFlinchBits;
    }
    const float cone = mpEnemyRecord ? mpEnemyRecord->mBlockingCone : 0.0f;
    // The first term is the angle off the front. With a cone of 90, a hit heading of 150 is 30 off
    // and inside the 45 allowed; 120 is 60 off and outside. A cone of 0 never deflects, while the
    // sprite power does so from every side.
    const bool deflected =
        (180.0f - std::fabs(hitHeading) < 0.5f * cone && isDeflecting(attackMask)) || mbSpritePowerInvulnerable;
    const bool npcDeflected = isNPCDeflecting(attacker);
    if (deflected || npcDeflected)
    {
        // A forced recoil hits both sides of the exchange, and takes the place of the evade line
        // that would otherwise be spoken.
        if (attacker && mbDeflectForceRecoil)
        {
            attacker->setInput(sInpRecoil.get());
            setInput(sInpRecoil.get());
        }
        result = SR_DEFLECTED;
    }
    if (deflected && !mbDeflectForceRecoil)
    {
        ClVoiceLogic::say(this, sVlEvadeSuccess.get());
    }
    const bool invulnerable = isInvulnerable(attackMask);
    // Asked after deflection, so for a character that is both, the result is SR_STRUCK_NODAMAGE
    // and not SR_DEFLECTED.
    if (invulnerable)
    {
        result = SR_STRUCK_NODAMAGE;
    }
    int dealt = 0;
    if (deflected || npcDeflected)
    {
        // A deflected blow deals nothing and sets no stun, but still goes through the type,
        // strength and side inputs and the hit events further down.
        setInput(sInpTakeHit.get());
    }
    else
    {
        dealt = invulnerable ? 0 : applyDamage(pAttacker, pAttackRecord, damage, attackMask, metaAttackMask);
        if (dealt <= 0)
        {
            result = SR_STRUCK_NODAMAGE;
        }
        ClRuvoActor* const actor = getRuvoActor();
        ClRuvoSkeleton* const skeleton = actor ? actor->getSkeleton() : nullptr;
        // The bend of the spine and the take-damage input exclude each other. A flinch whose
        // skeleton cannot bend, or whose direction is unknown, gets neither, since the
        // no-take-damage bit blocks the second branch.
        if ((attackMask & scBackRecoil) && posAndDirValid && skeleton && skeleton->canDoBackRecoil())
        {
            // The inverse turns world directions into the character's own space, in which the
            // spine rotation is built.
            ClMatrix toModel = mLocation.mMatrix;
            toModel.inverse();
            ClVector3d v = struckDir * -1.0f;
            if (v.magnitude3d() > 0.0f)
            {
                v = v * (1.0f / v.magnitude3d());
            }
            v = toModel.transform3x3(v);
            const ClVector3d up = toModel.transform3x3(ClVector3d(0.0f, 0.0f, 1.0f));
            // The axis is at right angles to both the blow and up, so the spine tips along the
            // blow's line. It has no length for a blow straight up or down, hence the test before
            // dividing.
            ClVector3d axis = crossProduct3d(v, up);
            if (axis.magnitude3d() > 0.0f)
            {
                axis = axis * (1.0f / axis.magnitude3d());
            }
            ClMatrix turn;
            turn.loadIdentity();
            // The angle is pi / 4, or 45 degrees, whatever the strength of the blow.
            turn.rotateAxis(&axis, 0.7853981852531433f);
            skeleton->setSpineRotation(turn.getEulerAngles());
        }
        else if (!(attackMask & scNoTakeDamage))
        {
            setInput(sInpTakeDamage.get());
            // The time comes from the record, or is 1.5 without one; it takes effect only if the
            // blow carries one of the stun bits.
            const float stun = record ? record->mStunTime : 1.5f;
            for (const int kind : scStunKinds)
            {
                if (attackMask & kind)
                {
                    mStunMask = kind;
                    mStunTimer = stun;
                    break;
                }
            }
        }
    }
    // Exactly one type is set for each blow, the most severe bit first: 0x6 holds knockback and
    // knockdown and gives knockdown. No bit at all gives the standard type.
    setInput(attackMask & scHitKillMove    ? sInpHitTypeKillMove.get()
             : attackMask & scHitAirborne  ? sInpHitTypeAirborne.get()
             : attackMask & scHitKnockdown ? sInpHitTypeKnockdown.get()
             : attackMask & scHitKnockback ? sInpHitTypeKnockback.get()
                                           : sInpHitTypeStandard.get());
    // Same scheme for strength: 0xC0 holds strong and fierce and gives fierce, and a blow with
    // none of the bits is weak.
    setInput(attackMask & scStrengthHuge     ? sInpHitStrengthHuge.get()
             : attackMask & scStrengthFierce ? sInpHitStrengthFierce.get()
             : attackMask & scStrengthStrong ? sInpHitStrengthStrong.get()
                                             : sInpHitStrengthWeak.get());
    if (attackMask & scProjectileBlow)
    {
        setInput(sInpProjectile.get());
    }
    if (record && (metaAttackMask & scMetaMagic))
    {
        setInput(sInpHitWithMagic.get());
    }
    if (attackMask & scShieldBlow)
    {
        setInput(sInpShield.get());
    }
    // A blow from the front sets no direction.
    ClAiConstantId* const sides[] = {&sInpHitRight, &sInpHitLeft, &sInpHitBack};
    // The order of the array follows the numbers from hitSide(); the front is 3 and would lie past
    // its end.
    if (const int side = hitSide(hitHeading); side < 3)
    {
        setInput(sides[side]->get());
    }
    if (record)
    {
        // The count comes from data, so it is held within the size of the mInputs array before the
        // loop reads it.
        const int inputs = std::clamp(record->mNumInputs, 0, ClAttackRecord::scMaxInputs);
        for (int i = 0; i < inputs; ++i)
        {
            setInput(record->mInputs[i]);
        }
    }
    // Has to follow applyDamage(): the armour that this blow knocks off still reduces the damage
    // of this blow.
    const bool armorDropped = dropArmor(attackMask);
    if (attacker)
    {
        attacker->handleRumble(0.4f, 0.21f);
    }
    handleRumble(0.4f, 0.21f);
    if (wasAlive)
    {
        struckAudio(attacker, pAttackRecord, mKilledThisFrame, dealt == 0, armorDropped);
    }

    if (ClAiScriptObj* const ai = mpAI ? mpAI->mpScriptObj : nullptr)
    {
        ai->handleAiEvent("OnAiTakeHit");
        if (record && (metaAttackMask & scMetaHeadshot))
        {
            ai->handleAiEvent("OnAiTakeHitHeadshot");
        }
        if (dealt > 0)
        {
            ai->handleAiEvent("OnAiTakeDamage");
        }
    }
    if (attacker)
    {
        if (attacker->mpObjHeader)
        {
            ClScript::handleEvent(attacker->mpObjHeader, "OnDoHit");
            if (dealt > 0)
            {
                ClScript::handleEvent(attacker->mpObjHeader, "OnDoDamage");
            }
        }
        if (ClAiScriptObj* const ai = attacker->mpAI ? attacker->mpAI->mpScriptObj : nullptr)
        {
            ai->handleAiEvent("OnAiDoHit");
            if (dealt > 0)
            {
                ai->handleAiEvent("OnAiDoDamage");
            }
        }
    }
    if (mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, "OnHit");
    }
    if (mpCreator && mpCreator->mpObjHeader)
    {
        ClScript::handleEvent(mpCreator->mpObjHeader, "OnHit");
    }
    // Unlike OnDoHit, this is sent only for a blow with a record, and it hands over the victim and
    // the meta mask.
    if (record && attacker && attacker->mpObjHeader)
    {
        ClScript::handleEvent(attacker->mpObjHeader, "OnHitSuccess", 2, ClScriptParam(mpObjHeader),
                              ClScriptParam(metaAttackMask));
    }
    if (record)
    {
        // Those around hear of a headshot or of magic.
        if ((record->mAttackMask & scProjectileBlow) && (metaAttackMask & scMetaMagic))
        {
            ClAI::sendAiEvent(this, 50.0f, 10.0f, "OnAiMagicHeadshotNearby", false, nullptr, false);
        }
        else if (metaAttackMask & scMetaHeadshot)
        {
            ClAI::sendAiEvent(this, 50.0f, 10.0f, "OnAiHeadshotNearby", false, pAttacker, false);
        }
        else if (metaAttackMask & scMetaMagic)
        {
            ClAI::sendAiEvent(this, 50.0f, 10.0f, "OnAiMagicNearby", false, nullptr, false);
        }
    }
    return result;
}

// Runs the damage through its multipliers in a fixed order, takes it from HP, and sets off all
// that follows, up to death and score. Several steps round to whole numbers, so changing their
// order can change the result. Returns the damage dealt, which may be more than the HP that was
// left.
int ClCharacterObj::applyDamage(ClAttributeObj* pAttacker, const ClAttackRecord* pAttackRecord, int damage,
                                int attackMask, int metaAttackMask)
{
    const int floor = damage > 0 ? 1 : 0;
    const int currHP = mCharacterStats.mHP;
    if (isInvulnerable(0))
    {
        // An invulnerable character never leaves here with HP at zero or below.
        if (mCharacterStats.mHP <= 0)
        {
            mCharacterStats.mHP = 1;
        }
        return 0;
    }
    if (isPlayable() && ClRudi::isIGC())
    {
        return 0;
    }
    // A projectile is traced to its owner here, so shots earn their shooter the multipliers, voice
    // lines and kills.
    ClCharacterObj* const attacker = strikingCharacter(pAttacker);
    // Ratios in float; without a maximum the ratio steps are skipped, not divided by zero.
    const int maxHP = mCharacterStats.mMaxHP;
    const auto ratio = [maxHP](int hp) { return float(hp) / float(maxHP); };
    const bool aiAlly = isPlayable() && !isHumanControlled();
    if (aiAlly && mbDamageModifierEnabled && mpEnemyRecord && maxHP != 0)
    {
        // The bounds belong to the lower band: with 50 of 100 HP the ratio is 0.5, not above it,
        // so the 25 to 50 multiplier applies.
        const float f = ratio(mCharacterStats.mHP);
        damage = scaled(damage, f > 0.5f    ? mpEnemyRecord->mAllyTakeDamageMultiplier_50_100
                                : f > 0.25f ? mpEnemyRecord->mAllyTakeDamageMultiplier_25_50
                                            : mpEnemyRecord->mAllyTakeDamageMultiplier_0_25);
    }
    if (attacker && attacker->mpEnemyRecord && aiAlly)
    {
        damage = scaled(damage, attacker->mpEnemyRecord->mAllyDamageMultiplier);
    }
    if (isPlayable() && pAttackRecord)
    {
        // Rounds to nearest where scaled() cuts off: 5 at a multiplier of 0.5 gives 3 here and
        // would give 2 there.
        damage = static_cast<int>(float(damage) * pAttackRecord->mPlayerDamageMultiplier + 0.5f);
    }
    float difficulty = 1.0f;
    if (const ClDifficultyRecord* const level = ClDifficultyDB::instance().getDifficultyRecord())
    {
        // A playable victim uses the enemies' percentage, whoever struck; the players' percentage
        // applies only when a playable character strikes one that is not. Other fights keep 1.0.
        if (isPlayable())
        {
            difficulty = level->fEnemyAttackPercent;
        }
        else if (attacker && attacker->isPlayable())
        {
            difficulty = level->fPlayerAttackPercent;
        }
    }
    int d = scaled(damage, difficulty);
    if ((attackMask & scProjectileBlow) && mpEnemyRecord)
    {
        d = scaled(d, mpEnemyRecord->mProjectileDamageMultiplier);
    }
    if (!(attackMask & scIgnoresArmor))
    {
        // Armour is the share held back: 10 damage against 0.25 gives 7.5, rounded to 8. Values
        // above 1 would turn the damage negative, so it stops at 0.
        d = std::max(0, static_cast<int>(float(d) * (1.0f - getArmorValue()) + 0.5f));
    }
    d = scaled(d, mDamageFactor);
    if (pAttacker && pAttacker->isKindOf(&ClPlayerObj::msRTTI))
    {
        const QzSpritePowers::ClPowerData* const powers = static_cast<ClPlayerObj*>(pAttacker)->mpSpritePowerData;
        const ClSpritePowerRecord* const boost =
            powers && powers->mActivePowers[QzSpritePowers::eDamageBoost]
                ? ClSpritePowerDB::instance().getRecordByID(QzSpritePowers::eDamageBoost)
                : nullptr;
        if (boost)
        {
            d *= static_cast<int>(boost->mMultiplier);
        }
    }
    if (pAttackRecord && mpEnemyRecord && mpEnemyRecord->mDamageOnlyFromChargedProjectile &&
        !(pAttackRecord->mMetaAttackMask & scMetaHeadshot))
    {
        d = 0;
    }
    // A blow that came in with positive damage costs at least 1 HP, even if the steps above
    // brought it down to 0, and none can raise HP. One that came in with 0 may stay at 0.
    d = std::max(d, floor);

    const int before = mCharacterStats.mHP;
    mCharacterStats.mHP -= d;
    if (maxHP != 0)
    {
        const float from = ratio(before);
        const float to = ratio(mCharacterStats.mHP);
        if (ClAiScriptObj* const ai = mpAI ? mpAI->mpScriptObj : nullptr)
        {
            for (const auto& [threshold, event] :
                 {std::pair{0.75f, "OnAiBelow75pcHealth"}, std::pair{0.5f, "OnAiBelow50pcHealth"},
                  std::pair{0.25f, "OnAiBelow25pcHealth"}})
            {
                // Sent only by the blow that crosses the mark, and one blow may cross several:
                // from 0.8 to 0.4 sends the 75 and 50 events but not the 25.
                if (from >= threshold && to < threshold)
                {
                    ai->handleAiEvent(event);
                }
            }
        }
        // Only a survivor speaks of being hurt; a killing blow leaves this to the dying line in
        // die().
        if (to > 0.0f)
        {
            sayOnHurt(metaAttackMask, from, to);
        }
    }
    if ((metaAttackMask & scMetaSalamanderBurn) && sBehaviorDistracted.isHeld() &&
        getCurBehaviorType() == sBehaviorDistracted.get() && mpEnemyRecord && mpEnemyRecord->mbIsGoblin)
    {
        const int index = ClPersistentStore::getIndex(QzMakeSymbol("/Game/Achievements/GobBurn"));
        if (bool* burnt = index >= 0 ? ClPersistentStore::sCurrentStore.getBoolData(index) : nullptr)
        {
            *burnt = true;
            ClPersistentStore::triggerWatchers(index);
        }
    }
    // Must come before the test for a kill: the refilled HP means the blow neither kills nor
    // scores.
    if (mCharacterStats.mHP <= 0 && getRestoreLifeItem())
    {
        useRestoreLifeItem();
        mCharacterStats.mHP = mCharacterStats.mMaxHP;
    }
    if (mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, "OnDamage", 3, ClScriptParam(d), ClScriptParam(mCharacterStats.mHP),
                              ClScriptParam(mCharacterStats.mMaxHP));
    }
    // Needs HP to have been positive on entry, so further blows on a body do not kill, score or
    // call die() again.
    const bool killed = currHP > 0 && mCharacterStats.mHP <= 0;
    if (attacker)
    {
        if (killed)
        {
            attacker->sayOnEnemyKilled(metaAttackMask, this, pAttackRecord);
        }
        attacker->sayOnEnemyHurt(metaAttackMask, this, pAttackRecord);
    }
    if (killed)
    {
        mbHasDied = true;
        setInput(sInpDie.get());
        // A playable character only gets the die input here; its die() follows when death() is
        // called.
        if (!isPlayable())
        {
            die();
            // A sprite's kills count for the player it follows.
            ClPlayerObj* scorer = nullptr;
            if (attacker && attacker->isKindOf(&ClSpritePowerObj::msRTTI))
            {
                scorer = static_cast<ClSpritePowerObj*>(attacker)->mpPlayerToFollow;
            }
            else if (attacker && attacker->isKindOf(&ClPlayerObj::msRTTI))
            {
                scorer = static_cast<ClPlayerObj*>(attacker);
            }
            if (scorer && mpEnemyRecord)
            {
                for (unsigned int n : {1u, 2u})
                {
                    const ClPlayer* const player = QzPlayerManagement::findPlayer(n);
                    // The player is recognised by the address of its engine character, which gives
                    // the number for the store keys, such as /Player/Player1Score.
                    if (player && &player->getCharacter() == scorer->getEngineCharacter())
                    {
                        char key[64];
                        QzSnprintf(key, sizeof(key), "/Player/Player%uScore", n);
                        addToStoreInt(key, mpEnemyRecord->mScoreValue);
                        QzSnprintf(key, sizeof(key), "/Player/Player%uGoblinsKilledArena", n);
                        addToStoreInt(key, 1);
                    }
                }
            }
        }
    }
    if (attacker)
    {
        // Tells the attacker the final amount, after all multipliers, whether or not the blow
        // killed.
        ClMsgAttacked attacked;
        attacked.mpStruck = this;
        attacked.mDamage = d;
        attacker->handleMessage(&attacked);
    }
    return d;
}

void ClCharacterObj::startDamageOverTime(ClAttributeObj* pAttacker, const ClAttackRecord* pAttackRecord)
{
    // A count of 0 in the record means that the attack has no damage over time.
    if (pAttackRecord && pAttackRecord->mDotCount != 0)
    {
        startDamageOverTime(pAttacker, pAttackRecord->mDotCount, pAttackRecord->mDotInterval,
                            pAttackRecord->mDotAmount, pAttackRecord->mDotPfx, pAttackRecord->mDotRnd);
    }
}

void ClCharacterObj::startDamageOverTime(ClAttributeObj* pAttacker, int iCount, float fInterval, int iAmount,
                                         int iPfxID, int iRnd)
{
    if (mbDotActive)
    {
        // A weaker one is dropped; a stronger one of another look starts afresh.
        if (iCount * iAmount < miDotCount * miDotAmount)
        {
            return;
        }
        // Stopping clears mbDotActive, so the block below makes new particles and plays the sound.
        // With the same look that block is skipped and the running particles carry on.
        if (iPfxID != miDotPfxID)
        {
            stopDamageOverTime();
        }
    }
    if (!mbDotActive)
    {
        if (ClRuvoActor* const actor = getRuvoActor())
        {
            const int bones = std::min(scMaxDotHandles, actor->getNumBonesInEnum(scDotBoneEnum));
            for (int i = 0; i < bones; ++i)
            {
                const int bone = actor->getBoneIndex(scDotBoneEnum, i);
                if (bone < 0)
                {
                    continue;
                }
                const unsigned int handle = ClParticleManager::generateParticle(
                    iPfxID, mLocation.mPosition, mLocation.getRotation(), mSectorIndex, -1.0f, false);
                // The handle is kept only if the particle really exists; 0 in a slot means nothing
                // to stop.
                if (ClParticleObj* const flame = ClParticleManager::getParticleObject(handle))
                {
                    flame->attachToBone(this, static_cast<unsigned int>(bone));
                    maDotHandles[i] = static_cast<int>(handle);
                }
            }
        }
        ClAudio::ClCueParameters params = cueParameters(0, scDotBank, scDotCue);
        params.mMaterial = 0;
        ClAudio::playCue(params);
    }
    mbDotActive = true;
    miDotCount = iCount;
    mfDotRnd = float(iRnd) / 100.0f;
    // Spreads the interval around its nominal value. With 2.0 and a spread of 50 the factor is
    // 0.5, and a random 0.9 gives 2 + 2 * 0.5 * 0.4 = 2.4.
    mfDotInterval = fInterval + fInterval * mfDotRnd * (QzRandf() - 0.5f);
    mfDotTimer = 0.0f;
    miDotAmount = iAmount;
    miDotPfxID = iPfxID;
    const ClCharacterObj* const attacker = asCharacter(pAttacker);
    // Only a playable attacker is remembered; damage over time from anyone else has no attacker to
    // credit.
    mpDotAttacker = attacker && attacker->isPlayable() ? pAttacker : nullptr;
}

void ClCharacterObj::stopDamageOverTime()
{
    if (mbDotActive && getRuvoActor())
    {
        for (int& handle : maDotHandles)
        {
            if (handle == 0)
            {
                continue;
            }
            // The particle may have ended by itself, so it is looked up by its handle; the slot is
            // emptied either way.
            if (ClParticleObj* const flame = ClParticleManager::getParticleObject(static_cast<unsigned int>(handle)))
            {
                flame->attachToNode(nullptr);
                flame->softKill();
            }
            handle = 0;
        }
    }
    mbDotActive = false;
}

// Lets an AI-run character answer a coming blow before it lands. Blocking and evading are judged
// separately, so one warning may set both inputs.
void ClCharacterObj::warnedOfBlow(const ClVector3d& from, const ClAttackRecord& record, bool coneInclusive)
{
    if (isHumanControlled())
    {
        return;
    }
    // The line from the blow's origin to the character is the blow's direction of travel, which
    // gives the same angles as in struck().
    const float h = hitHeadingDegrees(mLocation.mPosition - from, mLocation.getRotation().z);
    const float halfCone = mpEnemyRecord ? 0.5f * mpEnemyRecord->mBlockingCone : 0.0f;
    const float off = 180.0f - std::fabs(h);
    // The inclusive form matters at the edge: with a cone of 0, a blow from straight ahead is 0
    // off and passes only there.
    if ((coneInclusive ? off <= halfCone : off < halfCone) && mpAI && mpAI->checkBlockTable(record.mBlockType))
    {
        setInput(sInpBlock.get());
    }
    if (mpAI && mpAI->checkEvadeTable(record.mEvadeType))
    {
        setInput(sInpEvade.get());
        // In the order of hitSide(), each entry leads away from the blow: from the right evades
        // left, from behind evades to the front, from the front evades back.
        ClAiConstantId* const ways[] = {&sInpEvadeLeft, &sInpEvadeRight, &sInpEvadeFront, &sInpEvadeBack};
        setInput(ways[hitSide(h)]->get());
    }
}

void ClCharacterObj::resetBlockTimeout()
{
    mBlockTimeout = mpEnemyRecord ? mpEnemyRecord->mBlockTimeout : -1.0f;
}

bool ClCharacterObj::canCounterProjectile(const ClMsgStruckByProjectile* msg) const
{
    if (!msg || (msg->mAttackMask & scPiercingBlow) || !mbCounterProjectile)
    {
        return false;
    }
    // As soon as either mask is set, the blow's bits decide alone and the direction of flight is
    // not looked at.
    if (mCounterProjectileIncludeMask != 0 || mCounterProjectileExcludeMask != 0)
    {
        return includeExclude(mCounterProjectileIncludeMask, mCounterProjectileExcludeMask, msg->mAttackMask);
    }
    if (!msg->mpProjectile)
    {
        return false;
    }
    // Height is dropped from both vectors, so a steep shot is judged by its course over the ground
    // alone.
    ClVector3d flight = msg->mpProjectile->getVelocity();
    flight.z = 0.0f;
    normalize3d(flight);
    ClVector3d back = mLocation.mMatrix.getRow1();
    back.z = 0.0f;
    normalize3d(back);
    // The projectile must fly within 45 degrees of the character's backward direction, which means
    // it comes from the front. At 30 degrees off the product is 0.87 and passes the limit of 0.71;
    // at 60 it is 0.5 and fails.
    return dotProduct3d(flight, back) >= std::cos(0.7853981852531433f);
}
