/*
 * Checks a dumbwaiter's camera, its hoisting motion and its script methods. The script gives the
 * camera its place and greatest height, activation pushes it on the game camera's stack, and
 * deactivation pops it and resets the progress. A pull through incrementProgress() only adds
 * speed; tick() turns speed into progress, wears it down by drag and raises the camera to match.
 * The level name is shared state that affects pulls, so set-up chooses it and tear-down clears it.
 */
#include "Tarvo/GameObjs/ClDumbwaiterObj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "support/ExpectVector.h"
#include "support/ScriptEventRecorder.h"

namespace
{
// A dumbwaiter "lift" (no props) over the game camera with one stack; its
// script sets the camera's place and height and asks for hits.
class ClDumbwaiterObjTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClFog::initialize();
        ClCameraMgr::reset();
        mpGame = ClCameraMgr::getGameCamera();
        mStack.mComponenetExplicit.setForward(ClVector3d(0.0f, 1.0f, 0.0f));
        mStack.addComponentToStackBottom(&mStack.mComponenetExplicit);
        mpGame->pushComponentStack(&mStack);
        ClCameraMgr::tick(1.0f / 30.0f);
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(2);
        ClDrawManager::smManager.reset();
        ClDrawManager::smManager.initializePool(2);
        ClMathUtil::resetGenerators();
        // A level without the weaker pull near the top, so tests that do not choose a level get
        // the full one.
        std::strcpy(ClPersistentStore::sCurrentStore.maLevelName, "shell");

        ScriptImageBuilder b;
        ScriptEventRecorder::declare(b);
        b.addNative("Note");
        const int cls = b.addClass("Lift", "ClDumbwaiterObj");
        for (const char* m : {"sauSetPosAndFacing", "sauSetMaxHeight", "sauShouldHit", "sauGetProgress"})
        {
            b.addMethod(cls, m);
        }
        mLift = b.addObject(cls, "lift");
        // The 7 counts the object, three floats of place and three of facing. The z of the place,
        // 3, becomes the bottom of the camera's travel, and the second call sets its top to 13.
        b.addHandler(cls, 0, "Place",
                     ScriptCode()
                         .pushInt(mLift)
                         .pushFloat(1.0f)
                         .pushFloat(2.0f)
                         .pushFloat(3.0f)
                         .pushFloat(0.0f)
                         .pushFloat(-1.0f)
                         .pushFloat(0.0f)
                         .method("Lift", "sauSetPosAndFacing", 7)
                         .pushInt(mLift)
                         .pushFloat(13.0f)
                         .method("Lift", "sauSetMaxHeight", 2)
                         .ret(1, 0));
        ScriptCode hits;
        // Each result goes straight to Note, so sNotes ends up with the four answers in the order
        // of the calls.
        for (float odds : {0.0f, 1.0f, 0.0f, 1.0f})
        {
            hits.pushInt(mLift).pushFloat(odds).method("Lift", "sauShouldHit", 2).native("Note", 1);
        }
        b.addHandler(cls, 0, "Hits", hits.ret(1, 0));
        mEvents.handle(b, cls, "Tick");
        loadWithNote(b);
        ScriptEventRecorder::bind();
        ClDumbwaiterObj::registerScriptMethods();
        mpLift = QzMakeScriptObject<ClDumbwaiterObj>();
        ClScript::initializeObject(header(mLift), mpLift);
    }
    void TearDown() override
    {
        mpLift->deactivate();
        // The lift gives up its attributes and services before the tick and draw managers are
        // reset.
        mpLift->removeAllAttributesAndServices();
        ClTickManager::smManager.reset();
        ClDrawManager::smManager.reset();
        ClCameraMgr::reset();
        std::memset(ClPersistentStore::sCurrentStore.maLevelName, 0,
                    sizeof(ClPersistentStore::sCurrentStore.maLevelName));
        ScriptTest::TearDown();
    }

    ClGameCamera* mpGame = nullptr;
    ClCamComponentStack mStack;
    ScriptEventRecorder mEvents;
    int mLift = 0;
    ClDumbwaiterObj* mpLift = nullptr;
};

TEST_F(ClDumbwaiterObjTest, ItsCameraIsPushedWithItsActivationAndPoppedWithItsDeactivation)
{
    EXPECT_EQ(mpLift->mCam.getSymbolicName(), QzMakeSymbol("dumbCam"));
    EXPECT_FALSE(mpLift->mbSlowReveal);
    EXPECT_EQ(ClDumbwaiterObj::getCurrentDumbwaiter(), nullptr) << "none active";
    ASSERT_TRUE(run(mLift, "Place"));
    EXPECT_FLOAT_EQ(mpLift->mMinCamZ, 3.0f);
    EXPECT_FLOAT_EQ(mpLift->mMaxCamZ, 13.0f);

    mpLift->activate();
    EXPECT_EQ(ClDumbwaiterObj::getCurrentDumbwaiter(), mpLift);
    // The progress at which the first sink is due; the stepped test starts just below it, at
    // 0.029.
    EXPECT_FLOAT_EQ(mpLift->mSinkTracker, 0.03f);
    expectVector(mpLift->mCam.getPosition(), ClVector3d(1, 2, 3), "camera place", 0.0f);
    expectVector(mpLift->mCam.mForward, ClVector3d(0, -1, 0), "camera facing", 0.0f);
    ClCameraMgr::tick(1.0f / 30.0f);
    EXPECT_TRUE(mStack.mActiveComponentStack.contains(&mpLift->mCam));

    // Up by half: the camera rises half the way to its top.
    mpLift->mSinkTracker = 2.0f;
    mpLift->mSpeed = 0.5f;
    // With the sink tracker at 2, beyond the greatest progress of 1, no sink interferes. One
    // second at 0.5 gives a progress of 0.5, and the camera goes to 3 + 0.5 x (13 - 3) = 8.
    mpLift->tick(1.0f);
    EXPECT_FLOAT_EQ(mpLift->mProgress, 0.5f);
    EXPECT_FLOAT_EQ(mpLift->mCam.getPosition().z, 8.0f);
    EXPECT_EQ(mEvents.events(), (std::vector<std::string>{"Tick"}));

    mpLift->deactivate();
    EXPECT_EQ(ClDumbwaiterObj::getCurrentDumbwaiter(), nullptr);
    EXPECT_FLOAT_EQ(mpLift->mProgress, 0.0f) << "progress reset";
    // Both pools hold only two entries, so an activation that kept its entries would exhaust them
    // in the level test, which activates the lift three times.
    EXPECT_EQ(ClTickManager::smManager.mPoolUsed, 0u);
    EXPECT_EQ(ClDrawManager::smManager.mPoolUsed, 0u);
    ClCameraMgr::tick(1.0f / 30.0f);
    EXPECT_FALSE(mStack.mActiveComponentStack.contains(&mpLift->mCam));
}

