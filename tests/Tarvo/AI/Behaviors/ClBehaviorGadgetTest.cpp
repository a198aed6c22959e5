// The dumbwaiter's alternating presses and the wire scramble's camera.
#include <gtest/gtest.h>

#include "QzEngine/Graphics/Effects/ClFog.h"
#include "Tarvo/AI/Actions/ActionFixture.h"
#include "Tarvo/AI/Behaviors/ClBehaviorDumbwaiter.h"
#include "Tarvo/AI/Behaviors/ClBehaviorWireScramble.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameObjs/ClDumbwaiterObj.h"
#include "support/LogLines.h"

namespace
{
// A player in the dumbwaiter mini-game over the game camera with one fixed stack.
class GadgetTest : public ActionTest
{
protected:
    GadgetTest()
    {
        mExtraInputs = {"INP_DUMBWAITER_LEFT", "INP_DUMBWAITER_RIGHT", "INP_DUMBWAITER_MINIGAME",
                        "INP_DUMBWAITER_EXIT"};
    }
    void SetUp() override
    {
        ActionTest::SetUp();
        ClFog::initialize();
        ClCameraMgr::reset();
        mpCamera = ClCameraMgr::getGameCamera();
        mFixed.mComponenetExplicit.setForward(ClVector3d(1.0f, 0.0f, 0.0f));
        mFixed.addComponentToStackBottom(&mFixed.mComponenetExplicit);
        mpCamera->pushComponentStack(&mFixed);
        ClDumbwaiterObj::setCurrentDumbwaiter(&mLift);
        ClBehaviorDumbwaiter::sign = 1;
        mMe.mbHuman = true;
        use(&mWireData);
    }
    void TearDown() override
    {
        ClDumbwaiterObj::setCurrentDumbwaiter(nullptr);
        ClCameraMgr::reset();
        ActionTest::TearDown();
    }
    static int input(const char* name) { return ClAiConstants::findId(ClAiConstants::eInputs, name); }
    void press(bool left, bool right, bool inGame = true, bool exit = false)
    {
        ClInputs* inputs = mMe.mpAI->mpInputs;
        inputs->ClInputs::clearInputs(nullptr);
        inputs->setInput(unsigned(input("INP_DUMBWAITER_LEFT")), left);
        inputs->setInput(unsigned(input("INP_DUMBWAITER_RIGHT")), right);
        inputs->setInput(unsigned(input("INP_DUMBWAITER_MINIGAME")), inGame);
        inputs->setInput(unsigned(input("INP_DUMBWAITER_EXIT")), exit);
        mHoist.tick(&mMachine, 0.1f);
    }
    // Each counted pull adds the lift's acceleration to its speed.
    int steps() const { return int(mLift.mSpeed / mLift.mAcceleration + 0.5f); }

    ClDumbwaiterObj mLift;
    ClBehaviorDumbwaiter mHoist;
    ClGameCamera* mpCamera = nullptr;
    ClCamComponentStack mFixed;
    ClBehaviorWireScramble mWire;
    ClBehaviorWireScrambleInstanceData mWireData;
};

TEST_F(GadgetTest, DumbwaiterPullsCountOnlyInTurnAndTheExpectedSideCarriesOver)
{
    struct Press
    {
        bool mLeft, mRight;
        int mStepsAfter;
        int mSignAfter;
    };
    const Press presses[] = {
        {true, false, 1, -1},  // left counts
        {true, false, 1, -1},  // left again does not: right expected
        {true, true, 1, -1},   // both together never count
        {false, false, 1, -1}, // nor neither
        {false, true, 2, 1},   // right counts
        {true, false, 3, -1},  // an odd number of pulls in this game
    };
    mHoist.enter(&mMachine);
    for (const Press& p : presses)
    {
        press(p.mLeft, p.mRight);
        EXPECT_EQ(steps(), p.mStepsAfter);
        EXPECT_EQ(ClBehaviorDumbwaiter::sign, p.mSignAfter);
    }
    ASSERT_EQ(mMe.mRumbles.size(), 3u);
    EXPECT_FLOAT_EQ(mMe.mRumbles[0].first, 0.4f);
    EXPECT_FLOAT_EQ(mMe.mRumbles[0].second, 0.1f);
    mHoist.exit(&mMachine, 0);

    // The next game expects right first.
    mHoist.enter(&mMachine);
    press(true, false);
    EXPECT_EQ(steps(), 3);
    press(false, true);
    EXPECT_EQ(steps(), 4);
}

TEST_F(GadgetTest, DumbwaiterIgnoresTheAIAndPlayersOutsideTheGameAndLetsThemOutWhenAsked)
{
    press(true, false, false, true);
    mMe.mbHuman = false;
    press(true, false, true, true);
    EXPECT_EQ(steps(), 0);
    EXPECT_EQ(ClBehaviorDumbwaiter::sign, 1);
    EXPECT_FALSE(mLift.mbEarlyExitAllowed);
    EXPECT_TRUE(mMe.mRumbles.empty());

    mMe.mbHuman = true;
    press(false, false, true, true);
    EXPECT_TRUE(mLift.mbEarlyExitAllowed);
    // Without a dumbwaiter a pull still rumbles and turns the side.
    ClDumbwaiterObj::setCurrentDumbwaiter(nullptr);
    press(true, false);
    EXPECT_EQ(ClBehaviorDumbwaiter::sign, -1);
    EXPECT_EQ(mMe.mRumbles.size(), 1u);
}

TEST_F(GadgetTest, TheWireCameraIsLockedOnForTheScrambleAndTheViewBelowBlendsBack)
{
    ClCamComponentStack& wire = ClBehaviorWireScramble::getCameraStack();
    // No "Wire Scramble Camera" row: the stack stays as it was and still serves.
    mWireData.initialize(nullptr);
    mFixed.mComponentStandard3rdPerson.mDoLerpFirstFrame = false;
    mWire.enter(&mMachine);
    EXPECT_EQ(mpCamera->getComponentStack(), &wire);
    EXPECT_EQ(wire.mpPrevStack, &mFixed);
    EXPECT_TRUE(mpCamera->mLockStack);

    // Entered again while on the camera: the chain is kept whole.
    ClBehaviorWireScrambleInstanceData again;
    use(&again);
    ClDevConsole::reset();
    mWire.enter(&mMachine);
    EXPECT_EQ(logCount("\"Wire Scramble Camera\" is already on the camera"), 1);
    EXPECT_EQ(wire.mpPrevStack, &mFixed);
    mWire.exit(&mMachine, 0);
    EXPECT_EQ(mpCamera->getComponentStack(), &wire) << "the second visit leaves the first's camera";

    use(&mWireData);
    mpCamera->mLockStack = 1;
    mWire.exit(&mMachine, 0);
    EXPECT_EQ(mpCamera->getComponentStack(), &mFixed);
    EXPECT_FALSE(mpCamera->mLockStack);
    EXPECT_TRUE(mFixed.mComponentStandard3rdPerson.mDoLerpFirstFrame);
    EXPECT_EQ(wire.mpPrevStack, nullptr);
}
} // namespace
