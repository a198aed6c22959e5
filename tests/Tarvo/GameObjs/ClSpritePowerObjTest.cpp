/*
 * Flies ClSpritePowerObj through short simulated flights and compares its targets, timers and
 * bursts with expected values. The fixture loads the power rows, resets the static managers and
 * makes one player. A test builds a sprite on a record, places enemies or beacons round the
 * origin, then steps the sprite by hand with doMotion, managePower or tickAction. Splashed and
 * Told catch the messages and notifications that come out. Managers, beacons and active whirlwinds
 * outlive a test, so the tear-down clears them.
 */
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"

#include <cmath>
#include <new>
#include <vector>

#include "../GameCharacter/SpriteStoreFixture.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/AI/AiConstantsOnDisc.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/GameObjs/Character/QzSpritePowers.h"
#include "support/ExpectVector.h"

namespace
{
using namespace QzSpritePowers;

// The tests write angles in degrees and the code takes radians: 20 * scDeg is about 0.349.
constexpr float scDeg = 0.017453292f;

// Notes the area blows it takes.
class Splashed final : public ClCharacterObj
{
public:
    bool handleMessage(const ClMsg* msg) override
    {
        if (msg->mType != MSG_STRUCK_BY_SPLASH_DAMAGE)
        {
            return ClCharacterObj::handleMessage(msg);
        }
        const auto* splash = static_cast<const ClMsgStruckBySplashDamage*>(msg);
        ++mBlows;
        mDamage = splash->mDamage;
        mpRecord = splash->mpAttackRecord;
        mpAttacker = splash->mpAttacker;
        // Consumed without calling the base class, whose own reaction to a splash therefore never
        // runs on a Splashed.
        return true;
    }
    int mBlows = 0;
    int mDamage = 0;
    const ClAttackRecord* mpRecord = nullptr;
    const ClAttributeObj* mpAttacker = nullptr;
};

class Told final : public ClListener<void>
{
public:
    void notify() override { ++mCount; }
    int mCount = 0;
};

// A player at the origin facing heading 0 (towards -y), a whirlwind power row
// (3 s; aim 20 degrees wide, 30 units, 12 straight on) and enemies of class
// mask 4 placed by the test.
class ClSpritePowerObjTest : public SpriteStoreFixture
{
protected:
    void SetUp() override
    {
        SpriteStoreFixture::SetUp();
        mTables.load(mConstants, mDisc);
        SpritePowerRow whirl;
        whirl.mId = eWhirlwind;
        whirl.mDuration = 3.0f;
        whirl.mWhirlTargetingAngle = 20.0f * scDeg;
        whirl.mWhirlTargetingRange = 30.0f;
        whirl.mWhirlUntargetedRange = 12.0f;
        SpritePowerRow distract;
        distract.mId = eDistract;
        distract.mDuration = 4.0f;
        ASSERT_TRUE(loadTable("SpritePowerDB", writeSpritePowerRows({whirl, distract})));
        ClCollisionManager::smManager.reset();
        // enemy() takes one volume per call, so a test can place at most eight; the busiest here
        // places six.
        ClCollisionManager::smManager.initializePool(8);
        ClCollisionManager::smManager.initAll();
        ClTargetableManager::smManager.reset();
        // Empty pools: the bodies tick and draw nothing here.
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(0);
        ClDrawManager::smManager.reset();
        ClDrawManager::smManager.initializePool(0);
        ClCharacterManager::reset();
        ClSpritePowerObj::resetStatics();
        mpPlayer = QzMakeScriptObject<ClPlayerObj>();
        mpPlayer->mpSpritePowerData = new (ClMemory::allocate(sizeof(ClPowerData), 16)) ClPowerData();
        mWhirly = *ClSpriteDB::instance().getRecordBySpritePower(eWhirlwind);
        mDistracter = mWhirly;
        mDistracter.mPowerID = eDistract;
    }
    void TearDown() override
    {
        for (ClCollisionAttrib*& volume : mVolumes)
        {
            // Volumes go back while their manager still has its pool, so this comes before the
            // reset.
            ClCollisionManager::smManager.giveBack(volume, true);
        }
        // A whirlwind still alive at the end of a test stays registered here, and the next test
        // would find a pointer to an old object.
        for (ClSpriteObj*& kept : ClSpriteInventory::mapActiveWhirlwindSprites)
        {
            kept = nullptr;
        }
        ClSpritePowerObj::resetStatics();
        ClCollisionManager::smManager.reset();
        ClTargetableManager::smManager.reset();
        ClTickManager::smManager.reset();
        ClDrawManager::smManager.reset();
        ClCharacterManager::reset();
        mTables.unload();
        SpriteStoreFixture::TearDown();
    }

