/*
 * Drives a cockroach through a script image built in memory and checks its animation table, its
 * walk to an objective, its bite, its fall and its death. Set-up binds the cockroach and its
 * objective to objects in that image and activates the cockroach on a flat floor. The tests then
 * reach it by script events, by messages or by calling its tick methods directly, and read the
 * outcome from its fields, from the bites counted by targets and from recorded script events. The
 * tick, draw, collision and service managers are shared by the whole process, so set-up sizes them
 * and tear-down empties them once the cockroach has left.
 */
#include "Tarvo/GameObjs/Character/ClCockroachObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Game/Services/ClFadeService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Graphics/Ruvo/IRuvoTriggerCallback.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Graphics/World/WorldFixture.h"
#include "QzMath/QzBE.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "support/DbWriter.h"
#include "support/ExpectVector.h"
#include "support/LogLines.h"
#include "support/ObjectDrawTest.h"
#include "support/ScriptEventRecorder.h"

namespace
{
using R = ScriptCode::Reg;

// A script object with a volume of the player's class mask that keeps the
// bites it is sent.
class BiteTarget final : public ClScriptObj
{
public:
    bool handleMessage(const ClMsg* msg) override
    {
        // The comparison adds 1 for a bite and 0 for other messages, so unrelated traffic is
        // accepted without disturbing the count.
        mBites += msg->mType == MSG_STRUCK_BY_COCKROACH;
        return true;
    }
    int mBites = 0;
    // Borrowed from the collision pool in target() and given back in TearDown, before that pool is
    // reset.
    ClCollisionAttrib* mpVolume = nullptr;
};

// A cockroach of script class "Roach" (its events recorded) and an objective
// "Goal" over the pale green floor of 10 by 10 at z = 0, with the attack row
// "Cockroach".
class ClCockroachObjTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        loadWithSector0(paleGreenFloorRoom());
        // The falling test expects the cockroach to take on the floor's colour as 0.5, 1, 0.5, so
        // the shared multiplier is pinned to 1 in each channel.
        std::fill_n(ClCollisionTriangle::smfColorModulationMultiplier, 3, 1.0f);
        ClScript::clearSavedState();
        ClScript::setObjectFactoryCB(nullptr);
        ClScript::setObjectRepositoryCB(nullptr);
        ClScript::initialize();
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(2);
        ClDrawManager::smManager.reset();
        ClDrawManager::smManager.initializePool(2);
        ClCollisionManager::smManager.reset();
        // Has to cover the three target volumes of the biting test on top of what the cockroach
        // itself uses.
        ClCollisionManager::smManager.initializePool(6);
        ClCollisionManager::smManager.initAll();
        ClServiceManager::initialize(4, 0);
        // Loaded before a cockroach is made, because a new one already holds its attack record
        // when its maker returns, as the first test checks.
        ASSERT_TRUE(loadDbImage("AttackDB", writeAttackRows({cockroachBiteRow(4, 2, "1")})));

