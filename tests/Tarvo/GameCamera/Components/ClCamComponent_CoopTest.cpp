#include "Tarvo/GameCamera/Components/ClCamComponent_Coop.h"

#include <gtest/gtest.h>

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "HostSdk/OS/OSTime.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzMachine/Clock/ClClock.h"
#include "Tarvo/DB/DbFixture.h"
#include "Tarvo/GameCamera/CameraPlacement.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_CombatLookAt.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_TargetOffsetBoneOffsetLookat.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_TurnTo.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "support/ExpectVector.h"
#include "support/LevelCharacters.h"

namespace
{
// Two characters bound to players 1 and 2, each with a draw box the frustum
// tests read (placed by hand: no figure), on a game camera with a plain stack.
class TwoPlayerCameraTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ClFog::initialize();
        ClCameraMgr::reset();
        mpGame = ClCameraMgr::getGameCamera();
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(2);
        ClCharacterManager::reset();
        ASSERT_TRUE(LevelCharacters::loadEnemies({EnemyRow()}));
        for (unsigned int i = 0; i < 2; ++i)
        {
            mpPlayers[i] = LevelCharacters::make<ClPlayerObj>("Goblin", ClVector3d(float(i) * 4.0f, 0.0f, 0.0f));
            QzPlayerManagement::findPlayer(i + 1)->setHuman(true);
            QzPlayerManagement::findPlayer(i + 1)->setCharacter(mpPlayers[i]->getEngineCharacter());
            mDraw[i].mState.init(&mDraw[i]);
            mpPlayers[i]->addAttribute(&mDraw[i]);
            mpPlayers[i]->mpDrawAttrib = &mDraw[i];
            boxAt(i, mpPlayers[i]->mLocation.mPosition);
        }
        mpGame->pushComponentStack(&mStack);
    }
    void TearDown() override
    {
        for (unsigned int i = 0; i < 2; ++i)
        {
            mpPlayers[i]->removeAttribute(&mDraw[i]);
            mpPlayers[i]->mpDrawAttrib = nullptr;
        }
        ClCameraMgr::reset();
        ClCharacterManager::reset();
        LevelCharacters::unloadEnemies();
        QzPlayerManagement::hostReset();
        DbFixture::TearDown();
    }
    void boxAt(unsigned int player, const ClVector3d& at)
    {
        mDraw[player].mVisibilityAabbWorldMinimum = at - ClVector3d(0.5f, 0.5f, 0.0f);
        mDraw[player].mVisibilityAabbWorldMaximum = at + ClVector3d(0.5f, 0.5f, 2.0f);
    }
    ClVector3d shown() const { return mpGame->mCamera.getCamPosition(); }

    ClGameCamera* mpGame = nullptr;
    ClCamComponentStack mStack;
    ClPlayerObj* mpPlayers[2] = {};
    ClDrawAttrib mDraw[2];
};

TEST_F(TwoPlayerCameraTest, TheCoopCameraFramesTheCentroidFromItsSide)
{
    ClCamComponent_Coop& coop = mpGame->mCoopCamera;
    coop.setup(50.0f, 20.0f, 10.0f, 10.0f, 6.0f, 1.0f, 1.0f, 1.0f, 12.0f, 5.0f, 4.0f);
    EXPECT_TRUE(coop.mTwoPlayer);
    coop.generatePushOutVector(ClVector3d(9, 9, 9), ClVector3d(0.0f, -3.0f, 7.0f));
    expectVector(coop.mPushOutVector, ClVector3d(0, -1, 0), "horizontal unit push-out");
    mpGame->useCoopCam(true);
    mpGame->addComponentToActiveStack(&coop, true);
    ClCameraMgr::tick(0.1f);
    // Centroid (2, 0, 4.3); 12 out on the push-out side, 6 above it.
    expectVector(shown(), ClVector3d(2.0f, -12.0f, 10.3f), "two players", 1e-3f);
    expectVector(mpGame->mMyParams.lookAtPoint, ClVector3d(2.0f, 0.0f, 4.3f), "look-at");
    ClVector3d forward(mpGame->mMyParams.worldMatrix._21, mpGame->mMyParams.worldMatrix._22,
                       mpGame->mMyParams.worldMatrix._23);
    EXPECT_GT(forward.y, 0.9f) << "facing the players";
    EXPECT_LT(forward.z, -0.3f) << "tilted down by 20 degrees";
    EXPECT_LE(mpGame->mMyParams.fov, 50.0f);
    EXPECT_GE(mpGame->mMyParams.fov, 45.0f - 1e-3f);

    // A player walking away out of the picture is held back, and teleported
    // next to the other on the 31st check in a row completely outside it.
    ClCharacterObj* two = coop.mPlayerTwo;
    ClCharacterObj* one = coop.mPlayerOne;
    ASSERT_TRUE(one && two && one != two);
    boxAt(two == mpPlayers[0] ? 0 : 1, ClVector3d(4.0f, -40.0f, 0.0f));
    int teleportedAt = 0;
    for (int check = 1; check <= 40 && !teleportedAt; ++check)
    {
        const ClVector3d last = coop.mLastP2Loc;
        two->setPosition(last + ClVector3d(0.0f, -0.5f, 0.0f));
        ClCameraMgr::tick(0.1f);
        if (two->mLocation.mPosition == one->mLocation.mPosition)
        {
            teleportedAt = check;
        }
        else
        {
            expectVector(two->mLocation.mPosition, last, "held back");
        }
    }
    EXPECT_EQ(teleportedAt, 31);
    mpGame->resumeFromCoop();
    EXPECT_FALSE(mpGame->mUseCoopCam);
}