    ClSpritePowerObj* sprite(const ClSpriteRecord& record)
    {
        auto* s = QzMakeScriptObject<ClSpritePowerObj>();
        // Keeps the address, not a copy: the record has to live as long as the sprite uses it.
        s->mpSpriteRecord = &record;
        return s;
    }
    template <typename T = ClCharacterObj> T* enemy(const ClVector3d& at)
    {
        auto* c = QzMakeScriptObject<T>();
        c->setPosition(at);
        ClCollisionAttrib* volume = ClCollisionManager::smManager.allocateFromPool();
        // The radius adds to a burst's reach: with a row radius of 4, an enemy is hit up to 4.5
        // away.
        volume->setSphere(0.5f);
        volume->mMask = 4;
        ClCollisionManager::smManager.addAttribute(volume, c, false);
        mVolumes.push_back(volume);
        return c;
    }
    static ClVector3d ahead(float distance, float degreesOff)
    {
        // Heading 0 points to -y and positive degrees lean towards +x: ahead(25, 6) is about (2.6,
        // -24.9, 0) and ahead(10, -8) about (-1.4, -9.9, 0).
        return ClVector3d(std::sin(degreesOff * scDeg), -std::cos(degreesOff * scDeg), 0.0f) * distance;
    }

    AiConstantsWriter mConstants = AiConstantsWriter::full();
    AiConstantsOnDisc mTables;
    ClPlayerObj* mpPlayer = nullptr;
    ClSpriteRecord mWhirly{};
    ClSpriteRecord mDistracter{};
    std::vector<ClCollisionAttrib*> mVolumes;
};

TEST_F(ClSpritePowerObjTest, TheWhirlwindTakesTheNearestDeadAheadElseTheBestLinedUpElseFliesStraightOn)
{
    ClSpritePowerObj* s = sprite(mWhirly);
    const ClVector3d origin(0.0f, 0.0f, 0.0f);

    // Nobody at all: straight on for the untargeted range at double speed.
    s->mAiSpeed = 5.0f;
    s->WhirlwindAcquireTarget(origin, 0.0f);
    EXPECT_EQ(s->mpWhirlwindTarget, nullptr);
    expectVector(s->mAiDestination, ClVector3d(0.0f, -12.0f, 0.0f), "destination");
    expectVector(s->mLastAiDestination, ClVector3d(0.0f, -12.0f, 0.0f), "last destination");
    EXPECT_EQ(s->mAiSpeed, 10.0f);

    // In the wide wedge only: the one whose heading is nearest the player's.
    ClCharacterObj* const wideFar = enemy(ahead(25.0f, 6.0f));
    ClCharacterObj* const wideNear = enemy(ahead(10.0f, -8.0f));
    enemy(ahead(8.0f, 40.0f)); // outside both wedges
    // 6 degrees off beats 8 although that enemy is 25 away and the other 10: in the wide wedge the
    // angle decides, not the distance.
    s->WhirlwindAcquireTarget(origin, 0.0f);
    EXPECT_EQ(s->mpWhirlwindTarget, wideFar);

    // Dead ahead wins over the lined-up ones, the nearest of them first;
    // dying characters and capturable creatures are no targets.
    ClCharacterObj* const aheadFar = enemy(ahead(20.0f, 0.0f));
    s->WhirlwindAcquireTarget(origin, 0.0f);
    EXPECT_EQ(s->mpWhirlwindTarget, aheadFar);
    // This enemy and the next stand on the same line at 5 and 6 against 20, so the choice would
    // change if either counted.
    enemy(ahead(5.0f, 0.0f))->mbDyingMessageSent = true;
    enemy<ClSpriteObj>(ahead(6.0f, 0.0f));
    s->WhirlwindAcquireTarget(origin, 0.0f);
    EXPECT_EQ(s->mpWhirlwindTarget, aheadFar);

    // After a burst: the nearest within range, whichever way.
    s->WhirlwindAcquireTarget(ahead(10.0f, -8.0f) + ClVector3d(1.0f, 0.0f, 0.0f));
    // The search point was 1 unit from wideNear, and the next eligible enemy is more than 6 away.
    // Without a heading the wedges play no part and distance alone decides.
    EXPECT_EQ(s->mpWhirlwindTarget, wideNear);
    s->WhirlwindAcquireTarget(ClVector3d(500.0f, 0.0f, 0.0f));
    EXPECT_EQ(s->mpWhirlwindTarget, nullptr);
}

TEST_F(ClSpritePowerObjTest, ABeaconCountsWithinFiftyAndFortyFiveDegreesTheNearestWinningAndAtMostEightAreKept)
{
    ClSpritePowerObj* s = sprite(mDistracter);
    struct Case
    {
        const char* mName;
        float mDistance, mDegreesOff;
        bool mTaken;
    };
    for (const Case& c : {Case{"40 ahead, 30 degrees off", 40.0f, 30.0f, true}, Case{"60 away", 60.0f, 0.0f, false},
                          Case{"50 degrees off", 40.0f, 50.0f, false}, Case{"49.9 ahead", 49.9f, -44.0f, true}})
    {
        SCOPED_TRACE(c.mName);
        ClSpritePowerObj::resetStatics();
        ClVector3d beacon = ahead(c.mDistance, c.mDegreesOff);
        ClSpritePowerObj::addHomingBeacon(beacon);
        // 99 is no heading that a beacon here could give, so finding it unchanged shows that a
        // failed search leaves the caller's value alone.
        float heading = 99.0f;
        EXPECT_EQ(s->AcquireHomingBeaconTarget(ClVector3d(0.0f, 0.0f, 0.0f), 0.0f, heading), c.mTaken);
        EXPECT_NEAR(heading, c.mTaken ? c.mDegreesOff * scDeg : 99.0f, 1e-4f);
    }
    ClSpritePowerObj::resetStatics();
    for (float d : {30.0f, 20.0f})
    {
        // The nearer beacon is added second, so being first in the list does not help it. Each
        // lies as many degrees off as it is far, so a heading of 20 degrees means the one 20 units
        // away.
        ClVector3d beacon = ahead(d, d);
        ClSpritePowerObj::addHomingBeacon(beacon);
    }
    float heading = 0.0f;
    ASSERT_TRUE(s->AcquireHomingBeaconTarget(ClVector3d(0.0f, 0.0f, 0.0f), 0.0f, heading));
    EXPECT_NEAR(heading, 20.0f * scDeg, 1e-4f) << "the nearer";
    for (int i = 0; i < 10; ++i)
    {
        ClVector3d beacon(float(i), 0.0f, 0.0f);
        // Two beacons are already kept, so of these ten just i = 0 to 5 fit. The later ones are
        // dropped and slot 7 holds x = 5.
        ClSpritePowerObj::addHomingBeacon(beacon);
    }
    EXPECT_EQ(ClSpritePowerObj::getHomingBeaconCount(), ClSpritePowerObj::scMaxHomingBeacons);
    expectVector(ClSpritePowerObj::getHomingBeacon(7), ClVector3d(5.0f, 0.0f, 0.0f), "the eighth");
}

TEST_F(ClSpritePowerObjTest, AWhirlwindBurstsTwiceItsCapturesPlusOnceWhileItFindsTargets)
{
    struct Case
    {
        int mCaptured, mExpected;
    };
    // The expected number is the repeats after the first burst: twice the captures, capped at 8,
    // so 9 captures give 8 and not 18.
    for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{3, 6}, Case{9, 8}})
    {
        set("/SpriteCaptures/TypeCounts/4", c.mCaptured);
        EXPECT_EQ(sprite(mWhirly)->getNumWhirlwindDetonations(), c.mExpected) << c.mCaptured;
    }

    set("/SpriteCaptures/TypeCounts/4", 1);
    // Enemies one after another, each within reach of the burst before it.
    for (float y : {-6.0f, -12.0f, -24.0f, -36.0f})
    {
        // Four enemies stand ready for three bursts, so the whirlwind ends by its count and not
        // for want of a target. The gaps are at most 12 against a range of 30.
        enemy(ClVector3d(0.0f, y, 0.0f));
    }
    ClSpritePowerObj* s = sprite(mWhirly);
    s->activate();
    s->associateWithPlayer(mpPlayer);
    EXPECT_FALSE(s->mbInvoked) << "a whirlwind invokes itself on its first flight";
    EXPECT_EQ(ClSpriteInventory::mapActiveWhirlwindSprites[0], s);
    EXPECT_EQ(s->getFactionID(), 0);
    ASSERT_NE(s->mpWhirlwindTarget, nullptr);
    s->mAiSpeed = 20.0f;
    int bursts = 0;
    // 400 frames of 0.05 s make 20 s, a bound that ends the loop if the whirlwind does not die.
    for (int frame = 0; frame < 400 && !s->mbDyingMessageSent; ++frame)
    {
        const int before = s->mWhirlwindDetonationCount;
        // Read before the step, because the step may burst and replace or drop the target.
        const bool target = s->mpWhirlwindTarget != nullptr;
        s->doMotion(0.05f);
        // A burst shows as a raised count, but the last one may show only as the dying message.
        // Death without a target is no burst and is not counted, and the "or" keeps a frame with
        // both signs at one.
        bursts += s->mWhirlwindDetonationCount > before || (target && s->mbDyingMessageSent);
    }
    EXPECT_TRUE(s->mbInvoked);
    EXPECT_TRUE(s->mbDyingMessageSent);
    EXPECT_EQ(bursts, 3) << "2 x 1 + 1";
    EXPECT_EQ(ClSpriteInventory::mapActiveWhirlwindSprites[0], nullptr) << "its death unregisters it";
}

