// The follow ranges a companion reads from its distance to its leader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarvo/AI/Actions/ActionFixture.h"
#include "Tarvo/AI/Behaviors/ClBehaviorFollow.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"

namespace
{
using V = ClVector3d;

// Sets the follower's ranges to 2, 5 and 10, far enough apart that a single distance tells which
// of them were tested.
class FollowTest : public ActionTest
{
protected:
    FollowTest() { mExtraInputs = {"INP_CLOSE_FOLLOW", "INP_FAR_FOLLOW", "INP_EXTREME_FOLLOW"}; }
    void SetUp() override
    {
        ActionTest::SetUp();
        ClCharacterManager::reset();
        mMe.mCharacterStats.mCloseFollowRange = 2.0f;
        mMe.mCharacterStats.mFarFollowRange = 5.0f;
        mMe.mCharacterStats.mExtremeFollowRange = 10.0f;
    }
    // Reads the inputs in a fixed order, close to extreme, so the result can be compared directly
    // with a list written in that order.
    std::vector<std::string> follows() const
    {
        std::vector<std::string> set;
        for (const char* name : {"INP_CLOSE_FOLLOW", "INP_FAR_FOLLOW", "INP_EXTREME_FOLLOW"})
        {
            if (mMe.isInputSet(ClAiConstants::findId(ClAiConstants::eInputs, name)))
            {
                set.push_back(name);
            }
        }
        return set;
    }
};

// Each range is an input of its own, so a leader who is close sets all three. With both radii at
// 0.5 a leader 4.5 away counts as 3.5: past 2, but within 5 and 10.
TEST_F(FollowTest, TheThreeRangesAreTestedApartWithTheBodiesTakenOff)
{
    using S = std::vector<std::string>;
    const S all = {"INP_CLOSE_FOLLOW", "INP_FAR_FOLLOW", "INP_EXTREME_FOLLOW"};
    struct Case
    {
        V mLeader;
        bool mbOnLedge;
        float mRadius;
        S mSet;
    };
    // On a ledge the height is left out when the leader is near: 3 straight up counts as 0. Off
    // the ledge the same 3 is past the close range of 2. At 11 even the extreme range of 10 is
    // passed and nothing is set.
    const Case cases[] = {
        {V(0, 0, 0), false, 0.5f, all},
        {V(4.5f, 0, 0), false, 0.5f, {"INP_FAR_FOLLOW", "INP_EXTREME_FOLLOW"}}, // 3.5 apart
        {V(0, 0, 3), true, 0.0f, all},                                          // hanging straight above
        {V(0, 0, 3), false, 0.0f, {"INP_FAR_FOLLOW", "INP_EXTREME_FOLLOW"}},
        {V(6, 0, 3), true, 0.0f, {"INP_EXTREME_FOLLOW"}}, // past the far range: the full 6.7
        {V(11, 0, 0), false, 0.0f, {}},
    };
    ActionCharacter& leader = other(V(0, 0, 0), 0);
    for (const Case& c : cases)
    {
        // Inputs left from the row before would otherwise count for this one. The qualified name
        // calls the version in ClInputs itself, whatever the object's class overrides.
        mMe.mpAI->mpInputs->ClInputs::clearInputs(nullptr);
        leader.setPosition(c.mLeader);
        leader.mbOnLedge = c.mbOnLedge;
        mMe.mRecord.mSeparationCollisionRadiusXY = c.mRadius;
        leader.mRecord.mSeparationCollisionRadiusXY = c.mRadius;
        ClBehaviorFollow::setFollowInputs(&mMe, &leader);
        EXPECT_EQ(follows(), c.mSet) << "leader at (" << c.mLeader.x << ", " << c.mLeader.z << ")"
                                     << (c.mbOnLedge ? " on a ledge" : "");
    }

    // Without a human-controlled leader the follower counts as close.
    leader.setPosition(V(50, 0, 0));
    // A distance of 50 would set none of the inputs, so all three being set shows that the
    // distance to this character was not used.
    mMe.mpAI->mpInputs->ClInputs::clearInputs(nullptr);
    ClBehaviorFollow behavior;
    behavior.tick(&mMachine, 0.1f);
    EXPECT_EQ(follows(), all);
}
} // namespace