        ScriptImageBuilder b;
        ScriptEventRecorder::declare(b);
        const int roach = b.addClass("Roach", "ClCockroachObj");
        const int goal = b.addClass("Goal", "ClScriptObj");
        for (const char* m : {"sauSetAnimId", "sauSetObjective"})
        {
            b.addMethod(roach, m);
        }
        mRoach = b.addObject(roach, "roach");
        mGoal = b.addObject(goal, "goal");
        // Two globals of four bytes each carry the arguments. The handlers load them at run time,
        // so a test can change an argument without building a new image.
        mArgs = b.addGlobals(2);
        // The count of 3 is the object, the animation type from the first global and the animation
        // id from the second, pushed in that order.
        b.addHandler(roach, 0, "SetAnimId",
                     ScriptCode()
                         .pushInt(mRoach)
                         .load(R::BASE, int16_t(mArgs))
                         .load(R::BASE, int16_t(mArgs + 4))
                         .method("Roach", "sauSetAnimId", 3)
                         .ret(1, 0));
        b.addHandler(
            roach, 0, "SetObjective",
            ScriptCode().pushInt(mRoach).load(R::BASE, int16_t(mArgs)).method("Roach", "sauSetObjective", 2).ret(1, 0));
        for (const char* event : {"Dying", "Death"})
        {
            mEvents.handle(b, roach, event);
        }
        mEvents.handle(b, goal, "Reached", 2);
        mBytes = b.build();
        ClScriptHeader* const image = QzPlaceScriptImage(mBytes);
        ASSERT_TRUE(image && ClScript::loadData(image, static_cast<unsigned int>(mBytes.size())));
        ScriptEventRecorder::bind();
        ClCockroachObj::registerScriptMethods();
        mpRoach = QzMakeScriptObject<ClCockroachObj>();
        mpGoal = QzMakeScriptObject();
        ClScript::initializeObject(ClScript::refToHeader(mRoach), mpRoach);
        ClScript::initializeObject(ClScript::refToHeader(mGoal), mpGoal);
        mpRoach->setPosition(ClVector3d(0.0f, 0.0f, 0.0f));
        // Each direct placement of the cockroach is followed by teleported() before a tick runs;
        // keep the pair together in new cases.
        mpRoach->teleported();
        mpRoach->activate();
    }
    void TearDown() override
    {
        // Comes first, while the managers still have their pools. After the death test the
        // cockroach is already inactive, so deactivate() must also bear being called then.
        mpRoach->deactivate();
        for (BiteTarget* t : mTargets)
        {
            ClCollisionManager::smManager.giveBack(t->mpVolume, true);
        }
        ClServiceManager::initialize(0, 0);
        ClCollisionManager::smManager.reset();
        ClDrawManager::smManager.reset();
        ClTickManager::smManager.reset();
        ClDB::unload(QzMakeSymbol("AttackDB"));
        ClScript::reset();
        WorldTest::TearDown();
    }

    BiteTarget* target(const ClVector3d& at)
    {
        auto* t = QzMakeScriptObject<BiteTarget>();
        t->setPosition(at);
        t->mpVolume = ClCollisionManager::smManager.allocateFromPool();
        t->mpVolume->setSphere(0.5f);
        t->mpVolume->mMask = 1;
        // Shape and mask are complete before the manager learns of the volume.
        ClCollisionManager::smManager.addAttribute(t->mpVolume, t, false);
        mTargets.push_back(t);
        return t;
    }
    void setArgs(uint32_t a, uint32_t b = 0)
    {
        // Script globals are big-endian whatever the host's byte order. A call with one argument
        // sets the second global to 0.
        QzWriteBE32(ClScript::refToPtr(mArgs), a);
        QzWriteBE32(ClScript::refToPtr(mArgs + 4), b);
    }
    // Both ticks the cockroach runs each frame, without a figure.
    void frame(float dt)
    {
        // Action comes before collision, so it works with the surface found in the previous frame.
        // That is why tests run a frame of 0 seconds before the one they measure.
        mpRoach->tickAction(dt);
        mpRoach->tickCollision(dt);
    }
    ClVector3d up() const { return mpRoach->mLocation.mMatrix.getRow2(); }

    std::vector<uint8_t> mBytes;
    int mRoach = 0, mGoal = 0, mArgs = 0;
    ScriptEventRecorder mEvents;
    ClCockroachObj* mpRoach = nullptr;
    ClScriptObj* mpGoal = nullptr;
    std::vector<BiteTarget*> mTargets;
};