TEST_F(ClSpritePowerObjTest, ABurstStrikesWithItsKnockbackRowEveryoneWithinTheRowsRadiusAndNoOneElse)
{
    ASSERT_TRUE(loadTable("AttackDB", writeAttackRows({whirlwindKnockbackRow(3, 40, 4.0f)})));
    const ClAttackRecord* const knockback = ClAttackDB::instance().getRecord("Whirlwind_Knockback");
    ASSERT_NE(knockback, nullptr);
    set("/SpriteCaptures/TypeCounts/4", 0); // one burst, then it is spent
    Splashed* const target = enemy<Splashed>(ClVector3d(0.0f, -6.0f, 0.0f));
    Splashed* const beside = enemy<Splashed>(ClVector3d(2.0f, -6.0f, 0.0f));
    Splashed* const away = enemy<Splashed>(ClVector3d(9.0f, -6.0f, 0.0f));
    ClSpritePowerObj* s = sprite(mWhirly);
    s->activate();
    s->associateWithPlayer(mpPlayer);
    ASSERT_EQ(s->mpWhirlwindTarget, target);
    s->mAiSpeed = 20.0f;
    ClVector3d burstAt(0.0f, 0.0f, 0.0f);
    for (int frame = 0; frame < 400 && !s->mbDyingMessageSent; ++frame)
    {
        // Taken before each step, so after the loop it holds the place from which the last step,
        // the one with the burst, set out.
        burstAt = s->mLocation.mPosition;
        s->doMotion(0.05f);
    }
    ASSERT_TRUE(s->mbDyingMessageSent);
    for (const Splashed* hit : {target, beside})
    {
        EXPECT_EQ(hit->mBlows, 1);
        EXPECT_EQ(hit->mDamage, 40);
        EXPECT_EQ(hit->mpRecord, knockback);
        EXPECT_EQ(hit->mpAttacker, s);
        EXPECT_LT((hit->mLocation.mPosition - burstAt).magnitude3d(), 4.0f + 0.5f);
    }
    EXPECT_EQ(away->mBlows, 0);
    EXPECT_GT((away->mLocation.mPosition - burstAt).magnitude3d(), 4.0f + 0.5f);
}

