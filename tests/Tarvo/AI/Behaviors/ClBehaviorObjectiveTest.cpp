// Objective chains: what the objective behavior measures, when an objective
// ends and what the chain and the finished marker hear.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "Tarvo/AI/Actions/ActionFixture.h"
#include "Tarvo/AI/Behaviors/ClBehaviorObjective.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"

namespace
{
using V = ClVector3d;
using O = ClObjectiveObj;

// Notes the named messages its script would hear: those addressed to it.
struct Marker final : ClObjectiveObj
{
    // Nothing is passed to the base class, so a marker does no more than take notes. The name is
    // tested for null because a string cannot be made from a null pointer.
    bool handleMessage(const ClMsg* msg) override
    {
        if (msg->mType == ClMsg::MSG_OBJECT && msg->mpName && msg->mpReceiver == this)
        {
            mHeard.push_back(msg->mpName);
        }
        return true;
    }
    std::vector<std::string> mHeard;
};

// A character at the origin works through chains of markers, one tick at a time. The objective
// ranges are 1 and 4 and the melee ranges 1.5 and 3, so a distance can tell which pair was used.
class ObjectiveTest : public ActionTest
{
protected:
    ObjectiveTest()
    {
        // tick() reports inputs in this order, so the expected lists must follow it.
        mExtraInputs = {"INP_FAR_OBJECTIVE", "INP_CLOSE_OBJECTIVE", "INP_OBJECTIVE_INFRONT", "INP_SUCCESS",
                        "INP_FAILURE"};
    }
    void SetUp() override
    {
        ActionTest::SetUp();
        mMe.mRecord.mCloseObjectiveRange = 1.0f;
        mMe.mRecord.mFarObjectiveRange = 4.0f;
        mMe.mRecord.mCloseMeleeRange = 1.5f;
        mMe.mRecord.mFarMeleeRange = 3.0f;
        mMe.setHeading(0.0f);
        mTargeting.initialize(&mMe);
        mMe.mpTargeting = &mTargeting;
    }
    void TearDown() override
    {
        // The targeting is a member of the fixture, so the character lets go of it before the base
        // class cleans up.
        mMe.mpTargeting = nullptr;
        ActionTest::TearDown();
    }
    Marker& marker(int type, const V& at, Marker* next = nullptr)
    {
        // A deque keeps references to its elements valid when more are added at the end, which the
        // returned references and the next pointers rely on.
        Marker& m = mMarkers.emplace_back();
        m.mType = type;
        m.setPosition(at);
        m.mpNextObjective = next;
        return m;
    }
    // One frame: the inputs cleared, then the behavior; the inputs it set.
    std::vector<std::string> tick(float dT = 0.1f)
    {
        // Without this an input set in an earlier tick would still be reported.
        mMe.mpAI->mpInputs->ClInputs::clearInputs(nullptr);
        mBehavior.tick(&mMachine, dT);
        std::vector<std::string> set;
        for (const std::string& name : mExtraInputs)
        {
            if (mMe.isInputSet(ClAiConstants::findId(ClAiConstants::eInputs, name.c_str())))
            {
                set.push_back(name);
            }
        }
        return set;
    }
    using S = std::vector<std::string>;

