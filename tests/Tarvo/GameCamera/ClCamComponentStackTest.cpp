/*
 * Drives a camera component stack through its frame phases: components wait in an add queue, the
 * add phase moves them to the active list and drops expired ones, the component phase ticks them,
 * and a requested clear empties the list. Recorder components write their callbacks into one
 * shared event list, so the tests can compare call order as well as results. Later tests link two
 * stacks and let a database row choose and configure the stack's own components. The recorders
 * keep a reference to the event list, so the list has to be declared before them.
 */
#include "Tarvo/GameCamera/ClCamComponentStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarvo/DB/ClCameraDB.h"
#include "Tarvo/DB/DbFixture.h"
#include "support/DbWriter.h"

namespace
{
using Events = std::vector<std::string>;

// Writes down every call it gets; its tick adds its step to out's field of
// view and notes the field of view it read in.
class Recorder final : public ClCamComponent
{
public:
    // An owner given here puts the recorder in that stack's catalogue through the base
    // constructor. Without one, mpOwner starts null and the recorder enters a stack only by being
    // queued.
    Recorder(const char* name, Events& events, ClCamComponentStack* owner = nullptr, float step = 1.0f)
        : ClCamComponent(QzMakeSymbol(name), owner), mpName(name), mEvents(events), mStep(step)
    {
    }

    void onInitialize() override { note("init"); }
    void onActivate(const ClCameraParams& in, ClCameraParams& out) override
    {
        // Notes the call and then hands on to the base, so recording does not replace the base
        // class's own activation.
        note("activate");
        ClCamComponent::onActivate(in, out);
    }
    void onDeactivate(ClCameraParams& in, ClCameraParams& out) override
    {
        note("deactivate");
        ClCamComponent::onDeactivate(in, out);
    }
    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override
    {
        // The field of view is cut to an int to keep the event text exact: 40.0 gives "tick 40".
        // The suffix shows isLocked as it stands during the tick.
        note("tick " + std::to_string(int(in.fov)) + (isLocked ? " locked" : ""));
        // Adds to out instead of assigning, so the steps of several components sum up, while in
        // stays as it was for the components after this one.
        out.fov += mStep;
    }
    void onTickComplete() override { note("complete"); }
    void buildFromRecord(const ClCameraRecord*) override { note("build"); }
    void inherit() override { note("inherit"); }

    void note(const std::string& what) { mEvents.push_back(std::string(mpName) + " " + what); }