// The zoom steps by its speed on the game clock, only when the players' distance
// on screen moved by 0.01 or more since it last reacted: in while they stand
// within half the screen of each other, down to 5 degrees under the start; out
// again, back to the start, once they are further apart. The pan and the tilt
// ease back to 0 at their speeds, each held within 0 and its maximum.
TEST_F(TwoPlayerCameraTest, TheCoopZoomStepsOnTheGameClockAndPanAndTiltEaseBack)
{
    OSHostSetManualTime(true);
    ClClock::initialize();
    OSHostAdvanceTicks(OSMillisecondsToTicks(50));
    ClClock::tick();
    const float dt = ClClock::getDeltaSec();
    ASSERT_GT(dt, 0.0f);
    ClCamComponent_Coop& coop = mpGame->mCoopCamera;
    // One degree a step.
    coop.setup(50.0f, 20.0f, 10.0f, 8.0f, 6.0f, 2.0f, 3.0f, 1.0f, 12.0f, 5.0f, 1.0f / dt);
    coop.generatePushOutVector(ClVector3d(0, 0, 0), ClVector3d(0.0f, -1.0f, 0.0f));
    mpGame->useCoopCam(true);
    mpGame->addComponentToActiveStack(&coop, true);
    ClCameraMgr::tick(0.1f);
    ClCharacterObj* two = coop.mPlayerTwo;
    ASSERT_NE(two, nullptr);
    const ClVector3d at = two->mLocation.mPosition;
    const auto apart = [&]
    {
        ClVector3d a = coop.mPlayerOne->mLocation.mPosition, b = two->mLocation.mPosition;
        mpGame->mCamera.xformGlobalToScreenUV(a);
        mpGame->mCamera.xformGlobalToScreenUV(b);
        return (a - b).magnitude3d();
    };
    ASSERT_LT(apart(), 0.5f) << "the fixture's players stand close on screen";
    coop.mfFoV = 50.0f;
    ClCamComponent_Coop::lastFrameDist = 0.0f;
    struct Step
    {
        float mShift; // player two's move along x from where it stood
        float mFoV;   // after the step
    };
    const Step steps[] = {
        {0.0f, 49.0f},  {0.0f, 49.0f}, // the same distance on screen: no step
        {0.01f, 49.0f},                // moved less than 0.01 on screen
        {0.3f, 48.0f},  {0.6f, 47.0f},  {0.9f, 46.0f},  {1.2f, 45.0f},  {1.5f, 45.0f}, // held 5 under the start
        {14.0f, 46.0f}, {14.5f, 47.0f}, {15.0f, 48.0f}, {15.5f, 49.0f}, {16.0f, 50.0f}, {16.5f, 50.0f},
    };
    for (const Step& step : steps)
    {
        two->setPosition(at + ClVector3d(step.mShift, 0.0f, 0.0f));
        coop.tickCameraZoom();
        EXPECT_FLOAT_EQ(coop.mfFoV, step.mFoV) << "player two moved " << step.mShift << " (" << apart() << " apart)";
    }

    struct PanTilt
    {
        float mTilt, mPan; // before
        bool mbClose;      // the camera within the distance it is given
        float mTiltAfter, mPanAfter;
    };
    const PanTilt cases[] = {
        {4.0f, 3.0f, false, 3.0f, 1.5f}, // both ease back by speed × dt
        {0.5f, 1.0f, false, 0.0f, 0.0f}, // not below 0
        {0.0f, 0.0f, false, 0.0f, 0.0f}, // at rest
        {2.0f, 20.0f, true, 3.0f, 8.0f}, // the tilt grows while close; the pan is held at its maximum
        {9.8f, 0.0f, true, 10.0f, 0.0f}, // the tilt is held at its maximum
    };
    const ClVector3d centroid = coop.getSubjectCentroid();
    const ClVector3d from = coop.calculateNewPosition(centroid);
    const float distance = (centroid - from).magnitude3d();
    for (const PanTilt& c : cases)
    {
        coop.mfCurrentTilt = c.mTilt;
        coop.mfCurrentPan = c.mPan;
        coop.tickPanTiltZoom(0.5f, from, centroid, c.mbClose ? distance + 1.0f : distance);
        EXPECT_FLOAT_EQ(coop.mfCurrentTilt, c.mTiltAfter) << c.mTilt << ", " << c.mPan;
        EXPECT_FLOAT_EQ(coop.mfCurrentPan, c.mPanAfter) << c.mTilt << ", " << c.mPan;
    }
    // Ticked as a component it gives itself its own distance: never close, so
    // the tilt never grows.
    coop.mfCurrentTilt = 0.0f;
    ClCameraMgr::tick(0.1f);
    EXPECT_FLOAT_EQ(coop.mfCurrentTilt, 0.0f);
    OSHostSetManualTime(false);
}

