/*
 * Tests how targets hand out attack permission and how attackers learn that a target is gone. Each
 * targetable attribute holds a list of the objects that target it. On process the manager sets an
 * input on a limited number of them, in list order, and the list is re-sorted by distance from
 * time to time. Removing the attribute sends a message to each attacker and empties the list. List
 * nodes come from one pool shared by all lists, which must be initialised first.
 */
#include "Tarvo/GameAttribs/ClTargetableManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/AI/AiInputsOnDisc.h"
#include "support/MachineFixtures.h"

namespace
{
// A character that notes the target messages it hears.
class Attacker : public ClCharacterObj
{
public:
    // Its inputs need an AI, made once the inputs table is bound.
    Attacker() { mpAI = &mOwnAI; }

    bool handleMessage(const ClMsg* msg) override
    {
        if (msg->mType == MSG_TARGET)
        {
            // The cast is valid only because the type was checked just above.
            const ClMsgTarget* target = static_cast<const ClMsgTarget*>(msg);
            mHeard.push_back({target->mpObj, target->mType});
        }
        return true;
    }

    struct Heard
    {
        const ClAttributeObj* mpObj;
        TARGET_MSG_TYPE mType;
    };
    std::vector<Heard> mHeard;
    // mpAI points at this member, so a copied Attacker would still refer to the AI of the
    // original.
    ClAIObj mOwnAI;
};

class ClTargetableManagerTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        // Bound before anything else uses it: permission() finds its id by name, and the attackers
        // built in the tests depend on the table.
        mInputs.bind({"NONE", "INP_ATTACK_PERMISSION"});
        ClTarget::initializePools();
        ClTargetableManager::resetNamedIds();
        mManager.removeAll();
        mTarget.setPosition(ClVector3d(0, 0, 0));
        // The list has to know its target, which is the object named in the messages to attackers.
        mAttrib.mTargetMeList.initialize(&mTarget);
    }
    void TearDown() override
    {
        mAttrib.mTargetMeList.clear();
        mManager.removeAll();
        mInputs.unbind();
        HeapTest::TearDown();
    }

    int permission() const { return ClAiConstants::stringToId(ClAiConstants::eInputs, "INP_ATTACK_PERMISSION"); }

    AiInputsOnDisc mInputs;
    ClTargetableManager& mManager = ClTargetableManager::smManager;
    ClAttributeObj mTarget;
    ClTargetableAttrib mAttrib;
};

TEST_F(ClTargetableManagerTest, TheNearestEligibleAttackersGetTheirTurn)
{
    // Listed far to near; two take no part in the turns.
    Attacker attackers[6];
    const float distances[6] = {9, 8, 7, 6, 5, 4};
    for (int i = 0; i < 6; ++i)
    {
        attackers[i].setPosition(ClVector3d(distances[i], 0, 0));
        ASSERT_TRUE(mAttrib.mTargetMeList.addToTargetMeList(&attackers[i]));
    }
    attackers[5].mIgnoreMaxAttackers = true;
    ClAIObj grouped;
    // Any non-null pointer marks the AI as belonging to a group. This one does not point at a real
    // group script object, so nothing may be read through it.
    grouped.mpGroupScriptObj = reinterpret_cast<ClGroupAiScriptObj*>(&grouped);
    attackers[4].mpAI = &grouped;
    attackers[3].mbGiveUpAttackCookie = true;
    mAttrib.mTargetMeList.mMaxAttackers = 2;
    mManager.addAttribute(&mAttrib, &mTarget, false);

    // Before the sort period: list order.
    mManager.process(0.1f);
    std::vector<bool> granted;
    for (Attacker& a : attackers)
    {
        granted.push_back(a.isInputSet(permission()));
        // Inputs stay set until cleared, and a leftover grant would be mistaken for one from the
        // next process.
        a.clearInputs();
    }
    EXPECT_EQ(granted, (std::vector<bool>{true, true, false, false, false, false}));

    // Sorted nearest first: the ineligible ones use up no turn.
    mManager.process(ClTargetMeList::scSortPeriod);
    granted.clear();
    for (Attacker& a : attackers)
    {
        granted.push_back(a.isInputSet(permission()));
        a.clearInputs();
    }
    EXPECT_EQ(granted, (std::vector<bool>{false, true, true, false, false, false}));
    // grouped was declared after the attackers and is destroyed before them, so the pointer to it
    // is replaced first.
    attackers[4].mpAI = &attackers[4].mOwnAI;
}

