/*
 * Runs props against a small script image and checks their hit points, strike modifiers, fades and
 * turning, and a watcher's reports of damage. Both fixtures build and load the image and set up
 * the pools first, and only then construct the objects and bind one of them to its script object.
 * From there a call on the bound object raises an event, the script handler appends to sNotes, and
 * the test compares that list, so the order of events is checked along with their values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "Tarvo/DB/ClPropDB.h"
#include "Tarvo/GameObjs/Prop/ClPropDamageManagerObj.h"
#include "Tarvo/GameObjs/Prop/ClStaticPropObj.h"

namespace
{
using R = ScriptCode::Reg;

// Tick and draw pools in this test's heap.
void startPools()
{
    // The managers are statics that outlive a test, so each is reset before it gets its new pool.
    ClTickManager::smManager.reset();
    ClTickManager::smManager.initializePool(2);
    ClDrawManager::smManager.reset();
    ClDrawManager::smManager.initializePool(2);
}

// A static prop bound to a script object whose "PropHealed" handler notes 1
// and then the hit points it was given.
class ClPropObjTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        mB.addNative("Note");
        const int cls = mB.addClass("Crate", "ClStaticPropObj");
        // The handler's one argument sits at FRAME -4. The first number given to ret is one more
        // than the argument count: 2 here, 4 for the three arguments of "OnDamage" below.
        mB.addHandler(cls, 0, "PropHealed",
                      ScriptCode().pushInt(1).native("Note", 1).load(R::FRAME, -4).native("Note", 1).ret(2, 0));
        const int object = mB.addObject(cls, "crate");
        loadWithNote(mB);
        startPools();
        // The fade test needs a free service, since a fade runs as one; with a pool of 0 it cannot
        // start.
        ClServiceManager::initialize(2, 0);
        mpProp = new (ClMemory::allocate(sizeof(ClStaticPropObj), 16)) ClStaticPropObj();
        ClScript::initializeObject(header(object), mpProp);
    }

    void TearDown() override
    {
        ClServiceManager::initialize(0, 0);
        ScriptTest::TearDown();
    }

    ClStaticPropObj* mpProp = nullptr;
    ScriptImageBuilder mB;
};

TEST_F(ClPropObjTest, PropStatsTruncateTheMaximumAndMakeThePropDestructibleFromOne)
{
    // The maximum is cut toward zero, so 1.9 gives 1 and -3.7 gives -3, and a value too large for
    // an int becomes INT_MAX. The prop is destructible only when the cut value is at least 1,
    // which is why 0.5 fails.
    const struct
    {
        float mMax;
        int mHitPoints;
        bool mDestructible;
    } cases[] = {{0.5f, 0, false}, {1.9f, 1, true}, {2.0f, 2, true}, {-3.7f, -3, false}, {1e12f, INT_MAX, true}};
    for (const auto& c : cases)
    {
        mpProp->setPropStats(c.mMax, 5.0f, 7.0f, true);
        // Neither value is an expected result, so a getHitPoints that wrote nothing would be
        // noticed.
        int maximum = -100;
        int current = -100;
        mpProp->getHitPoints(maximum, current);
        EXPECT_EQ(maximum, c.mHitPoints) << c.mMax;
        EXPECT_EQ(current, c.mHitPoints) << c.mMax;
        EXPECT_EQ(mpProp->mIsDestructible, c.mDestructible) << c.mMax;
        EXPECT_EQ(mpProp->mIsTargetable, c.mDestructible) << c.mMax;
        // The record keeps the float as given; only the hit points are truncated.
        EXPECT_EQ(mpProp->mPropElsRecord.mMaxHitPoints, c.mMax);
        EXPECT_TRUE(mpProp->mPropElsRecord.mCrashable);
    }
    mpProp->reset();
    EXPECT_FALSE(mpProp->mIsDestructible);
    EXPECT_EQ(mpProp->mPropStats.mMaxHP, 0);
    EXPECT_EQ(mpProp->mPropElsRecord.mMaxHitPoints, 0.0f);
}

TEST_F(ClPropObjTest, ModifiersSetOneStrikeFlagOrMetaBitEach)
{
    // Which argument clears which flag (byte) or meta bit (mask).
    const struct
    {
        int mArgument;
        uint8_t mFlag;
        uint32_t mMetaBit;
    } cases[] = {{0, 0x80, 0},       {1, 0x40, 0},       {2, 0x20, 0},       {3, 0x10, 0},      {4, 0, 1u << 2},
                 {5, 0, 1u << 3},    {6, 0, 1u << 9},    {7, 0, 1u << 0},    {8, 0, 1u << 8}};
    for (const auto& c : cases)
    {
        // The reset turns on the high four bits and leaves the rest: 0x05 becomes 0xF5.
        mpProp->mPropStats.mFlags = 0x05; // bits that carry nothing are kept
        mpProp->mPropStats.reset();
        ASSERT_EQ(mpProp->mPropStats.mFlags, 0xF5);
        ASSERT_EQ(mpProp->mPropStats.mAttacksThatHitMask, 0xFFFFFFFFu);
        bool on[9];
        for (int i = 0; i < 9; ++i)
        {
            // One argument at a time is false, so a swapped pair of arguments shows up as the
            // wrong bit cleared. For argument 0 the flags go from 0xF5 to 0x75 and the meta mask
            // stays full.
            on[i] = i != c.mArgument;
        }
        mpProp->setModifiers(on[0], on[1], on[2], on[3], on[4], on[5], on[6], on[7], on[8], true);
        EXPECT_EQ(mpProp->mPropStats.mFlags, 0xF5 & ~c.mFlag) << c.mArgument;
        EXPECT_EQ(mpProp->mPropStats.mAttacksThatHitMask, ~c.mMetaBit) << c.mArgument;
        EXPECT_TRUE(mpProp->mbIsReactable);
    }
    // Starting from an empty mask shows that true sets a bit as well as false clearing it, and
    // that no bit besides these five is touched.
    mpProp->mPropStats.mAttacksThatHitMask = 0;
    mpProp->setModifiers(true, true, true, true, true, true, true, true, true, false);
    EXPECT_EQ(mpProp->mPropStats.mAttacksThatHitMask, (1u << 2) | (1u << 3) | (1u << 9) | 1u | (1u << 8));
    EXPECT_FALSE(mpProp->mbIsReactable);
}

TEST_F(ClPropObjTest, HealingAndSettingHitPointsCapAtTheMaximumAndRaisePropHealed)
{
    // An argument of -1 to changeHitPoints leaves that value alone. The current value runs 10, 6,
    // 10 (26 capped), 3, 2 (cut by the new maximum of 2) and -13, as there is no floor at 0. Every
    // step raises the event, even one that lowers the hit points.
    mpProp->setPropStats(10.0f, 0.0f, 0.0f, false);
    mpProp->heal(-4);
    mpProp->heal(20);
    mpProp->changeHitPoints(-1, 3);
    mpProp->changeHitPoints(2, -1);
    mpProp->heal(-15);
    EXPECT_EQ(sNotes, (std::vector<int>{1, 6, 1, 10, 1, 3, 1, 2, 1, -13}));
    int maximum = 0;
    int current = 0;
    mpProp->getHitPoints(maximum, current);
    EXPECT_EQ(maximum, 2);
    EXPECT_EQ(current, -13);
    EXPECT_TRUE(mpProp->mIsDestructible) << "healing below 0 destroys nothing";

    mpProp->ClPropObj::resurrect(); // the base: the static prop also rebuilds itself
    mpProp->getHitPoints(maximum, current);
    EXPECT_EQ(current, 2);
    // With a maximum of 0, resurrect applies the same threshold as setPropStats and leaves the
    // prop neither destructible nor targetable.
    mpProp->changeHitPoints(0, -1);
    mpProp->ClPropObj::resurrect();
    EXPECT_FALSE(mpProp->mIsDestructible);
    EXPECT_FALSE(mpProp->mIsTargetable);
}

TEST_F(ClPropObjTest, ADeathFadeDeactivatesThePropUnlessPossessedOrNoServiceIsFree)
{
    mpProp->activate();
    // The service message is accepted whatever its name, but only "DeathFade" deactivates the
    // prop.
    ClMsgService other;
    other.setName("Fade");
    EXPECT_TRUE(mpProp->handleMessage(&other));
    EXPECT_TRUE(mpProp->isActive());

    ClMsgService death;
    death.setName("DeathFade");
    mpProp->possess();
    EXPECT_TRUE(mpProp->handleMessage(&death));
    EXPECT_TRUE(mpProp->isActive()) << "a possessed prop swallows every message";
    mpProp->dispossess();

    // The fade lasts 1.75 seconds: after 1.0 it still runs, and at 1.8 its end message reaches the
    // prop.
    mpProp->fadeOut(1.75f, 1.0f, 0.0f);
    ClServiceManager::tick(1.0f);
    EXPECT_TRUE(mpProp->isActive());
    ClServiceManager::tick(0.8f);
    EXPECT_FALSE(mpProp->isActive());

    ClServiceManager::initialize(0, 0);
    mpProp->activate();
    mpProp->fadeOut(0.5f, 1.0f, 0.0f);
    ClServiceManager::tick(1.0f);
    EXPECT_TRUE(mpProp->isActive()) << "a fade that cannot start leaves the prop active";
    mpProp->deactivate();
}
} // namespace

namespace
{
// A watcher whose "OnDamage" notes its three arguments, watching a prop of 10
// hit points.
class ClPropDamageManagerObjTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        mB.addNative("Note");
        const int cls = mB.addClass("Watcher", "ClPropDamageManagerObj");
        ScriptCode onDamage;
        for (int i = 0; i < 3; ++i)
        {
            // Arguments lie in order at -12, -8 and -4, so the notes come out as damage, current
            // and maximum.
            onDamage.load(R::FRAME, static_cast<int16_t>(-4 * (3 - i))).native("Note", 1);
        }
        mB.addHandler(cls, 0, "OnDamage", onDamage.ret(4, 0));
        const int object = mB.addObject(cls, "watcher");
        loadWithNote(mB);
        startPools();
        mpWatcher = new (ClMemory::allocate(sizeof(ClPropDamageManagerObj), 16)) ClPropDamageManagerObj();
        ClScript::initializeObject(header(object), mpWatcher);
        mpProp = new (ClMemory::allocate(sizeof(ClStaticPropObj), 16)) ClStaticPropObj();
        // The prop gets no script object, so the notes in this fixture come from the watcher
        // alone.
        mpProp->setPropStats(10.0f, 0.0f, 0.0f, false);
    }

    ClPropDamageManagerObj* mpWatcher = nullptr;
    ClStaticPropObj* mpProp = nullptr;
    ScriptImageBuilder mB;
};

TEST_F(ClPropDamageManagerObjTest, EachChangeOfHitPointsIsReportedOnceWithItsDamage)
{
    mpWatcher->activate(); // without a prop: reads nothing
    mpWatcher->tickAction(0.1f);
    // No tick runs between this and the first change, so the first report of 6 depends on 10 being
    // known as the starting value.
    mpWatcher->setPropObj(mpProp);
    mpProp->changeHitPoints(-1, 7);
    mpProp->changeHitPoints(-1, 4); // two changes in one frame: one report
    mpWatcher->tickAction(0.1f);
    mpWatcher->tickAction(0.1f); // unchanged: nothing
    // Healing from 4 to 9 is reported as a damage of -5.
    mpProp->heal(5);
    mpWatcher->tickAction(0.1f);
    mpProp->changeHitPoints(-1, 0);
    mpWatcher->tickAction(0.1f);
    EXPECT_EQ(sNotes, (std::vector<int>{6, 4, 10, -5, 9, 10, 9, 0, 10}));
    mpWatcher->deactivate();
}
} // namespace

namespace
{
TEST_F(ClPropObjTest, TheRecordsRotationVelocityTurnsThePropEachActionTick)
{
    mpProp->tickAction(0.5f); // no record: nothing
    EXPECT_EQ(mpProp->mLocation.getRotation().z, 0.0f);
    ClPropRecord record;
    record.maRotVel[0] = 0.0f;
    record.maRotVel[1] = 0.0f;
    record.maRotVel[2] = 2.0f;
    mpProp->mpRecord = &record;
    // Two ticks of 0.25 seconds at a velocity of 2 turn the prop by 1.0 about z.
    mpProp->tickAction(0.25f);
    mpProp->tickAction(0.25f);
    EXPECT_NEAR(mpProp->mLocation.getRotation().z, 1.0f, 1e-5f);
    record.mProjectileTargetOffsetX = 0.0f;
    record.mProjectileTargetOffsetY = 0.0f;
    record.mProjectileTargetOffsetZ = 0.5f;
    mpProp->setPosition(ClVector3d(1.0f, 2.0f, 3.0f));
    const ClVector3d aim = mpProp->getProjectileTarget().getTranslation();
    EXPECT_FLOAT_EQ(aim.z, 3.5f) << "the offset is local: a turn about z leaves it upward";
    EXPECT_FLOAT_EQ(aim.x, 1.0f);
    mpProp->tickFinal(0.75f);
    EXPECT_FLOAT_EQ(mpProp->mStruckByHistory.mCurTime, 0.75f);
    // The record is a local of this test; reset drops the prop's pointer to it and sets the
    // history's clock back to 0.
    mpProp->reset();
    EXPECT_EQ(mpProp->mpRecord, nullptr);
    EXPECT_EQ(mpProp->mStruckByHistory.mCurTime, 0.0f);
}
} // namespace
