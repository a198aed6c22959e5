/*
 * Checks what a blow does to a character, from the decision whether it lands to the damage, the
 * reaction inputs, the report to the attacker, the voice lines and death. Tests enter either
 * through struck, which can refuse or deflect a blow, or through applyDamage, which goes straight
 * to the hit points. Results are read back from the character's fields, from its set inputs and
 * from the voice requests. Those requests sit in a list shared by all characters, so tests empty
 * it before the blow they want to hear.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/AI/AiInputsOnDisc.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/DB/ClSpritePowerDB.h"
#include "Tarvo/GameObjs/Character/QzSpritePowers.h"
#include "support/DbWriter.h"

namespace
{
using C = ClCharacterObj;

// The place in the list is the input's id. Some tests use the number itself: 1 for INP_DIE and 16
// for INP_SHIELD, so entries must not be moved or put in between without changing those too.
const std::vector<std::string> scNames = {"NONE",
                                          "INP_DIE",
                                          "INP_RECOIL",
                                          "INP_TAKEHIT",
                                          "INP_TAKEDAMAGE",
                                          "INP_HITTYPE_KILLMOVE",
                                          "INP_HITTYPE_AIRBORNE",
                                          "INP_HITTYPE_KNOCKDOWN",
                                          "INP_HITTYPE_KNOCKBACK",
                                          "INP_HITTYPE_STANDARD",
                                          "INP_HITSTRENGTH_HUGE",
                                          "INP_HITSTRENGTH_FIERCE",
                                          "INP_HITSTRENGTH_STRONG",
                                          "INP_HITSTRENGTH_WEAK",
                                          "INP_PROJECTILE",
                                          "INP_HITWITH_MAGIC",
                                          "INP_SHIELD",
                                          "INP_HIT_RIGHT",
                                          "INP_HIT_LEFT",
                                          "INP_HIT_BACK"};

// These names are bound so that lines can turn a request's number back into text. Expected lists
// follow the order in which the lines are asked for, which is not always the order here.
const std::vector<std::string> scLines = {"VL_NONE",
                                          "VL_ENEMY_KILLED_REPEATED",
                                          "VL_SEE_ENEMY_KILLED_SLINGSHOT",
                                          "VL_ENEMY_KILLED_SPECIAL",
                                          "VL_ENEMY_KILLED",
                                          "VL_CHARGE_ATTACK_SUCCESS",
                                          "VL_ENEMY_STRUCK_RANGED",
                                          "VL_ENEMY_STRUCK",
                                          "VL_SEE_ENEMY_BOUNCE",
                                          "VL_SALAMANDER_BURN",
                                          "VL_VERY_LOW_HEALTH",
                                          "VL_LOW_HEALTH",
                                          "VL_HURT_REPEATED",
                                          "VL_HURT_DIRE",
                                          "VL_HURT_SERIOUS",
                                          "VL_HURT_MILD",
                                          "VL_EVADE_SUCCESS",
                                          "VL_DIE"};

// A character that notes the damage reports it gets back (it lives in console
// memory and is never destroyed: no heap members).
class Attacker final : public ClCharacterObj
{
public:
    // Notes the report and still passes it on, so the character reacts as any other would. The
    // type is checked first because the cast to ClMsgAttacked does not check anything itself.
    bool handleMessage(const ClMsg* msg) override
    {
        if (msg->mType == MSG_ATTACKED)
        {
            ++mReports;
            mLastDamage = static_cast<const ClMsgAttacked*>(msg)->mDamage;
        }
        return ClCharacterObj::handleMessage(msg);
    }
    int mReports = 0;
    // Starts at -1 because a report of 0 damage is a real one: a blow without damage is still
    // reported.
    int mLastDamage = -1;
};

class ClCharacterObjStruckTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        mInputs.bind(scNames, {"AINP_CONTROL_HEADING"}, {}, scLines);
        mAI = std::make_unique<ClAIObj>();
        mAttackerAI = std::make_unique<ClAIObj>();
        // Requests are static and outlast a test, so they are cleared on both sides of it.
        ClVoiceLogic::clearRequests();
    }
    void TearDown() override
    {
        ClVoiceLogic::clearRequests();
        mInputs.unbind();
        ScriptTest::TearDown();
    }

    // The voice requests since the last call, as "v:" (the victim), "a:" (the
    // attacker) or "near:" and the line's name.
    std::vector<std::string> lines(const ClCharacterObj* victim)
    {
        std::vector<std::string> out;
        for (int i = 0; i < ClVoiceLogic::getNumRequests(); ++i)
        {
            const ClVoiceLogic::ClRequest& r = ClVoiceLogic::getRequests()[i];
            // A request without a speaker is for anyone nearby. Any speaker other than the victim
            // is labelled as the attacker, so a test should have no third one.
            const char* who = !r.mpSpeaker ? "near:" : r.mpSpeaker == victim ? "v:" : "a:";
            out.push_back(who + std::string(ClAiConstants::idToString(ClAiConstants::eVoiceLogicLines, r.mLine)));
        }
        // Reading also empties the list, which is why tests call this just before a blow and
        // ignore the answer.
        ClVoiceLogic::clearRequests();
        return out;
    }

    // Current and maximum hit points start equal; a test that needs a wounded character lowers mHP
    // afterwards. The object comes from the script side, so nobody here deletes it.
    template <typename T = ClCharacterObj> T* make(int hp, int faction = 2)
    {
        T* c = QzMakeScriptObject<T>();
        c->mCharacterStats.mHP = c->mCharacterStats.mMaxHP = hp;
        c->mCharacterStats.mFaction = faction;
        return c;
    }

    // The set inputs by name.
    std::vector<std::string> inputs(const ClCharacterObj* c) const
    {
        // As the names come out in id order, INP_DIE stands first in an expected list even though
        // death is the end of the blow.
        std::vector<std::string> out;
        for (size_t id = 1; id < scNames.size(); ++id)
        {
            if (c->isInputSet(int(id)))
            {
                out.push_back(scNames[id]);
            }
        }
        return out;
    }

    AiInputsOnDisc mInputs;
    std::unique_ptr<ClAIObj> mAI;
    std::unique_ptr<ClAIObj> mAttackerAI;
};

using Names = std::vector<std::string>;

// Each blow sets one hit type and one strength; without bits for them these are STANDARD and WEAK,
// and with several bits the more severe one wins. INP_TAKEHIT stands for a blow turned aside,
// INP_TAKEDAMAGE for one that got through, even when it cost no hit points. An invulnerable victim
// that also deflects gets INP_TAKEHIT but answers SR_STRUCK_NODAMAGE, not SR_DEFLECTED.
TEST_F(ClCharacterObjStruckTest, ABlowCountsDeflectsOrHurtsAndSetsItsReactionInputs)
{
    struct Case
    {
        const char* mpName;
        int mDamage;
        int mAttackMask;
        // Without a direction the blow counts as frontal and mDir is not used, so it can be
        // deflected and sets no side input.
        bool mWithDir;
        // The way the blow travels, not where it comes from. The victim looks along -Y, so a blow
        // travelling along -Y hits its back, and one travelling along +X comes from its right.
        ClVector3d mDir;
        // The attacker is of faction 0. Faction 1 is on its side, so the blow is turned aside
        // without any deflecting; faction 2 is hostile.
        int mVictimFaction;
        bool mDeflecting;
        bool mInvulnerable;
        C::STRUCK_RESULT mResult;
        int mHP; // of 10 before
        Names mInputs;
    };
    const ClVector3d none(0, 0, 0);
    const Names standardWeak = {"INP_HITTYPE_STANDARD", "INP_HITSTRENGTH_WEAK"};
    const std::vector<Case> cases = {
        {"no direction: frontal",
         4,
         0,
         false,
         none,
         2,
         false,
         false,
         C::SR_STRUCK_DAMAGE,
         6,
         {"INP_TAKEDAMAGE", "INP_HITTYPE_STANDARD", "INP_HITSTRENGTH_WEAK"}},
        {"from behind",
         4,
         0,
         true,
         ClVector3d(0, -1, 0),
         2,
         false,
         false,
         C::SR_STRUCK_DAMAGE,
         6,
         {"INP_TAKEDAMAGE", "INP_HITTYPE_STANDARD", "INP_HITSTRENGTH_WEAK", "INP_HIT_BACK"}},
        {"from the right",
         4,
         0,
         true,
         ClVector3d(1, 0, 0),
         2,
         false,
         false,
         C::SR_STRUCK_DAMAGE,
         6,
         {"INP_TAKEDAMAGE", "INP_HITTYPE_STANDARD", "INP_HITSTRENGTH_WEAK", "INP_HIT_RIGHT"}},
        {"from the left",
         4,
         0,
         true,
         ClVector3d(-1, 0, 0),
         2,
         false,
         false,
         C::SR_STRUCK_DAMAGE,
         6,
         {"INP_TAKEDAMAGE", "INP_HITTYPE_STANDARD", "INP_HITSTRENGTH_WEAK", "INP_HIT_LEFT"}},
        {"knockdown, fierce, projectile",
         4,
         0x4 | 0x80 | 0x00100000,
         false,
         none,
         2,
         false,
         false,
         C::SR_STRUCK_DAMAGE,
         6,
         {"INP_TAKEDAMAGE", "INP_HITTYPE_KNOCKDOWN", "INP_HITSTRENGTH_FIERCE", "INP_PROJECTILE"}},
        {"kill move over knockback, huge over strong",
         4,
         0x10 | 0x2 | 0x100 | 0x40,
         false,
         none,
         2,
         false,
         false,
         C::SR_STRUCK_DAMAGE,
         6,
         {"INP_TAKEDAMAGE", "INP_HITTYPE_KILLMOVE", "INP_HITSTRENGTH_HUGE"}},
        {"deflected in front",
         4,
         0,
         true,
         ClVector3d(0, 1, 0),
         2,
         true,
         false,
         C::SR_DEFLECTED,
         10,
         {"INP_TAKEHIT", "INP_HITTYPE_STANDARD", "INP_HITSTRENGTH_WEAK"}},
        {"not deflected from behind",
         4,
         0,
         true,
         ClVector3d(0, -1, 0),
         2,
         true,
         false,
         C::SR_STRUCK_DAMAGE,
         6,
         {"INP_TAKEDAMAGE", "INP_HITTYPE_STANDARD", "INP_HITSTRENGTH_WEAK", "INP_HIT_BACK"}},
        {"deflected and invulnerable",
         4,
         0,
         false,
         none,
         2,
         true,
         true,
         C::SR_STRUCK_NODAMAGE,
         10,
         {"INP_TAKEHIT", "INP_HITTYPE_STANDARD", "INP_HITSTRENGTH_WEAK"}},
        {"invulnerable",
         4,
         0,
         false,
         none,
         2,
         false,
         true,
         C::SR_STRUCK_NODAMAGE,
         10,
         {"INP_TAKEDAMAGE", "INP_HITTYPE_STANDARD", "INP_HITSTRENGTH_WEAK"}},
        {"an ally's blow on an ally",
         4,
         0,
         false,
         none,
         1,
         false,
         false,
         C::SR_DEFLECTED,
         10,
         {"INP_TAKEHIT", "INP_HITTYPE_STANDARD", "INP_HITSTRENGTH_WEAK"}},
        {"no damage",
         0,
         0,
         false,
         none,
         2,
         false,
         false,
         C::SR_STRUCK_NODAMAGE,
         10,
         {"INP_TAKEDAMAGE", "INP_HITTYPE_STANDARD", "INP_HITSTRENGTH_WEAK"}},
        {"the killing blow: dying sets 0",
         12,
         0,
         false,
         none,
         2,
         false,
         false,
         C::SR_STRUCK_DAMAGE,
         0,
         {"INP_DIE", "INP_TAKEDAMAGE", "INP_HITTYPE_STANDARD", "INP_HITSTRENGTH_WEAK"}},
    };
    ClEnemyRecord shield{};
    // The cone is what lets a deflecting victim stop the blow in front but not the one from
    // behind.
    shield.mBlockingCone = 90.0f;
    shield.mMetaAttackVulnerabilityMask = 0xFFFFFFFFu;
    // A record starts as zeros, and a multiplier of 0 would spoil the projectile case, which
    // expects the full 4 points.
    shield.mProjectileDamageMultiplier = 1.0f;
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        // Victim and attacker are new for each case, since a victim remembers who struck it,
        // whether it has died and its lost hit points.
        C* victim = make(10, k.mVictimFaction);
        victim->mpAI = mAI.get();
        victim->mpEnemyRecord = &shield;
        victim->mbDeflectAttack = k.mDeflecting;
        victim->mbSauceInvulnerable = k.mInvulnerable;
        Attacker* attacker = make<Attacker>(10, 0);
        attacker->mpAI = mAttackerAI.get();
        victim->clearInputs();
        EXPECT_EQ(victim->struck(attacker, attacker, k.mDamage, nullptr, k.mAttackMask, 0, k.mWithDir, none, k.mDir),
                  k.mResult);
        EXPECT_EQ(victim->mCharacterStats.mHP, k.mHP);
        EXPECT_EQ(inputs(victim), k.mInputs);
        // The striker is remembered for deflected and harmless blows as well.
        EXPECT_EQ(victim->getLastCharacterToStrikeMe(), attacker);
        const bool hurt = k.mResult == C::SR_STRUCK_DAMAGE || k.mResult == C::SR_STRUCK_NODAMAGE;
        // The attacker hears only of blows that got through to a victim that can be hurt.
        // SR_STRUCK_NODAMAGE alone does not tell this: the blow of 0 damage is reported, the one
        // on an invulnerable victim is not.
        const bool reached = hurt && !k.mInvulnerable;
        EXPECT_EQ(attacker->mReports, reached ? 1 : 0);
        if (reached)
        {
            // The report carries the damage dealt, not the hit points lost: the killing blow
            // reports 12 although the victim had 10.
            EXPECT_EQ(attacker->mLastDamage, k.mDamage);
        }
        EXPECT_EQ(victim->mbHasDied, k.mHP <= 0);

        // The same implement again within the window: nothing at all.
        victim->clearInputs();
        // Set back so that a report from the second blow would show.
        attacker->mReports = 0;
        // No time passes between the two blows. The second is refused whatever became of the
        // first, so even a deflected blow opens the window for its implement.
        EXPECT_EQ(victim->struck(attacker, attacker, k.mDamage, nullptr, k.mAttackMask, 0), C::SR_NOTSTRUCK);
        EXPECT_EQ(victim->mCharacterStats.mHP, k.mHP);
        EXPECT_TRUE(inputs(victim).empty());
        EXPECT_EQ(attacker->mReports, 0);
    }
}

// The blows follow one another on the same victim, so their order counts. The first is refused by
// the creature's mask, the second lands with the attack record's stun, block level and inputs, and
// the third lands without a record and falls back to the default stun.
TEST_F(ClCharacterObjStruckTest, RecordsDecideWhoCanBeStruckTheStunAndTheirInputs)
{
    ClEnemyRecord goblin{};
    // A blow with a meta mask has to share a bit with this one to land. A blow whose meta mask is
    // 0 is not held back, as the last one here shows.
    goblin.mMetaAttackVulnerabilityMask = 0x2;
    ClAttackRecord slash{};
    slash.mStunTime = 0.75f;
    slash.mBlockLevelIncrement = 2;
    slash.mNumInputs = 12; // more than the record holds: only its eight are read
    for (int& input : slash.mInputs)
    {
        input = 16; // INP_SHIELD
    }
    C* victim = make(10);
    victim->mpAI = mAI.get();
    victim->mpEnemyRecord = &goblin;
    ClScriptObj* rock = QzMakeScriptObject();

    // A meta mask the creature is not vulnerable to: not struck, nothing kept.
    EXPECT_EQ(victim->struck(rock, rock, 4, &slash, 0, 0x1), C::SR_NOTSTRUCK);
    // A refused blow is not entered in the victim's history either; otherwise the same rock could
    // not land the next blow straight away.
    EXPECT_EQ(victim->mBlockLevel, 0);
    // One it is: struck, stunned by the first stun kind, the record's inputs set.
    EXPECT_EQ(victim->struck(rock, rock, 4, &slash, 0x4000 | 0x8000, 0x2), C::SR_STRUCK_DAMAGE);
    // The record's increment of 2 is added to a level still at 0.
    EXPECT_EQ(victim->mBlockLevel, 2);
    // The mask names two stun kinds, but just one is kept.
    EXPECT_EQ(victim->mStunMask, 0x4000);
    EXPECT_EQ(victim->mStunTimer, 0.75f);
    EXPECT_TRUE(victim->isInputSet(16));
    EXPECT_EQ(victim->getLastCharacterToStrikeMe(), nullptr) << "a rock is no character";
    // Without a record a stun lasts 1.5 s.
    ClScriptObj* other = QzMakeScriptObject();
    // The attacker is the same rock, but the implement has to be a new one: the repeat window goes
    // by implement, and the rock's is still open.
    victim->struck(rock, other, 1, nullptr, 0x2000, 0);
    // A new stun replaces the one still running, in kind and in time, rather than adding to it.
    EXPECT_EQ(victim->mStunMask, 0x2000);
    EXPECT_EQ(victim->mStunTimer, 1.5f);
}

// The factors are applied in floating point and the result is cut once: 10 times 1.25 is 12.5 and
// deals 12, and a projectile of 5 at 0.5 deals 2. A player's damage with an attack record is
// rounded instead, so the same 12.5 deals 13. A blow above 0 deals at least 1, as with 1 at 0.25,
// while a blow of 0 stays 0.
TEST_F(ClCharacterObjStruckTest, DamageRunsThroughTheMultipliersInFloatAndTruncates)
{
    struct Case
    {
        const char* mpName;
        bool mPlayer;
        int mHP, mMaxHP;
        // A maximum of 0 must not be divided by; that case checks that the damage still goes
        // through.
        int mDamage;
        int mAttackMask;
        float mDamageFactor;
        float mProjectileMultiplier;
        bool mChargedOnly;
        // The charged-only case uses 1.0 here just to have an attack record passed along.
        float mPlayerMultiplier; // of the attack record; 0 for none
        int mDealt;
        int mHPAfter;
    };
    const std::vector<Case> cases = {
        {"plain", false, 10, 10, 4, 0, 1.0f, 1.0f, false, 0.0f, 4, 6},
        {"the character's factor, toward zero", false, 20, 20, 10, 0, 1.25f, 1.0f, false, 0.0f, 12, 8},
        {"a projectile on its multiplier", false, 10, 10, 5, 0x00100000, 1.0f, 0.5f, false, 0.0f, 2, 8},
        {"the multiplier without the projectile bit", false, 10, 10, 5, 0, 1.0f, 0.5f, false, 0.0f, 5, 5},
        {"charged projectiles only: the least", false, 10, 10, 7, 0, 1.0f, 1.0f, true, 1.0f, 1, 9},
        {"nothing takes nothing", false, 10, 10, 0, 0, 1.0f, 1.0f, false, 0.0f, 0, 10},
        {"a small factor still takes one", false, 10, 10, 1, 0, 0.25f, 1.0f, false, 0.0f, 1, 9},
        {"no maximum: no ratios taken", false, 3, 0, 2, 0, 1.0f, 1.0f, false, 0.0f, 2, 1},
        {"a player on the record's multiplier, rounded", true, 20, 20, 10, 0, 1.0f, 1.0f, false, 1.25f, 13, 7},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        C* victim = k.mPlayer ? make<ClPlayerObj>(k.mHP) : make(k.mHP);
        // make set the maximum to the hit points; it is set again for the case that wants 0.
        victim->mCharacterStats.mMaxHP = k.mMaxHP;
        // Without this the player case would deal nothing, because no human drives it.
        victim->mbVulnerableAiPlayer = true;
        victim->mbDamageModifierEnabled = false;
        victim->mDamageFactor = k.mDamageFactor;
        ClEnemyRecord record{};
        record.mProjectileDamageMultiplier = k.mProjectileMultiplier;
        record.mDamageOnlyFromChargedProjectile = k.mChargedOnly;
        victim->mpEnemyRecord = &record;
        ClAttackRecord attack{};
        attack.mPlayerDamageMultiplier = k.mPlayerMultiplier;
        const ClAttackRecord* used = k.mPlayerMultiplier > 0.0f ? &attack : nullptr;
        EXPECT_EQ(victim->applyDamage(nullptr, used, k.mDamage, k.mAttackMask, 0), k.mDealt);
        EXPECT_EQ(victim->mCharacterStats.mHP, k.mHPAfter);
    }

    // Invulnerable: nothing taken, and no one is left at 0 or below.
    C* saved = make(0);
    // The blow takes nothing, yet the hit points go from 0 to 1: an invulnerable character is
    // lifted back to life rather than left at 0.
    saved->mbSauceInvulnerable = true;
    EXPECT_EQ(saved->applyDamage(nullptr, nullptr, 5, 0, 0), 0);
    EXPECT_EQ(saved->mCharacterStats.mHP, 1);
    // An AI-driven player is invulnerable unless made vulnerable.
    ClPlayerObj* ally = make<ClPlayerObj>(10);
    EXPECT_EQ(ally->applyDamage(nullptr, nullptr, 5, 0, 0), 0);
}

// Death needs the hit points to go from above 0 to 0 or below. The value returned is the whole
// blow, 5, both when only 3 points were left and when none were.
TEST_F(ClCharacterObjStruckTest, OnlyTheBlowThatTakesTheLastPointKills)
{
    C* victim = make(3);
    victim->mpAI = mAI.get();
    EXPECT_EQ(victim->applyDamage(nullptr, nullptr, 5, 0, 0), 5);
    EXPECT_TRUE(victim->mbHasDied);
    EXPECT_TRUE(victim->mbDyingMessageSent) << "a non-player dies at once";
    EXPECT_TRUE(victim->isInputSet(1));
    // The flag and the inputs are lowered by hand, so a second death would raise them again and be
    // seen.
    victim->mbDyingMessageSent = false;
    victim->clearInputs();
    EXPECT_EQ(victim->applyDamage(nullptr, nullptr, 5, 0, 0), 5);
    EXPECT_FALSE(victim->mbDyingMessageSent) << "already at 0 or below: no second death";
    EXPECT_FALSE(victim->isInputSet(1));
}
} // namespace

namespace
{
// Being possessed overrules the other flags. mbTargetableByPlayers only narrows mbIsTargetable: it
// can shut players out but cannot let them in by itself. All the characters here share one
// faction, so the flags alone decide.
TEST_F(ClCharacterObjStruckTest, TargetableByEnemiesAndByPlayersAsItsFlagsSay)
{
    struct Case
    {
        bool mTargetable, mByPlayers, mPossessed;
        bool mByEnemy, mByPlayer;
    } const cases[] = {
        {true, true, false, true, true},
        {true, false, false, true, false},
        {false, true, false, false, false},
        {true, true, true, false, false},
    };
    C* enemy = make(10);
    ClPlayerObj* player = make<ClPlayerObj>(10);
    for (const Case& k : cases)
    {
        C* c = make(10);
        c->mbIsTargetable = k.mTargetable;
        c->mbTargetableByPlayers = k.mByPlayers;
        c->mbPossessed = k.mPossessed;
        EXPECT_EQ(c->isTargetable(enemy), k.mByEnemy);
        // Without an asker the answer is the one a non-player gets.
        EXPECT_EQ(c->isTargetable(nullptr), k.mByEnemy);
        EXPECT_EQ(c->isTargetable(player), k.mByPlayer);
    }
}

// A blow turned aside says so, unless it throws both back; a death is said once.
TEST_F(ClCharacterObjStruckTest, AnEvadedBlowAndADeathAreHeard)
{
    // One attacker serves both rounds, since the repeat window is kept by the victim and each
    // round makes a new one.
    Attacker* attacker = make<Attacker>(10, 0);
    attacker->mpAI = mAttackerAI.get();
    for (const bool recoil : {false, true})
    {
        SCOPED_TRACE(recoil ? "both recoil" : "turned aside");
        C* victim = make(10);
        victim->mpAI = mAI.get();
        victim->mbSpritePowerInvulnerable = true; // deflects from every side
        victim->mbDeflectForceRecoil = recoil;
        lines(victim);
        // This flag both deflects the blow and makes the victim invulnerable, so the result is
        // SR_STRUCK_NODAMAGE.
        EXPECT_EQ(victim->struck(attacker, attacker, 4, nullptr, 0, 0), C::SR_STRUCK_NODAMAGE);
        EXPECT_EQ(lines(victim), recoil ? Names{} : Names{"v:VL_EVADE_SUCCESS"});
    }
    C* victim = make(10);
    // The second call finds the character already dying and asks for no further line.
    victim->die();
    victim->die();
    EXPECT_EQ(lines(victim), Names{"v:VL_DIE"});
}

// Played by a human, or playing a commander, whatever else it is.
class HumanCharacter final : public ClCharacterObj
{
public:
    // Overriding the answer is enough; the character does not have to be a player object.
    bool isHumanControlled() const override { return true; }
};
class PosingCommander final : public ClCharacterObj
{
public:
    bool isPosingAsCommander() const override { return true; }
};

// A script's ignore flags leave out players, enemies and sprites only while
// the character is not a human's; nobody targets a character posing as a commander.
TEST_F(ClCharacterObjStruckTest, AHumansCharacterIgnoresNothingItsScriptSaidToIgnore)
{
    C* enemy = make(10, 2);
    ClPlayerObj* player = make<ClPlayerObj>(10, 1);
    // The sprite lives on the stack, unlike the others, so its hit points and faction are set by
    // hand instead of by make.
    ClSpriteObj sprite;
    sprite.mCharacterStats.mHP = 10;
    sprite.mCharacterStats.mFaction = 2;
    // The part is what gets targeted, while the flags and the faction are set on the sprite that
    // owns it. The ignore flag for sprites has to reach the part through its owner.
    ClSpriteSubObj wing(&sprite);
    for (C* target : {enemy, static_cast<C*>(player), static_cast<C*>(&sprite)})
    {
        // All three start out targetable, so a refusal below comes from the asker's ignore flags
        // and not from the target.
        target->mbIsTargetable = target->mbTargetableByPlayers = true;
    }
    for (const bool human : {false, true})
    {
        SCOPED_TRACE(human ? "a human's character" : "an AI's character");
        C* c = human ? make<HumanCharacter>(10, 0) : make(10, 0);
        // Asked before the flags are raised, as proof that the enemy can be targeted at all.
        EXPECT_TRUE(c->canTargetThisObj(enemy));
        c->mbIgnorePlayers = c->mbIgnoreEnemies = c->mbIgnoreSprites = true;
        EXPECT_EQ(c->ignorePlayers(), !human);
        EXPECT_EQ(c->ignoreEnemies(), !human);
        EXPECT_EQ(c->ignoreSprites(), !human);
        EXPECT_EQ(c->canTargetThisObj(enemy), human);
        EXPECT_EQ(c->canTargetThisObj(player), human);
        EXPECT_EQ(c->canTargetThisObj(&wing), human);
    }
    PosingCommander* commander = make<PosingCommander>(10, 2);
    // The commander has hit points, a hostile faction and the targetable flag, and a human's
    // character ignores nothing, so only the posing is left to refuse it.
    commander->mbIsTargetable = true;
    EXPECT_FALSE(make<HumanCharacter>(10, 0)->canTargetThisObj(commander));
}
} // namespace

namespace
{
// Brought back once by an item when its hit points run out.
class Revivable final : public ClCharacterObj
{
public:
    // Offers the item until it is used, so the revival can happen just once. Whoever takes the
    // item has to call useRestoreLifeItem, or it would be offered forever.
    const ClItemRecord* getRestoreLifeItem() const override { return mUsed ? nullptr : &smItem; }
    void useRestoreLifeItem() override { mUsed = true; }
    bool mUsed = false;
    static inline const ClItemRecord smItem{};
};

// The lines pile up: a heavy blow asks for its own hurt line and for the milder ones too, from the
// strongest down. Losing 1 of 10 is only mild, 2 of 10 adds serious, and 4 of 10 adds dire. The
// low health lines go by what is left, here 2 of 10. A surviving victim asks before its attacker;
// a dying one asks last, and only for VL_DIE.
TEST_F(ClCharacterObjStruckTest, VictimsAndAttackersAskForTheirLinesInOrder)
{
    struct Case
    {
        const char* mpName;
        int mHP; // of 10
        int mDamage;
        // The meta bits choose the special lines for a burn, a charged attack, a ranged hit, a
        // bounce or a special kill. They come in addition to the plain line, ahead of it for the
        // attacker.
        int mMeta;
        Names mLines;
    };
    const std::vector<Case> cases = {
        {"a light blow", 10, 1, 0, {"v:VL_HURT_MILD", "a:VL_ENEMY_STRUCK"}},
        {"0.6 to 0.2",
         6,
         4,
         0,
         {"v:VL_VERY_LOW_HEALTH", "v:VL_LOW_HEALTH", "v:VL_HURT_DIRE", "v:VL_HURT_SERIOUS", "v:VL_HURT_MILD",
          "a:VL_ENEMY_STRUCK"}},
        {"a burn, a charge and a bounce",
         10,
         2,
         0x00200000 | 0x2 | 0x00800000,
         {"v:VL_SALAMANDER_BURN", "v:VL_HURT_SERIOUS", "v:VL_HURT_MILD", "a:VL_CHARGE_ATTACK_SUCCESS",
          "a:VL_ENEMY_STRUCK", "near:VL_SEE_ENEMY_BOUNCE"}},
        {"ranged", 10, 1, 0x4, {"v:VL_HURT_MILD", "a:VL_ENEMY_STRUCK_RANGED", "a:VL_ENEMY_STRUCK"}},
        {"the killing blow: the victim only dies",
         2,
         5,
         0x00100000,
         {"a:VL_ENEMY_KILLED_SPECIAL", "a:VL_ENEMY_KILLED", "a:VL_ENEMY_STRUCK", "v:VL_DIE"}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        C* victim = make(10);
        // Only the current hit points change; the maximum stays 10, and the shares of damage and
        // health are taken from it.
        victim->mCharacterStats.mHP = k.mHP;
        C* attacker = make(10, 1);
        lines(victim);
        // Calling applyDamage directly leaves the struck history alone, so no case here can reach
        // the line for repeated hurt.
        victim->applyDamage(attacker, nullptr, k.mDamage, 0, k.mMeta);
        EXPECT_EQ(lines(victim), k.mLines);
    }

    // Three strikes within 5 s: the victim says it is hurt again and again.
    C* victim = make(100);
    // Three implements, because a second blow from the same one would be refused within its
    // window.
    ClAttributeObj blades[3];
    for (ClAttributeObj& blade : blades)
    {
        // The history's clock is moved by hand, putting the strikes one second apart.
        victim->mStruckByHistory.mCurTime += 1.0f;
        victim->struck(nullptr, &blade, 1, nullptr, 0, 0);
    }
    // Nothing was read between the strikes, so this holds the lines of all three; the repeated one
    // stands just before the last.
    const Names third = lines(victim);
    ASSERT_FALSE(third.empty());
    EXPECT_EQ(third[third.size() - 2], "v:VL_HURT_REPEATED");
}

// The count goes on while each kill comes at most 5 s after the one before, and 5 s exactly still
// counts. The waits of 4 and 5 make the third kill a repeated one, and the fourth stays so. A wait
// of 5.5 starts again at one, so the kill after it is only the second.
TEST_F(ClCharacterObjStruckTest, TheThirdKillWithinFiveSecondsOfTheLastIsARepeatedOne)
{
    C* killer = make(10, 1);
    const struct
    {
        float mWait;
        bool mRepeated;
    } kills[] = {{0.0f, false}, {4.0f, false}, {5.0f, true}, {1.0f, true}, {5.5f, false}, {0.5f, false}};
    for (const auto& k : kills)
    {
        // The timer holds the time since the last kill and is set back by each kill. Were it not,
        // 4 and 5 would add up to 9 and break the chain.
        killer->mRepeatedKillTimer += k.mWait;
        C* victim = make(1);
        lines(victim);
        victim->applyDamage(killer, nullptr, 1, 0, 0);
        const Names said = lines(victim);
        ASSERT_FALSE(said.empty());
        // The repeated line is the first one asked for, so looking at the front of the list is
        // enough.
        EXPECT_EQ(said.front() == "a:VL_ENEMY_KILLED_REPEATED", k.mRepeated) << k.mWait;
    }
}

// The factor 2.7 is cut to 2 before it multiplies, so a blow of 3 deals 6 and not 8. It needs an
// attacker that is a player, the power switched on and the power's row loaded; if one of them is
// missing the blow deals 3.
TEST_F(ClCharacterObjStruckTest, ABoostedPlayersBlowIsMultipliedByTheWholePartOfThePowersFactor)
{
    ASSERT_TRUE(loadDbImage("SpritePowerDB", DbWriter().row().setInt("ID", 6).setFloat("MULTIPLIER", 2.7f).write()));
    ClPlayerObj* player = make<ClPlayerObj>(10, 0);
    QzSpritePowers::ClPowerData powers;
    // Only the player gets the power data, so switching the boost on does nothing for the plain
    // attacker or for a blow without one.
    player->mpSpritePowerData = &powers;
    C* plain = make(10, 1);
    struct Case
    {
        ClCharacterObj* mAttacker;
        bool mBoost;
        int mDealt;
    };
    const Case cases[] = {{player, true, 6}, {player, false, 3}, {plain, true, 3}, {nullptr, true, 3}};
    for (const Case& k : cases)
    {
        powers.mActivePowers[QzSpritePowers::eDamageBoost] = k.mBoost;
        C* victim = make(20);
        EXPECT_EQ(victim->applyDamage(k.mAttacker, nullptr, 3, 0, 0), k.mDealt) << k.mBoost;
    }
    // Without the power's row the blow is plain.
    ClDB::unload(QzMakeSymbol("SpritePowerDB"));
    // The power is switched on again, since the last case might have left it otherwise and the
    // missing row should be the only reason for a plain blow.
    powers.mActivePowers[QzSpritePowers::eDamageBoost] = true;
    EXPECT_EQ(make(20)->applyDamage(player, nullptr, 3, 0, 0), 3);
    // The power data is a local and must not stay linked to the player after the test.
    player->mpSpritePowerData = nullptr;
}

// The blow of 6 brings 4 hit points to -2, but the item is asked for before death is settled: the
// points go back to the maximum, 4, and no death is noted. The return value is still the full 6.
// The second blow finds no item and kills.
TEST_F(ClCharacterObjStruckTest, ARestoreLifeItemRefillsTheHitPointsOnceInsteadOfDying)
{
    Revivable* c = make<Revivable>(4);
    c->mpAI = mAI.get();
    EXPECT_EQ(c->applyDamage(nullptr, nullptr, 6, 0, 0), 6);
    EXPECT_TRUE(c->mUsed);
    EXPECT_EQ(c->mCharacterStats.mHP, 4);
    EXPECT_FALSE(c->mbHasDied);
    EXPECT_FALSE(c->mbDyingMessageSent);
    c->applyDamage(nullptr, nullptr, 6, 0, 0);
    EXPECT_EQ(c->mCharacterStats.mHP, 0) << "died";
    EXPECT_TRUE(c->mbHasDied) << "the item is spent";
}
} // namespace