TEST_F(ClTargetableManagerTest, ATargetInALinkedMoveGrantsNothing)
{
    Attacker target, attacker, partner;
    // A target with a linked-move partner gives no permission, even to the only attacker on its
    // list. Clearing the partner is enough for the next process to grant it.
    target.mpLinkedMovePartner = &partner;
    ClTargetableAttrib attrib;
    attrib.mTargetMeList.initialize(&target);
    attrib.mTargetMeList.addToTargetMeList(&attacker);
    mManager.addAttribute(&attrib, &target, false);
    mManager.process(1.0f);
    EXPECT_FALSE(attacker.isInputSet(permission()));
    target.mpLinkedMovePartner = nullptr;
    mManager.process(1.0f);
    EXPECT_TRUE(attacker.isInputSet(permission()));
    // The attribute is a local of this test, so it is emptied and unregistered here, before
    // TearDown would get to it.
    attrib.mTargetMeList.clear();
    mManager.removeAll();
}

TEST_F(ClTargetableManagerTest, RemovalTellsEveryAttackerEvenWhenDeferred)
{
    Attacker first, second;
    mAttrib.mTargetMeList.addToTargetMeList(&first);
    mAttrib.mTargetMeList.addToTargetMeList(&second);
    mManager.addAttribute(&mAttrib, &mTarget, true);
    EXPECT_FALSE(mManager.isTargetable(&mTarget));
    mManager.process(0.0f);
    EXPECT_TRUE(mManager.isTargetable(&mTarget));

    // Only the unlisting is deferred. The messages go out and the list is emptied within this
    // call, each attacker hearing once.
    mManager.removeAttribute(&mAttrib, true);
    for (Attacker* a : {&first, &second})
    {
        ASSERT_EQ(a->mHeard.size(), 1u);
        EXPECT_EQ(a->mHeard[0].mpObj, &mTarget);
        EXPECT_EQ(a->mHeard[0].mType, TARGET_DESTROYED);
    }
    EXPECT_EQ(mAttrib.mTargetMeList.getFirst(), nullptr);
    // Still listed until the queue runs.
    EXPECT_TRUE(mManager.isTargetable(&mTarget));
    mManager.process(0.0f);
    EXPECT_FALSE(mManager.isTargetable(&mTarget));
}

TEST(ClTargetMeList, NodesComeFromTheSharedPool)
{
    ClTarget::initializePools();
    struct Owner final : ClAttributeObj
    {
    };
    // One object more than there are nodes, so the last has to be refused.
    std::vector<Owner> objects(ClTarget::scPoolSize + 1);
    ClTargetMeList list;
    list.initialize(&objects[0]);
    for (int i = 0; i < ClTarget::scPoolSize; ++i)
    {
        ASSERT_TRUE(list.addToTargetMeList(&objects[i]));
    }
    // Succeeds with the pool used up, because an object already listed needs no new node.
    EXPECT_TRUE(list.addToTargetMeList(&objects[3])); // already there
    EXPECT_FALSE(list.addToTargetMeList(&objects.back()));
    // Returns one node to the pool, which the last object then takes. A second removal finds
    // nothing and reports false.
    EXPECT_TRUE(list.removeFromTargetMeList(&objects[3]));
    EXPECT_FALSE(list.removeFromTargetMeList(&objects[3]));
    EXPECT_TRUE(list.addToTargetMeList(&objects.back()));
    list.clear();
    EXPECT_EQ(list.getFirst(), nullptr);
}
} // namespace
