// Groups of AI characters under a script: membership, orders as inputs, and
// the congregate order's centre and follow ranges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarvo/AI/Actions/ActionFixture.h"
#include "Tarvo/AI/Behaviors/ClBehaviorGroup.h"
#include "Tarvo/AI/ClGroupAiScriptObj.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"

namespace
{
using V = ClVector3d;
using G = ClGroupAiScriptObj;

// Adds nothing to its base; being final, it can be held by value in the fixture and is destroyed
// as its own type.
struct TestGroup final : ClGroupAiScriptObj
{
};

class GroupAiTest : public ActionTest
{
protected:
    // The extra input names are filled in here rather than in a SetUp because googletest
    // constructs the fixture before it calls SetUp, so they are in place when the base sets up.
    GroupAiTest()
    {
        mExtraInputs = {"INP_GROUP_ATTACK", "INP_GROUP_LOITER", "INP_GROUP_CONGREGATE", "INP_GROUP_CHARGE",
                        "INP_GROUP_FLEE",   "INP_CLOSE_FOLLOW", "INP_FAR_FOLLOW",       "INP_EXTREME_FOLLOW"};
    }
    void TearDown() override
    {
        // Group and member point at each other, so both groups are disbanded while the characters
        // and the groups still exist; only then does the base take its part down.
        mGroup.disband();
        mOther.disband();
        ActionTest::TearDown();
    }
    static int input(const char* name) { return ClAiConstants::findId(ClAiConstants::eInputs, name); }
    // Returns those of the names whose input is set, in the order they were passed and not the
    // order in which they were set, so expected vectors must follow the argument's order.
    static std::vector<std::string> set(const ClCharacterObj& c, std::initializer_list<const char*> names)
    {
        std::vector<std::string> out;
        for (const char* name : names)
        {
            if (c.isInputSet(input(name)))
            {
                out.push_back(name);
            }
        }
        return out;
    }
    // The qualified call runs the ClInputs version itself, even if the object's type overrides
    // clearInputs.
    static void clear(ActionCharacter& c) { c.mpAI->mpInputs->ClInputs::clearInputs(nullptr); }
    // Lists the characters by slot, so comparing the result checks the order of the members as
    // well as who belongs.
    std::vector<ClCharacterObj*> members() const
    {
        std::vector<ClCharacterObj*> out;
        for (int i = 0; i < mGroup.getNumMembers(); ++i)
        {
            out.push_back(mGroup.getMember(i)->mpCharObj);
        }
        return out;
    }

