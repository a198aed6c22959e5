// The lines a character says when it hurts, is hurt or kills.
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"

// Picks spoken lines from the bits of an attack mask and passes them to ClVoiceLogic. Line ids sit
// in function-local statics, built on a handler's first call and shared by all characters
// afterwards. No handler stops at its first match, so one event can request several lines, the
// general one included. The kill handler also keeps a timer and a count in the character, which is
// why it is not const. The handler for the character's own wounds adds health thresholds and the
// struck-by history to the mask.
void ClCharacterObj::sayOnPropHurt(int metaAttackMask, const ClPropObj*, const ClAttackRecord*) const
{
    static ClAiConstantId sPropStruckRanged(ClAiConstants::eVoiceLogicLines, "VL_PROP_STRUCK_RANGED");
    if (metaAttackMask & 0x4)
    {
        ClVoiceLogic::say(this, sPropStruckRanged.get());
    }
}
namespace
{
constexpr float scBarkWindow = 5.0f;
} // namespace

// Kills count as repeated while no gap between two of them takes the timer above 5.0. Gaps of 4
// and 4 give counts 1, 2 and 3 and request the line, though 8 has passed since the first. A fourth
// kill in time requests it again, since reaching 3 does not clear the count.
void ClCharacterObj::sayOnEnemyKilled(int metaAttackMask, const ClCharacterObj*, const ClAttackRecord*)
{
    static ClAiConstantId sRepeated(ClAiConstants::eVoiceLogicLines, "VL_ENEMY_KILLED_REPEATED");
    static ClAiConstantId sSlingshot(ClAiConstants::eVoiceLogicLines, "VL_SEE_ENEMY_KILLED_SLINGSHOT");
    static ClAiConstantId sSpecial(ClAiConstants::eVoiceLogicLines, "VL_ENEMY_KILLED_SPECIAL");
    static ClAiConstantId sKilled(ClAiConstants::eVoiceLogicLines, "VL_ENEMY_KILLED");
    // This must read the timer before it is zeroed below. A gap of exactly 5.0 still keeps the
    // count.
    if (mRepeatedKillTimer > scBarkWindow)
    {
        mRepeatedKillCount = 0;
    }
    // The window runs from the last kill.
    mRepeatedKillTimer = 0.0f;
    if (++mRepeatedKillCount >= 3)
    {
        ClVoiceLogic::say(this, sRepeated.get());
    }
    if (metaAttackMask & 0x04000000)
    {
        ClVoiceLogic::say(this, sSlingshot.get());
    }
    if (metaAttackMask & 0x00100000)
    {
        ClVoiceLogic::say(this, sSpecial.get());
    }
    ClVoiceLogic::say(this, sKilled.get());
}

