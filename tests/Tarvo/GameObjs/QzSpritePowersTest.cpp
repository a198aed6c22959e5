/*
 * Exercises the sprite powers through their four entry points: invoke() starts a power and returns
 * its slot or -1, tick() runs the timers and effects, expire() cuts a power short and
 * forgetSprite() drops a dying sprite. The state they share is the player's ClPowerData, which
 * holds timers, active flags, slots and handles. Durations, radii and attacks come from database
 * rows that the fixtures write. The ring and aura fixtures build on the first one and swap its
 * tables for their own, adding targets that count what reaches them. Most effects of invoke() and
 * expire() show up at the next tick, so the order of calls matters throughout.
 */
#include "Tarvo/GameObjs/Character/QzSpritePowers.h"

#include <cmath>
#include <cstring>
#include <new>

#include "../GameCharacter/SpriteStoreFixture.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Particle/ParticleFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/AI/AiConstantsOnDisc.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameCharacter/ClSpriteCaptureList.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "support/LogLines.h"
#include "support/SoundBanks.h"

namespace
{
using namespace QzSpritePowers;
using C = ClAiConstants;

// A player with power data over power rows for the dash (2 s), the
// toadstool (10 s), the whirlwind (3 s), the damage boost (4 s) and
// invulnerability (6 s); the constants tables bound.
class QzSpritePowersTest : public SpriteStoreFixture
{
protected:
    // Powers read their duration from the table and their inputs from the constants, so both are
    // loaded before the player exists. The player starts at 10 of 300 hit points, which leaves
    // room to see a heal in full.
    void SetUp() override
    {
        SpriteStoreFixture::SetUp();
        mTables.load(mConstants, mDisc);
        std::vector<SpritePowerRow> rows;
        for (const auto& [id, duration] : {std::pair{2, 2.0f}, {3, 10.0f}, {4, 3.0f}, {6, 4.0f}, {8, 6.0f}})
        {
            SpritePowerRow row;
            row.mId = id;
            row.mDuration = duration;
            row.mRadius = 3.0f;
            row.mHeight = 2.0f;
            rows.push_back(row);
        }
        ASSERT_TRUE(loadTable("SpritePowerDB", writeSpritePowerRows(rows)));
        ClCharacterManager::reset();
        mpPlayer = QzMakeScriptObject<ClPlayerObj>();
        // The tests supply the power data themselves; data() dereferences this pointer without a
        // check.
        mpPlayer->mpSpritePowerData = new (ClMemory::allocate(sizeof(ClPowerData), 16)) ClPowerData();
        mpPlayer->mCharacterStats.mHP = 10;
        mpPlayer->mCharacterStats.mMaxHP = 300;
        ClCharacterManager::addToActiveList(mpPlayer);
    }
    void TearDown() override
    {
        // The active list holds the bare player pointer, so it is emptied before the stores
        // underneath are taken down.
        ClCharacterManager::reset();
        mTables.unload();
        SpriteStoreFixture::TearDown();
    }

    // Looks the id up in the same writer that filled the loaded tables, so the tests can name
    // inputs without fixing their numbers.
    int inp(const char* name) const { return mConstants.id(C::eInputs, name); }
    // Asks only for inputs started under the powers' own source, so the same input started by
    // something else does not count.
    bool running(const char* input) const { return mpPlayer->isPersistentInputStarted(scInputSource, inp(input)); }
    ClPowerData& data() const { return *mpPlayer->mpSpritePowerData; }

