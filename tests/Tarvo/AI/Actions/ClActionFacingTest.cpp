/*
 * Checks how action codes turn a character and what they do to its velocity, its inputs and its
 * initial action state. The fixture puts together a state machine by hand from a zeroed state, a
 * table with one record slot and a character. A test places its record in that slot with use(),
 * calls the steps of the action itself, and reads the outcome from the character. The machine only
 * points at these objects, so a record has to outlive the calls made while it is in the slot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "QzMath/ClSymbol.h"
#include "Tarvo/AI/Actions/ClActionFace.h"
#include "Tarvo/AI/Actions/ClActionFaceAnchor.h"
#include "Tarvo/AI/Actions/ClActionReturn.h"
#include "Tarvo/AI/Actions/ClActionTurn.h"
#include "Tarvo/AI/Actions/ClActionUserFaceDigital.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClStateMachine.h"
#include "Tarvo/StateMachine/ClStateMachineData.h"
#include "support/MachineFixtures.h"

namespace
{
// A character whose inputs and target the test sets, and that notes the
// inputs raised on it (ids as given: no table is bound).
class Facer final : public ClCharacterObj
{
public:
    // Held and raised inputs are kept apart: an input that an action raises does not read as set
    // afterwards, so only the test decides what is held.
    bool isInputSet(int id) const override { return mHeld.count(id) != 0; }
    void setInput(int id) override { mRaised.push_back(id); }
    ClAttributeObj* getTarget() override { return mpTarget; }
    std::set<int> mHeld;
    std::vector<int> mRaised;
    ClAttributeObj* mpTarget = nullptr;
};

// The heading's difference from the expected one, a turn either way counting nothing.
float turnOff(float expected, float actual)
{
    // remainder() brings the difference to within half a turn of zero, so headings of 6.2 and 0
    // count as about 0.083 apart, not 6.2.
    return std::fabs(std::remainder(actual - expected, 6.28318548f));
}

// A machine whose current state's record is the one given.
class FacingTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        std::memset(mStateBytes, 0, sizeof(mStateBytes));
        mMachine.mpCurState = reinterpret_cast<const ClStateData*>(mStateBytes);
        mMachine.mappStateInstanceData = mRecords;
        mMachine.mpCharacterObj = &mMe;
        mRecord.initialize();
        mRecord.mStandardTurnRate = 90.0f;
        mMe.mpEnemyRecord = &mRecord;
    }
    void use(ClStateInstanceData* data) { mRecords[0] = data; }

    // Raw storage with the size of a ClStateData, zeroed in SetUp() and viewed through a cast, so
    // that no machine data has to be loaded.
    alignas(16) unsigned char mStateBytes[sizeof(ClStateData)];
    ClStateInstanceData* mRecords[1] = {};
    ClStateMachine mMachine;
    ClEnemyRecord mRecord{};
    Facer mMe;
};

TEST_F(FacingTest, DigitalFacingTakesTheEightWayAngleAndDampsAlways)
{
    enum
    {
        eLeft = 10,
        eRight,
        eUp,
        eDown
    };
    ClActionUserFaceDigitalInstanceData data;
    data.mAiInputLeft = eLeft;
    data.mAiInputRight = eRight;
    data.mAiInputUp = eUp;
    data.mAiInputDown = eDown;
    // The whole turn is made in one tick, which lets each case compare the final heading.
    data.mInstant = true;
    use(&data);
    struct Case
    {
        std::set<int> mHeld;
        float mDegrees; // NAN: the heading stays
    };
    // Up is 0 and left is positive. Opposite keys cancel, yet they still count as input: left with
    // right gives heading 0, whereas nothing held keeps the old heading.
    const Case cases[] = {
        {{eUp}, 0.0f},           {{eUp, eLeft}, 45.0f},     {{eLeft}, 90.0f},
        {{eDown, eLeft}, 135.0f}, {{eDown}, 180.0f},        {{eDown, eRight}, -135.0f},
        {{eRight}, -90.0f},      {{eUp, eRight}, -45.0f},   {{eLeft, eRight}, 0.0f},
        {{eUp, eDown}, 0.0f},    {{eUp, eLeft, eRight}, 0.0f}, {{}, NAN},
    };
    ClActionUserFaceDigital code;
    for (const Case& c : cases)
    {
        // 0.3 is none of the eight angles, so a heading that stays cannot be taken for one that
        // was set to 0.
        mMe.setHeading(0.3f);
        mMe.mHeld = c.mHeld;
        // Renewed for each case, as the damping would otherwise add up. A tick of 0.1 s takes away
        // 0.6 of the speed, leaving 0.4, even with nothing held.
        mMe.mCurVelocity = ClVector3d(1.0f, 1.0f, 0.0f);
        code.tick(&mMachine, 0.1f);
        float expected = std::isnan(c.mDegrees) ? 0.3f : c.mDegrees * 0.017453292f;
        ClActionUtils::clampHeading(expected);
        EXPECT_NEAR(0.0f, turnOff(expected, mMe.mLocation.getRotation().z), 1e-5f) << c.mHeld.size() << " held, "
                                                                              << c.mDegrees;
        EXPECT_NEAR(0.4f, mMe.mCurVelocity.x, 1e-6f) << "damped";
    }
}

TEST_F(FacingTest, FacingATargetStopsWhenTooCloseAndReachesStrictly)
{
    Facer target;
    mMe.mpTarget = &target;
    ClActionFaceInstanceData data;
    data.mAnimId = -1;
    data.mLooping = false;
    data.mSpeed = 1.0f;
    data.mNavTypeSymbol = QzMakeSymbol("NAV_TARGET");
    data.mFadeInTime = -1.0f;
    data.mbSteer = false;
    data.mAngularOffset = 0.0f;
    data.mReachedRange = 5.0f;
    use(&data);
    ClActionFace code;
    // Entered only once: the cases below share the too-close flag, so their order is part of the
    // test.
    code.enter(&mMachine);
    struct Case
    {
        float mDistance;
        bool mTurns;
        bool mReached;
    };
    // From far (turning) in close, then out again: the flag holds between 1 and 16.
    const Case cases[] = {{20.0f, true, false}, {5.0f, true, false}, {1.0f, true, true},  {0.5f, false, true},
                          {3.0f, false, true},  {16.0f, false, false}, {16.5f, true, false}};
    for (const Case& c : cases)
    {
        // Starting from 0 each time keeps the gap at pi/2, so a turning tick moves by 0.157 x
        // 1.571, about 0.247 radians.
        mMe.setHeading(0.0f);
        mMe.mRaised.clear();
        target.setPosition(ClVector3d(c.mDistance, 0.0f, 7.0f)); // height does not count
        code.tick(&mMachine, 0.1f);
        // The share 0.1 s x 90 degrees a second of the gap to the target at +x (heading pi/2).
        EXPECT_NEAR(c.mTurns ? 0.15707964f * 1.5707964f : 0.0f, mMe.mLocation.getRotation().z, 1e-6f) << c.mDistance;
        EXPECT_EQ(c.mReached, !mMe.mRaised.empty()) << c.mDistance;
    }
    // The data's offset (degrees) turns the goal: 90 more faces -x, pi.
    data.mAngularOffset = 90.0f;
    mMe.setHeading(0.0f);
    target.setPosition(ClVector3d(20.0f, 0.0f, 0.0f));
    // The time is chosen so that its product with the turn rate of pi/2 a second is 1. The sign is
    // dropped in the check because pi and -pi are the same heading.
    code.tick(&mMachine, 0.1f / 0.15707964f); // the whole gap in one tick
    EXPECT_NEAR(3.1415927f, std::fabs(mMe.mLocation.getRotation().z), 1e-5f);
    mMe.mpTarget = nullptr;
    mMe.mRaised.clear();
    code.tick(&mMachine, 0.1f);
    EXPECT_TRUE(mMe.mRaised.empty()) << "no target, nothing this tick";
}

TEST_F(FacingTest, TurnAnchorAndReturn)
{
    ClActionTurnInstanceData turn;
    turn.mAnimId = -1;
    turn.mLooping = true;
    turn.mSpeed = 1.0f;
    turn.mTurnRate = -90.0f;
    turn.mFadeInTime = -1.0f;
    use(&turn);
    ClActionTurn turning;
    mMe.setHeading(-1.0f);
    // Locked on purpose: enter() has to release the heading before tickCollision() turns it.
    mMe.mLocation.mbHeadingLocked = true;
    turning.enter(&mMachine);
    EXPECT_FALSE(mMe.mLocation.mbHeadingLocked);
    turning.tickCollision(&mMachine, 1.0f);
    EXPECT_NEAR(0.0f, turnOff(-1.0f - 1.5707963f, mMe.mLocation.getRotation().z), 1e-5f) << "a negative rate turns right";

    ClActionFaceAnchorInstanceData anchor;
    anchor.mAnimId = -1;
    use(&anchor);
    // All three parts are set, as entering must clear the vertical speed along with the
    // horizontal.
    mMe.mCurVelocity = ClVector3d(1.0f, 2.0f, 3.0f);
    ClActionFaceAnchor().enter(&mMachine);
    EXPECT_EQ(ClVector3d(0.0f, 0.0f, 0.0f), mMe.mCurVelocity);

    ClActionReturnInstanceData back;
    std::strcpy(back.mNextInitialState, "Idle");
    use(&back);
    ClActionReturn returning;
    returning.tick(&mMachine, 0.1f);
    EXPECT_EQ(1u, mMe.mRaised.size());
    const char* before = "Loco";
    // Kept as a pointer so that the last check compares addresses: with an empty name exit() must
    // leave the pointer itself alone, not merely an equal text.
    mMe.mpInitialActionState = before;
    returning.exit(&mMachine, 0);
    EXPECT_STREQ("Idle", mMe.mpInitialActionState);
    back.mNextInitialState[0] = '\0';
    mMe.mpInitialActionState = before;
    returning.exit(&mMachine, 0);
    EXPECT_EQ(before, mMe.mpInitialActionState) << "an empty name changes nothing";
}
} // namespace

namespace
{
// Machine data may give a state a record of another kind: the code then does nothing.
TEST_F(FacingTest, ARecordOfAnotherKindIsLeftAlone)
{
    // A turn record, which none of the three codes in the loop works with. Even the digital
    // facing, which damps on every tick with its own record, must leave the velocity at 1.
    ClActionTurnInstanceData other;
    other.mAnimId = -1;
    other.mTurnRate = 90.0f;
    use(&other);
    mMe.setHeading(0.5f);
    mMe.mCurVelocity = ClVector3d(1.0f, 0.0f, 0.0f);
    ClActionFace face;
    ClActionUserFaceDigital digital;
    ClActionReturn back;
    for (ClActionStateCode* code : {static_cast<ClActionStateCode*>(&face), static_cast<ClActionStateCode*>(&digital),
                                    static_cast<ClActionStateCode*>(&back)})
    {
        code->enter(&mMachine);
        code->tick(&mMachine, 0.1f);
        code->exit(&mMachine, 0);
    }
    EXPECT_FLOAT_EQ(0.5f, mMe.mLocation.getRotation().z);
    EXPECT_EQ(1.0f, mMe.mCurVelocity.x);
    EXPECT_EQ(nullptr, mMe.mpInitialActionState);
    mMachine.mpCharacterObj = nullptr;
    // Here the record does match the action, so the null character is what the call has to cope
    // with; the test passes if it returns.
    ClActionTurn().tickCollision(&mMachine, 0.1f);
}
} // namespace
