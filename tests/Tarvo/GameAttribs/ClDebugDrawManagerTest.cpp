/*
 * Checks that the debug draw manager calls the function of each registered attribute on its owner,
 * passing on the caller's camera. The test objects append themselves to one shared vector, so its
 * contents give both who was drawn and in what order. Queued additions join only when
 * processQueues runs.
 */
#include "Tarvo/GameAttribs/ClDebugDrawManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "support/MachineFixtures.h"

namespace
{
// An object that notes the views it was asked to draw for.
class Drawn : public ClAttributeObj
{
public:
    Drawn(std::vector<const Drawn*>& order) : mOrder(order)
    {
        // A pointer to a member of the derived class is stored as one of a base class, which needs
        // the cast. Calling it is valid only on a real Drawn, so each attribute is registered with
        // the object that holds it.
        mAttrib.mpFunc = static_cast<ClDebugDrawFunc>(&Drawn::debugDraw);
    }
    void debugDraw(const ClCamera& camera)
    {
        // Keeps the address, so the test can tell that the very same camera arrived.
        mpCamera = &camera;
        mOrder.push_back(this);
    }

    std::vector<const Drawn*>& mOrder;
    ClDebugDrawAttrib mAttrib;
    const ClCamera* mpCamera = nullptr;
};

class ClDebugDrawManagerTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        mManager.removeAll();
    }
    void TearDown() override
    {
        mManager.removeAll();
        HeapTest::TearDown();
    }

    ClDebugDrawManager& mManager = ClDebugDrawManager::smManager;
    std::vector<const Drawn*> mOrder;
};

TEST_F(ClDebugDrawManagerTest, EachRegisteredObjectDrawsForTheView)
{
    Drawn first(mOrder);
    Drawn second(mOrder);
    Drawn queued(mOrder);
    Drawn silent(mOrder);
    // Cleared after the constructor set it, to register an attribute without a function.
    silent.mAttrib.mpFunc = nullptr;
    mManager.addAttribute(&first.mAttrib, &first, false);
    mManager.addAttribute(&second.mAttrib, &second, false);
    mManager.addAttribute(&silent.mAttrib, &silent, false);
    mManager.addAttribute(&queued.mAttrib, &queued, true);
    EXPECT_EQ(first.mAttrib.mType, static_cast<unsigned int>(eAttribDebugDraw));

    const ClCamera view;
    mManager.process(view);
    // Newest first; a queued addition waits; no function, no call.
    EXPECT_EQ(mOrder, (std::vector<const Drawn*>{&second, &first}));
    EXPECT_EQ(first.mpCamera, &view);
    EXPECT_EQ(queued.mpCamera, nullptr);

    // Drawing alone does not apply the queue. Once applied, the late addition goes to the front
    // like any other newest entry.
    mManager.processQueues();
    mOrder.clear();
    mManager.process(view);
    EXPECT_EQ(mOrder, (std::vector<const Drawn*>{&queued, &second, &first}));

    mManager.reset();
    mOrder.clear();
    mManager.process(view);
    EXPECT_TRUE(mOrder.empty());
}
} // namespace