    AiConstantsWriter mConstants = AiConstantsWriter::full();
    AiConstantsOnDisc mTables;
    ClPlayerObj* mpPlayer = nullptr;
};

// The expected values follow from the row's duration times half the captures, with captures capped
// at 4 and the factor never below 1. Dash with 3 captures: 2 * 1.5 = 3. Dash with 1: the half
// would shorten it, so it stays 2. Toadstool with 5: capped to 4, 10 * 2 = 20. The whirlwind keeps
// its 3 s even with 4 captures.
TEST_F(QzSpritePowersTest, DurationsGrowWithHalfTheCapturedSpritesUpToTheCap)
{
    struct Case
    {
        eSpritePowers mPower;
        const char* mCountKey;
        int mCaptured;
        float mExpected;
    };
    const Case cases[] = {
        {eDash, "/SpriteCaptures/TypeCounts/2", 1, 2.0f},       {eDash, "/SpriteCaptures/TypeCounts/2", 3, 3.0f},
        {eToadstool, "/SpriteCaptures/TypeCounts/3", 5, 20.0f}, // capped at 4
        {eToadstool, "/SpriteCaptures/TypeCounts/3", 1, 10.0f}, {eDamageBoost, nullptr, 0, 4.0f},
        {eWhirlwind, "/SpriteCaptures/TypeCounts/4", 4, 3.0f},  {eHealth, nullptr, 0, 0.0f}, // no power row
    };
    for (const Case& c : cases)
    {
        // Powers without a count key leave the stored counts alone; their duration comes from the
        // row, or is 0 where there is no row.
        if (c.mCountKey)
        {
            set(c.mCountKey, c.mCaptured);
        }
        EXPECT_EQ(getSpritePowerDuration(c.mPower), c.mExpected) << c.mPower << " " << c.mCaptured;
    }
}

TEST_F(QzSpritePowersTest, InvokeHealsAnyoneAndNamesPowersItDoesNotKnow)
{
    // -1 here does not mean failure: healing occupies no slot, and the hit points still rise by
    // 200, from 10 to 210, below the maximum of 300. A null character is accepted too and gives
    // the same result.
    EXPECT_EQ(invoke(eHealth, mpPlayer, nullptr), -1);
    EXPECT_EQ(mpPlayer->mCharacterStats.mHP, 210);
    EXPECT_EQ(invoke(eHealth, nullptr, nullptr), -1);
    for (int power : {0, 9, -3})
    {
        // Clearing the console in every round makes the count belong to this one power. 0 and 9
        // lie next to the known ids, and -3 checks a negative one.
        ClDevConsole::reset();
        EXPECT_EQ(invoke(power, mpPlayer, nullptr), -1);
        EXPECT_EQ(logCount("No power defined for this sprite."), 1) << power;
    }
    ClDevConsole::reset();
    invoke(eDistract, nullptr, nullptr);
    EXPECT_EQ(logCount("You feel distracted."), 0);
    invoke(eDistract, mpPlayer, nullptr);
    EXPECT_EQ(logCount("You feel distracted."), 1);
}

// There is one dash timer and no slots, so a second use adds its 2 s to the first, giving 4. After
// 3 s the dash is still on with 1 s left.
TEST_F(QzSpritePowersTest, TwoDashesRunAsOneAndExpireEndsItOnTheNextTick)
{
    invoke(eDash, mpPlayer, nullptr);
    invoke(eDash, mpPlayer, nullptr);
    EXPECT_EQ(data().mDashTimer, 4.0f);
    EXPECT_TRUE(running("INP_USER_FAST_RUN"));
    tick(*mpPlayer, 3.0f);
    EXPECT_TRUE(data().mActivePowers[eDash]);
    // expire() only marks the end: the input is still running right after it. The next tick clears
    // the flag, zeroes the timer and stops the input, so code that expires a dash must expect it
    // to last until then.
    expire(mpPlayer, eDash, 0);
    EXPECT_TRUE(running("INP_USER_FAST_RUN"));
    tick(*mpPlayer, 0.1f);
    EXPECT_FALSE(data().mActivePowers[eDash]);
    EXPECT_EQ(data().mDashTimer, 0.0f);
    EXPECT_FALSE(running("INP_USER_FAST_RUN"));
}

// Rings have three slots, and the return value is the slot, which is what expire() takes later.
// With all three busy the answer is -1 and no running ring is replaced.
TEST_F(QzSpritePowersTest, ThreeRingsAtMostEachFreedWhenItsTimeRunsOut)
{
    for (int slot = 0; slot < 3; ++slot)
    {
        EXPECT_EQ(invoke(eToadstool, mpPlayer, nullptr), slot);
        EXPECT_TRUE(data().mToadstools[slot].mbFirstFrame);
    }
    EXPECT_EQ(invoke(eToadstool, mpPlayer, nullptr), -1);
    tick(*mpPlayer, 1.0f);
    EXPECT_FALSE(data().mToadstools[0].mbFirstFrame);
    // Ending slot 1 frees it at the next tick, while slots 0 and 2 still have 8 of their 10 s. The
    // next ring therefore lands in slot 1, the first free one. Slot 7 is out of range and must be
    // ignored rather than used as an index.
    expire(mpPlayer, eToadstool, 1);
    expire(mpPlayer, eToadstool, 7); // no such slot
    tick(*mpPlayer, 1.0f);
    EXPECT_EQ(data().mToadstools[1].mTimer, 0.0f);
    EXPECT_EQ(invoke(eToadstool, mpPlayer, nullptr), 1);
    // A character that is not a player raises no ring.
    auto* other = QzMakeScriptObject<ClCharacterObj>();
    EXPECT_EQ(invoke(eToadstool, other, nullptr), -1);
}

TEST_F(QzSpritePowersTest, AWhirlwindFollowsItsSpriteAndForgetsItWhenItDies)
{
    auto* sprite = QzMakeScriptObject<ClSpritePowerObj>();
    sprite->mLocation.mPosition = ClVector3d(1.0f, 2.0f, 3.0f);
    // A refused use takes no slot, which is why the next call gets slot 0.
    EXPECT_EQ(invoke(eWhirlwind, mpPlayer, nullptr), -1); // needs its sprite
    EXPECT_EQ(invoke(eWhirlwind, mpPlayer, sprite), 0);
    EXPECT_EQ(data().mWhirlwinds[0].mpSprite, sprite);
    // Each tick copies the position from the sprite, so x becomes 4.
    sprite->mLocation.mPosition = ClVector3d(4.0f, 5.0f, 6.0f);
    tick(*mpPlayer, 0.5f);
    EXPECT_EQ(data().mWhirlwinds[0].mPosition.x, 4.0f);
    // The slot keeps a bare pointer, so it has to be cleared before the sprite goes away or the
    // next tick would read it. The whirlwind itself goes on at its last position, with 3 - 0.5 -
    // 0.5 = 2 s left.
    forgetSprite(sprite);
    EXPECT_EQ(data().mWhirlwinds[0].mpSprite, nullptr);
    tick(*mpPlayer, 0.5f);
    EXPECT_EQ(data().mWhirlwinds[0].mPosition.x, 4.0f);
    EXPECT_EQ(data().mWhirlwinds[0].mTimer, 2.0f);
}

// Without a melee weapon the boost is dropped silently, with no flag set. The second half
// contrasts with the dash: the player's invulnerable flag falls inside expire() itself, and the
// tick afterwards clears the power's own entry. The boost runs on its own timer and must survive
// this.
TEST_F(QzSpritePowersTest, TheBoostNeedsAMeleeWeaponAndInvulnerabilityEndsAtOnceOnExpire)
{
    invoke(eDamageBoost, mpPlayer, nullptr);
    EXPECT_FALSE(data().mActivePowers[eDamageBoost]);
    mpPlayer->mHasMeleeWeapon = true;
    invoke(eDamageBoost, mpPlayer, nullptr);
    EXPECT_TRUE(data().mActivePowers[eDamageBoost]);
    EXPECT_TRUE(running("INP_SPRITE_DAMAGE_BOOST"));
    EXPECT_EQ(data().mDamageBoostTimer, 4.0f);

    invoke(eInvulnerability, mpPlayer, nullptr);
    EXPECT_TRUE(mpPlayer->mbSpritePowerInvulnerable);
    EXPECT_EQ(data().mInvulnerabilityTimer, 6.0f);
    expire(mpPlayer, eInvulnerability, 0);
    EXPECT_FALSE(mpPlayer->mbSpritePowerInvulnerable);
    tick(*mpPlayer, 0.1f);
    EXPECT_FALSE(data().mActivePowers[eInvulnerability]);
    EXPECT_TRUE(data().mActivePowers[eDamageBoost]);
}

// A weapon in the hand with the record it is given.
class HeldWeapon final : public ClWeaponObj
{
public:
    // Sets members of the weapon that the test could not reach from outside. The record is
    // borrowed, so it has to outlive its use by the weapon.
    void hold(const ClWeaponRecord* record, bool active)
    {
        mpRecord = record;
        mActive = active;
    }
};

TEST_F(QzSpritePowersTest, OnOrrinTheBoostEffectSitsOnTheActiveWeaponTurnedAlongWeaponFive)
{
    ASSERT_TRUE(ParticleMachine::start(ParticleMachine::systems({7})));
    // A recognisable starting place for the effect. If the tick does not place it, the translation
    // is still 9, so the cases that expect no placement have something to compare with.
    ClMatrix marker;
    marker.loadIdentity();
    marker.translate(9.0f, 9.0f, 9.0f);
    struct Case
    {
        const char* mName;
        int mWeaponId;
        bool mActive;
        bool mPlaced;
        float mX, mRight; // translation x and the first axis' y once placed
    };
    const Case cases[] = {
        {"Orrin", 5, true, true, 1.5f, 1.0f},
        {"OrrinTwo", 2, true, true, 0.0f, 0.0f}, // the name's first five letters count
        {"Orrin", 5, false, false, 0, 0},        // a weapon put away is not the active one
        {"Tavik", 5, true, false, 0, 0},
    };
    mpPlayer->mHasMeleeWeapon = true;
    ClEnemyRecord record{};
    mpPlayer->mpEnemyRecord = &record;
    HeldWeapon* const weapon = QzMakeScriptObject<HeldWeapon>();
    ClWeaponRecord weaponRecord{};
    mpPlayer->mpWeapon[1] = weapon;
    for (const Case& c : cases)
    {
        // strncpy pads the rest with zeros, so the shorter "Orrin" wipes out what "OrrinTwo" left
        // behind. The last byte is never written and stays zero from the record's initialisation,
        // which keeps the name terminated.
        std::strncpy(record.mName, c.mName, sizeof(record.mName) - 1);
        weaponRecord.mID = c.mWeaponId;
        weapon->hold(&weaponRecord, c.mActive);
        invoke(eDamageBoost, mpPlayer, nullptr);
        // The effect is made by hand and its handle put into the power data, because the tick
        // finds the effect to place through that handle. The transform node is created explicitly,
        // as the marker needs a node to be stored in.
        const unsigned int handle =
            ClParticleManager::generateParticle(7, ClVector3d(0, 0, 0), ClVector3d(0, 0, 0), 0, -1.0f, false);
        ClParticleObj* const effect = ClParticleManager::getParticleObject(handle);
        ASSERT_NE(effect, nullptr);
        effect->createTransforms();
        ASSERT_NE(effect->mpTransformNode, nullptr);
        effect->mpTransformNode->setLocalSpaceMatrix(marker);
        data().mPfxHandleDamageBoost = static_cast<int>(handle);

        tick(*mpPlayer, 0.1f);
        const ClMatrix& local = effect->mpTransformNode->mLocalMatrix;
        if (c.mPlaced)
        {
            EXPECT_NEAR(local._41, c.mX, 1e-6f) << c.mName << " " << c.mWeaponId;
            EXPECT_EQ(local._42, 0.0f) << c.mName;
            // Weapon 5 turns the effect a quarter around z: the first axis then points along y, so
            // its y is 1 while _33 stays 1. The test accepts either direction of the turn. Weapon
            // 2 leaves the axis alone, so the value is 0.
            EXPECT_NEAR(std::fabs(local._12), c.mRight, 1e-6f) << c.mName << " " << c.mWeaponId;
            EXPECT_NEAR(local._33, 1.0f, 1e-6f) << c.mName;
        }
        else
        {
            EXPECT_EQ(local._41, 9.0f) << c.mName << " " << c.mActive;
        }
        // Ends the boost, so the next case starts from clean power data rather than adding to this
        // one.
        data().reset(mpPlayer);
    }
    mpPlayer->mpWeapon[1] = nullptr;
    ParticleMachine::stop();
}

TEST_F(QzSpritePowersTest, AResetEndsEveryRunningPowerByItsOwnEnd)
{
    mpPlayer->mHasMeleeWeapon = true;
    invoke(eDash, mpPlayer, nullptr);
    invoke(eDamageBoost, mpPlayer, nullptr);
    invoke(eInvulnerability, mpPlayer, nullptr);
    invoke(eToadstool, mpPlayer, nullptr);
    // No tick runs between the uses and the reset, so everything checked below was undone by the
    // reset itself: both inputs stopped, the invulnerable flag cleared, and timers and active
    // flags back to zero.
    data().reset(mpPlayer);
    EXPECT_FALSE(running("INP_USER_FAST_RUN"));
    EXPECT_FALSE(running("INP_SPRITE_DAMAGE_BOOST"));
    EXPECT_FALSE(mpPlayer->mbSpritePowerInvulnerable);
    EXPECT_EQ(data().mInvulnerabilityTimer, 0.0f);
    EXPECT_EQ(data().mToadstools[0].mTimer, 0.0f);
    for (bool active : data().mActivePowers)
    {
        EXPECT_FALSE(active);
    }
}
} // namespace

