/*
 * Covers two attribute managers: one finds the head-tracking subject nearest to a point, the other
 * calls a function on each registered object at the start of a frame. Head-tracking attributes
 * look at their owner unless given another subject, and a subject created at run time is looked up
 * in the character manager before it is handed out. The frame-init half records calls in a shared
 * vector to show their order.
 */
#include "Tarvo/GameAttribs/ClHeadTrackableManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "Tarvo/GameAttribs/ClFrameInitManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "support/MachineFixtures.h"

namespace
{
class ClHeadTrackableManagerTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        mManager.removeAll();
        // Characters registered by one test would otherwise still be found by the next.
        ClCharacterManager::reset();
    }
    void TearDown() override
    {
        mManager.removeAll();
        ClCharacterManager::reset();
        HeapTest::TearDown();
    }

    ClHeadTrackableManager& mManager = ClHeadTrackableManager::smManager;
};

TEST_F(ClHeadTrackableManagerTest, NearestSubjectWithTiesToTheNewest)
{
    EXPECT_EQ(mManager.getNearest(ClVector3d(0, 0, 0)), nullptr);
    ClAttributeObj older, newer, far, lookedAt;
    older.setPosition(ClVector3d(3, 0, 0));
    newer.setPosition(ClVector3d(0, -3, 0));
    far.setPosition(ClVector3d(0, 0, 9));
    lookedAt.setPosition(ClVector3d(1, 1, 1));
    ClHeadTrackableAttrib a, b, c;
    mManager.addAttribute(&a, &older, false);
    mManager.addAttribute(&b, &newer, false);
    mManager.addAttribute(&c, &far, false);
    // Older and newer are both 3 away from the origin. The one registered last wins the tie.
    EXPECT_EQ(mManager.getNearest(ClVector3d(0, 0, 0)), &newer);
    // From here far is 1 away, the other two about 8.5.
    EXPECT_EQ(mManager.getNearest(ClVector3d(0, 0, 8)), &far);
    // A subject other than the owner is where the head turns.
    c.setSubject(&lookedAt);
    // Setting null changes nothing: the subject given just before stays, as the next query shows.
    c.setSubject(nullptr);
    EXPECT_EQ(mManager.getNearest(ClVector3d(1, 1, 2)), &lookedAt);
}

TEST_F(ClHeadTrackableManagerTest, AFreedRunTimeCharacterFallsBackToTheOwner)
{
    ClAttributeObj owner;
    ClCharacterObj placed, spawned;
    // The flag is set before setSubject, which notes on the attribute whether its subject is a
    // run-time character.
    spawned.mIsDynamic = true;
    ASSERT_TRUE(ClCharacterManager::addCharacter(&spawned));
    ClHeadTrackableAttrib onPlaced, onSpawned;
    onPlaced.mpOwner = &owner;
    onSpawned.mpOwner = &owner;
    onPlaced.setSubject(&placed);
    onSpawned.setSubject(&spawned);
    EXPECT_FALSE(onPlaced.mbSubjectIsDynamicCharacter);
    EXPECT_TRUE(onSpawned.mbSubjectIsDynamicCharacter);
    EXPECT_EQ(onSpawned.getSubject(), &spawned);

    // Nothing tells the attribute about the removal. Its next getSubject finds the character gone,
    // drops the pointer and returns the owner.
    ClCharacterManager::removeCharacter(&spawned);
    EXPECT_EQ(onSpawned.getSubject(), &owner);
    EXPECT_EQ(onSpawned.mpSubject, nullptr);
    EXPECT_EQ(onSpawned.getSubject(), &owner);
    // A placed character is never checked.
    EXPECT_EQ(onPlaced.getSubject(), &placed);
    // The owners were assigned by hand and not through addAttribute, so they are taken back by
    // hand too.
    onPlaced.mpOwner = nullptr;
    onSpawned.mpOwner = nullptr;
}

// An object that notes each frame-init call.
class Started : public ClAttributeObj
{
public:
    explicit Started(std::vector<const Started*>& order) : mOrder(order)
    {
        // The cast to a base-class member pointer holds only because each attribute is registered
        // with its own Started.
        mAttrib.mpFunc = static_cast<ClFrameInitFunc>(&Started::frameInit);
    }
    void frameInit(float dt)
    {
        mDt = dt;
        mOrder.push_back(this);
    }

    std::vector<const Started*>& mOrder;
    ClFrameInitAttrib mAttrib;
    float mDt = 0.0f;
};

TEST(ClFrameInitManager, NewestFirstAndQueuedOnesTheFrameAfter)
{
    ClFrameInitManager& manager = ClFrameInitManager::smManager;
    // There is no fixture here, so the test empties the shared manager itself, at the start and at
    // the end.
    manager.removeAll();
    std::vector<const Started*> order;
    Started first(order), second(order), queued(order);
    manager.addAttribute(&first.mAttrib, &first, false);
    manager.addAttribute(&second.mAttrib, &second, false);
    manager.addAttribute(&queued.mAttrib, &queued, true);
    // Queued additions are applied after the calls have been made, so the third object misses this
    // frame and is called in the next without a separate step.
    manager.process(0.5f);
    EXPECT_EQ(order, (std::vector<const Started*>{&second, &first}));
    EXPECT_FLOAT_EQ(first.mDt, 0.5f);
    order.clear();
    manager.process(0.25f);
    EXPECT_EQ(order, (std::vector<const Started*>{&queued, &second, &first}));
    manager.reset();
    order.clear();
    manager.process(0.25f);
    EXPECT_TRUE(order.empty());
    manager.removeAll();
}
} // namespace