TEST_F(ClSpritePowerObjTest, ItWaitsForItsPlayerAndThenRunsItsPowerOutFliesOffAndDiesTenSecondsLater)
{
    ClSpritePowerObj* s = sprite(mWhirly);
    s->activate();
    s->setPosition(ClVector3d(7.0f, 7.0f, 7.0f));
    s->tickAction(0.1f);
    expectVector(s->mLocation.mPosition, ClVector3d(7.0f, 7.0f, 7.0f), "not moved");
    EXPECT_TRUE(s->mbManagePowerFirstTime) << "nothing runs before it has a player";

    s->associateWithPlayer(nullptr);
    EXPECT_EQ(s->mpPlayerToFollow, nullptr);
    s->associateWithPlayer(mpPlayer);
    expectVector(s->mVisPosition, ClVector3d(0.0f, 0.0f, 3.0f), "above the player");
    // The first call with a player takes over the row's 3 s. A step of zero uses none of it, so
    // the start values can be read.
    s->managePower(0.0f);
    EXPECT_EQ(s->mInitialTimeRemaining, 3.0f);
    EXPECT_FLOAT_EQ(s->mSpeedMultiplier, 2.0f) << "twice as fast at the start";
    s->managePower(1.5f);
    // Half of the 3 s is gone, and a step of zero refreshes the multiplier at that point. 1.25
    // lies below the 1.5 that a straight fall from 2 to 1 would give.
    s->managePower(0.0f);
    EXPECT_FLOAT_EQ(s->mSpeedMultiplier, 1.25f);
    s->managePower(1.5f);
    EXPECT_EQ(s->mTimeRemaining, 0.0f);
    // The step that ends the power also counts against the remaining life: 10 - 1.5 = 8.5.
    EXPECT_EQ(s->mTimeToLive, 8.5f) << "10 s from the end, counting from the same tick";
    EXPECT_EQ(s->mFlyAwayTimer, 30.0f);
    // 8.5 - 8.4 leaves 0.1 s, so the sprite still lives; the 0.2 s after it pass zero.
    s->managePower(8.4f);
    EXPECT_FALSE(s->mbDyingMessageSent);
    s->managePower(0.2f);
    EXPECT_TRUE(s->mbDyingMessageSent);
}