    // A borrowed pointer; the tests pass string literals, which last for the whole program.
    const char* mpName;
    Events& mEvents;
    float mStep;
};

// Copies the active list into a vector so that one comparison checks both membership and order.
// The copy does not follow later changes to the stack.
std::vector<ClCamComponent*> active(ClCamComponentStack& stack)
{
    std::vector<ClCamComponent*> list;
    for (unsigned int i = 0; i < stack.mActiveComponentStack.getCount(); ++i)
    {
        list.push_back(stack.mActiveComponentStack[i]);
    }
    return list;
}

TEST(ClCamComponentStackTest, TheTenMembersOpenTheCatalogueInOrderUnderTheirNames)
{
    ClCamComponentStack stack;
    const char* names[] = {"CameraSettings", "RelativePosition", "CharacterOffsetCam", "FovLerp",      "WorldCollision",
                           "Rudi",           "CamSubjectAlpha",  "Standard3rdPerson",  "CombatLookAt", "Explicit"};
    // An ASSERT, because the loop below indexes ten entries.
    ASSERT_EQ(stack.mComponentCatalog.getCount(), 10u);
    for (unsigned int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(stack.mComponentCatalog[i]->getSymbolicName(), QzMakeSymbol(names[i])) << names[i];
        EXPECT_EQ(stack.mComponentCatalog[i]->mpOwner, &stack);
    }
    // The lookup returns the stack's own member, not a copy, and an unknown name gives null.
    EXPECT_EQ(stack.getCamComponent<ClCamComponent>(QzMakeSymbol("Explicit")), &stack.mComponenetExplicit);
    EXPECT_EQ(stack.getCamComponent<ClCamComponent>(QzMakeSymbol("Nothing")), nullptr);
    // Six places are left for components built with the stack as owner.
    Events events;
    // Each recorder is allocated on its own, so its address stays the same while the vector grows;
    // the catalogue refers to components by pointer.
    std::vector<std::unique_ptr<Recorder>> extra;
    // Seven recorders compete for six places: the ten members and six of these make 16, and the
    // seventh leaves the count unchanged.
    for (int i = 0; i < 7; ++i)
    {
        extra.push_back(std::make_unique<Recorder>("extra", events, &stack));
    }
    EXPECT_EQ(stack.mComponentCatalog.getCount(), 16u);
    EXPECT_FALSE(stack.addComponentToCatalog(extra[0].get()));
    // A component without an owner is in no catalogue.
    Recorder loose("loose", events);
    EXPECT_EQ(loose.mpOwner, nullptr);
}

TEST(ClCamComponentStackTest, PhasesQueueTickInOrderFromOneInAndExpireOnlyTimedComponentsBelowZero)
{
    Events events;
    ClCamComponentStack stack;
    Recorder a("a", events), b("b", events, nullptr, 10.0f), timed("timed", events), zero("zero", events),
        never("never", events);
    for (Recorder* r : {&a, &b, &timed, &zero, &never})
    {
        ASSERT_TRUE(stack.addComponentToStackBottom(r));
    }
    EXPECT_FALSE(stack.addComponentToStackBottom(&a)) << "queued twice";
    // With ticks of 0.1, timed goes from 0.15 to 0.05 to about -0.05, and zero from 0.1 to 0 to
    // -0.1. Expiry needs a value below zero, so both outlast the first tick and leave after the
    // second.
    timed.setTickDuration(0.15f);
    zero.setTickDuration(0.1f);
    // A negative duration set from the start means untimed. It must not be taken for time that has
    // run out, or this component would be dropped at the first add phase.
    never.setTickDuration(-1.0f);
    EXPECT_FALSE(never.isTicking());

    ClCameraParams params;
    params.fov = 40.0f;
    // The result is the number of components taken in from the queue: five here, and 0 below when
    // nothing is waiting.
    EXPECT_EQ(stack.tickPhase_AddComponents(0.1f, &params), 5);
    EXPECT_EQ(params.dT, 0.1f);
    EXPECT_EQ(active(stack), (std::vector<ClCamComponent*>{&a, &b, &timed, &zero, &never}));
    EXPECT_EQ(a.mpOwner, &stack) << "the add phase owns what it takes in";
    // A component is refused while it is queued and also while it is active, so it cannot stand in
    // the stack twice and tick twice a frame.
    EXPECT_FALSE(stack.addComponentToStackBottom(&a)) << "already active";
    // Drops whatever the add phase recorded, so the comparison below holds the events of the tick
    // phase alone.
    events.clear();
    // The phase makes two passes: every component ticks before the first one gets its complete
    // call. A component can therefore rely on the whole stack having ticked when onTickComplete
    // runs.
    stack.tickPhase_ComponentStack(0.1f, &params, nullptr);
    // Every component reads last frame's 40 and adds into the same out.
    EXPECT_EQ(events, (Events{"a tick 40 locked", "b tick 40 locked", "timed tick 40 locked", "zero tick 40 locked",
                              "never tick 40 locked", "a complete", "b complete", "timed complete", "zero complete",
                              "never complete"}));
    // 40 + 1 + 10 + 1 + 1 + 1 = 54: b adds 10 and the other four add 1 each.
    EXPECT_FLOAT_EQ(params.fov, 54.0f);
    // The lock holds only for the phase; it was set in the tick events above and is off again
    // here.
    EXPECT_FALSE(a.isLocked);

    // zero's time is now exactly 0: kept; timed has 0.05 left.
    events.clear();
    EXPECT_EQ(stack.tickPhase_AddComponents(0.1f, &params), 0);
    EXPECT_EQ(active(stack).size(), 5u);
    stack.tickPhase_ComponentStack(0.1f, &params, nullptr);
    // Both drop below 0 in this tick and, side by side, leave in the next add phase.
    events.clear();
    // timed and zero are neighbours in the list, which tests removal during the walk: a loop that
    // stepped on after taking out timed would pass over zero.
    stack.tickPhase_AddComponents(0.1f, &params);
    EXPECT_EQ(events, (Events{"timed deactivate", "zero deactivate"}));
    EXPECT_EQ(active(stack), (std::vector<ClCamComponent*>{&a, &b, &never}));
    // Expiry also gives up ownership, undoing what the add phase set.
    EXPECT_EQ(timed.mpOwner, nullptr);
    for (int i = 0; i < 3; ++i)
    {
        stack.tickPhase_ComponentStack(1.0f, &params, nullptr);
        stack.tickPhase_AddComponents(1.0f, &params);
    }
    EXPECT_EQ(active(stack).size(), 3u) << "an untimed component is never expired";

    // A clear request deactivates and drops every active component at the next clear phase.
    stack.tickPhase_ClearStack(0.1f, &params);
    // Without a request the clear phase leaves the list alone.
    EXPECT_EQ(active(stack).size(), 3u);
    stack.mDoClearStack = true;
    events.clear();
    stack.tickPhase_ClearStack(0.1f, &params);
    EXPECT_EQ(events, (Events{"a deactivate", "b deactivate", "never deactivate"}));
    EXPECT_TRUE(active(stack).empty());
    // The phase takes the request back, so one request clears the stack once and components added
    // later are kept.
    EXPECT_FALSE(stack.mDoClearStack);
}

TEST(ClCamComponentStackTest, RemovalSearchesTheStacksBelowAndAPushedStackInheritsTimedComponentsLast)
{
    Events events;
    ClCamComponentStack below, top;
    Recorder timed("timed", events), plain("plain", events), own("own", events);
    timed.setTickDuration(5.0f);
    below.addComponentToStackBottom(&plain);
    below.addComponentToStackBottom(&timed);
    ClCameraParams params;
    below.tickPhase_AddComponents(0.0f, &params);

    // own is still waiting in the queue when timed is inherited, and after the add phase it stands
    // ahead of timed.
    top.addComponentToStackBottom(&own);
    events.clear();
    top.inheritTickingComponents(&below);
    // plain has no duration and is not taken over. timed gets an inherit call here and no second
    // build or init.
    EXPECT_EQ(events, (Events{"timed inherit"}));
    top.tickPhase_AddComponents(0.0f, &params);
    EXPECT_EQ(active(top), (std::vector<ClCamComponent*>{&own, &timed}));
    EXPECT_EQ(active(below), (std::vector<ClCamComponent*>{&plain, &timed})) << "it stays below as well";
    EXPECT_EQ(timed.mDuration, 5.0f) << "the base keeps its remaining time";

    // The world-collision member runs once more in the new stack, then expires.
    below.mComponentWorldCollision.setTickDuration(2.0f);
    below.addComponentToStackBottom(&below.mComponentWorldCollision);
    below.tickPhase_AddComponents(0.0f, &params);
    ClCamComponentStack next;
    next.inheritTickingComponents(&below);
    // Inheriting replaces the 2 seconds set above by -1, whereas timed kept its 5 through the base
    // version.
    EXPECT_EQ(below.mComponentWorldCollision.mDuration, -1.0f);

    // This link is what lets a removal asked of top go on to below.
    top.mpPrevStack = &below;
    events.clear();
    // The result speaks only for the stack that was asked: it is false although plain has been
    // deactivated and taken out of below.
    EXPECT_FALSE(top.removeComponentFromStack(&plain, &params)) << "removed below, not here";
    EXPECT_EQ(events, (Events{"plain deactivate"}));
    // below held plain, timed and its world-collision member; the last two remain.
    EXPECT_EQ(active(below).size(), 2u);
    // Removal also works with null for the parameters.
    EXPECT_TRUE(top.removeComponentFromStack(&own, nullptr));
    EXPECT_EQ(active(top), (std::vector<ClCamComponent*>{&timed}));
    Recorder stranger("stranger", events);
    EXPECT_FALSE(top.removeComponentFromStack(&stranger, &params));
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the test that needs the database
// gets a fixture class of its own.
class ClCamComponentStackRowTest : public DbFixture
{
};

TEST_F(ClCamComponentStackRowTest, ARowQueuesItsNamedComponentsOnceAndConfiguresEachTime)
{
    // Five component columns give three queue entries: "Missing" names no component and is
    // skipped, and the second Standard3rdPerson is already queued. The order is that of first
    // mention.
    ASSERT_TRUE(load("CameraDB", DbWriter()
                                     .row()
                                     .setString("NAME", "follow")
                                     .setString("COMPONENT0", "Standard3rdPerson")
                                     .setString("COMPONENT1", "Missing")
                                     .setString("COMPONENT2", "WorldCollision")
                                     .setString("COMPONENT3", "Standard3rdPerson")
                                     .setString("COMPONENT4", "CameraSettings")
                                     .setFloat("STANDARD3RDPERSON_HEIGHT", 3.0f)
                                     .setFloat("STANDARD3RDPERSON_HEIGHT_MAX", 6.0f)
                                     .setFloat("WORLDCOLLISION_SWEPTSPHERERADIUS", 0.5f)
                                     .setFloat("CAMERASETTINGS_FOV", 50.0f)
                                     .write()));
    const ClCameraRecord* row = ClCameraDB::instance().getRecordByName("follow");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->mCamSubjectAlphaData.mSmallestAlphaAllowed, 0.0f) << "the builder's default";
    ClCamComponentStack stack;
    // A null record is refused with false.
    EXPECT_FALSE(stack.buildFromRecord(nullptr));
    ASSERT_TRUE(stack.buildFromRecord(row));
    ASSERT_EQ(stack.mAddComponentQueue.getCount(), 3u);
    EXPECT_EQ(stack.mAddComponentQueue[0], &stack.mComponentStandard3rdPerson);
    EXPECT_EQ(stack.mAddComponentQueue[1], &stack.mComponentWorldCollision);
    EXPECT_EQ(stack.mAddComponentQueue[2], &stack.mComponentCameraSettings);
    EXPECT_EQ(stack.mComponentStandard3rdPerson.mPrimeHeight, 3.0f);
    // The row's maximum of 6 plus 2 gives 8. The row sets no minimum, and the other sum, with the
    // prime height of 3, stays below that.
    EXPECT_EQ(stack.mComponentStandard3rdPerson.mOverViewHeight, 8.0f) << "max + 2 beats min + prime";
    EXPECT_EQ(stack.mComponentWorldCollision.mRadius, 0.5f);
    EXPECT_EQ(stack.mComponentCameraSettings.mFOV, 50.0f);

    // Activation takes the queue in, initialises and activates in order; the
    // settings give the lens.
    ClCameraParams in, out;
    stack.onActivate(in, out);
    EXPECT_EQ(stack.mActiveComponentStack.getCount(), 3u);
    EXPECT_TRUE(stack.mComponentCameraSettings.isActive());
    EXPECT_EQ(out.fov, 50.0f);
    // An active component is found before a catalogued one of the same name.
    Events events;
    // Built without an owner, so it is not in the catalogue and can be found only through the
    // active list. The stack's own "Explicit" member is still catalogued, which makes the lookup
    // below choose between the two.
    Recorder twin("Explicit", events);
    stack.addComponentToStackBottom(&twin);
    stack.tickPhase_AddComponents(0.0f, &out);
    EXPECT_EQ(stack.getCamComponent<ClCamComponent>(QzMakeSymbol("Explicit")), &twin);
}
} // namespace
