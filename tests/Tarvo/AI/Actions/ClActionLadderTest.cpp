/*
 * Checks how climbing actions place and turn a character on ladders, wires and roofs. The fixture
 * sets up one ladder and one wire, both ClLadderObj, and points the character at them; a test puts
 * the climber somewhere off the line, runs a tick and compares position, heading and raised
 * inputs. The tests that enter an action to mount or fall off also need an actor, which they
 * create themselves and which TearDown detaches before the base fixture goes down.
 */
#include <gtest/gtest.h>

#include "QzEngine/Game/Actor/ClActor.h"
#include "Tarvo/AI/Actions/ActionFixture.h"
#include "Tarvo/AI/Actions/ClActionFallOffLadder.h"
#include "Tarvo/AI/Actions/ClActionGetOnLadder.h"
#include "Tarvo/AI/Actions/ClActionGetOnWire.h"
#include "Tarvo/AI/Actions/ClActionLadder.h"
#include "Tarvo/AI/Actions/ClActionRoofScramble.h"
#include "Tarvo/AI/Actions/ClActionWireScramble.h"
#include "Tarvo/GameObjs/ClLadderObj.h"

namespace
{
using V = ClVector3d;
constexpr float scPi = 3.14159274f;

// A ladder at the origin, its face toward -y, 4 wide and 10 high; climbers
// of radius 0.5.
class LadderTest : public ActionTest
{
protected:
    LadderTest()
    {
        mExtraInputs = {"INP_LADDER_BOTTOM",     "INP_LADDER_TOP",         "INP_WIRE_END",        "INP_WIRE_START",
                        "INP_WIRE_MOVE_FORWARD", "INP_WIRE_MOVE_BACKWARD", "INP_ROOF_REACHED_TOP"};
    }
    void SetUp() override
    {
        ActionTest::SetUp();
        ClMatrix& m = mLadder.mLocation.mMatrix;
        m.loadIdentity();
        // The second row is the way up and the third the outward normal; the first keeps the
        // identity's +x, along which the width is measured.
        m._21 = 0.0f, m._22 = 0.0f, m._23 = 1.0f;  // up the ladder
        m._31 = 0.0f, m._32 = -1.0f, m._33 = 0.0f; // out of its face
        mLadder.mLocation.mPosition = V(0, 0, 0);
        mLadder.mWidth = 4.0f;
        mLadder.mHeight = 10.0f;
        mMe.mRecord.mMovementCollisionRadiusXY = 0.5f;
        mMe.mpLadder = &mLadder;
        // A wire along +x from (0, 0, 10), 10 long, hung 2 below.
        ClMatrix& w = mWire.mLocation.mMatrix;
        w.loadIdentity();
        // The same layout laid flat: the second row is the run of the wire, so mHeight is its
        // length here, and the third row points down. The start is written to both the matrix and
        // mPosition so that the two agree.
        w._11 = 0.0f, w._12 = 1.0f, w._13 = 0.0f;
        w._21 = 1.0f, w._22 = 0.0f, w._23 = 0.0f;
        w._31 = 0.0f, w._32 = 0.0f, w._33 = -1.0f;
        w._43 = 10.0f;
        mWire.mLocation.mPosition = V(0, 0, 10);
        mWire.mHeight = 10.0f;
        mMe.mRecord.mWireScrambleHeightOffset = 2.0f;
        mMe.mpHorizontalWireObj = &mWire;
    }
    void TearDown() override
    {
        mMe.mpActor = nullptr;
        ActionTest::TearDown();
    }
    bool has(const char* name) const
    {
        const int id = ClAiConstants::findId(ClAiConstants::eInputs, name);
        return id >= 0 && mMe.isInputSet(id);
    }
    void clearInputs() { mMe.mpAI->mpInputs->ClInputs::clearInputs(nullptr); }