TEST_F(ClCockroachObjTest, StartsWithNothingSetAndItsBiteFromTheTable)
{
    // Made apart from the fixture's cockroach, which is already placed and active, so these are
    // the values of construction alone.
    auto* fresh = QzMakeScriptObject<ClCockroachObj>();
    // The count lies one past the last animation type, so it can stand for no animation chosen
    // yet.
    EXPECT_EQ(fresh->mCurAnimId, NUM_COCKROACH_ANIMS);
    EXPECT_EQ(fresh->mObjectiveTimer, 0.0f);
    EXPECT_EQ(fresh->mDrawLightMask, 0);
    EXPECT_EQ(fresh->mLastPosition, ClVector3d(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(fresh->mWallNormal, ClVector3d(0.0f, 0.0f, 0.0f));
    ASSERT_NE(fresh->mpAttackRecord, nullptr);
    EXPECT_EQ(fresh->mpAttackRecord, ClAttackDB::instance().getRecord("Cockroach"));
}

TEST_F(ClCockroachObjTest, AnAnimationIdOutsideTheFourTypesIsRefusedWithALine)
{
    struct Case
    {
        int mType;
        bool mStored;
    };
    // 0 and 3 are the ends of the valid range, and -1 and 4 lie just outside it. The -1 travels
    // through the unsigned global as 0xFFFFFFFF and has to come back as a negative type.
    for (const Case& c : {Case{0, true}, Case{3, true}, Case{-1, false}, Case{4, false}, Case{1000, false}})
    {
        SCOPED_TRACE(c.mType);
        const int before = logCount("animation type");
        setArgs(uint32_t(c.mType), 77u);
        ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(mRoach), "SetAnimId"));
        if (c.mStored)
        {
            EXPECT_EQ(mpRoach->mAnimIds[c.mType], 77);
            // Cleared so that the check after the loop, an OR that is 0 only when all four slots
            // are 0, would show a refused id that had landed in a slot.
            mpRoach->mAnimIds[c.mType] = 0;
        }
        EXPECT_EQ(logCount("animation type"), before + (c.mStored ? 0 : 1));
    }
    EXPECT_EQ(mpRoach->mAnimIds[0] | mpRoach->mAnimIds[1] | mpRoach->mAnimIds[2] | mpRoach->mAnimIds[3], 0);
}

TEST_F(ClCockroachObjTest, ANewObjectiveWaitsFiveToTenSecondsAThirdAsLongWhenAlertedAndAnAlertSetsOffAtOnce)
{
    mpGoal->setPosition(ClVector3d(3.0f, 0.0f, 0.0f));
    for (bool alerted : {false, true})
    {
        SCOPED_TRACE(alerted);
        mpRoach->mbAlerted = alerted;
        // Far more than the 0.5 s this pass ticks, so the alert lasts through it.
        mpRoach->mAlertedTimer = alerted ? 100.0f : 0.0f;
        setArgs(uint32_t(mGoal));
        ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(mRoach), "SetObjective"));
        ASSERT_EQ(mpRoach->mpObjectiveObj, mpGoal);
        // The wait is not a fixed number, so the value received is kept and the countdown is
        // measured against it.
        const float wait = mpRoach->mObjectiveTimer;
        EXPECT_GE(wait, 5.0f);
        EXPECT_LT(wait, 10.0f);
        frame(0.0f); // finds the floor
        frame(0.5f);
        // Alerted, the timer runs three times as fast: a frame of 0.5 s takes off 1.5 s, so a wait
        // of 6 s is over in 2 s.
        EXPECT_FLOAT_EQ(mpRoach->mObjectiveTimer, wait - (alerted ? 1.5f : 0.5f));
        EXPECT_EQ(mpRoach->mCurAnimId, COCKROACH_ANIM_IDLE);
    }
    // The loop leaves the flag set, and alert() ends the wait only when the cockroach was not
    // alerted before.
    mpRoach->mbAlerted = false;
    mpRoach->alert();
    EXPECT_EQ(mpRoach->mObjectiveTimer, 0.0f);
    EXPECT_FLOAT_EQ(mpRoach->mAlertedTimer, 10.0f);
    mpRoach->mObjectiveTimer = 4.0f;
    mpRoach->alert();
    EXPECT_EQ(mpRoach->mObjectiveTimer, 4.0f) << "already alerted: the wait stays";
}