    TestGroup mGroup;
    TestGroup mOther;
};

TEST_F(GroupAiTest, MembersJoinOnceLeaveInOrderAndBelongToOneGroup)
{
    ActionCharacter& a = other(V(0, 0, 0), 2);
    ActionCharacter& b = other(V(1, 0, 0), 2);
    ActionCharacter& c = other(V(2, 0, 0), 2);
    mGroup.addMember(&a);
    mGroup.addMember(&b);
    mGroup.addMember(&c);
    mGroup.addMember(&a);
    EXPECT_EQ(members(), (std::vector<ClCharacterObj*>{&a, &b, &c}));
    EXPECT_TRUE(mGroup.isActive());
    EXPECT_EQ(b.mpAI->mpGroupScriptObj, &mGroup);

    // Orders go by slot: 2 is c, while 5 has nobody in it. Once b leaves slot 1, c moves down from
    // 2 to 1 and must still have GOT_FLEE there, and the order to the empty slot must not turn up
    // on a.
    mGroup.giveOrder(2, G::GOT_FLEE);
    mGroup.giveOrder(5, G::GOT_ATTACK);
    mGroup.removeMember(&b);
    EXPECT_EQ(members(), (std::vector<ClCharacterObj*>{&a, &c}));
    EXPECT_EQ(mGroup.getOrderTypeForMember(&c), G::GOT_FLEE) << "moved down with its order";
    EXPECT_EQ(mGroup.getOrderTypeForMember(&a), G::GOT_NONE);
    EXPECT_EQ(b.mpAI->mpGroupScriptObj, nullptr);
    EXPECT_EQ(mGroup.getOrderTypeForMember(&b), G::GOT_NONE);

    // Joining another group leaves the first.
    mOther.addMember(&c);
    EXPECT_EQ(members(), (std::vector<ClCharacterObj*>{&a}));
    EXPECT_EQ(c.mpAI->mpGroupScriptObj, &mOther);

    // A character that goes leaves its group whether or not the script hears it.
    a.mpAI->prepForDestroy();
    EXPECT_EQ(mGroup.getNumMembers(), 0);
    EXPECT_FALSE(mGroup.isActive()) << "the last one out";

    // The group is empty again at this point, so the loop offers exactly one character more than
    // it may hold.
    for (int i = 0; i < G::scMaxMembers + 1; ++i)
    {
        mGroup.addMember(&other(V(float(i), 5, 0), 2));
    }
    EXPECT_EQ(mGroup.getNumMembers(), G::scMaxMembers) << "a ninth is refused";
    // Taken before disband(), after which no slot is left to reach the character through.
    ClCharacterObj* first = mGroup.getMember(0)->mpCharObj;
    mGroup.disband();
    EXPECT_EQ(mGroup.getNumMembers(), 0);
    EXPECT_EQ(first->mpAI->mpGroupScriptObj, nullptr);
    EXPECT_FALSE(mGroup.isActive());
}

TEST_F(GroupAiTest, OrdersReachTheMembersAsInputsEveryTick)
{
    ActionCharacter& a = other(V(0, 0, 0), 2);
    ActionCharacter& b = other(V(1, 0, 0), 2);
    ActionCharacter& c = other(V(2, 0, 0), 2);
    for (ActionCharacter* m : {&a, &b, &c})
    {
        mGroup.addMember(m);
    }
    mGroup.giveOrder(0, G::GOT_ATTACK);
    mGroup.giveOrder(1, G::GOT_CONGREGATE);
    mGroup.giveOrder(2, 17);
    mGroup.tickAction(0.1f);
    const auto orders = {"INP_GROUP_ATTACK", "INP_GROUP_LOITER", "INP_GROUP_CONGREGATE", "INP_GROUP_CHARGE",
                         "INP_GROUP_FLEE"};
    EXPECT_EQ(set(a, orders), std::vector<std::string>{"INP_GROUP_ATTACK"});
    EXPECT_EQ(set(b, orders), std::vector<std::string>{"INP_GROUP_CONGREGATE"});
    EXPECT_TRUE(set(c, orders).empty()) << "an order past the table sets nothing";

    // A member whose AI no longer points here is dropped before the tick.
    b.mpAI->mpGroupScriptObj = nullptr;
    // The first tick left INP_GROUP_CONGREGATE set on b. Without this clear, the last check could
    // not tell that old input from one set by the second tick.
    clear(b);
    mGroup.tickAction(0.1f);
    EXPECT_EQ(members(), (std::vector<ClCharacterObj*>{&a, &c}));
    EXPECT_TRUE(set(b, orders).empty());
}

TEST_F(GroupAiTest, CongregatingMembersFollowTheCentreOfTheirOrder)
{
    const auto follows = {"INP_CLOSE_FOLLOW", "INP_FAR_FOLLOW", "INP_EXTREME_FOLLOW"};
    ActionCharacter& a = other(V(0, 0, 0), 2);
    ActionCharacter& b = other(V(6, 0, 0), 2);
    ActionCharacter& c = other(V(3, 0, 0), 2);
    ClTargeting targeting;
    for (ActionCharacter* m : {&a, &b, &c})
    {
        mGroup.addMember(m);
        // The ranges nest, and a follow input is set when the gap to the centre is inside its
        // range. The gap is the distance less both radii: from b to a it is 6 - 0.5 - 0.5 = 5,
        // which is not inside 5 but is inside 10, so only the extreme input is set.
        m->mCharacterStats.mCloseFollowRange = 2.0f;
        m->mCharacterStats.mFarFollowRange = 5.0f;
        m->mCharacterStats.mExtremeFollowRange = 10.0f;
        m->mRecord.mSeparationCollisionRadiusXY = 0.5f;
    }
    b.mpTargeting = &targeting;
    mGroup.giveOrder(0, G::GOT_CONGREGATE);
    mGroup.giveOrder(1, G::GOT_CONGREGATE);
    mGroup.giveOrder(2, G::GOT_ATTACK);
    ClBehaviorGroup behavior;
    // Runs one behaviour tick as the given character and returns its follow inputs. Clearing first
    // keeps results of an earlier call out, and the shared machine is left pointing at that
    // character.
    auto tickAs = [&](ActionCharacter& who, std::initializer_list<const char*> inputs)
    {
        clear(who);
        for (const char* name : inputs)
        {
            who.setInput(input(name));
        }
        mMachine.mpCharacterObj = &who;
        behavior.tick(&mMachine, 0.1f);
        return set(who, follows);
    };

    // Of the two congregating, the centre is the first (the attacker does
    // not count): b is 6 away, 5 after the bodies.
    EXPECT_EQ(tickAs(b, {"INP_GROUP_CONGREGATE"}), std::vector<std::string>{"INP_EXTREME_FOLLOW"});
    // The centre is a's own position; an average of a and b would have given 3.
    EXPECT_EQ(targeting.mGroupTargetPos.x, 0.0f);
    EXPECT_EQ(tickAs(a, {"INP_GROUP_CONGREGATE"}).size(), 3u) << "its own centre";
    EXPECT_TRUE(tickAs(b, {"INP_GROUP_CONGREGATE", "INP_GROUP_ATTACK"}).empty()) << "attacking wins";

    // A single congregating member is its own centre.
    mGroup.giveOrder(0, G::GOT_LOITER);
    // With a loitering, b is the only one left congregating, so the centre moves to x = 6, its own
    // position, and all three ranges hold.
    EXPECT_EQ(tickAs(b, {"INP_GROUP_CONGREGATE"}).size(), 3u);
    EXPECT_EQ(targeting.mGroupTargetPos.x, 6.0f);
    // Gives the machine back the fixture's own character, which tickAs had replaced.
    mMachine.mpCharacterObj = &mMe;
}
} // namespace
