/*
 * Checks which actions let a character's steering run, by watching its refresh timer. A behavior
 * with three actions is written and loaded, and a character is made that runs it. Each case then
 * sets the steer flags, enters one action and ticks it, so the timer tells whether steering took
 * its step.
 */
#include <gtest/gtest.h>

#include "Tarvo/AI/Actions/ClActionFace.h"
#include "Tarvo/AI/Actions/ClActionNav.h"
#include "Tarvo/StateMachine/AiFixture.h"
#include "support/StillActor.h"

namespace
{
class ClCharacterObjSteeringTest : public AiTest
{
};

// Steering runs only in face and navigation actions whose data ask for it;
// otherwise it is reset every frame.
TEST_F(ClCharacterObjSteeringTest, OnlyFaceAndNavigationActionsThatAskForItSteer)
{
    // The order of the states matters: Face is 0 and Nav is 1, and the instance data below is
    // fetched by those numbers and cast without a check.
    Writer actions;
    actions.addState("Face", act("ACTION_FACE"), {});
    actions.addState("Nav", act("ACTION_NAV"), {});
    actions.addState("Anim", act("ACTION_PLAY_ANIM"), {});
    Writer behaviors;
    behaviors.addState("Loiter", beh("BEHAVIOR_LOITER"), {});
    load(behaviors, {{"BEHAVIOR_LOITER", actions}});
    TestCharacter* c = makeCharacter();
    ClActionStateMachine* m = c->mpCurActionStateMachine;
    ASSERT_NE(m, nullptr);
    StillActor actor;
    c->mpActor = &actor;
    c->mSteering.initialize(c, STEER_WALKING);
    ASSERT_TRUE(c->mSteering.mInitialized);

    struct Case
    {
        const char* mpState;
        bool mSteer;
        bool mSteers;
    } const cases[] = {
        {"Face", true, true}, {"Face", false, false}, {"Nav", true, true}, {"Nav", false, false}, {"Anim", true, false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(std::string(k.mpState) + (k.mSteer ? " steer" : ""));
        // Both flags are set in each case, so the Anim case shows that other actions' flags do not
        // make it steer.
        static_cast<ClActionFaceInstanceData*>(m->mappStateInstanceData[0])->mbSteer = k.mSteer;
        static_cast<ClActionNavInstanceData*>(m->mappStateInstanceData[1])->mbSteer = k.mSteer;
        m->reset(k.mpState);
        m->handleStateEnter();
        ASSERT_STREQ(curAction(c), k.mpState);
        // A steering step counts down to its next refresh.
        c->mSteering.mSteeringUpdateTimer = 10.0f;
        // Two steps of 0.25 take 10 to exactly 9.5, which a float holds without rounding.
        c->tickAction(0.25f);
        c->tickAction(0.25f);
        EXPECT_EQ(c->mSteering.mSteeringUpdateTimer, k.mSteers ? 9.5f : 10.0f);
        // A zero frame does not steer.
        c->tickAction(0.0f);
        EXPECT_EQ(c->mSteering.mSteeringUpdateTimer, k.mSteers ? 9.5f : 10.0f);
    }
    c->mpActor = nullptr;
}
} // namespace