TEST_F(ClDumbwaiterObjTest, TheBoxHoistsWithDragAndSinksForATenthOfASecondAtEachStep)
{
    mpLift->activate();
    // No pull: progress stays where it is.
    mpLift->tick(0.5f);
    EXPECT_FLOAT_EQ(mpLift->mProgress, 0.0f);
    mpLift->mProgress = 0.029f;
    mpLift->mSpeed = 0.1f;
    // A hoisting step moves by the old speed and then applies drag: 0.029 + 0.1 x 0.1 = 0.039,
    // while the speed falls from 0.1 to 0.055. Passing 0.03 sets the next sink at 0.08 and starts
    // a timer of 0.1 s. While that runs, the box drops 0.002 in each 0.05 s and keeps its speed.
    // The last row hoists again, by 0.055 x 0.1, to 0.0405.
    const struct
    {
        const char* mpStep;
        float mDt;
        float mProgress;
        float mSinkTimer;
        float mSinkTracker;
        float mSpeed;
    } steps[] = {
        {"past 0.03: a sink starts", 0.1f, 0.039f, 0.1f, 0.08f, 0.055f},
        {"sinking, speed kept", 0.05f, 0.037f, 0.05f, 0.08f, 0.055f},
        {"the sink's end", 0.05f, 0.035f, 0.0f, 0.08f, 0.055f},
        {"hoisting again", 0.1f, 0.0405f, 0.0f, 0.08f, 0.030250f},
    };
    // The rows form one continuous run, each starting from the state the previous one left, so
    // their order matters.
    for (const auto& s : steps)
    {
        mpLift->tick(s.mDt);
        EXPECT_NEAR(mpLift->mProgress, s.mProgress, 1e-6f) << s.mpStep;
        EXPECT_NEAR(mpLift->mSinkTimer, s.mSinkTimer, 1e-6f) << s.mpStep;
        EXPECT_NEAR(mpLift->mSinkTracker, s.mSinkTracker, 1e-6f) << s.mpStep;
        EXPECT_NEAR(mpLift->mSpeed, s.mSpeed, 1e-6f) << s.mpStep;
    }
    // Clamped: speed to its cap, progress to the top.
    mpLift->mProgress = 0.99f;
    mpLift->mSinkTracker = 2.0f;
    // No tick runs between the pulls, so drag cannot take speed off before they add up.
    for (int i = 0; i < 10; ++i)
    {
        mpLift->incrementProgress();
    }
    mpLift->tick(1.0f);
    EXPECT_FLOAT_EQ(mpLift->mProgress, 1.0f);
    EXPECT_LE(mpLift->mSpeed, mpLift->mMaxSpeed);
    EXPECT_FLOAT_EQ(mpLift->mLastDeltaSec, 1.0f);
}

TEST_F(ClDumbwaiterObjTest, PullsNearTheTopOfTheMansionsHoistAddLessAndEachFlipsTheRopes)
{
    // At the same progress of 0.95 the first two rows differ only by level: the full pull is 0.1,
    // the reduced one 0.1 / 3.5, about 0.0286.
    const struct
    {
        const char* mpLevel;
        float mProgress;
        float mAdded;
    } cases[] = {
        {"shell", 0.95f, 0.1f},
        {"mansiond", 0.95f, 0.1f / 3.5f},
        {"MansionD", 0.9f, 0.1f},
    };
    for (const auto& c : cases)
    {
        std::strcpy(ClPersistentStore::sCurrentStore.maLevelName, c.mpLevel);
        // The expected speed is that of a single pull, so a new activation must not carry over
        // speed from the round before.
        mpLift->activate();
        mpLift->mProgress = c.mProgress;
        const float rope = mpLift->mRopeTarget;
        mpLift->incrementProgress();
        EXPECT_NEAR(mpLift->mSpeed, c.mAdded, 1e-6f) << c.mpLevel << " at " << c.mProgress;
        // Only the sign changes, so a second pull would send the ropes back to the first side.
        EXPECT_FLOAT_EQ(mpLift->mRopeTarget, -rope);
        mpLift->deactivate();
    }
    // The lift is inactive by now, and the hit roll must answer all the same.
    ASSERT_TRUE(run(mLift, "Hits"));
    EXPECT_EQ(sNotes, (std::vector<int>{0, 1, 0, 1})) << "odds 0 never, 1 always";
}
} // namespace
