/*
 * Runs two player behaviors through enter and exit by hand and checks that each puts back what it
 * took over: player control the targeting type, the monocle the game camera's component stack and
 * the stone sight. The behaviors receive nothing but the state machine, so a test chooses whose
 * saved values are in play by placing an instance data record in maRecords[0] before each call.
 * The record used for an enter must be in the slot again for the matching exit. The camera's
 * stacks form a chain through mpPrevStack, with mFixed below whatever a behavior pushes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Objects/ClSightManager.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Behaviors/ClBehaviorPlayerControl.h"
#include "Tarvo/AI/Behaviors/ClBehaviorPlayerMonocle.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/StateMachine/AiFixture.h"
#include "support/LogLines.h"
#include "support/StoreWriter.h"

namespace
{
// A player character with its targeting and the sight key of the store, run
// by a machine whose one state holds the behavior's record; the game camera
// looks along +x from (10, 0, 0) through a fixed stack.
class ClBehaviorPlayerControlTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        Writer behaviors;
        behaviors.addState("Loiter", beh("BEHAVIOR_LOITER"), {});
        load(behaviors);
        mDisc.addFile("ww/db/store.bin", StoreWriter().addPlayerKeys("Tavik").build());
        ClPersistentStore::hostReset();
        ClPersistentStore::initializeAll();
        ClSightManager::hostReset();
        ClFog::initialize();
        ClCameraMgr::reset();
        mpGame = ClCameraMgr::getGameCamera();
        mFixed.mComponenetExplicit.setPosition(ClVector3d(10.0f, 0.0f, 0.0f));
        mFixed.mComponenetExplicit.setForward(ClVector3d(1.0f, 0.0f, 0.0f));
        mFixed.addComponentToStackBottom(&mFixed.mComponenetExplicit);
        mpGame->pushComponentStack(&mFixed);
        // One tick runs the stack just pushed, so the camera already stands at x = 10 when the
        // monocle's enter looks for the point ahead of it.
        ClCameraMgr::tick(0.1f);

        mpPlayer = QzMakeScriptObject<ClPlayerObj>();
        mTargeting.initialize(mpPlayer);
        mpPlayer->mpTargeting = &mTargeting;
        mpPlayer->mSightPStoreIndex = ClPersistentStore::getIndex(QzMakeSymbol("/Game/Characters/Tavik/Sight"));
        // setSight writes through the pointer found for this index, so a failed lookup has to end
        // the test here; a fatal failure in SetUp keeps the test body from running.
        ASSERT_GE(mpPlayer->mSightPStoreIndex, 0);
        mMachine.mpCharacterObj = mpPlayer;
        mMachine.mpCurState = &mState;
        mMachine.mappStateInstanceData = maRecords;
    }
    void TearDown() override
    {
        // The targeting is a member of the fixture, not of the player, so the link is cut before
        // the base class takes its world down.
        mpPlayer->mpTargeting = nullptr;
        ClCameraMgr::reset();
        ClSightManager::hostReset();
        ClPersistentStore::hostReset();
        AiTest::TearDown();
    }
    void setSight(int mode)
    {
        *ClPersistentStore::sCurrentStore.getIntData(mpPlayer->mSightPStoreIndex) = mode;
    }

    ClGameCamera* mpGame = nullptr;
    ClCamComponentStack mFixed;
    ClPlayerObj* mpPlayer = nullptr;
    ClTargeting mTargeting;
    ClStateMachine mMachine;
    ClStateData mState{};
    ClStateInstanceData* maRecords[1] = {};
};

TEST_F(ClBehaviorPlayerControlTest, ControlTargetsTheClosestEnemyInFrontAndGivesTheOldTypeBack)
{
    ClBehaviorPlayerControl primary, net;
    ClBehaviorPlayerControlInstanceData primaryData, netData;
    // Neither start value is 1, the type that enter sets, so a missing restore cannot pass unseen.
    // With 3 the type goes 3, 1, 3 for the primary and again 3, 1, 3 for the net.
    for (const int before : {0, 3})
    {
        mTargeting.setTargetingType(before);
        maRecords[0] = &primaryData;
        primary.enter(&mMachine);
        EXPECT_EQ(mTargeting.getTargetingType(), 1) << before;
        // Primary weapon to net: the net saves what primary gave back.
        primary.exit(&mMachine, 0);
        EXPECT_EQ(mTargeting.getTargetingType(), before);
        maRecords[0] = &netData;
        net.enter(&mMachine);
        EXPECT_EQ(mTargeting.getTargetingType(), 1);
        net.exit(&mMachine, 0);
        EXPECT_EQ(mTargeting.getTargetingType(), before);
    }
}

TEST_F(ClBehaviorPlayerControlTest, TheMonocleTurnsToTheViewShowsTheSightOnlyWithTheTruelensAndGivesTheCameraBack)
{
    ClBehaviorPlayerMonocle monocle;
    ClBehaviorPlayerMonocleInstanceData data;
    maRecords[0] = &data;
    const struct
    {
        int mSight;
        bool mStone;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}};
    for (const auto& c : cases)
    {
        setSight(c.mSight);
        // Enter turns the player, so position and heading are set afresh each round; otherwise
        // later rounds would begin with the expected heading already in place.
        mpPlayer->mLocation.mPosition = ClVector3d(0.0f, 10.0f, 0.0f);
        mpPlayer->setHeading(1.0f);
        monocle.enter(&mMachine);
        // At once toward the point 100 ahead of the camera: (110, 0, 0).
        EXPECT_NEAR(mpPlayer->mLocation.getRotation().z,
                    ClMathUtil::computeHeading(ClVector3d(0.0f, 10.0f, 0.0f), ClVector3d(110.0f, 0.0f, 0.0f)), 1e-3f)
            << c.mSight;
        EXPECT_EQ(mpGame->getComponentStack(), &ClBehaviorPlayerMonocle::getCameraStack()) << c.mSight;
        EXPECT_EQ(ClSightManager::isUsingStone(), c.mStone) << c.mSight;
        monocle.exit(&mMachine, 0);
        EXPECT_EQ(mpGame->getComponentStack(), &mFixed) << c.mSight;
        EXPECT_FALSE(ClSightManager::isUsingStone()) << c.mSight;
    }
}

TEST_F(ClBehaviorPlayerControlTest, ASecondLookThroughTheSharedStackLeavesTheChainWhole)
{
    ClBehaviorPlayerMonocle monocle;
    ClBehaviorPlayerMonocleInstanceData first, second;
    maRecords[0] = &first;
    monocle.enter(&mMachine);
    ClCamComponentStack& shared = ClBehaviorPlayerMonocle::getCameraStack();
    ASSERT_EQ(shared.mpPrevStack, &mFixed);
    // Emptied here so that the single message counted below comes from the second enter.
    ClDevConsole::reset();
    maRecords[0] = &second;
    monocle.enter(&mMachine);
    EXPECT_EQ(logCount("\"MonocleCamera\" is already on the camera"), 1);
    EXPECT_EQ(mpGame->getComponentStack(), &shared);
    EXPECT_EQ(shared.mpPrevStack, &mFixed) << "the chain below is kept, never linked to itself";
    // Slot 0 still holds the second record, so this exit undoes the later enter first; the first
    // record goes back in before its own exit.
    monocle.exit(&mMachine, 0);
    EXPECT_EQ(mpGame->getComponentStack(), &shared) << "the second look leaves the first's camera";
    maRecords[0] = &first;
    monocle.exit(&mMachine, 0);
    EXPECT_EQ(mpGame->getComponentStack(), &mFixed);
}
} // namespace