void ClCharacterObj::sayOnEnemyHurt(int metaAttackMask, const ClCharacterObj*, const ClAttackRecord*) const
{
    static ClAiConstantId sCharge(ClAiConstants::eVoiceLogicLines, "VL_CHARGE_ATTACK_SUCCESS");
    static ClAiConstantId sCombo(ClAiConstants::eVoiceLogicLines, "VL_COMBO_ATTACK_SUCCESS");
    static ClAiConstantId sImpaled(ClAiConstants::eVoiceLogicLines, "VL_ENEMY_IMPALED");
    static ClAiConstantId sRammed(ClAiConstants::eVoiceLogicLines, "VL_ENEMY_SHOULDER_RAMMED");
    static ClAiConstantId sRanged(ClAiConstants::eVoiceLogicLines, "VL_ENEMY_STRUCK_RANGED");
    static ClAiConstantId sStruck(ClAiConstants::eVoiceLogicLines, "VL_ENEMY_STRUCK");
    static ClAiConstantId sBounce(ClAiConstants::eVoiceLogicLines, "VL_SEE_ENEMY_BOUNCE");
    // The pairs hold pointers to the statics, so no id is copied. They must all have one type: a
    // bit of 0x80000000 would be unsigned and the list would no longer compile.
    for (const auto& [bit, line] : {std::pair{0x2, &sCharge}, std::pair{0x400, &sCombo},
                                    std::pair{0x08000000, &sImpaled}, std::pair{0x800, &sRammed}})
    {
        if (metaAttackMask & bit)
        {
            ClVoiceLogic::say(this, line->get());
        }
    }
    if (metaAttackMask & 0x4)
    {
        // A character whose record hashes to PLAYER_ORRIN needs 0x40 besides 0x4: mask 0x4 gives
        // no ranged line, 0x44 does. Any other character, or one without a record, needs only 0x4.
        const bool orrin = mpEnemyRecord && ClCharacterManager::hashToPlayerNameID(mpEnemyRecord->mHashedName) ==
                                                ClCharacterManager::PLAYER_ORRIN;
        if (!orrin || (metaAttackMask & 0x40))
        {
            ClVoiceLogic::say(this, sRanged.get());
        }
    }
    ClVoiceLogic::say(this, sStruck.get());
    if (metaAttackMask & 0x00800000)
    {
        ClVoiceLogic::sayIfNear(mLocation.mPosition, 20.0f, sBounce.get(), -1, -1);
    }
}

void ClCharacterObj::sayOnHurt(int metaAttackMask, float fHealthBefore, float fHealthAfter) const
{
    static ClAiConstantId sBurn(ClAiConstants::eVoiceLogicLines, "VL_SALAMANDER_BURN");
    static ClAiConstantId sBite(ClAiConstants::eVoiceLogicLines, "VL_COCKROACH_BITE");
    static ClAiConstantId sZapped(ClAiConstants::eVoiceLogicLines, "VL_ZAPPED");
    static ClAiConstantId sVeryLow(ClAiConstants::eVoiceLogicLines, "VL_VERY_LOW_HEALTH");
    static ClAiConstantId sLow(ClAiConstants::eVoiceLogicLines, "VL_LOW_HEALTH");
    static ClAiConstantId sRepeated(ClAiConstants::eVoiceLogicLines, "VL_HURT_REPEATED");
    static ClAiConstantId sDire(ClAiConstants::eVoiceLogicLines, "VL_HURT_DIRE");
    static ClAiConstantId sSerious(ClAiConstants::eVoiceLogicLines, "VL_HURT_SERIOUS");
    static ClAiConstantId sMild(ClAiConstants::eVoiceLogicLines, "VL_HURT_MILD");
    for (const auto& [bit, line] :
         {std::pair{0x00200000, &sBurn}, std::pair{0x00400000, &sBite}, std::pair{0x01000000, &sZapped}})
    {
        if (metaAttackMask & bit)
        {
            ClVoiceLogic::say(this, line->get());
        }
    }
    // A threshold counts only on the hit that crosses it. Going from 0.6 to 0.2 requests both this
    // line and the one for 0.5; going from 0.2 to 0.1 requests neither.
    if (fHealthBefore >= 0.25f && fHealthAfter < 0.25f)
    {
        ClVoiceLogic::say(this, sVeryLow.get());
    }
    if (fHealthBefore >= 0.5f && fHealthAfter < 0.5f)
    {
        ClVoiceLogic::say(this, sLow.get());
    }
    if (mStruckByHistory.numTimesSruck(scBarkWindow) >= 3)
    {
        ClVoiceLogic::say(this, sRepeated.get());
    }
    // The loss tests overlap: a loss of 0.4 requests dire, serious and mild, 0.2 serious and mild,
    // 0.1 only mild.
    const float lost = fHealthBefore - fHealthAfter;
    if (lost > 0.3f)
    {
        ClVoiceLogic::say(this, sDire.get());
    }
    if (lost > 0.15f)
    {
        ClVoiceLogic::say(this, sSerious.get());
    }
    ClVoiceLogic::say(this, sMild.get());
}