TEST_F(ClCockroachObjTest, ItHeadsForItsObjectiveOnItsSurfaceAndSaysWhenItIsReached)
{
    mpGoal->setPosition(ClVector3d(3.0f, 0.0f, 5.0f)); // above the floor: projected onto it
    mpRoach->mpObjectiveObj = mpGoal;
    // With no wait left it sets off in the first frame that has a surface to walk on.
    mpRoach->mObjectiveTimer = 0.0f;
    frame(0.0f);
    frame(0.1f);
    EXPECT_EQ(mpRoach->mCurAnimId, COCKROACH_ANIM_WALK);
    // Its forward axis points from the projected objective to itself.
    expectVector(mpRoach->mLocation.mMatrix.getRow1(), ClVector3d(-1.0f, 0.0f, 0.0f), "", 1e-5f);
    expectVector(up(), ClVector3d(0.0f, 0.0f, 1.0f), "", 1e-5f);
    EXPECT_TRUE(mEvents.events().empty()) << "3 away";
    mpRoach->mbAlerted = true;
    mpRoach->mAlertedTimer = 5.0f;
    // Now 1.4 from the goal's projection at x = 3. Straight to the goal, 5 above the floor, it is
    // still about 5.2, so the event depends on the distance along the surface.
    mpRoach->setPosition(ClVector3d(1.6f, 0.0f, 0.0f));
    mpRoach->teleported();
    frame(0.1f);
    EXPECT_EQ(mpRoach->mCurAnimId, COCKROACH_ANIM_RUN);
    EXPECT_EQ(mEvents.events(), std::vector<std::string>{"Reached"});
    EXPECT_EQ(mpRoach->mpObjectiveObj, mpGoal) << "the script decides what follows";
}

TEST_F(ClCockroachObjTest, EveryoneInReachIsBittenAtOnceThenNotForOneAndAHalfSeconds)
{
    // Two targets lie within reach on different sides and one lies outside it. Both near ones must
    // be bitten in the same update, so the cooldown may not cut the search short after the first
    // hit.
    BiteTarget* const a = target(ClVector3d(1.0f, 0.0f, 0.0f));
    BiteTarget* const b = target(ClVector3d(0.0f, -1.2f, 0.0f));
    BiteTarget* const far = target(ClVector3d(4.0f, 0.0f, 0.0f));
    mpRoach->updateCharacterCollision(0.1f);
    EXPECT_EQ(a->mBites, 1);
    EXPECT_EQ(b->mBites, 1);
    EXPECT_EQ(far->mBites, 0);
    for (int i = 0; i < 14; ++i)
    {
        mpRoach->updateCharacterCollision(0.1f);
    }
    EXPECT_EQ(a->mBites, 1) << "1.4 s of the cooldown";
    // Two steps, because fifteen subtractions of 0.1f need not land exactly on zero. The bite may
    // fall in either step, and the cooldown it starts prevents another in the second.
    mpRoach->updateCharacterCollision(0.1f);
    mpRoach->updateCharacterCollision(0.1f);
    EXPECT_EQ(a->mBites, 2);

    // With the cooldown cleared, only dying can explain why the last update brings no bite.
    mpRoach->mLastStruckPlayerTimer = 0.0f;
    ClMsgStruckByProjectile needle;
    EXPECT_TRUE(mpRoach->handleMessage(&needle));
    EXPECT_EQ(mEvents.events(), std::vector<std::string>{"Dying"});
    EXPECT_TRUE(mpRoach->mbDying);
    mpRoach->updateCharacterCollision(0.1f);
    EXPECT_EQ(a->mBites, 2) << "a dying cockroach never bites";
}