TEST_F(ClSpritePowerObjTest, ASteeredSpriteIsHandedBackTheFrameThePlayerLetsGoAndTheListenersHearOfIt)
{
    Told told;
    ClSpritePowerObj::addSpriteControlListener(told);
    ClSpriteRecord uncapped = mWhirly;
    uncapped.mNumForMaxPowerup = 0; // any count of the kind reaches it
    ClSpritePowerObj* s = sprite(uncapped);
    s->activate();
    ClCharacterObj* const target = enemy(ahead(20.0f, 0.0f));
    s->associateWithPlayer(mpPlayer);
    EXPECT_TRUE(s->mbUnderPlayerControl);
    EXPECT_EQ(told.mCount, 1);
    EXPECT_EQ(s->mpWhirlwindTarget, target);
    // The test presses no input, so the first motion step already ends the control and sets the
    // destination anew.
    s->doMotion(0.1f);
    EXPECT_FALSE(s->mbUnderPlayerControl) << "INP_USING_SPRITE is not held";
    expectVector(s->mAiDestination, target->mLocation.mPosition, "back to its target");
    ClSpritePowerObj::resetStatics();
    // Still 1: neither the hand-back in doMotion nor the reset notified the listener again.
    EXPECT_EQ(told.mCount, 1);
}
} // namespace