namespace
{
// A character that notes the device strikes it takes and the inputs set on
// it (in console memory, so plain counts).
class Target final : public ClCharacterObj
{
public:
    // Takes the messages over completely: the base class is not called, so a target shows no
    // reaction of its own. Both kinds of strike write mLastDamage, which therefore holds the
    // damage of the latest one.
    bool handleMessage(const ClMsg* msg) override
    {
        if (msg->mType == MSG_STRUCK_BY_DEVICE)
        {
            ++mStrikes;
            mLastDamage = static_cast<const ClMsgStruckByDevice*>(msg)->mDamage;
        }
        if (msg->mType == MSG_STRUCK_BY_SPLASH_DAMAGE)
        {
            ++mSplashes;
            mLastDamage = static_cast<const ClMsgStruckBySplashDamage*>(msg)->mDamage;
        }
        return true;
    }
    // Records the id without passing it on, so a frozen target does not actually freeze and can be
    // used again on the next tick.
    void setInput(int id) override
    {
        ++mInputs;
        mLastInput = id;
    }
    int mStrikes = 0;
    int mSplashes = 0;
    int mLastDamage = 0;
    int mInputs = 0;
    // -1 stands for no input received yet.
    int mLastInput = -1;
};

// Adds targets with collision volumes and the attack that the ring strikes with. The power table
// is replaced, so the toadstool is the one power with a row here.
class QzSpritePowersRingTest : public QzSpritePowersTest
{
protected:
    void SetUp() override
    {
        QzSpritePowersTest::SetUp();
        // The base fixture has already loaded a table of this name, so it is unloaded before the
        // new image goes in.
        ClDB::unload(QzMakeSymbol("SpritePowerDB"));
        SpritePowerRow ring;
        ring.mId = eToadstool;
        ring.mDuration = 10.0f;
        ring.mRadius = 3.0f;
        ring.mHeight = 2.0f;
        ring.mbSafeInside = true;
        ASSERT_TRUE(loadDbImage("SpritePowerDB", writeSpritePowerRows({ring})));
        AttackRow knock;
        knock.mName = "Mushroom_Knockback";
        // Damage and area damage differ, 3 against 7, so that the test can tell which of them
        // arrives.
        knock.mDamage = 3;
        knock.mAoeRadius = 1.0f;
        knock.mAoeDamage = 7;
        ASSERT_TRUE(loadTable("AttackDB", writeAttackRows({knock})));
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.initializePool(8);
        // The troll's record stays without this mark, so the two records differ in being a goblin
        // and nothing else.
        mGoblin.mbIsGoblin = true;
    }
    void TearDown() override
    {
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        QzSpritePowersTest::TearDown();
    }