TEST_F(ClCockroachObjTest, OffItsSurfaceItFallsFromItsLastPlaceAndLandsUprightOnTheGround)
{
    // Turned a quarter about y and raised to z = 1, the cockroach no longer has its feet towards
    // the floor, so it finds no surface and drops.
    ClMatrix tilted;
    tilted.loadIdentity();
    tilted.rotateLocal(0.0f, 1.5707964f, 0.0f); // up along the world x axis
    tilted._43 = 1.0f;
    mpRoach->setMatrix(tilted);
    mpRoach->teleported();
    mpRoach->updateMovementCollision(0.1f);
    EXPECT_FALSE(mpRoach->mbOnWall);
    // Velocity changes before position: 64.4 x 0.1 gives 6.44 downwards, and 6.44 x 0.1 moves it
    // 0.644, from 1 to 0.356. In the other order it would still be at 1 after this step.
    EXPECT_NEAR(mpRoach->mLocation.mPosition.z, 1.0f - 64.4f * 0.1f * 0.1f, 1e-5f);
    EXPECT_NEAR(mpRoach->mWorldVelocity.z, -6.44f, 1e-3f);
    mpRoach->updateMovementCollision(0.1f);
    // From 0.356 down by (6.44 + 6.44) x 0.1: it meets the floor.
    EXPECT_NEAR(mpRoach->mLocation.mPosition.z, 0.0f, 1e-5f);
    expectVector(up(), ClVector3d(0.0f, 0.0f, 1.0f), "", 1e-5f);
    // One more update, now starting upright on the floor, after which the surface's normal and
    // colour must be known.
    mpRoach->updateMovementCollision(0.1f);
    EXPECT_TRUE(mpRoach->mbOnWall);
    expectVector(mpRoach->mWallNormal, ClVector3d(0.0f, 0.0f, 1.0f), "", 1e-5f);
    expectVector(mpRoach->mpDrawAttrib->mState.mModulationColor, ClVector3d(0.5f, 1.0f, 0.5f), "the ground's colour",
                 0.01f);

    // Past the floor's edge nothing stops it.
    mpRoach->setPosition(ClVector3d(8.0f, 0.0f, 0.0f));
    mpRoach->teleported();
    // Speed left from the earlier fall would add to the drop. From rest, 64.4 x 0.5 x 0.5 takes it
    // to -16.1.
    mpRoach->mWorldVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    mpRoach->updateMovementCollision(0.5f);
    EXPECT_NEAR(mpRoach->mLocation.mPosition.z, -64.4f * 0.25f, 1e-3f);
}

TEST_F(ClCockroachObjTest, AWeaponSwingPassesItByAndItsDeathAnimationFadesItOutAndEndsIt)
{
    // Unlike the projectile in the biting test, which starts the dying, a swing leaves the
    // cockroach alive and its attack record in place.
    ClMsgStruckByWeapon swing;
    mpRoach->handleMessage(&swing);
    EXPECT_FALSE(mpRoach->mbDying);
    ASSERT_NE(mpRoach->mpAttackRecord, nullptr);

    // The number is arbitrary but must differ from the 2 sent first, since the handler recognises
    // the end of the death animation by this id.
    mpRoach->mAnimIds[COCKROACH_ANIM_DIE] = 6;
    mpRoach->die();
    EXPECT_EQ(mpRoach->mpAttackRecord, nullptr);
    ClMsgRuvoClient other;
    other.mTrigType = IRuvoTriggerCallback::eEndOfAnimation;
    other.mAnimId = 2;
    EXPECT_TRUE(mpRoach->handleMessage(&other));
    // The same call precedes both queries, so the missing service here and the one found later are
    // judged at the same point of a tick.
    ClServiceManager::selfObjTickEnd();
    EXPECT_FALSE(ClServiceManager::hasServiceOfType(mpRoach, ClFadeService::scType, nullptr));
    ClMsgRuvoClient end = other;
    end.mAnimId = 6;
    EXPECT_TRUE(mpRoach->handleMessage(&end));
    ClServiceManager::selfObjTickEnd();
    ClService* found = nullptr;
    ASSERT_TRUE(ClServiceManager::hasServiceOfType(mpRoach, ClFadeService::scType, &found));
    const auto* fade = static_cast<const ClFadeService*>(found);
    EXPECT_TRUE(fade->mDeathFade);
    EXPECT_EQ(fade->mEndFadeTime, 1.5f);
    EXPECT_EQ(fade->mLifeSpan, 1.5f);

    // The fade's closing message is sent by hand instead of ticking 1.5 s away. It brings the
    // Death event, deactivates the cockroach and makes it let go of its attributes.
    ClMsgService done;
    done.mpName = "DeathFade";
    EXPECT_TRUE(mpRoach->handleMessage(&done));
    EXPECT_EQ(mEvents.events(), (std::vector<std::string>{"Dying", "Death"}));
    EXPECT_FALSE(mpRoach->isActive());
    EXPECT_EQ(mpRoach->mpCollisionAttrib, nullptr);
    EXPECT_EQ(mpRoach->mpTickAttrib, nullptr);
}
} // namespace
