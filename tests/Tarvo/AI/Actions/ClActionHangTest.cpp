#include <gtest/gtest.h>

#include <cmath>

#include "QzEngine/Game/Actor/ClActor.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClNodeObjectList.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Graphics/World/ClWorldRecords.h"
#include "Tarvo/AI/Actions/ActionFixture.h"
#include "Tarvo/AI/Actions/ClActionHang.h"
#include "Tarvo/AI/Actions/ClActionHangClimb.h"
#include "Tarvo/AI/Actions/ClActionHangDrop.h"
#include "support/WorldWriter.h"

namespace
{
using V = ClVector3d;
constexpr float scPi = 3.14159274f;
constexpr int scHang = 30, scHold = 31, scStepOff = 32, scLeft = 33, scRight = 34;

// Ledges at height 10, all facing -y (a hanger faces +y, heading pi, P1 on
// its left): A from x 0 to 10; B from -10 to 0, straight on from A's P1; C
// bent 30 degrees on from A's P2; D alone at y 20; E too short to hold; F
// upright, with no horizontal length at all.
enum Ledge
{
    eA,
    eB,
    eC,
    eD,
    eE,
    eF
};

class HangTest : public ActionTest
{
protected:
    HangTest()
    {
        mExtraInputs = {"INP_LEDGE_DROPPABLE", "INP_LEDGE_CLIMBABLE", "INP_PLAYER_ON_LEDGE", "INP_CLIMB_UP",
                        "INP_CLIMB_DOWN", "INP_LEDGE_AVAILABLE"};
    }
    void SetUp() override
    {
        ActionTest::SetUp();
        ClWorld::initialize(1024.0f);
        ASSERT_TRUE(ClNodeObjectList::initialize());
        WorldWriter writer = WorldWriter::chain(1);
        WorldLedgeNetwork ledges;
        const int a = ledges.add({0, 0, 10}, {10, 0, 10});
        ledges.leadInto(a, 10.0f);
        ledges.continueFrom(a, 8.0f, 30.0f);
        ledges.add({0, 20, 10}, {10, 20, 10}, WorldLedgeNetwork::scNotClimbable);
        ledges.add({0, 40, 10}, {0.005f, 40, 10});
        ledges.vertical({0, 60, 5}, 10.0f);
        WorldChunkDesc chunk;
        chunk.mHangingEdges = {ledges.at(worldNodeId(0, 0))};
        writer.mChunks = {chunk};
        writer.mSectors[0].mChunks = {0};
        mInputs.disc().addFile("ww/World.wiiw", writer.write());
        ASSERT_TRUE(ClWorld::load("World.wiiw"));
        ClWorld::setInitialSectorIndex(0);
        for (int i = 0; i < 8; ++i)
        {
            ClWorld::tick(0.0f);
        }
        ASSERT_TRUE(ClWorld::isSectorLoaded(0));

        mData.initialize(nullptr);
        mData.mHangAnimId = scHang;
        mData.mHoldAnimId = scHold;
        mData.mHangDownForwardAnimId = scStepOff;
        mData.mHangLeftAnimId = scLeft;
        mData.mHangRightAnimId = scRight;
        use(&mData);
        mMe.setSectorIndex(0);
        mMe.mPerceptions.initialize(&mMe);
        mMe.mbHuman = true;
        mMe.mpActor = ClActor::createActor(ACTOR_TYPE_RUVO, &mMe);
        ASSERT_NE(nullptr, mMe.mpActor);
        mMe.mpActor->mVelocity = V(0, 0, 0);
    }
    void TearDown() override
    {
        mMe.mPerceptions.mapColArg = nullptr;
        mMe.mpActor = nullptr;
        ClWorld::terminate();
        ActionTest::TearDown();
    }
    static ClWorld::ClHangingEdge* ledge(int i)
    {
        return ClWorld::getRootCollisionNode(0)->mpHangingEdgeData.get()->mpEdge.get() + i;
    }
    // Probe `which` set, naming the ledge at the contact point.
    void probe(int which, int edge, const V& contact)
    {
        for (int i = 0; i < ClPerceptions::scNumProbes; ++i)
        {
            mMe.mPerceptions.mapColArg[i]->mIsCollision = 0;
            mMe.mPerceptions.mapColArg[i]->mpHangingEdge = nullptr;
        }
        if (which >= 0)
        {
            ClCollisionArg* arg = mMe.mPerceptions.mapColArg[which];
            arg->mIsCollision = 1;
            arg->mpHangingEdge = ledge(edge);
            arg->mDelta = contact;
        }
    }
    // Entered already hanging from the ledge at the point, hands on it.
    void hangAt(int edge, const V& hands)
    {
        mMe.setCurrHangingEdge(ledge(edge));
        mMe.setPosition(hands + V(0, 0, -7.3f));
        mMe.setHeading(ClActionHang::ledgeHeading(*ledge(edge)));
        mData.mbSkipAdjustment = true;
        mMachine.mTimeInState = 0.0f;
        mCode.enter(&mMachine);
    }
    // One frame: the action tick, then the collision tick, moving on from
    // where the last frame left the figure.
    void frame(float dT = 1.0f / 60.0f)
    {
        mMe.mpActor->setLastPosition(mMe.getPosition());
        mMe.mpAI->mpInputs->ClInputs::clearInputs(nullptr);
        mMachine.mTimeInState += dT;
        stick(mMe, mbMoving, mStick, 0.0f);
        mCode.tick(&mMachine, dT);
        mCode.tickCollision(&mMachine, dT);
    }
    bool has(const char* name) const
    {
        const int id = ClAiConstants::findId(ClAiConstants::eInputs, name);
        return id >= 0 && mMe.isInputSet(id);
    }