TEST_F(TwoPlayerCameraTest, TheTurnToCameraTurnsZoomsAndWalksBackASubjectOutOfFrame)
{
    ClCamComponent_TurnTo turn(QzMakeSymbol("TurnTo"), nullptr);
    turn.SetObjectsAndValues(ClVector3d(2.0f, -30.0f, 10.0f), 20.0f, 60.0f, 10.0f, mpPlayers[0], mpPlayers[1]);
    EXPECT_EQ(turn.mNumSubjects, 2u);
    EXPECT_FLOAT_EQ(turn.mfZoomInSpeed, 9.0f);
    EXPECT_FLOAT_EQ(turn.mfZoomOutSpeed, 12.0f);
    mpGame->addComponentToActiveStack(&turn, true);
    ClCameraMgr::tick(0.1f);
    // Speed × dT ≥ 1: the look-at point is the centroid at once.
    expectVector(mpGame->mMyParams.lookAtPoint, ClVector3d(2.0f, 0.0f, 4.3f), "centroid", 1e-3f);
    expectVector(shown(), ClVector3d(2.0f, -30.0f, 10.0f), "the camera stands still", 1e-3f);
    // Players 4 apart, well under 15, and far from the camera: zoom in
    // towards 20 + (40 - 20) × 4 / 15 by 9 degrees a second.
    const float start = turn.mfCurrentFoV;
    ClCameraMgr::tick(0.1f);
    EXPECT_NEAR(turn.mfCurrentFoV, start - 0.9f, 1e-3f);

    // A subject whose box stays out of frame is put back at its last valid
    // place each tick, zooming in pauses, and it is teleported on its 129th.
    mpPlayers[1]->mLastValidPosition = ClVector3d(4.0f, 0.0f, 0.0f);
    boxAt(1, ClVector3d(4.0f, -80.0f, 0.0f));
    mpPlayers[1]->setPosition(ClVector3d(4.0f, 20.0f, 0.0f));
    int teleportedAt = 0;
    float fov = turn.mfCurrentFoV;
    for (int tick = 1; tick <= 140 && !teleportedAt; ++tick)
    {
        ClCameraMgr::tick(0.1f);
        if (mpPlayers[1]->mLocation.mPosition == mpPlayers[0]->mLocation.mPosition)
        {
            teleportedAt = tick;
            break;
        }
        EXPECT_GE(turn.mfCurrentFoV, fov - 1e-4f) << "no zoom in while a subject is out of frame";
        fov = turn.mfCurrentFoV;
        // Walked back from its last valid place 0.34 towards the centroid.
        expectVector(mpPlayers[1]->mLocation.mPosition, ClVector3d(4.0f - 0.34f, 0.0f, 0.0f), "nudged", 1e-3f);
    }
    EXPECT_EQ(teleportedAt, 129);
    mpGame->popComponentFromActiveStack(&turn, true);
}
// Subjects further apart than the proximity threshold (15) widen the view
// towards (1 − r) × the minimum zoom + r × the middle, r = 15 / spread, by the
// zoom-out speed a second, and hold within the 2.5 degree dead band of it.
TEST_F(TwoPlayerCameraTest, TheTurnToCameraZoomsOutForSubjectsFarApart)
{
    ClCamComponent_TurnTo turn(QzMakeSymbol("TurnTo"), nullptr);
    mpPlayers[1]->setPosition(ClVector3d(30.0f, 0.0f, 0.0f));
    boxAt(1, mpPlayers[1]->mLocation.mPosition);
    turn.SetObjectsAndValues(ClVector3d(15.0f, -60.0f, 10.0f), 20.0f, 60.0f, 10.0f, mpPlayers[0], mpPlayers[1]);
    mpGame->addComponentToActiveStack(&turn, true);
    ClCameraMgr::tick(0.1f);
    // Spread 30: r = 0.5, the goal 0.5 × 60 + 0.5 × 40 = 50.
    turn.mfCurrentFoV = 40.0f;
    const float expected[] = {41.2f, 42.4f, 43.6f, 44.8f, 46.0f, 47.2f, 48.4f, 48.4f, 48.4f};
    for (float fov : expected)
    {
        ClCameraMgr::tick(0.1f);
        EXPECT_NEAR(turn.mfCurrentFoV, fov, 1e-4f);
        EXPECT_NEAR(mpGame->mMyParams.fov, fov, 1e-4f);
    }
    expectVector(mpPlayers[1]->mLocation.mPosition, ClVector3d(30.0f, 0.0f, 0.0f), "both in frame: nobody moved");
    // Exactly at the threshold neither zoom applies.
    mpPlayers[1]->setPosition(ClVector3d(15.0f, 0.0f, 0.0f));
    boxAt(1, mpPlayers[1]->mLocation.mPosition);
    turn.mfCurrentFoV = 30.0f;
    ClCameraMgr::tick(0.1f);
    EXPECT_FLOAT_EQ(turn.mfCurrentFoV, 30.0f);
    mpGame->popComponentFromActiveStack(&turn, true);
}
TEST_F(TwoPlayerCameraTest, TheCombatLookAtOnlyTurnsAndACloseUpWithoutFiguresEndsAtOnce)
{
    ClCharacterObj* first = ClCharacterManager::getFirstHumanControlledCharacter();
    ASSERT_NE(first, nullptr);
    ClCamComponent_CombatLookAt look(QzMakeSymbol("CombatLookAt"), nullptr);
    look.setCameraSubject(nullptr);
    EXPECT_EQ(look.mpCameraSubject, first) << "always the first player";
    const ClVector3d at(0.0f, -10.0f, 3.0f);
    const ClCameraParams in = cameraAt(at, ClVector3d(10.0f, 0.0f, 0.0f));
    ClCameraParams out = in;
    look.onCameraTick(in, out);
    expectVector(position(out), at, "it never moves");
    ClVector3d toHead = first->mLocation.mPosition - at;
    normalize3d(toHead);
    expectVector(ClVector3d(out.worldMatrix._21, out.worldMatrix._22, out.worldMatrix._23), toHead, "turned", 1e-4f);
    expectVector(out.lookAtPoint, first->mLocation.mPosition, "looking at the head target");

    // The players have no figure: the shot refuses and ends at the next add phase.
    ClCamComponent_TargetOffsetBoneOffsetLookat shot(QzMakeSymbol("Combat_Focus_Cam"), nullptr);
    shot.setTickDuration(2.0f);
    EXPECT_FALSE(shot.setup(30.0f, true, true, 0, ClVector3d(0, 0, 0), true, 0, ClVector3d(0, 0, 0)));
    EXPECT_TRUE(shot.isTicking());
    EXPECT_LT(shot.mDuration, 0.0f);
    EXPECT_EQ(shot.mpCameraOffsetSubject, nullptr);
}
} // namespace
