/*
 * Strikes one static prop, first by direct calls and then through game messages, and checks
 * whether the strike is accepted, what damage it does and who is told. A strike passes the
 * attacker, mask and history rules before the damage is scaled by the attack record and taken from
 * the hit points. Script handlers note their code and arguments in sNotes, so the tests see the
 * order of events too. The prop remembers for a second what struck it, so a test that reuses a
 * weapon must reset mStruckByHistory or move the clock on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClExplodeAttribManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Game/Services/ClSoundEmitterService.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/AI/ClTarget.h"
#include "Tarvo/AI/ClTargetMeList.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClPropDB.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/QzSpritePowers.h"
#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"
#include "Tarvo/GameObjs/Prop/ClStaticPropObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "support/DbWriter.h"
#include "support/SoundBanks.h"

namespace
{
using R = ScriptCode::Reg;

// Codes the script handlers note before their arguments.
enum Note : int
{
    // Codes and arguments share one list, so position tells them apart and not value: a reactable
    // prop at full health notes 10, 10, the code and then its hit points.
    eDamaged = 10,
    eDestroyed = 30,
    eStruckByWeapon = 40,
    eGobstone = 50,
    eHitSuccess = 60,
    eBoosted = 70,
};

// The least character as attacker: a faction, a player when bound, and human
// control when the test says so.
class Attacker : public ClCharacterObj
{
public:
    // The prop's player-only rule asks this, so a test can switch human control without binding a
    // player.
    bool isHumanControlled() const override { return mHuman; }
    bool mHuman = false;
};

// Stands in for a flying projectile: strike only records the object and surface it was given, so a
// test can see that a message handler ended the shot on the prop, even when the shot did no
// damage.
class CountingProjectile final : public ClProjectileObj
{
public:
    // It never flies: only its impact is counted.
    ClVector3d getVelocity() const override { return ClVector3d(0.0f, 0.0f, 0.0f); }
    bool calculateTrajectory() override { return true; }
    bool checkCollision(float) override { return false; }
    void updatePosition(float) override {}
    void strike(ClAttributeObj* object, int surface) override
    {
        mStruck.push_back(object);
        mSurfaces.push_back(surface);
    }
    std::vector<ClAttributeObj*> mStruck;
    std::vector<int> mSurfaces;
};

// Builds an object in the game's own memory, aligned to 16 bytes. Call it only after the base
// fixture's SetUp; the tests here never delete the result.
template <typename T> T* make()
{
    return new (ClMemory::allocate(sizeof(T), 16)) T();
}

// A static prop "crate" of 10 hit points whose events note their code and
// arguments, and an attacking character "hero" whose "OnHitSuccess" does the
// same. Two players exist; neither is bound until a test binds one.
class ClPropStrikeTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        mB.addNative("Note");
        const int crate = mB.addClass("Crate", "ClStaticPropObj");
        // The argument is the hit points left after the blow, not the damage.
        mB.addHandler(crate, 0, "PropDamaged",
                      ScriptCode().pushInt(eDamaged).native("Note", 1).load(R::FRAME, -4).native("Note", 1).ret(2, 0));
        mB.addHandler(crate, 0, "PropDestroyed", ScriptCode().pushInt(eDestroyed).native("Note", 1).ret(1, 0));
        mB.addHandler(crate, 0, "StruckByGobstone", ScriptCode().pushInt(eGobstone).native("Note", 1).ret(1, 0));
        ScriptCode vector = ScriptCode().pushInt(eStruckByWeapon).native("Note", 1);
        // The three floats x, y and z lie at -12, -8 and -4, and are noted as raw bits; the tests
        // compare them through floatBits.
        for (int16_t slot : {-12, -8, -4})
        {
            vector.load(R::FRAME, slot).native("Note", 1);
        }
        mB.addHandler(crate, 0, "StruckByWeapon", vector.ret(4, 0));
        ScriptCode boosted = ScriptCode().pushInt(eBoosted).native("Note", 1);
        for (int16_t slot : {-12, -8, -4})
        {
            boosted.load(R::FRAME, slot).native("Note", 1);
        }
        mB.addHandler(crate, 0, "StruckByDamageBoostedWeapon", boosted.ret(4, 0));
        const int hero = mB.addClass("Hero", "ClCharacterObj");
        // The first argument, at -8, is the script reference of the object that was hit, and the
        // second, at -4, is the meta mask of the strike.
        mB.addHandler(hero, 0, "OnHitSuccess",
                      ScriptCode()
                          .pushInt(eHitSuccess)
                          .native("Note", 1)
                          .load(R::FRAME, -8)
                          .native("Note", 1)
                          .load(R::FRAME, -4)
                          .native("Note", 1)
                          .ret(3, 0));
        mCrateRef = mB.addObject(crate, "crate");
        mHeroRef = mB.addObject(hero, "hero");
        loadWithNote(mB);
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(2);
        ClDrawManager::smManager.reset();
        ClDrawManager::smManager.initializePool(2);
        // Sounds played by the prop run as emitter services, so the pool must not be empty.
        ClServiceManager::initialize(8, 0);
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(2);
        ClTarget::initializePools();

        mpProp = make<ClStaticPropObj>();
        ClScript::initializeObject(header(mCrateRef), mpProp);
        mpProp->setPropStats(10.0f, 0.0f, 0.0f, false);
        mpHero = make<Attacker>();
        ClScript::initializeObject(header(mHeroRef), mpHero);
        mpWeapon = make<ClWeaponObj>();
        mAttack = ClAttackRecord();
        mAttack.initialize();
        // With a multiplier of 1 the damage stands as given, so a test that leaves it alone can
        // reckon in plain hit points.
        mAttack.mPropDamageMultiplier = 1.0f;
    }

    void TearDown() override
    {
        // These managers are statics and may still list the prop of a test that activated it, so
        // they are emptied before the base fixture is torn down.
        ClTargetableManager::smManager.removeAll();
        ClExplodeAttribManager::smManager.removeAll();
        QzPlayerManagement::hostReset();
        ClServiceManager::initialize(0, 0);
        ScriptTest::TearDown();
    }

    int hitPoints() const { return mpProp->mPropStats.mHP; }

    // The hero is the character of that player.
    void bindPlayer(unsigned int index)
    {
        // Players are numbered from 1, and must exist already, so QzPlayerManagement::initialize
        // has to run first.
        QzPlayerManagement::findPlayer(index)->setCharacter(mpHero->getEngineCharacter());
    }

    ScriptImageBuilder mB;
    int mCrateRef = 0;
    int mHeroRef = 0;
    ClStaticPropObj* mpProp = nullptr;
    Attacker* mpHero = nullptr;
    ClWeaponObj* mpWeapon = nullptr;
    ClAttackRecord mAttack;
};

TEST_F(ClPropStrikeTest, TheStrikeRulesGoByPlayerOrFactionAndByTheMetaMask)
{
    // A bound player is judged by that player's own flag and the faction is ignored. Without one,
    // faction 1 goes by the NPC flag, and factions 2 and 3 by the enemies flag.
    const struct
    {
        unsigned int mPlayer; // 0: driven by the AI
        int mFaction;
        uint8_t mCleared;       // strike flag cleared on the prop
        uint32_t mRecordMeta;   // the record's meta mask
        uint32_t mThatHit;      // the prop's meta bits that may hit
        int mMetaArgument;
        bool mHits;
    } cases[] = {
        {1, 3, 0, 0, 0xFFFFFFFFu, 0, true},
        {1, 3, ClPropStats::ePlayer1CanHit, 0, 0xFFFFFFFFu, 0, false},
        {1, 3, ClPropStats::ePlayer2CanHit, 0, 0xFFFFFFFFu, 0, true},
        {2, 3, ClPropStats::ePlayer2CanHit, 0, 0xFFFFFFFFu, 0, false},
        {2, 3, ClPropStats::eEnemiesCanHit, 0, 0xFFFFFFFFu, 0, true},
        {0, 3, ClPropStats::ePlayer2CanHit, 0, 0xFFFFFFFFu, 0, true},
        {0, 3, ClPropStats::eEnemiesCanHit, 0, 0xFFFFFFFFu, 0, false},
        {0, 3, ClPropStats::eNPCsCanHit, 0, 0xFFFFFFFFu, 0, true},
        {0, 2, ClPropStats::eEnemiesCanHit, 0, 0xFFFFFFFFu, 0, false},
        {0, 1, ClPropStats::eEnemiesCanHit, 0, 0xFFFFFFFFu, 0, true},
        {0, 1, ClPropStats::eNPCsCanHit, 0, 0xFFFFFFFFu, 0, false},
        // The meta mask argument against the prop's bits, once the record has one.
        {0, 3, 0, 4, 1u << 3, 4, false},
        {0, 3, 0, 4, 1u << 2, 4, true},
        {0, 3, 0, 0, 1u << 3, 4, true},
        {0, 3, 0, 8, 1u << 2, 4, true},
    };
    for (const auto& c : cases)
    {
        // Without this the hero would still be bound to the player of an earlier row, and the AI
        // rows would be judged by the player flags.
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(2);
        if (c.mPlayer)
        {
            bindPlayer(c.mPlayer);
        }
        mpHero->mCharacterStats.mFaction = c.mFaction;
        // The reset turns the strike flags on and fills the mask, so it must come before the row's
        // own values; a cleared value of 0 clears nothing.
        mpProp->mPropStats.reset();
        mpProp->mPropStats.setCanHit(c.mCleared, false);
        mpProp->mPropStats.mAttacksThatHitMask = c.mThatHit;
        // The record's mask only decides whether the meta test is made; the bits tested are those
        // of the argument. In the last row the record has 8 and the prop 4, which share nothing,
        // yet the argument 4 matches and the strike hits.
        mAttack.mMetaAttackMask = c.mRecordMeta;
        EXPECT_EQ(mpProp->canBeStruckByAttack(mpHero, mpWeapon, &mAttack, c.mMetaArgument), c.mHits)
            << "player " << c.mPlayer << " faction " << c.mFaction << " cleared " << int(c.mCleared) << " meta "
            << c.mRecordMeta << "/" << c.mThatHit << "/" << c.mMetaArgument;
    }
    // With every flag and bit off, a strike can pass only because the rules do not apply to it.
    mpProp->mPropStats.mFlags = 0;
    mpProp->mPropStats.mAttacksThatHitMask = 0;
    EXPECT_TRUE(mpProp->canBeStruckByAttack(nullptr, mpWeapon, nullptr, 0)) << "no attacker, no record";
    EXPECT_TRUE(mpProp->canBeStruckByAttack(mpWeapon, mpWeapon, nullptr, 0)) << "an attacker that is no character";
}

TEST_F(ClPropStrikeTest, StruckOutcomesFollowTheFlagsAndTheTruncatedMultiplier)
{
    // The multiplier is cut to a whole number first: 0.5 becomes 0, so no damage and no event, and
    // 2.7 becomes 2, so 3 costs 6. A reactable prop raises the event but keeps its hit points.
    // When 12 is taken from 10 the event is given -2, while the stored value stops at 0.
    const struct
    {
        const char* mName;
        bool mInvulnerable;
        bool mReactable;
        float mMultiplier;
        int mDamage;
        int mHitPoints;
        std::vector<int> mNotes;
    } cases[] = {
        {"plain", false, false, 1.0f, 3, 7, {eDamaged, 7}},
        {"half", false, false, 0.5f, 3, 10, {}},
        {"2.7 counts as 2", false, false, 2.7f, 3, 4, {eDamaged, 4}},
        {"invulnerable", true, false, 2.0f, 3, 10, {}},
        {"reactable", false, true, 2.0f, 30, 10, {eDamaged, 10}},
        {"destroyed", false, false, 1.0f, 12, 0, {eDamaged, -2}},
    };
    for (const auto& c : cases)
    {
        sNotes.clear();
        mpProp->setPropStats(10.0f, 0.0f, 0.0f, false);
        // The clock stands still in this loop, so without the reset the same weapon would be
        // refused from the second row on.
        mpProp->mStruckByHistory.reset();
        mpProp->mIsInvulnerable = c.mInvulnerable;
        mpProp->mbIsReactable = c.mReactable;
        mAttack.mPropDamageMultiplier = c.mMultiplier;
        EXPECT_TRUE(mpProp->struck(nullptr, mpWeapon, c.mDamage, &mAttack, 0, 0)) << c.mName;
        EXPECT_EQ(hitPoints(), c.mHitPoints) << c.mName;
        EXPECT_EQ(sNotes, c.mNotes) << c.mName;
    }
    // A strike on a destroyed prop is accepted and changes nothing.
    sNotes.clear();
    // The prop is still at 0 hit points from the last row, so the "destroyed" row has to stay
    // last.
    mpProp->mStruckByHistory.reset();
    EXPECT_TRUE(mpProp->struck(nullptr, mpWeapon, 5, &mAttack, 0, 0));
    EXPECT_EQ(hitPoints(), 0);
    EXPECT_TRUE(sNotes.empty());
    // Without a record the damage stands as given.
    mpProp->setPropStats(10.0f, 0.0f, 0.0f, false);
    mpProp->mStruckByHistory.reset();
    EXPECT_TRUE(mpProp->struck(nullptr, mpWeapon, 4, nullptr, 0, 0));
    EXPECT_EQ(hitPoints(), 6);
}

TEST_F(ClPropStrikeTest, TheAttackingCharacterHearsOfEveryAcceptedStrikeWithARecord)
{
    // The damage of 3 is multiplied by 0, so the only notes are those of the hit success: its
    // code, the crate's reference and the meta mask 6.
    mAttack.mPropDamageMultiplier = 0.5f;
    EXPECT_TRUE(mpProp->struck(mpHero, mpWeapon, 3, &mAttack, 0, 6));
    ASSERT_EQ(sNotes.size(), 3u) << "no damage, yet the hit succeeded";
    EXPECT_EQ(sNotes[0], eHitSuccess);
    EXPECT_EQ(sNotes[2], 6);
    EXPECT_EQ(hitPoints(), 10);

    sNotes.clear();
    mpProp->mStruckByHistory.reset();
    EXPECT_TRUE(mpProp->struck(mpHero, mpWeapon, 3, nullptr, 0, 6));
    EXPECT_EQ(sNotes, (std::vector<int>{eDamaged, 7})) << "no record, no hit success";
}

TEST_F(ClPropStrikeTest, TheAttackerSpeaksOnlyOfARangedBlowThatDamaged)
{
    // The attacker speaks when three things hold: the meta mask has 0x4, the blow took hit points,
    // and there is an attacking character. Each later row breaks one of them.
    const struct
    {
        const char* mName;
        float mMultiplier;
        int mMetaMask;
        bool mWithAttacker;
        uint32_t mLines;
    } cases[] = {
        {"ranged and damaging", 1.0f, 0x4, true, 1},
        {"melee", 1.0f, 0x2, true, 0},
        {"ranged without damage", 0.5f, 0x4, true, 0},
        {"no character", 1.0f, 0x4, false, 0},
    };
    QzCallLog::enable(true);
    for (const auto& c : cases)
    {
        // Cleared for each row, so that the count covers one strike.
        QzCallLog::clear();
        mpProp->setPropStats(10.0f, 0.0f, 0.0f, false);
        mpProp->mStruckByHistory.reset();
        mAttack.mPropDamageMultiplier = c.mMultiplier;
        EXPECT_TRUE(mpProp->struck(c.mWithAttacker ? mpHero : nullptr, mpWeapon, 3, &mAttack, 0, c.mMetaMask))
            << c.mName;
        EXPECT_EQ(QzCallLog::countOf("ClVoiceLogic::say"), c.mLines) << c.mName;
    }
    // The log is shared by the whole program, so it is switched off again for the tests that
    // follow.
    QzCallLog::enable(false);
}

TEST_F(ClPropStrikeTest, AProjectileCarriedByACharacterStrikesForThatCharacter)
{
    CountingProjectile* carried = make<CountingProjectile>();
    carried->attachToObject(mpHero);
    ASSERT_EQ(carried->getOwner(), mpHero);
    // The projectile is both attacker and implement; its owner is looked up to find the character
    // who hears of the hit.
    EXPECT_TRUE(mpProp->struck(carried, carried, 3, &mAttack, 0, 6));
    ASSERT_EQ(sNotes.size(), 5u) << "damage, then the hero hears of the hit";
    EXPECT_EQ(sNotes[2], eHitSuccess);
    EXPECT_EQ(sNotes[4], 6);

    sNotes.clear();
    // A second projectile is a new implement to the history, so it is accepted without a reset,
    // and the hit points go from 7 to 4.
    CountingProjectile* loose = make<CountingProjectile>();
    EXPECT_TRUE(mpProp->struck(loose, loose, 3, &mAttack, 0, 6));
    EXPECT_EQ(sNotes, (std::vector<int>{eDamaged, 4})) << "a projectile with no owner has no one to tell";
    carried->attachToObject(nullptr);
}

// Checks that the history is written before the other rules can refuse, so even a refused strike
// starts the one-second window.
TEST_F(ClPropStrikeTest, ARefusedStrikeStillBlocksItsImplementForTheHistorysWindow)
{
    ClPropRecord record{};
    record.mIncludeAttackMask = 0x10;
    record.mIncludeMetaAttackMask = 0;
    const struct
    {
        const char* mName;
        bool mPlayerOnly;
        bool mHuman;
        uint32_t mAttackMask;
    } cases[] = {
        {"player only, AI attacker", true, false, 0x10},
        {"include mask shares nothing", false, true, 0x01},
    };
    for (const auto& c : cases)
    {
        mpProp->setPropStats(10.0f, 0.0f, 0.0f, false);
        mpProp->mStruckByHistory.reset();
        mpProp->mpRecord = &record;
        mpProp->mPlayerOnlyStrikable = c.mPlayerOnly;
        mpHero->mHuman = c.mHuman;
        mAttack.mAttackMask = c.mAttackMask;
        EXPECT_FALSE(mpProp->struck(mpHero, mpWeapon, 3, &mAttack, 0, 0)) << c.mName;
        // Now allowed, but the same implement within a second is refused.
        mpProp->mPlayerOnlyStrikable = false;
        mAttack.mAttackMask = 0x10;
        // At exactly 1.0 second the implement is still blocked; at 1.1 it is free. The refusal at
        // 1.0 does not start the window again, or the further 0.1 would not be enough.
        mpProp->tickFinal(1.0f);
        EXPECT_FALSE(mpProp->struck(mpHero, mpWeapon, 3, &mAttack, 0, 0)) << c.mName;
        mpProp->tickFinal(0.1f);
        EXPECT_TRUE(mpProp->struck(mpHero, mpWeapon, 3, &mAttack, 0, 0)) << c.mName;
        // Only the third strike did damage: 10 less 3.
        EXPECT_EQ(hitPoints(), 7) << c.mName;
    }
    // A human attacker passes the player-only rule; no attacker never does.
    mpProp->mStruckByHistory.reset();
    mpProp->mPlayerOnlyStrikable = true;
    mpHero->mHuman = true;
    EXPECT_TRUE(mpProp->struck(mpHero, mpWeapon, 1, &mAttack, 0, 0));
    // The hero serves as the implement here because the weapon is already in the history; the
    // refusal can then come only from the player-only rule.
    EXPECT_FALSE(mpProp->struck(nullptr, mpHero, 1, &mAttack, 0, 0));
    // The meta include mask tests the argument.
    mpProp->mPlayerOnlyStrikable = false;
    mpProp->mStruckByHistory.reset();
    // An include mask of 0 let the strikes above pass with a meta argument of 0. With 0x4 set, 0x8
    // shares no bit and is refused, and 0x4 is accepted.
    record.mIncludeMetaAttackMask = 0x4;
    EXPECT_FALSE(mpProp->struck(mpHero, mpWeapon, 1, &mAttack, 0, 0x8));
    mpProp->mStruckByHistory.reset();
    EXPECT_TRUE(mpProp->struck(mpHero, mpWeapon, 1, &mAttack, 0, 0x4));
}

// Sound does not depend on damage: an invulnerable prop loses nothing and raises no event, but its
// damage cue still plays.
TEST_F(ClPropStrikeTest, DamageSoundsPlayOnEveryStrikeOfALivingPropEvenWithoutDamage)
{
    ClPropRecord record{};
    record.mDamageBID = 3;
    record.mDamageCID = 4;
    record.mDamageBID2 = 7;
    record.mDamageCID2 = 0; // a pair with a value of 0 plays nothing, cue or not
    mpProp->mpRecord = &record;
    SoundBanks sound;
    ASSERT_TRUE(sound.load(SoundBanks::silentBank(3, {4})));
    // This bank does hold cue 0, so the count of one cue shows that the pair was skipped and not
    // merely missing from the bank.
    ASSERT_TRUE(sound.load(SoundBanks::silentBank(7, {0})));
    mpProp->mIsInvulnerable = true;
    EXPECT_TRUE(mpProp->struck(nullptr, mpWeapon, 3, &mAttack, 0, 0));
    EXPECT_EQ(ClAudioData::getCueCount(), 1);
    EXPECT_EQ(SoundBanks::countLive(3, 4), 1);
    EXPECT_TRUE(ClServiceManager::hasServiceOfType(mpProp, ClSoundEmitterService::scType, nullptr));
    EXPECT_EQ(hitPoints(), 10);
    EXPECT_TRUE(sNotes.empty()) << "an invulnerable prop raises no damage event";
}

TEST_F(ClPropStrikeTest, MessagesReachStruckThroughTheirHandlers)
{
    // One prop is struck through the whole test, so the hit points carry over from step to step:
    // 10, 6, 5, 4, 3, 2, 1, until setPropStats gives it new ones.
    ClPropRecord record{};
    record.mFactionID = 3;
    mpProp->mpRecord = &record;
    mAttack.mMetaAttackMask = 1u << 29;

    // A message of the prop's own faction is ignored.
    ClMsgStruck own;
    own.mFactionId = 3;
    own.mDamage = 4;
    own.mpInstigator = make<ClWeaponObj>();
    own.mpAttackRecord = &mAttack;
    EXPECT_TRUE(mpProp->handleMessage(&own));
    EXPECT_EQ(hitPoints(), 10);
    // The same instigator is accepted at once after the ignored message, so the faction test comes
    // before the history is written.
    own.mFactionId = 1;
    mpProp->handleMessage(&own);
    EXPECT_EQ(hitPoints(), 6);

    // A weapon's strike tells the script where it struck.
    sNotes.clear();
    mpHero->mCharacterStats.mFaction = 1;
    ClMsgStruckByWeapon weapon;
    weapon.mpAttacker = mpHero;
    weapon.mpWeapon = mpWeapon;
    weapon.mDamage = 1;
    weapon.mpAttackRecord = &mAttack;
    weapon.mCollisionPoint = ClVector3d(1.0f, 2.0f, 3.0f);
    mpProp->handleMessage(&weapon);
    // The script hears of the place before the damage is dealt, and the attacker hears last. The
    // meta mask passed on is the record's own, bit 29.
    EXPECT_EQ(sNotes, (std::vector<int>{eStruckByWeapon, int(floatBits(1.0f)), int(floatBits(2.0f)),
                                        int(floatBits(3.0f)), eDamaged, 5, eHitSuccess, mCrateRef, 1 << 29}));
    sNotes.clear();
    mpProp->handleMessage(&weapon);
    EXPECT_TRUE(sNotes.empty()) << "the same swing within a second";

    // A friend's projectile harms nothing yet ends on the prop; a foe's with
    // meta bit 29 is a gobstone.
    CountingProjectile counted;
    CountingProjectile* projectile = &counted;
    ClMsgStruckByProjectile shot;
    shot.mpProjectile = projectile;
    shot.mFactionId = 3;
    shot.mDamage = 1;
    shot.mpAttackRecord = &mAttack;
    mpProp->handleMessage(&shot);
    EXPECT_EQ(hitPoints(), 5);
    EXPECT_TRUE(sNotes.empty());
    // The friendly shot left no entry in the history, so the same projectile can strike now
    // without a reset.
    shot.mFactionId = 2;
    mpProp->handleMessage(&shot);
    EXPECT_EQ(sNotes, (std::vector<int>{eDamaged, 4, eGobstone}));
    EXPECT_EQ(projectile->mStruck, (std::vector<ClAttributeObj*>{mpProp, mpProp}));
    EXPECT_EQ(projectile->mSurfaces, (std::vector<int>{2, 2}));

    // Splash damage tells the script at the prop's place unless its record
    // has meta bit 2; it tests the message's meta mask.
    sNotes.clear();
    // The splash message here carries no point of its own, so the handler reports the prop's
    // position.
    mpProp->setPosition(ClVector3d(4.0f, 5.0f, 6.0f));
    ClMsgStruckBySplashDamage splash;
    // The hero has not been used as an implement yet, so the history lets this one through.
    splash.mpImplement = mpHero;
    splash.mDamage = 1;
    splash.mpAttackRecord = &mAttack;
    splash.mMetaAttackMask = 7;
    mpProp->handleMessage(&splash);
    EXPECT_EQ(sNotes, (std::vector<int>{eStruckByWeapon, int(floatBits(4.0f)), int(floatBits(5.0f)),
                                        int(floatBits(6.0f)), eDamaged, 3}));
    sNotes.clear();
    // The value 4 is meta bit 2, so the script hears of the damage but not of the place.
    mAttack.mMetaAttackMask = 4;
    splash.mpImplement = projectile;
    mpProp->mStruckByHistory.reset(); // the projectile's own hit above is still within its second
    mpProp->handleMessage(&splash);
    EXPECT_EQ(sNotes, (std::vector<int>{eDamaged, 2}));

    // A device ignores factions; a shoulder charge on a crashable prop deals
    // 1000000 before the multiplier.
    ClMsgStruckByDevice device;
    device.mpInstigator = mpHero;
    device.mDamage = 1;
    mpProp->mStruckByHistory.reset();
    mpProp->handleMessage(&device);
    EXPECT_EQ(hitPoints(), 1);
    // The prop must be crashable, and its maximum large enough to survive. The multiplier 1.5 is
    // cut to 1, so 2000000 less 1000000 leaves 1000000; the message's own damage of 1 plays no
    // part.
    mpProp->setPropStats(2000000.0f, 0.0f, 0.0f, true);
    mpProp->mStruckByHistory.reset();
    mAttack.mPropDamageMultiplier = 1.5f;
    ClMsgStruckByShoulderCharge charge;
    charge.mpAttacker = mpHero;
    charge.mDamage = 1;
    charge.mpAttackRecord = &mAttack;
    mpProp->handleMessage(&charge);
    EXPECT_EQ(hitPoints(), 1000000);
}

TEST_F(ClPropStrikeTest, APlayersBlowWhileItsDamageBoostRunsIsToldAsBoosted)
{
    // The boost lives in the power data the player points to, so the test can run it down, or take
    // it away, without playing a power.
    ClPlayerObj* player = make<ClPlayerObj>();
    QzSpritePowers::ClPowerData powers;
    player->mpSpritePowerData = &powers;
    ClMsgStruckByWeapon weapon;
    weapon.mpWeapon = mpWeapon;
    weapon.mDamage = 1;
    weapon.mpAttackRecord = &mAttack;
    weapon.mCollisionPoint = ClVector3d(1.0f, 2.0f, 3.0f);
    const std::vector<int> boostedAt{eBoosted, int(floatBits(1.0f)), int(floatBits(2.0f)), int(floatBits(3.0f))};
    // Delivers one blow and tells whether the boosted event came with the same point. The plain
    // weapon event must come first either way; -1 stands for an empty list, whose front must not
    // be read. The whole sequence is searched for, because other notes surround it.
    const auto toldBoosted = [&]()
    {
        mpProp->mStruckByHistory.reset();
        sNotes.clear();
        mpProp->handleMessage(&weapon);
        EXPECT_EQ(sNotes.empty() ? -1 : sNotes.front(), eStruckByWeapon);
        return std::search(sNotes.begin(), sNotes.end(), boostedAt.begin(), boostedAt.end()) != sNotes.end();
    };
    // Boosted needs a player as attacker, power data and time left on the timer. The last row
    // shows that a running boost does nothing for another character.
    const struct
    {
        ClCharacterObj* mpAttacker;
        float mBoostLeft;
        bool mbPowerData;
        bool mbBoosted;
    } cases[] = {
        {player, 0.0f, true, false},
        {player, 0.5f, true, true},
        {player, 0.5f, false, false},
        {mpHero, 0.5f, true, false},
    };
    for (const auto& c : cases)
    {
        weapon.mpAttacker = c.mpAttacker;
        powers.mDamageBoostTimer = c.mBoostLeft;
        player->mpSpritePowerData = c.mbPowerData ? &powers : nullptr;
        EXPECT_EQ(toldBoosted(), c.mbBoosted) << c.mBoostLeft << " " << c.mbPowerData;
    }
    powers.mDamageBoostTimer = 0.5f;
    powers.reset();
    EXPECT_EQ(powers.mDamageBoostTimer, 0.0f);
}

TEST_F(ClPropStrikeTest, TargetMessagesKeepTheListOfAttackers)
{
    // The rows share one list, so their order matters: the first adds the hero, the next three
    // leave it listed, and TARGET_REMOVE takes it out. The second removal finds nothing and is
    // answered with false.
    const struct
    {
        TARGET_MSG_TYPE mType;
        bool mAnswer;
        bool mListed;
    } cases[] = {
        {TARGET_ADD, true, true},       {TARGET_RESET, true, true},   {TARGET_DESTROYED, true, true},
        {TARGET_REMOVE_RANGED, true, true}, {TARGET_REMOVE, true, false}, {TARGET_REMOVE, false, false},
    };
    for (const auto& c : cases)
    {
        ClMsgTarget msg;
        msg.mpObj = mpHero;
        msg.mType = c.mType;
        EXPECT_EQ(mpProp->handleMessage(&msg), c.mAnswer) << c.mType;
        const ClTarget* first = mpProp->mTargetableAttrib.mTargetMeList.getFirst();
        // The list may be empty, so the pointer is tested before it is followed.
        EXPECT_EQ(first && first->mpTargetObj == mpHero, c.mListed) << c.mType;
    }
}

TEST_F(ClPropStrikeTest, ADestroyedPropStopsBeingATargetAndPlaysItsExplodeSounds)
{
    ClPropRecord record{};
    record.mExplodeBID2 = 5;
    record.mExplodeCID2 = 6;
    mpProp->mpRecord = &record;
    SoundBanks sound;
    ASSERT_TRUE(sound.load(SoundBanks::silentBank(5, {6})));
    // Activating lists the prop with both managers; the checks below need it there before they can
    // show it leaving.
    mpProp->activate();
    EXPECT_TRUE(ClTargetableManager::smManager.isTargetable(mpProp));
    EXPECT_EQ(ClExplodeAttribManager::smManager.getFirstAttribute(), &mpProp->mExplodeAttrib);

    // Called directly, without a strike, so the only note is the destroyed event. The prop stops
    // being targetable but stays destructible.
    mpProp->handleDestroyedProp();
    EXPECT_EQ(sNotes, (std::vector<int>{eDestroyed}));
    EXPECT_FALSE(mpProp->mIsTargetable);
    EXPECT_TRUE(mpProp->mIsDestructible);
    EXPECT_EQ(SoundBanks::countLive(5, 6), 1);
    // The manager queues removals, so the prop leaves its list only when the queues are processed.
    ClTargetableManager::smManager.processQueues();
    EXPECT_FALSE(ClTargetableManager::smManager.isTargetable(mpProp)) << "removed, deferred";

    mpProp->deactivate();
    EXPECT_EQ(ClExplodeAttribManager::smManager.getFirstAttribute(), nullptr);
}

TEST_F(ClPropStrikeTest, RowsOfThePropAndAttackTablesDecideTheStrike)
{
    // The mask strings are lists of numbers. Smash shares 3 with the barrel and passes, Poke has
    // only 1 and does not; both share the meta number 6, so only the attack mask tells them apart.
    PropRow barrel;
    barrel.mName = "Barrel";
    barrel.mBoxMax[0] = barrel.mBoxMax[1] = barrel.mBoxMax[2] = 1.0f;
    barrel.mFactionId = 4;
    barrel.mIncludeAttackMask = "3";
    barrel.mIncludeMetaAttackMask = "5 6";
    const PropAttackRow smash{{1, "Smash", 3, "3"}, 2.7f, "6"};
    const PropAttackRow poke{{2, "Poke", 3, "1"}, 2.7f, "6"};
    ASSERT_TRUE(loadDbImage("PropDB", writePropRows({barrel})));
    ASSERT_TRUE(loadDbImage("AttackDB", writePropAttackRows({smash, poke})));
    // The record is looked up by name, so the tables must be loaded before this call.
    mpProp->initializeBySymbol(QzMakeSymbol("barrel"), QzMakeSymbol("Barrel"), 0, 0);
    ASSERT_NE(mpProp->mpRecord, nullptr);
    EXPECT_FLOAT_EQ(mpProp->mRadius, 0.5f) << "the record's box";
    // Set after the record is applied, so that the rows below start from 20.
    mpProp->setPropStats(20.0f, 0.0f, 0.0f, false);

    const ClAttackRecord* smashRecord = ClAttackDB::instance().getRecord("Smash");
    const ClAttackRecord* pokeRecord = ClAttackDB::instance().getRecord("Poke");
    ASSERT_TRUE(smashRecord && pokeRecord);
    const struct
    {
        const char* mName;
        const ClAttackRecord* mRecord;
        int mFaction;
        int mHitPoints;
    } cases[] = {
        {"the barrel's own faction", smashRecord, 4, 20},
        {"an attack mask outside the barrel's", pokeRecord, 1, 20},
        {"multiplier 2.7 counts twice", smashRecord, 1, 14},
    };
    for (const auto& c : cases)
    {
        // The refused Poke still enters the history, so without the reset the weapon would be
        // blocked in the last row, which expects 20 less 3 times 2.
        mpProp->mStruckByHistory.reset();
        ClMsgStruck msg;
        msg.mpInstigator = mpWeapon;
        msg.mFactionId = c.mFaction;
        msg.mDamage = 3;
        msg.mpAttackRecord = c.mRecord;
        mpProp->handleMessage(&msg);
        EXPECT_EQ(hitPoints(), c.mHitPoints) << c.mName;
    }
    // The tables are reached through shared instances, so they are unloaded here and not left for
    // the next test to find.
    ClDB::unload(QzMakeSymbol("PropDB"));
    ClDB::unload(QzMakeSymbol("AttackDB"));
}
} // namespace