    ClActionHangInstanceData mData;
    ClActionHang mCode;
    bool mbMoving = false;
    float mStick = 0.0f;
};

TEST_F(HangTest, AJumpGrabReachesTheHangWithinItsTimeLimit)
{
    mMe.setPosition(V(5, -3, 4));
    mMe.setHeading(-scPi);
    probe(1, eA, V(5, 0, 10));
    mCode.enter(&mMachine);
    ASSERT_EQ(1u, mMe.mAnims.size());
    EXPECT_EQ(scHold, mMe.mAnims[0].mId);
    EXPECT_EQ(ledge(eA), mMe.getCurrHangingEdge());
    EXPECT_EQ(1, ledge(eA)->getOccupancy());
    EXPECT_NEAR(0.55f, mData.mTotalJumpTime, 1e-6f);
    int frames = 0;
    while (ClActionStateCode::isFlagSet(&mMachine, 0) && frames < 60)
    {
        frame();
        ++frames;
    }
    EXPECT_LE(static_cast<float>(frames) / 60.0f, 0.55f + 1e-4f);
    EXPECT_NEAR(0.0f, (mMe.getPosition() - V(5, 0, 2.7f)).magnitude3d(), 1e-5f);
    EXPECT_TRUE(has("INP_LEDGE_CLIMBABLE") && has("INP_LEDGE_DROPPABLE"));
    mCode.exit(&mMachine, 0);
    EXPECT_EQ(0, ledge(eA)->getOccupancy());
    EXPECT_FALSE(mMe.mbOnLedge);
    EXPECT_EQ(ledge(eA), mMe.getCurrHangingEdge());
}

// The perceptions fill the enabled probes from the ledges round the hands
// (the feet's for the step-off probe) and raise the input a grab waits for.
TEST_F(HangTest, EnabledProbesFindTheLedgeWithinReachOfTheHands)
{
    const struct
    {
        uint32_t mEnable;
        V mAt;
        float mHeading;
        bool mbHanging; // already holding ledge A
        int mProbe;     // the probe set, -1 for none
        int mEdge;
    } cases[] = {
        {1, V(5, -1.5f, 2.7f), -scPi, false, 0, eA},   // the wind-up, below the ledge
        {2, V(5, -1.5f, 3.5f), -scPi, false, 1, eA},   // in the air
        {0, V(5, -1.5f, 2.7f), -scPi, false, -1, eA},  // nothing enabled
        {1, V(5, -1.5f, 0.0f), -scPi, false, -1, eA},  // out of reach below
        {1, V(5, 1.5f, 2.7f), 0.0f, false, -1, eA},    // behind the wall, facing out
        {4, V(5, 1.0f, 10.0f), 0.0f, false, 2, eA},    // on top, the edge ahead of the feet
        {8, V(5, -1.0f, 2.7f), -scPi, true, -1, eA},   // a drop does not catch its own ledge
        {8, V(5, -1.0f, 2.7f), -scPi, false, 3, eA},   // ... but does any other
        {1, V(0, 38.5f, 2.7f), -scPi, false, -1, eE},  // too short to hang from
    };
    for (const auto& c : cases)
    {
        probe(-1, eA, V(0, 0, 0));
        mMe.mpAI->mpInputs->ClInputs::clearInputs(nullptr);
        mMe.setPosition(c.mAt);
        mMe.setHeading(c.mHeading);
        mMe.setCurrHangingEdge(c.mbHanging ? ledge(eA) : nullptr);
        mMe.mPerceptions.mEnableFlags = c.mEnable;
        mMe.mPerceptions.updateLedgeProbes();
        for (int i = 0; i < ClPerceptions::scNumProbes; ++i)
        {
            const ClCollisionArg* arg = mMe.mPerceptions.mapColArg[i];
            EXPECT_EQ(i == c.mProbe, arg->mIsCollision != 0) << c.mEnable << " probe " << i;
            if (i == c.mProbe)
            {
                EXPECT_EQ(ledge(c.mEdge), arg->mpHangingEdge) << c.mEnable;
                EXPECT_NEAR(c.mAt.x, arg->mDelta.x, 1e-5f);
            }
        }
        EXPECT_EQ(c.mProbe >= 0, has("INP_LEDGE_AVAILABLE")) << c.mEnable;
    }
}

TEST_F(HangTest, OnlyASetProbeOnAHoldableLedgeNamesTheLedge)
{
    // A stale ledge in an unset probe, and a ledge too short to have a direction.
    mMe.setPosition(V(5, -3, 4));
    probe(-1, eA, V(5, 0, 10));
    mMe.mPerceptions.mapColArg[3]->mpHangingEdge = ledge(eA);
    mCode.enter(&mMachine);
    EXPECT_EQ(nullptr, mMe.getCurrHangingEdge());
    for (const int unholdable : {eE, eF})
    {
        probe(0, unholdable, V(0, unholdable == eE ? 40.0f : 60.0f, 10));
        mCode.enter(&mMachine);
        EXPECT_EQ(nullptr, mMe.getCurrHangingEdge()) << unholdable;
        EXPECT_EQ(0, ledge(unholdable)->getOccupancy()) << unholdable;
    }
    const V at = mMe.getPosition();
    frame();
    EXPECT_EQ(at, mMe.getPosition());
    EXPECT_FALSE(has("INP_PLAYER_ON_LEDGE"));
}

TEST_F(HangTest, AGrabNearAnEndIsKeptAMarginFromItUnlessTheLedgeRunsStraightOn)
{
    struct Case
    {
        int mLedge;
        V mContact;
        V mGrab;
    };
    // The margin is 0.3 + 1.4 / 2 = 1.0.
    const Case cases[] = {
        {eD, {0.5f, 20, 10}, {1.0f, 20, 10}}, // free end
        {eA, {0.5f, 0, 10}, {0.5f, 0, 10}},   // B runs straight on
        {eA, {9.5f, 0, 10}, {9.0f, 0, 10}},   // C bends away
        {eA, {5, 0, 10}, {5, 0, 10}},         // far from both ends
    };
    for (const Case& c : cases)
    {
        mMe.setPosition(c.mContact + V(0, -3, -6));
        probe(0, c.mLedge, c.mContact);
        mCode.enter(&mMachine);
        EXPECT_NEAR(0.0f, (mData.mEdgePosition - c.mGrab).magnitude3d(), 1e-5f) << c.mContact.x;
        EXPECT_NEAR(0.0f, (mData.mGoalPosition - (c.mGrab + V(0, 0, -7.3f))).magnitude3d(), 1e-5f);
        mCode.exit(&mMachine, 0);
    }
    // The joins found are made both ways.
    EXPECT_EQ(ledge(eB), ledge(eA)->mpPoint1EdgeConnect[0].get());
    EXPECT_EQ(ledge(eA), ledge(eB)->mpPoint2EdgeConnect[0].get());
    EXPECT_EQ(ledge(eC), ledge(eA)->mpPoint2EdgeConnect[0].get());
    EXPECT_EQ(1, ledge(eC)->mPoint1ConnectionCount.get());
}

TEST_F(HangTest, TheStickShimmiesOnlyWellAwayFromAheadAndBehind)
{
    struct Case
    {
        float mStickDegrees; // relative to the hanging heading
        int mAnim;
    };
    const Case cases[] = {{0, scHang},  {14, scHang},   {-14, scHang}, {170, scHang},
                          {20, scLeft}, {-20, scRight}, {90, scLeft},  {-90, scRight}};
    for (const Case& c : cases)
    {
        hangAt(eD, V(5, 20, 10));
        mbMoving = true;
        mStick = -scPi + c.mStickDegrees * scPi / 180.0f;
        frame();
        EXPECT_EQ(c.mAnim, mData.mAnimId) << c.mStickDegrees;
        const float speed = mData.mVelocity.magnitude3d();
        EXPECT_NEAR(c.mAnim == scHang ? 0.0f : 4.6f, speed, 1e-4f) << c.mStickDegrees;
        if (c.mAnim == scLeft)
        {
            EXPECT_LT(mData.mVelocity.x, 0.0f); // toward P1
        }
        mCode.exit(&mMachine, 0);
    }
}

TEST_F(HangTest, ShimmyingStopsShortOfAFreeEndAndCrossesAStraightJoint)
{
    // Left along D to its free P1: stopped 1.5 short.
    hangAt(eD, V(5, 20, 10));
    mbMoving = true;
    mStick = -scPi / 2.0f;
    for (int i = 0; i < 120 && !mData.mbStoppedLeft; ++i)
    {
        frame();
    }
    EXPECT_TRUE(mData.mbStoppedLeft);
    EXPECT_EQ(scHang, mData.mAnimId);
    EXPECT_LT(mMe.getPosition().x, 1.5f);
    EXPECT_GT(mMe.getPosition().x, 1.5f - 4.6f / 60.0f - 1e-4f);
    EXPECT_TRUE(has("INP_PLAYER_ON_LEDGE"));
    // D cannot be climbed (flag bit 0).
    EXPECT_FALSE(has("INP_LEDGE_CLIMBABLE"));
    EXPECT_TRUE(has("INP_LEDGE_DROPPABLE"));
    mCode.exit(&mMachine, 0);

    // Left along A across its joint with B, without stopping.
    hangAt(eA, V(3, 0, 10));
    for (int i = 0; i < 90 && mMe.getCurrHangingEdge() == ledge(eA); ++i)
    {
        frame();
        ASSERT_FALSE(mData.mbStoppedLeft) << i;
    }
    EXPECT_EQ(ledge(eB), mMe.getCurrHangingEdge());
    EXPECT_EQ(0, ledge(eA)->getOccupancy());
    EXPECT_EQ(1, ledge(eB)->getOccupancy());
    EXPECT_NEAR(-scPi, mMe.mLocation.getRotation().z, 1e-4f);
    frame();
    EXPECT_EQ(scLeft, mData.mAnimId);
    EXPECT_LT(mMe.getPosition().x, 0.0f);
    mCode.exit(&mMachine, 0);
}

TEST_F(HangTest, RoundABendTheHeadingBlendsAndTheHandsStayOnTheLedge)
{
    hangAt(eA, V(7, 0, 10));
    mbMoving = true;
    mStick = scPi / 2.0f; // +x: toward P2, on the right
    const float aHeading = ClActionHang::ledgeHeading(*ledge(eA));
    const float cHeading = ClActionHang::ledgeHeading(*ledge(eC));
    float last = aHeading;
    bool blended = false;
    for (int i = 0; i < 120 && mMe.getCurrHangingEdge() == ledge(eA); ++i)
    {
        frame();
        const float h = mMe.mLocation.getRotation().z;
        if (std::fabs(h - aHeading) > 1e-3f && std::fabs(h - cHeading - 2.0f * scPi) > 1e-3f &&
            std::fabs(h - cHeading) > 1e-3f)
        {
            blended = true;
        }
        // The heading moves in small steps from A's toward C's.
        float step = h - last;
        ClActionStateCode::clampHeading(step);
        EXPECT_LE(std::fabs(step), 0.1f) << i;
        last = h;
        // On A the hands, half a hand width aside at hand height, stay on its line.
        const V hand = mMe.getPosition() + V(0.7f * std::cos(h), 0.7f * std::sin(h), 7.3f);
        if (mMe.getCurrHangingEdge() == ledge(eA) && hand.x < 10.0f)
        {
            EXPECT_NEAR(0.0f, hand.y, 0.1f) << i;
            EXPECT_NEAR(10.0f, hand.z, 1e-3f) << i;
        }
    }
    EXPECT_TRUE(blended);
    EXPECT_EQ(ledge(eC), mMe.getCurrHangingEdge());
    EXPECT_EQ(scRight, mData.mAnimId);
    mCode.exit(&mMachine, 0);
}

TEST_F(HangTest, AnAiHangerClimbsShimmiesOrDropsTowardItsTarget)
{
    struct Case
    {
        V mTarget;
        int mAnim;
        const char* mInput; // raised, or null
    };
    // Hanging at x 5 from A (hands at height 10), facing +y.
    const Case cases[] = {
        {{5, 5, 10}, scHang, "INP_CLIMB_UP"},    // beyond the ledge
        {{5, -5, 10}, scHang, "INP_CLIMB_DOWN"}, // behind
        {{-3, 0, 10}, scLeft, nullptr},          // along it toward P1
        {{13, 0, 10}, scRight, nullptr},         // toward P2
        {{3, 0, 10}, scRight, nullptr},          // too close: away from it
        {{9.5f, 0, 10}, scHang, nullptr},        // 4.5 off: held
    };
    mMe.mbHuman = false;
    ActionCharacter& target = other(V(0, 0, 0), 1);
    mMe.mpTarget = &target;
    mData.mNavTypeSymbol = QzMakeSymbol("NAV_TARGET");
    for (const Case& c : cases)
    {
        target.setPosition(c.mTarget);
        hangAt(eA, V(5, 0, 10));
        mData.mNavMeshTimer = 0.0f;
        frame();
        EXPECT_EQ(c.mAnim, mData.mAnimId) << c.mTarget.x << " " << c.mTarget.y;
        EXPECT_EQ(c.mInput != nullptr && std::string(c.mInput) == "INP_CLIMB_UP", has("INP_CLIMB_UP"));
        EXPECT_EQ(c.mInput != nullptr && std::string(c.mInput) == "INP_CLIMB_DOWN", has("INP_CLIMB_DOWN"));
        mCode.exit(&mMachine, 0);
    }
    mMe.mpTarget = nullptr;
}

TEST_F(HangTest, ALedgeGoingAwayIsForgottenByItsJoinsAndItsHolder)
{
    probe(0, eA, V(0.5f, 0, 10));
    mMe.setPosition(V(0.5f, -3, 4));
    mCode.enter(&mMachine);
    ASSERT_EQ(ledge(eB), ledge(eA)->mpPoint1EdgeConnect[0].get());
    ClActionHang::forgetLedge(ledge(eB));
    EXPECT_EQ(nullptr, ledge(eA)->mpPoint1EdgeConnect[0].get());
    EXPECT_EQ(0, ledge(eA)->mPoint1ConnectionCount.get());
    mCode.exit(&mMachine, 0);
}

using LedgeExitTest = ActionTest;

TEST_F(LedgeExitTest, ClimbersShareOneRateAndStepOntoTheTopOnceUp)
{
    ClActionHangClimbInstanceData mine, theirs;
    mine.initialize(nullptr);
    theirs.initialize(nullptr);
    ClActionHangClimb code;
    ClStateMachine other;
    other.mpCurState = mMachine.mpCurState;
    ClStateInstanceData* otherRecords[1] = {&theirs};
    other.mappStateInstanceData = otherRecords;
    other.mpCharacterObj = &this->other(V(20, 0, 0), 0);

    mMe.setPosition(V(0, 0, 0));
    mMe.setHeading(-scPi);
    use(&mine);
    code.enter(&mMachine);
    code.enter(&other);
    EXPECT_TRUE(mMe.mbOnLedge);
    EXPECT_FALSE(mMe.mAirborne);
    code.tick(&mMachine, 1.0f);
    EXPECT_NEAR(0.2f, mMe.getPosition().z, 1e-5f);

    // Within 0.25 of the top: the goal becomes 2.55 ahead and the rate 1.0 for both.
    mMe.setPosition(V(0, 0, 7.1f));
    code.tick(&mMachine, 0.0f);
    EXPECT_TRUE(ClActionStateCode::isFlagSet(&mMachine, 1));
    EXPECT_NEAR(0.0f, (mine.mGoalPosition - V(0, 2.55f, 7.1f)).magnitude3d(), 1e-5f);
    EXPECT_EQ(1.0f, ClActionHangClimb::getPosChangeRate());
    const float before = other.mpCharacterObj->getPosition().z;
    code.tick(&other, 1.0f);
    EXPECT_NEAR(before + 1.0f, other.mpCharacterObj->getPosition().z, 1e-5f);
    // A climb starting later slows everyone again.
    code.enter(&other);
    EXPECT_EQ(0.2f, ClActionHangClimb::getPosChangeRate());
    code.exit(&mMachine, 0);
    EXPECT_FALSE(mMe.mbOnLedge);
}

TEST_F(LedgeExitTest, ADropPushesBackFromTheWallOnlyInTheAir)
{
    ClActionHangDropInstanceData data;
    data.initialize(nullptr);
    use(&data);
    ClActionHangDrop code;
    mMe.setHeading(-scPi); // facing the wall at +y
    for (const bool airborne : {true, false})
    {
        mMe.mCurVelocity = V(1, 1, -2);
        code.enter(&mMachine);
        EXPECT_EQ(8u, mMe.mPerceptions.mEnableFlags);
        EXPECT_EQ(V(0, 0, 0), mMe.mCurVelocity);
        mMe.mCurVelocity.z = -2.0f;
        mMe.mAirborne = airborne;
        code.tick(&mMachine, 0.1f);
        // 8 back, then damped by 30 x 0.2 x 0.1 of itself.
        EXPECT_NEAR(airborne ? -8.0f * 0.4f : 0.0f, mMe.mCurVelocity.y, 1e-4f) << airborne;
        EXPECT_NEAR(0.0f, mMe.mCurVelocity.x, 1e-4f);
        EXPECT_EQ(-2.0f, mMe.mCurVelocity.z);
        code.exit(&mMachine, 0);
        EXPECT_EQ(0u, mMe.mPerceptions.mEnableFlags);
    }
}
} // namespace
