/*
 * Tests the physics manager's two pools, one of attributes and one of rigid bodies, and the way
 * registration ties them together. Adding an attribute set up as a rigid body borrows a body and
 * places it at the owner, and removing the attribute gives the body back. Additions and releases
 * may be deferred, in which case process carries them out.
 */
#include "Tarvo/GameAttribs/ClPhysicsManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClPhysicsAttrib.h"
#include "QzEngine/Game/Physics/ClRigidBody.h"
#include "support/MachineFixtures.h"

namespace
{
ClMatrix identity()
{
    ClMatrix m;
    m.loadIdentity();
    return m;
}

class ClPhysicsManagerTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        // A reset does not clear the counters. initializePool does, so both are needed to start
        // from a known state after an earlier test.
        mManager.reset();
        mManager.initializePool(3);
        // Three different coordinates, so a swapped axis would show in the position check.
        mOwner.setPosition(ClVector3d(1, 2, 3));
    }

    ClPhysicsManager& mManager = ClPhysicsManager::smManager;
    ClAttributeObj mOwner;
};
} // namespace

TEST_F(ClPhysicsManagerTest, PoolsRefuseWhenEmptyAndTakeBackWhatIsReleased)
{
    ClPhysicsAttrib* attributes[3];
    for (ClPhysicsAttrib*& a : attributes)
    {
        a = mManager.allocateFromPool();
        ASSERT_NE(a, nullptr);
    }
    EXPECT_EQ(mManager.allocateFromPool(), nullptr);
    mManager.releaseToPool(attributes[1], true); // back only after the next process
    EXPECT_EQ(mManager.allocateFromPool(), nullptr);
    mManager.process();
    EXPECT_EQ(mManager.allocateFromPool(), attributes[1]);
    EXPECT_EQ(mManager.mMaxAllocated, 3u);

    std::vector<ClRigidBody*> bodies;
    // The number of bodies is a fixed constant and does not follow the size given to
    // initializePool.
    for (int i = 0; i < ClPhysicsManager::scMaxNumRigidBodies; ++i)
    {
        bodies.push_back(mManager.allocRigidBody());
        ASSERT_NE(bodies.back(), nullptr);
    }
    EXPECT_EQ(mManager.allocRigidBody(), nullptr);
    mManager.freeRigidBody(bodies[7]);
    mManager.freeRigidBody(bodies[7]); // twice: once in the pool
    // A body that never came from the pool is ignored on return, as is null. With the double free,
    // four calls lower the count by just one.
    ClRigidBody stranger;
    mManager.freeRigidBody(&stranger);
    mManager.freeRigidBody(nullptr);
    EXPECT_EQ(mManager.getRigidBodiesInUse(), ClPhysicsManager::scMaxNumRigidBodies - 1);
    EXPECT_EQ(mManager.allocRigidBody(), bodies[7]);
    // Had the second free been accepted, bodies[7] would be handed out twice and this call would
    // succeed.
    EXPECT_EQ(mManager.allocRigidBody(), nullptr);

    // A level's reset forgets the list, not the counters; the next pool rebuilds them.
    mManager.reset();
    EXPECT_EQ(mManager.mPoolUsed, 3u);
    EXPECT_EQ(mManager.mMaxAllocated, 3u);
    EXPECT_EQ(mManager.getRigidBodiesInUse(), ClPhysicsManager::scMaxNumRigidBodies);
    mManager.initializePool(2);
    EXPECT_EQ(mManager.mPoolUsed, 0u);
    EXPECT_EQ(mManager.mPoolSize, 2u);
    EXPECT_NE(mManager.allocRigidBody(), nullptr);
}

TEST_F(ClPhysicsManagerTest, AnAddedRigidBodyAttributeGetsABodyAtItsOwner)
{
    ClPhysicsAttrib* a = mManager.allocateFromPool();
    // Only stores the settings. The body itself is taken from the pool when the addition takes
    // effect.
    a->setRigidBody(2.0f, identity(), ClVector3d(0, 0, 5));
    mManager.addAttribute(a, &mOwner, true); // queued: no body yet
    EXPECT_EQ(a->mpRigidBody, nullptr);
    mManager.process();
    ASSERT_NE(a->mpRigidBody, nullptr);
    EXPECT_EQ(a->mpOwner, &mOwner);
    // The 2 is the y of the owner's position (1, 2, 3), while the velocity below comes from
    // setRigidBody.
    EXPECT_FLOAT_EQ(a->mpRigidBody->getPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(a->mpRigidBody->mFrame.mVelocity.z, 5.0f);
    EXPECT_EQ(mManager.getRigidBodiesInUse(), 1);

    mManager.removeAttribute(a, false);
    EXPECT_EQ(a->mpRigidBody, nullptr);
    EXPECT_EQ(mManager.getRigidBodiesInUse(), 0);
    EXPECT_EQ(mManager.mpAttributes, nullptr);

    // Never set up: added and removed without a body.
    ClPhysicsAttrib* plain = mManager.allocateFromPool();
    mManager.addAttribute(plain, &mOwner, false);
    EXPECT_EQ(plain->mpRigidBody, nullptr);
    mManager.removeAttribute(plain, false);
    EXPECT_EQ(mManager.getRigidBodiesInUse(), 0);

    // With every body lent out, an attribute goes without one.
    std::vector<ClRigidBody*> lent;
    // Ends when the pool returns null, so every body is out.
    while (ClRigidBody* body = mManager.allocRigidBody())
    {
        lent.push_back(body);
    }
    ClPhysicsAttrib* late = mManager.allocateFromPool();
    late->setRigidBody(1.0f, identity(), ClVector3d(0, 0, 0));
    mManager.addAttribute(late, &mOwner, false);
    EXPECT_EQ(late->mpRigidBody, nullptr);
    // Removing an attribute that got no body must not return one: the count stays at its maximum.
    mManager.removeAttribute(late, false);
    EXPECT_EQ(mManager.getRigidBodiesInUse(), ClPhysicsManager::scMaxNumRigidBodies);
}