    std::deque<Marker> mMarkers;
    ClTargeting mTargeting;
    ClBehaviorObjective mBehavior;
};

TEST_F(ObjectiveTest, AWalkEndsAtTheMarkerAndTheChainMovesOn)
{
    Marker& wait = marker(O::OBJECTIVE_WAIT, V(0, 0, 0));
    // At 0.9 it is within both the close range of 1 and the far range of 4. It lies along -y,
    // which is straight ahead at heading 0.
    Marker& walk = marker(O::OBJECTIVE_WALK_TO, V(0, -0.9f, 0), &wait);
    mMe.mpAI->setObjective(&walk);
    EXPECT_EQ(tick(), (S{"INP_FAR_OBJECTIVE", "INP_CLOSE_OBJECTIVE", "INP_OBJECTIVE_INFRONT", "INP_SUCCESS"}));
    // The next objective is in place within the tick that ended the last one.
    EXPECT_EQ(mMe.mpAI->mpObjective, &wait);
    EXPECT_EQ(walk.mHeard, S{"OnSuccess"});

    // Straight ahead is in front; ten degrees off is not.
    walk.setPosition(V(0, -3, 0));
    mMe.mpAI->setObjective(&walk);
    EXPECT_EQ(tick(), (S{"INP_FAR_OBJECTIVE", "INP_OBJECTIVE_INFRONT"}));
    // 0.1745 radians is ten degrees. The distance stays at 3, so just the input for the front can
    // change.
    walk.setPosition(V(3 * std::sin(0.1745f), -3 * std::cos(0.1745f), 0));
    EXPECT_EQ(tick(), S{"INP_FAR_OBJECTIVE"});
}

TEST_F(ObjectiveTest, TimeAndCountLimitsEndAnObjective)
{
    // Ten units straight up is past the far range and not in front, so the ticks before the end
    // report nothing at all.
    Marker& wait = marker(O::OBJECTIVE_WAIT, V(0, 0, 10));
    wait.mTime = 3.0f;
    mMe.mpAI->setObjective(&wait);
    EXPECT_TRUE(tick(1.0f).empty());
    EXPECT_TRUE(tick(1.0f).empty());
    EXPECT_EQ(tick(1.0f), S{"INP_SUCCESS"}) << "the tick whose timer reaches the time";
    EXPECT_EQ(mMe.mpAI->mpObjective, nullptr) << "the end of the chain";

    // A time of 0 means no limit: 20 ticks of 10 s pass without an end.
    wait.mTime = 0.0f;
    mMe.mpAI->setObjective(&wait);
    for (int i = 0; i < 20; ++i)
    {
        tick(10.0f);
    }
    EXPECT_EQ(mMe.mpAI->mpObjective, &wait) << "no time limit";
    // The count ends the objective once it reaches the number asked for, here 2 of 2, with the
    // time limit still off.
    wait.mNumTimes = 2;
    mMe.mpAI->mObjectiveCounter = 2;
    EXPECT_EQ(tick(), S{"INP_SUCCESS"});
    EXPECT_EQ(wait.mHeard, (S{"OnSuccess", "OnSuccess"}));
}

// A failure moves the chain on just as a success does; the message and the input tell the two
// apart.
TEST_F(ObjectiveTest, AnAttackWithoutATargetFailsAndShootThisOverridesTheTargetUntilTheNext)
{
    Marker& walk = marker(O::OBJECTIVE_WALK_TO, V(0, -10, 0));
    Marker& attack = marker(O::OBJECTIVE_ATTACK, V(0, 0, 0), &walk);
    mMe.mpAI->setObjective(&attack);
    EXPECT_EQ(tick(), S{"INP_FAILURE"});
    EXPECT_EQ(attack.mHeard, S{"OnFailure"});
    EXPECT_EQ(mMe.mpAI->mpObjective, &walk);

    // With a target the melee ranges measure to it, bodies taken off.
    ActionCharacter& foe = other(V(0, -3.5f, 0), 0);
    // The foe is 3.5 away, less 0.5 for each body. The marker of the attack stands where the
    // character does, so measuring to it instead would also have set the close input.
    foe.mRecord.mSeparationCollisionRadiusXY = 0.5f;
    mMe.mRecord.mSeparationCollisionRadiusXY = 0.5f;
    mMe.mpTarget = &foe;
    mMe.mpAI->setObjective(&attack);
    EXPECT_EQ(tick(), (S{"INP_FAR_OBJECTIVE", "INP_OBJECTIVE_INFRONT"})) << "2.5 apart: within far 3, not close 1.5";

    Marker& shoot = marker(O::OBJECTIVE_SHOOT_THIS, V(5, 0, 0), &walk);
    // At 0.1 s a tick the timer reads 0.1, 0.2 and 0.3, so the third tick is the first to reach
    // 0.25 and ends the objective.
    shoot.mTime = 0.25f;
    mMe.mpAI->setObjective(&shoot);
    tick();
    EXPECT_TRUE(mTargeting.mbTargetOverride);
    EXPECT_EQ(mTargeting.mpCurTarget, &shoot);
    tick();
    tick();
    EXPECT_EQ(mMe.mpAI->mpObjective, &walk);
    // The override outlives its objective by the end of that tick, and the walk's first tick
    // clears it.
    tick();
    EXPECT_FALSE(mTargeting.mbTargetOverride) << "removed in the first tick of the next";
}
} // namespace