    // Builds one character that the powers can find. The record is only pointed to, so changing
    // the pointer later changes what the target counts as. Call the collision manager's initAll()
    // after the last target is placed and before ticking.
    Target* target(const ClVector3d& at, const ClEnemyRecord* record)
    {
        Target* t = QzMakeScriptObject<Target>();
        t->setPosition(at);
        t->mpEnemyRecord = record;
        ClCollisionAttrib* a = ClCollisionManager::smManager.allocateFromPool();
        a->setCylinder(0.5f, 1.0f);
        a->mBoundingCenter = at + ClVector3d(0.0f, 0.0f, 0.5f);
        a->mMask = 4;
        ClCollisionManager::smManager.addAttribute(a, t, false);
        t->mpCollisionAttrib = a;
        return t;
    }

    ClEnemyRecord mGoblin{};
    ClEnemyRecord mTroll{};
};

// The ring has radius 3 and the targets are 0.5 wide in radius. The one at distance 1 lies well
// inside and gets the frozen input; the one at 2.8 reaches from 2.3 to 3.3, across the rim, and is
// struck.
TEST_F(QzSpritePowersRingTest, TheRingFreezesThoseDeepInsideStrikesTheRestAndMarksAFirstFrameGoblin)
{
    Target* inside = target(ClVector3d(1.0f, 0.0f, 0.0f), &mGoblin);
    Target* rim = target(ClVector3d(0.0f, 2.8f, 0.0f), &mTroll);
    ClCollisionManager::smManager.initAll();
    ASSERT_EQ(invoke(eToadstool, mpPlayer, nullptr), 0);
    tick(*mpPlayer, 0.5f);
    EXPECT_EQ(inside->mInputs, 1);
    EXPECT_EQ(inside->mLastInput, inp("INP_FROZEN"));
    EXPECT_EQ(inside->mStrikes, 0);
    EXPECT_EQ(rim->mStrikes, 1);
    EXPECT_EQ(rim->mInputs, 0);
    EXPECT_EQ(rim->mLastDamage, 7);                   // the larger of damage and area damage
    EXPECT_FALSE(flag("/Game/Achievements/GobTrap")); // the goblin was frozen, not struck
    // The ring strikes each tick while it lasts; a goblin struck later earns nothing.
    rim->mpEnemyRecord = &mGoblin;
    // The rim target now counts as a goblin, but this ring has used up its first tick, so the
    // strike lands without setting the flag.
    tick(*mpPlayer, 0.5f);
    EXPECT_EQ(rim->mStrikes, 2);
    EXPECT_FALSE(flag("/Game/Achievements/GobTrap"));
    // A new ring that strikes a goblin on its first tick does.
    ASSERT_EQ(invoke(eToadstool, mpPlayer, nullptr), 1);
    // The first ring is still running, so the new one gets slot 1. Its own first-frame mark is
    // what lets this tick set the flag.
    tick(*mpPlayer, 0.5f);
    EXPECT_TRUE(flag("/Game/Achievements/GobTrap"));
}

// Invulnerability's row with its sound (bank 3, cue 4; effect and sound
// refired every second) and the aura's attack, which reaches 5 units.
class QzSpritePowersAuraTest : public QzSpritePowersRingTest
{
protected:
    // Swaps both tables once more, after the ring fixture has loaded its own. Invulnerability is
    // then the one power with a row, and the aura the one attack.
    void SetUp() override
    {
        QzSpritePowersRingTest::SetUp();
        ClDB::unload(QzMakeSymbol("SpritePowerDB"));
        SpritePowerRow shield;
        shield.mId = eInvulnerability;
        shield.mDuration = 6.0f;
        shield.mRepeatingBank = 3;
        shield.mRepeatingCue = 4;
        shield.mRefireDelay = 1.0f;
        ASSERT_TRUE(loadDbImage("SpritePowerDB", writeSpritePowerRows({shield})));
        ClDB::unload(QzMakeSymbol("AttackDB"));
        AttackRow aura;
        aura.mName = "Invulnerability_Attack";
        aura.mAoeRadius = 5.0f;
        aura.mAoeDamage = 4;
        ASSERT_TRUE(loadDbImage("AttackDB", writeAttackRows({aura})));
    }
    // The sound handle kept by the power data, with 0 meaning that no cue is held.
    int cue() const { return data().mAudioHandleInvulnerability; }
};

// Follows one cue through its life: taken at the first use, kept at the second, replaced at a
// refire, moved with the player and given back at the end. The bank is loaded first so that there
// is a cue to play.
TEST_F(QzSpritePowersAuraTest, TheAuraStrikesWhenSomeoneComesCloseAndTheCueFollowsRefiresAndGoesWithThePower)
{
    SoundBanks sound(&mDisc);
    ASSERT_TRUE(sound.load(SoundBanks::silentBank(3, {}, {4})));
    Target* far = target(ClVector3d(3.5f, 0.0f, 0.0f), &mTroll);
    ClCollisionManager::smManager.initAll();
    invoke(eInvulnerability, mpPlayer, nullptr);
    ASSERT_NE(cue(), 0);
    // A second use while it runs adds time and keeps the one cue.
    const int held = cue();
    invoke(eInvulnerability, mpPlayer, nullptr);
    EXPECT_EQ(cue(), held);
    // Both uses add up: 6 + 6 = 12 s.
    EXPECT_EQ(data().mInvulnerabilityTimer, 12.0f);
    EXPECT_EQ(SoundBanks::countLive(3, 4), 1);

    // Nobody within 2.0: no blow, though the attack would reach.
    tick(*mpPlayer, 0.1f);
    EXPECT_EQ(far->mSplashes, 0);
    // One close by: the attack's whole reach is struck, once a tick.
    Target* close = target(ClVector3d(0.0f, 1.5f, 0.0f), &mTroll);
    // The new target came after the first initAll(), so this has to run again. Once it triggers
    // the aura at 1.5, the far one is hit as well.
    ClCollisionManager::smManager.initAll();
    tick(*mpPlayer, 0.1f);
    EXPECT_EQ(close->mSplashes, 1);
    EXPECT_EQ(far->mSplashes, 1);
    EXPECT_EQ(close->mLastDamage, 4);

    // The refire swaps the cue for a new one.
    const int first = cue();
    // Up to 15 ticks of 0.1 s cover the refire delay of 1 s. The loop stops at the first change,
    // and the bound keeps the test from hanging if none comes.
    for (int i = 0; i < 15 && cue() == first; ++i)
    {
        tick(*mpPlayer, 0.1f);
    }
    EXPECT_NE(cue(), first);
    EXPECT_NE(cue(), 0);
    // The cue goes where the player goes.
    mpPlayer->setPosition(ClVector3d(0.0f, 0.0f, 4.0f));
    tick(*mpPlayer, 0.1f);
    const ClAudioData::ClCue* sounding = nullptr;
    // Besides counting, the call hands back the live cue, whose position shows that it moved along
    // with the player to z = 4.
    SoundBanks::countLive(3, 4, &sounding);
    ASSERT_NE(sounding, nullptr);
    EXPECT_EQ(sounding->mPosition.z, 4.0f);

    // Its end gives the cue back; the next use takes a new one.
    tick(*mpPlayer, 12.0f);
    EXPECT_FALSE(data().mActivePowers[eInvulnerability]);
    EXPECT_FALSE(mpPlayer->mbSpritePowerInvulnerable);
    EXPECT_EQ(cue(), 0);
    invoke(eInvulnerability, mpPlayer, nullptr);
    EXPECT_NE(cue(), 0);
    // Ends the power while the sound bank is still loaded; the bank object is local and goes away
    // when the test returns.
    data().reset(mpPlayer);
}
} // namespace