    ClLadderObj mLadder;
    ClLadderObj mWire;
};

TEST_F(LadderTest, TheClimberIsHeldOnTheFaceAndTheEndsAreReported)
{
    struct Case
    {
        float mWidth, mHeight;
        V mFrom, mHeld;
        bool mBottom, mTop;
    };
    // Extents of 1 at each end: the usable face runs from 1 to 9 up.
    const Case cases[] = {
        {4.0f, 10.0f, {0, -3, 5}, {0, -0.5f, 5}, false, false},
        {4.0f, 10.0f, {3, -1, 0}, {1.5f, -0.5f, 1}, true, false},
        {4.0f, 10.0f, {0, -1, 9.5f}, {0, -0.5f, 9}, false, true},
        {0.8f, 10.0f, {0.3f, -1, 5}, {0, -0.5f, 5}, false, false}, // narrower than the climber
        {4.0f, 2.0f, {0, -1, 1}, {0, -0.5f, 1}, true, true},       // no room between the extents
    };
    ClActionLadderInstanceData data;
    data.initialize(nullptr);
    data.mLadderBottomExtent = 1.0f;
    data.mLadderTopExtent = 1.0f;
    use(&data);
    ClActionLadder code;
    for (const Case& c : cases)
    {
        mLadder.mWidth = c.mWidth;
        mLadder.mHeight = c.mHeight;
        mMe.setPosition(c.mFrom);
        mMe.setHeading(0.0f);
        clearInputs();
        code.tick(&mMachine, 1.0f / 60.0f);
        EXPECT_NEAR(0.0f, (mMe.getPosition() - c.mHeld).magnitude3d(), 1e-5f) << c.mFrom.z;
        EXPECT_EQ(c.mBottom, has("INP_LADDER_BOTTOM")) << c.mFrom.z;
        EXPECT_EQ(c.mTop, has("INP_LADDER_TOP")) << c.mFrom.z;
        // The climber looks at the ladder, toward +y, which is half a turn from heading 0. That
        // can come out as pi or -pi, so the size is compared without the sign.
        EXPECT_NEAR(scPi, mMe.mLocation.getRotation().z < 0.0f ? -mMe.mLocation.getRotation().z : mMe.mLocation.getRotation().z,
                    1e-5f);
    }
    // Without a ladder the climber holds still and reports nothing.
    mMe.mpLadder = nullptr;
    mMe.setPosition(V(7, 7, 7));
    clearInputs();
    code.tick(&mMachine, 1.0f / 60.0f);
    EXPECT_EQ(V(7, 7, 7), mMe.getPosition());
    EXPECT_FALSE(has("INP_LADDER_BOTTOM") || has("INP_LADDER_TOP"));
}

// The heading already faces the ladder, so the first tick gets as far as the position step. With
// no time left there is no span to spread a correction over: timer and velocity stay 0, the second
// tick finishes, and the climber keeps its place.
TEST_F(LadderTest, AGetOnWithNothingLeftToPlaySkipsTheCorrection)
{
    ClActionGetOnLadderInstanceData data;
    data.initialize(nullptr);
    use(&data);
    ClActionGetOnLadder code;
    mMe.mpActor = ClActor::createActor(ACTOR_TYPE_RUVO, &mMe);
    ASSERT_NE(nullptr, mMe.mpActor);
    mMe.setPosition(V(1, -3, 0));
    mMe.setHeading(scPi);
    code.enter(&mMachine);
    code.tick(&mMachine, 1.0f / 60.0f);
    EXPECT_EQ(ClActionGetOnLadderInstanceData::GET_ON_ADJUST_POSITION, data.mState);
    EXPECT_EQ(0.0f, data.mPositionAdjustTimer);
    EXPECT_EQ(V(0, 0, 0), data.mCharVelocity);
    code.tick(&mMachine, 1.0f / 60.0f);
    EXPECT_EQ(ClActionGetOnLadderInstanceData::GET_ON_FINSH, data.mState);
    EXPECT_EQ(V(1, -3, 0), mMe.getPosition());

    // Reversed, the climber turns its back to the ladder at its turn rate.
    data.mReverse = true;
    // Entering again restarts the sequence from the finished state. The share is 0.785, which
    // leaves 0.674 of the half turn to go, so the action is still adjusting the heading after this
    // tick.
    code.enter(&mMachine);
    code.tick(&mMachine, 0.5f);
    // A share 0.5 s x pi/2 of the half turn.
    EXPECT_NEAR(scPi - scPi * (0.5f * scPi / 2.0f), std::fabs(mMe.mLocation.getRotation().z), 1e-4f);
    EXPECT_EQ(ClActionGetOnLadderInstanceData::GET_ON_ADJUST_HEADING, data.mState);
}

TEST_F(LadderTest, FallingOffFacesTheEdgeAndFallsWithoutCollision)
{
    ClActionFallOffLadderInstanceData data;
    data.initialize(nullptr);
    use(&data);
    ClActionFallOffLadder code;
    mMe.mpActor = ClActor::createActor(ACTOR_TYPE_RUVO, &mMe);
    ASSERT_NE(nullptr, mMe.mpActor);
    mMe.mpActor->mVelocity = V(0, 0, 0);
    mMe.mCharacterStats.mHP = 0;
    mMe.mCliffPlane = {1.0f, 0.0f, 0.0f, 0.0f};
    mMe.setGravity(10.0f);
    code.enter(&mMachine);
    EXPECT_TRUE(mMe.mbCliffing);
    // The cliff plane's normal is +x, which is heading pi/2.
    EXPECT_NEAR(scPi / 2.0f, mMe.mLocation.getRotation().z, 1e-5f);
    EXPECT_TRUE(mMe.mLocation.mbHeadingLocked);
    mMe.mCurVelocity = V(0, 0, 0);
    mMe.mpActor->setLastPosition(V(2, 2, 5));
    // The move starts from the actor's last position, not from where the character stands. Gravity
    // 10 over 0.5 s gives -5, and that speed over the same 0.5 s takes z from 5 to 2.5.
    code.tickCollision(&mMachine, 0.5f);
    EXPECT_EQ(-5.0f, mMe.mCurVelocity.z);
    EXPECT_NEAR(0.0f, (mMe.getPosition() - V(2, 2, 2.5f)).magnitude3d(), 1e-5f);
    code.exit(&mMachine, 0);
    EXPECT_FALSE(mMe.mbCliffing);
    mMe.mLocation.mbHeadingLocked = false;
}

// Start and end depend on the way the climber faces: at x 10 it reports the end when facing +x and
// the start when facing -x. The position is pulled from (x, 1, 7) to (x, 0, 8), which is the
// wire's height of 10 less the offset of 2.
TEST_F(LadderTest, OnAWireTheClimberFacesAlongItAndReportsTheEndItFaces)
{
    struct Case
    {
        float mHeading;
        float mX;
        float mFacing;
        const char* mEnd; // or null
    };
    // Along +x is heading pi/2; exactly a quarter turn off still counts as forward.
    const Case cases[] = {
        {scPi / 2.0f, 5.0f, scPi / 2.0f, nullptr},          {0.0f, 10.0f, scPi / 2.0f, "INP_WIRE_END"},
        {scPi / 2.0f, 0.0f, scPi / 2.0f, "INP_WIRE_START"}, {-scPi / 2.0f, 10.0f, -scPi / 2.0f, "INP_WIRE_START"},
        {-scPi / 2.0f, 0.0f, -scPi / 2.0f, "INP_WIRE_END"},
    };
    ClActionWireScrambleInstanceData data;
    data.initialize(nullptr);
    use(&data);
    ClActionWireScramble code;
    for (const Case& c : cases)
    {
        mMe.setHeading(c.mHeading);
        mMe.setPosition(V(c.mX, 1.0f, 7.0f));
        clearInputs();
        code.tick(&mMachine, 1.0f / 60.0f);
        float off = mMe.mLocation.getRotation().z - c.mFacing;
        // The difference is wrapped before the comparison, so headings a full turn apart count as
        // equal.
        ClActionStateCode::clampHeading(off);
        EXPECT_NEAR(0.0f, off, 1e-5f) << c.mHeading << " " << c.mX;
        EXPECT_NEAR(0.0f, (mMe.getPosition() - V(c.mX, 0.0f, 8.0f)).magnitude3d(), 1e-5f);
        // mEnd is tested first because a std::string must not be built from a null pointer. Both
        // inputs are checked in each case, so reporting the wrong end fails too.
        EXPECT_EQ(c.mEnd && std::string(c.mEnd) == "INP_WIRE_END", has("INP_WIRE_END")) << c.mHeading << c.mX;
        EXPECT_EQ(c.mEnd && std::string(c.mEnd) == "INP_WIRE_START", has("INP_WIRE_START")) << c.mHeading << c.mX;
    }

    // The stick: within an eighth of a turn forward, beyond three eighths back, sideways neither.
    const struct
    {
        float mStick;
        bool mForward, mBackward;
    } sticks[] = {{scPi / 2.0f, true, false}, {scPi, false, false}, {-scPi / 2.0f, false, true}};
    // The stick is measured against the facing of pi/2: the three cases are 0, a quarter and a
    // half turn off.
    for (const auto& k : sticks)
    {
        mMe.setHeading(scPi / 2.0f);
        mMe.setPosition(V(5, 0, 8));
        stick(mMe, true, k.mStick, 0.0f);
        code.tick(&mMachine, 1.0f / 60.0f);
        EXPECT_EQ(k.mForward, has("INP_WIRE_MOVE_FORWARD")) << k.mStick;
        EXPECT_EQ(k.mBackward, has("INP_WIRE_MOVE_BACKWARD")) << k.mStick;
    }

    // Without a wire: held still, nothing raised.
    mMe.mpHorizontalWireObj = nullptr;
    mMe.setPosition(V(3, 3, 3));
    clearInputs();
    code.tick(&mMachine, 1.0f / 60.0f);
    EXPECT_EQ(V(3, 3, 3), mMe.getPosition());
    EXPECT_FALSE(has("INP_WIRE_END") || has("INP_WIRE_START"));
}

// The heading already runs along the wire, so a single tick reaches the finished state. The
// climber keeps its x of 5 and is moved sideways and up onto the hanging line.
TEST_F(LadderTest, AMountAlignedAtItsEndIsPlacedOnTheWireAtOnce)
{
    ClActionGetOnWireInstanceData data;
    data.initialize(nullptr);
    use(&data);
    ClActionGetOnWire code;
    mMe.mpActor = ClActor::createActor(ACTOR_TYPE_RUVO, &mMe);
    ASSERT_NE(nullptr, mMe.mpActor);
    mMe.setHeading(scPi / 2.0f);
    mMe.setPosition(V(5, 3, 7));
    code.enter(&mMachine);
    code.tick(&mMachine, 1.0f / 60.0f);
    EXPECT_EQ(ClActionGetOnWireInstanceData::GET_ON_FINISH, data.mState);
    EXPECT_NEAR(0.0f, (mMe.getPosition() - V(5, 0, 8)).magnitude3d(), 1e-5f);
}

// The ladder serves as the roof here. Unlike on a ladder the climber is held in the plane itself,
// y 0, with no gap for its radius, and the top is the full height: 10 already reports it, and 12
// is brought back to 10.
TEST_F(LadderTest, ARoofHoldsTheClimberAndReportsItsTopFromThereOn)
{
    ClActionRoofScrambleInstanceData data;
    data.initialize(nullptr);
    use(&data);
    ClActionRoofScramble code;
    mMe.mpRoofLadderObj = &mLadder;
    for (const float z : {5.0f, 10.0f, 12.0f})
    {
        mMe.setPosition(V(0, -1, z));
        clearInputs();
        code.tick(&mMachine, 1.0f / 60.0f);
        EXPECT_EQ(z >= 10.0f, has("INP_ROOF_REACHED_TOP")) << z;
        EXPECT_NEAR(0.0f, mMe.getPosition().y, 1e-5f);
        EXPECT_NEAR(std::min(z, 10.0f), mMe.getPosition().z, 1e-5f);
    }
}
} // namespace
