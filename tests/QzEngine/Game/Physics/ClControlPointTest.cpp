/*
 * Checks the strand physics through one simulation slot: points moved by integration, constraints
 * that correct their positions, force appliers and wind. Points, constraints and appliers come
 * from fixed static pools, so the fixture initializes the simulation manager before each test and
 * deactivates the simulation afterwards to hand its points back. Constraints and forces reach the
 * points through the simulation id and through lists and pointers kept on the points. Velocity is
 * not set directly but is the difference between a point's current and previous position.
 */
#include "QzEngine/Game/Physics/ClControlPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "QzEngine/Game/Physics/ClConstraintManager.h"
#include "QzEngine/Game/Physics/ClForceManager.h"
#include "QzEngine/Game/Physics/ClSimulationBase.h"
#include "QzEngine/Game/Physics/ClSimulationManager.h"
#include "QzEngine/Game/Physics/ClWindManager.h"
#include "QzMachine/Graphics/ClDisplay.h"

namespace
{
constexpr int scSimId = 0x10000;

bool finite(const ClVector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void expectNear(const ClVector3d& v, float x, float y, float z, float eps = 1e-5f)
{
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_NEAR(v.z, z, eps);
}

class PhysicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This value is static and outlives the test, so it is saved and put back. Half a frame at
        // 50 Hz is 0.01 s, which caps the integration step in the tests below.
        mSavedHalfFrame = ClDisplay::smHalfInverseRefreshRate;
        ClDisplay::smHalfInverseRefreshRate = 0.5f / 50.0f;
        ClSimulationManager::initialize();
        mSimulation.mMatrix.loadIdentity();
    }
    void TearDown() override
    {
        mSimulation.deactivate();
        ClDisplay::smHalfInverseRefreshRate = mSavedHalfFrame;
    }

    // The new point goes to the front of the simulation's list. Damping works as a factor on
    // velocity: the default of 1 keeps all of it and 0 drops it.
    ClControlPoint* point(float x, float y, float z, float mass = 1.0f, float rigidity = 0.0f, float damping = 1.0f)
    {
        ClControlPoint* p = ClControlPointPool::getControlPoint();
        p->initialize(ClVector3d(x, y, z), mass, rigidity, damping);
        p->mSimulationId = scSimId;
        mSimulation.addControlPoint(p);
        return p;
    }

    // Sets a as the point and b as the far end, which puts the constraint in the lists of both.
    // With a stiffness of 0 the length is corrected completely.
    ClSegmentLengthConstraint* segment(ClControlPoint* a, ClControlPoint* b, float rest, float stiffness)
    {
        int id = -1;
        ClSegmentLengthConstraint* c = ClConstraintManager::getNewSegmentLengthConstraint(scSimId, id);
        c->setPoint(a);
        c->setSegmentLengthParams(rest, b, 0, stiffness);
        return c;
    }

    // The first character slot, filled by hand.
    ClSimulationBase& mSimulation = *ClSimulationManager::getSimulationById(scSimId);
    float mSavedHalfFrame = 0.0f;
};
} // namespace

TEST_F(PhysicsTest, PoolHandsOutEveryPointOnceThenRefuses)
{
    EXPECT_EQ(ClControlPointPool::getFreePointsCount(), 128);
    std::vector<ClControlPoint*> taken;
    for (int i = 0; i < 128; ++i)
    {
        taken.push_back(ClControlPointPool::getControlPoint());
        ASSERT_NE(taken.back(), nullptr);
        EXPECT_EQ(taken.back()->mId, i);
    }
    EXPECT_EQ(ClControlPointPool::getControlPoint(), nullptr);
    EXPECT_EQ(ClControlPointPool::getControlPoint(), nullptr);
    EXPECT_EQ(ClControlPointPool::getFreePointsCount(), 0);

    ClControlPointPool::freeControlPoint(taken[40]);
    // It is the only free point, so this must be the same one.
    EXPECT_EQ(ClControlPointPool::getControlPoint(), taken[40]);
    for (ClControlPoint* p : taken)
    {
        ClControlPointPool::freeControlPoint(p);
    }
    EXPECT_EQ(ClControlPointPool::getFreePointsCount(), 128);
}

TEST_F(PhysicsTest, IntegrationStep)
{
    struct Case
    {
        const char* name;
        float dt;
        float damping;
        float velocity; // per step, along x
        float expectedX;
    };
    // Force (2, 0, 0) on mass 1 throughout; half a frame is 0.01 s.
    const Case cases[] = {
        {"zero step", 0.0f, 1.0f, 1.0f, 0.0f},
        {"negative step", -0.01f, 1.0f, 1.0f, 0.0f},
        {"full damping keeps velocity", 0.01f, 1.0f, 1.0f, 1.0f + 2.0f * 0.0001f},
        {"no damping drops velocity", 0.01f, 0.0f, 1.0f, 2.0f * 0.0001f},
        {"long step capped", 0.5f, 0.0f, 0.0f, 2.0f * 0.0001f},
    };
    // The new position is x + damping x velocity + (force / mass) x h x h, with h at most 0.01 s:
    // a step of 0.5 s still adds just 2 x 0.0001. A step of zero or less leaves the point in
    // place, velocity or not.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClControlPoint p;
        p.initialize(ClVector3d(0, 0, 0), 1.0f, 0.0f, c.damping);
        // The point starts at 0, so placing its previous position at -velocity gives it that
        // velocity.
        p.mPreviousPosition.set(-c.velocity, 0, 0);
        p.mAccumulatedForce.set(2.0f, 0, 0);
        p.tick(c.dt);
        EXPECT_FLOAT_EQ(p.mCurrentPosition.x, c.expectedX);
    }

    ClControlPoint paused;
    paused.initialize(ClVector3d(1, 2, 3), 1.0f, 0.0f, 1.0f);
    paused.mAccumulatedForce.set(5, 5, 5);
    paused.mbPaused = true;
    paused.tick(0.01f);
    expectNear(paused.mCurrentPosition, 1, 2, 3, 0.0f);
}

TEST_F(PhysicsTest, FallingPointGoldenPositions)
{
    // Constant acceleration from rest: x_n = x_0 + a h^2 n (n + 1) / 2.
    ClControlPoint p;
    p.initialize(ClVector3d(1, 2, 10), 2.0f, 0.0f, 1.0f);
    // Set once, since tick leaves the force in place; with mass 2 the acceleration is 5.
    p.mAccumulatedForce.set(0, 0, -10.0f);
    for (int n = 1; n <= 10; ++n)
    {
        p.tick(1.0f / 60.0f);
    }
    // 1/60 s is over the cap, so each tick counts as 0.01 s. After 10 ticks n (n + 1) / 2 is 55,
    // for a drop of 0.0275; the previous position is that of n = 9, with 45.
    expectNear(p.mCurrentPosition, 1, 2, 10.0f - 5.0f * 0.0001f * 55.0f, 5e-5f);
    expectNear(p.mPreviousPosition, 1, 2, 10.0f - 5.0f * 0.0001f * 45.0f, 5e-5f);
}

TEST_F(PhysicsTest, SimulationPointList)
{
    ClControlPoint* a = point(0, 0, 0);
    ClControlPoint* b = point(1, 0, 0);
    ClControlPoint* c = point(2, 0, 0);
    a->mInitializationId = 0x10000;
    b->mInitializationId = 0x10001;
    c->mSubObjectId = 2;
    EXPECT_EQ(mSimulation.mControlPointCount, 3);
    // Points are added at the front, so the order is c, b, a.
    EXPECT_EQ(mSimulation.getNthControlPoint(0), c);
    // A negative index counts as 0, while one past the end gives null.
    EXPECT_EQ(mSimulation.getNthControlPoint(-3), c);
    EXPECT_EQ(mSimulation.getNthControlPoint(2), a);
    EXPECT_EQ(mSimulation.getNthControlPoint(3), nullptr);
    EXPECT_EQ(mSimulation.getControlPointByInitializationId(0x10001), b);
    EXPECT_EQ(mSimulation.getControlPointByInitializationId(7), nullptr);

    mSimulation.freeSubSimulation(2);
    EXPECT_EQ(mSimulation.mControlPointCount, 2);
    EXPECT_EQ(mSimulation.getNthControlPoint(0), b);

    ClControlPoint stranger;
    stranger.mId = 99;
    // A point that is not in the list leaves the list and its count unchanged.
    mSimulation.releaseControlPoint(&stranger);
    EXPECT_EQ(mSimulation.mControlPointCount, 2);
    mSimulation.releaseControlPoint(b);
    EXPECT_EQ(mSimulation.mControlPointCount, 1);
    EXPECT_EQ(mSimulation.getNthControlPoint(0), a);

    mSimulation.mbIsInitialized = 1;
    mSimulation.deactivate();
    EXPECT_FALSE(mSimulation.isInitialized());
    EXPECT_EQ(mSimulation.mControlPointCount, 0);
    EXPECT_EQ(ClControlPointPool::getFreePointsCount(), 128);
}

TEST_F(PhysicsTest, ReinitializingDeactivatesActiveSimulations)
{
    ClControlPoint* a = point(0, 0, 0);
    segment(a, point(0, 0, 1), 1.0f, 0.0f);
    // Marked by hand, since the fixture adds points without initializing the slot; the flag is
    // what initialize must be seen to clear.
    mSimulation.mbIsInitialized = 1;
    ClSimulationManager::initialize();
    EXPECT_FALSE(mSimulation.isInitialized());
    EXPECT_EQ(mSimulation.mpControlPoints, nullptr);
    EXPECT_EQ(ClControlPointPool::getFreePointsCount(), 128);
}

TEST_F(PhysicsTest, TeleportCarriesPointsWithoutVelocity)
{
    ClControlPoint* loose = point(1, 0, 0);
    // Gives the point a velocity of 1 per step, which the teleport must wipe out.
    loose->mPreviousPosition.set(0, 0, 0);
    ClControlPoint* held = point(5, 5, 5);
    held->mOriginalPosition.set(0, 0, 1);
    int id = -1;
    held->mpBoneAttachmentConstraint = ClConstraintManager::getNewBoneAttachmentConstraint(scSimId, id);

    ClMatrix previous;
    previous.loadIdentity();
    ClMatrix moved;
    moved.loadIdentity();
    moved.translate(10, 0, 0);

    // With the third argument false the matrix is stored but the points stay where they are in the
    // world.
    mSimulation.setMatrix(moved, previous, false, true);
    expectNear(loose->mCurrentPosition, 1, 0, 0);
    EXPECT_EQ(mSimulation.mMatrix, moved);

    mSimulation.setMatrix(moved, previous, true, true);
    // A loose point moves by the change between the two matrices, 1 + 10, and its previous
    // position follows, so no velocity is left. A held point is placed from its original position
    // through the new matrix, so (5, 5, 5) plays no part.
    expectNear(loose->mCurrentPosition, 11, 0, 0);
    expectNear(loose->mPreviousPosition, 11, 0, 0);
    expectNear(held->mCurrentPosition, 10, 0, 1);
    expectNear(held->mPreviousPosition, 10, 0, 1);
    // Set by hand above and so cleared by hand, before TearDown frees the point.
    held->mpBoneAttachmentConstraint = nullptr;
}

TEST_F(PhysicsTest, ConstraintPoolsRefuseWhenFullAndReuseReleased)
{
    std::vector<int> ids;
    for (int i = 0; i < 512; ++i)
    {
        int id = -1;
        ASSERT_NE(ClConstraintManager::getNewSegmentLengthConstraint(scSimId, id), nullptr);
        ids.push_back(id);
    }
    int id = -1;
    EXPECT_EQ(ClConstraintManager::getNewSegmentLengthConstraint(scSimId, id), nullptr);
    EXPECT_EQ(ClConstraintManager::getInUseCount(ClConstraintManager::eSegmentLength), 512);

    ClConstraintManager::releaseConstraint(ids[100]);
    ClConstraintInstance* again = ClConstraintManager::getNewSegmentLengthConstraint(scSimId, id);
    ASSERT_NE(again, nullptr);
    // The freed slot is the only one left, so the same id comes back.
    EXPECT_EQ(id, ids[100]);
    EXPECT_EQ(ClConstraintManager::getConstraintById(id), again);

    // A marker value: a refused request must not write to the id.
    id = -7;
    EXPECT_EQ(ClConstraintManager::getConstraint(scSimId, ClConstraintManager::eUnused, id), nullptr);
    EXPECT_EQ(ClConstraintManager::getConstraint(scSimId, static_cast<ClConstraintManager::ConstraintType>(9), id),
              nullptr);
    EXPECT_EQ(id, -7);
    EXPECT_EQ(ClConstraintManager::getInUseCount(ClConstraintManager::eUnused), 0);
    EXPECT_EQ(ClConstraintManager::getConstraintById(3 << 16), nullptr);
    EXPECT_EQ(ClConstraintManager::getConstraintById(0x7FFF), nullptr);
    ClConstraintManager::releaseConstraint(3 << 16);
    ClConstraintManager::releaseConstraint(-1);
    // The peak counts constraints in use at once, not requests: 514 were made, one of them
    // refused.
    EXPECT_EQ(ClConstraintManager::getMaxUsedCount(ClConstraintManager::eSegmentLength), 512);
}

TEST_F(PhysicsTest, SegmentLengthRelaxation)
{
    struct Case
    {
        const char* name;
        float length;
        float rest;
        float stiffness;
        float h;
        float massA;
        float expectedLength;
        float aMoves; // share of the correction taken by A
    };
    // The share of the error removed is k = stiffness x h, so 25 x 0.01 takes a quarter of the
    // excess 2 and leaves 2.5. A stiffness of 0 or a k above 10, such as 2000 x 0.01 = 20, removes
    // all of it. With h = 0 a step of 0.0166 s is used, giving k = 0.166.
    const Case cases[] = {
        {"at rest", 1.0f, 1.0f, 5.0f, 0.01f, 1.0f, 1.0f, 0.5f},
        {"stiffness 0 is rigid", 3.0f, 1.0f, 0.0f, 0.01f, 1.0f, 1.0f, 0.5f},
        {"k above 10 used whole", 3.0f, 1.0f, 2000.0f, 0.01f, 1.0f, 1.0f, 0.5f},
        {"k scales", 3.0f, 1.0f, 25.0f, 0.01f, 1.0f, 2.5f, 0.5f},
        {"heavier A moves less", 3.0f, 1.0f, 0.0f, 0.01f, 3.0f, 1.0f, 0.25f},
        {"no step uses a frame", 3.0f, 1.0f, 10.0f, 0.0f, 1.0f, 3.0f - 2.0f * 0.166f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClConstraintManager::initialize();
        ClControlPoint* a = point(0, 0, c.length, c.massA);
        ClControlPoint* b = point(0, 0, 0);
        segment(a, b, c.rest, c.stiffness)->process(c.h);
        EXPECT_NEAR(a->mCurrentPosition.z - b->mCurrentPosition.z, c.expectedLength, 1e-5f);
        // A's part is the other mass over the sum: with 3 against 1 it moves a quarter of the way.
        EXPECT_NEAR(c.length - a->mCurrentPosition.z, (c.length - c.expectedLength) * c.aMoves, 1e-5f);
        mSimulation.deactivate();
    }
}

TEST_F(PhysicsTest, ManagerRelaxesInFourQuarterPasses)
{
    // Each pass takes k = 10 x 0.025 of the error away.
    ClControlPoint* a = point(0, 0, 2);
    ClControlPoint* b = point(0, 0, 0);
    segment(a, b, 1.0f, 10.0f);
    ClConstraintManager::tick(0.1f);
    // Four passes leave 0.75 x 0.75 x 0.75 x 0.75 = 0.31640625 of the error of 1.
    EXPECT_NEAR(a->mCurrentPosition.z - b->mCurrentPosition.z, 1.0f + 0.31640625f, 1e-5f);
    // Equal masses move by equal and opposite amounts, so the midpoint stays.
    EXPECT_NEAR(a->mCurrentPosition.z + b->mCurrentPosition.z, 2.0f, 1e-5f);
}

TEST_F(PhysicsTest, DegenerateConstraintsGiveNoNaN)
{
    ClControlPoint* a = point(1, 1, 1);
    ClControlPoint* b = point(1, 1, 1);
    segment(a, b, 1.0f, 0.0f);
    // Centred exactly on both points, so there is no direction to push along.
    ClConstraintSphere* sphere = ClConstraintSphere::add(0, ClVector3d(1, 1, 1), 0.5f, -1, "hair");
    ASSERT_NE(sphere, nullptr);
    int id = -1;
    ClCollisionConstraint* collision = ClConstraintManager::getNewCollisionConstraint(scSimId, id);
    collision->setCollisionConstraintParams(sphere, scSimId);

    // Two masses of 0 would turn the split of the correction into 0 / 0.
    ClControlPoint* zeroMassA = point(0, 0, 0, 0.0f);
    ClControlPoint* zeroMassB = point(0, 0, 3, 0.0f);
    segment(zeroMassA, zeroMassB, 1.0f, 0.0f);

    ClConstraintManager::tick(0.02f);
    for (ClControlPoint* p : {a, b, zeroMassA, zeroMassB})
    {
        EXPECT_TRUE(finite(p->mCurrentPosition));
    }
}

TEST_F(PhysicsTest, CollisionPushesStrandsOutOfSpheres)
{
    // A segment lying through a sphere whose centre projects inside it moves
    // whole; ends past the segment are pushed radially.
    ClControlPoint* a = point(-2, 0.5f, 0);
    ClControlPoint* b = point(2, 0.5f, 0);
    ClControlPoint* c = point(3, 0, 0);
    ClControlPoint* d = point(4.5f, 0, 0);
    segment(a, b, 4.0f, 0.0f);
    segment(c, d, 1.5f, 0.0f);
    ClConstraintSphere* sphere = ClConstraintSphere::add(1, ClVector3d(0, 0, 0), 1.0f, 0, "figure");
    ClConstraintSphere* far = ClConstraintSphere::add(1, ClVector3d(5, 0, 0), 1.0f, 0, "figure");
    int id = -1;
    ClCollisionConstraint* collision = ClConstraintManager::getNewCollisionConstraint(scSimId, id);
    // The collision constraint is given only spheres and a simulation id; the strands come from
    // the segment constraints of that simulation.
    collision->setCollisionConstraintParams(sphere, scSimId);
    collision->setCollisionConstraintParams(far, scSimId);
    collision->process(0.005f);
    // The centre projects to (0, 0.5, 0), which is 0.5 short of the radius, so both ends rise by
    // 0.5.
    expectNear(a->mCurrentPosition, -2, 1, 0);
    expectNear(b->mCurrentPosition, 2, 1, 0);
    expectNear(c->mCurrentPosition, 3, 0, 0);
    // The centre at x = 5 projects past d, so d alone is pushed from 0.5 to 1 away from it, to x =
    // 4; c at distance 2 is clear.
    expectNear(d->mCurrentPosition, 4, 0, 0);

    EXPECT_TRUE(sphere->isEquivalent(1, ClVector3d(0, 0, 0), 1.0f, 0));
    EXPECT_FALSE(sphere->isEquivalent(1, ClVector3d(0, 0, 0), 1.5f, 0));
    EXPECT_EQ(ClConstraintSphere::sTotalSpheres, 2);
    ClConstraintSphere::release(far);
    EXPECT_EQ(ClConstraintSphere::sTotalSpheres, 1);
    EXPECT_EQ(ClConstraintSphere::nameHash(nullptr), 0u);
    EXPECT_EQ(ClConstraintSphere::nameHash("a"), 97u); // (0 << 1) + (0 + 97)
}

TEST_F(PhysicsTest, AttachmentsAndUsedLists)
{
    ClControlPoint* a = point(0, 0, 0);
    ClControlPoint* b = point(0, 0, 1);
    ClSegmentLengthConstraint* s = segment(a, b, 1.0f, 0.0f);
    EXPECT_TRUE(a->isConstrainedToOtherPoints());
    EXPECT_TRUE(b->isConstrainedToOtherPoints());

    ClControlPoint* pinned = point(0, 0, 0);
    pinned->mPreviousPosition.set(7, 7, 7);
    int id = -1;
    ClStaticAttachmentConstraint* pin = ClConstraintManager::getNewStaticAttachmentConstraint(scSimId, id);
    pin->setPoint(pinned);
    pin->setStaticAttachmentParams(ClVector3d(1, 0, 0), scSimId, 4);
    EXPECT_FALSE(pinned->isConstrainedToOtherPoints());
    mSimulation.mMatrix.translate(0, 0, 3);
    pin->process(0.005f);
    // The anchor is in the space of the simulation matrix, so (1, 0, 0) follows the move by 3 in
    // z. The previous position is left alone.
    expectNear(pinned->mCurrentPosition, 1, 0, 3);
    expectNear(pinned->mPreviousPosition, 7, 7, 7);
    EXPECT_TRUE(pin->setOpenParameterValueVector(scSimId, 4, ClVector3d(2, 0, 0)));
    // The parameter id given above was 4, so 5 is refused and the anchor stays as set.
    EXPECT_FALSE(pin->setOpenParameterValueVector(scSimId, 5, ClVector3d(9, 0, 0)));
    EXPECT_EQ(pin->mAnchor, ClVector3d(2, 0, 0));

    // Releasing by id takes the constraint out of the lists of both points and out of the
    // simulation's list for its type.
    ClConstraintManager::releaseConstraint(s->mId);
    EXPECT_EQ(a->mpConstraintList, nullptr);
    EXPECT_EQ(b->mpConstraintList, nullptr);
    EXPECT_EQ(ClConstraintManager::getConstraintListByTypeAndSim(ClConstraintManager::eSegmentLength, scSimId),
              nullptr);

    // Freeing a point releases every constraint it is in.
    ClSegmentLengthConstraint* t = segment(a, b, 1.0f, 0.0f);
    mSimulation.releaseControlPoint(b);
    EXPECT_EQ(a->mpConstraintList, nullptr);
    // b was only the far end, yet the constraint lets go of a as well.
    EXPECT_EQ(t->mpPoint, nullptr);
    EXPECT_EQ(ClConstraintManager::getInUseCount(ClConstraintManager::eSegmentLength), 0);
}

TEST_F(PhysicsTest, BlendedForces)
{
    ClControlPoint* p = point(0, 0, 0, 2.0f, 1.0f, 1.0f);
    struct Case
    {
        float gravity;
        float z;
    };
    // Gravity acts as mass x g along -z, so 2 x 100 comes through whole; a negative setting counts
    // as none.
    for (const Case& c : {Case{9.8f, -19.6f}, Case{100.0f, -200.0f}, Case{0.0f, 0.0f}, Case{-5.0f, 0.0f}})
    {
        mSimulation.mGravity = c.gravity;
        expectNear(ClForceManager::getForceForControlPoint(p, 0.01f), 0, 0, c.z, 1e-4f);
    }

    // Root direction straight up, child lying along x at length 1: the pull
    // is (target - child) x c x m / dt^2, averaged with gravity at g = 32.7.
    mSimulation.mGravity = 32.7f;
    ClControlPoint* root = point(0, 0, 0);
    ClControlPoint* child = point(1, 0, 0, 2.0f, 1.0f, 1.0f);
    ClForceManager::addRootDirectionForceApplier(root, child, ClVector3d(0, 0, 1));
    const ClVector3d pull = (ClVector3d(0, 0, 1) - ClVector3d(1, 0, 0)) * (2.0f / 0.01f);
    const ClVector3d gravity(0, 0, -65.4f);
    const ClVector3d mean = (pull + gravity) * 0.5f;
    // The pull is (-200, 0, 200) and gravity -65.4 in z, so the mean is (-100, 0, 67.3).
    expectNear(ClForceManager::getForceForControlPoint(child, 0.1f), mean.x, mean.y, mean.z, 1e-3f);
    // With no time step the pull is zero instead of a division by 0, but it still counts in the
    // mean, which halves gravity.
    expectNear(ClForceManager::getForceForControlPoint(child, 0.0f), 0, 0, -32.7f, 1e-4f);

    // Rigidity measures from the middle point, whatever the child's place.
    mSimulation.mGravity = 0.0f;
    ClControlPoint* parent = point(0, 0, 0);
    ClControlPoint* middle = point(0, 0, 1);
    ClControlPoint* tip = point(1, 0, 1, 1.0f, 0.5f, 1.0f);
    ClForceManager::addRigidityForceApplier(parent, middle, tip);
    // The force follows the direction from parent to middle, (0, 0, 1), so it has no x part
    // although the tip lies off along x. Zero gravity stays out of the mean; counted, it would
    // halve the 50.
    expectNear(ClForceManager::getForceForControlPoint(tip, 0.1f), 0, 0, 0.5f * 1.0f / 0.01f, 1e-3f);

    ClControlPointPool::freeControlPoint(nullptr);
    // Releasing the middle or the root point drops the force applier and clears the pointer on the
    // point it drives.
    mSimulation.releaseControlPoint(middle);
    EXPECT_EQ(tip->mpRigidityForce, nullptr);
    mSimulation.releaseControlPoint(root);
    EXPECT_EQ(child->mpRootForce, nullptr);
}

TEST_F(PhysicsTest, FrameForceCountsOnceByRigidity)
{
    mSimulation.mGravity = 0.0f;
    ClControlPoint* p = point(0, 0, 0, 1.0f, 0.25f, 1.0f);
    ClFrameForceApplier* frame = ClForceManager::smaFrameForcePool.take();
    ASSERT_NE(frame, nullptr);
    frame->mpPoint = p;
    frame->mForce.set(4, 0, 0);
    p->mpFrameForce = frame;
    // A rigidity of 0.25 does not shrink the 4. Reading the force unlinks the applier, so a second
    // call finds nothing.
    expectNear(ClForceManager::getForceForControlPoint(p, 0.01f), 4, 0, 0);
    EXPECT_EQ(p->mpFrameForce, nullptr);
    expectNear(ClForceManager::getForceForControlPoint(p, 0.01f), 0, 0, 0);
    ClForceManager::clearPerFrameForces();
    EXPECT_EQ(ClForceManager::smaFrameForcePool.mpActiveRoot, nullptr);
}

TEST_F(PhysicsTest, ForcePoolsRunOut)
{
    std::vector<ClControlPoint*> children;
    ClControlPoint* root = point(0, 0, 0);
    for (int i = 0; i < 127; ++i)
    {
        children.push_back(point(0, 0, 1));
    }
    EXPECT_EQ(ClControlPointPool::getControlPoint(), nullptr);
    // The root and 127 children use up the point pool, so the last two points are on the stack.
    ClControlPoint extra;
    extra.initialize(ClVector3d(0, 0, 0), 1.0f, 1.0f, 1.0f);
    for (ClControlPoint* c : children)
    {
        ClForceManager::addRootDirectionForceApplier(root, c, ClVector3d(0, 0, 1));
        EXPECT_NE(c->mpRootForce, nullptr);
    }
    ClForceManager::addRootDirectionForceApplier(root, &extra, ClVector3d(0, 0, 1));
    EXPECT_NE(extra.mpRootForce, nullptr); // the 128th
    ClControlPoint more;
    more.initialize(ClVector3d(0, 0, 0), 1.0f, 1.0f, 1.0f);
    ClForceManager::addRootDirectionForceApplier(root, &more, ClVector3d(0, 0, 1));
    EXPECT_EQ(more.mpRootForce, nullptr);
    // The root takes part in all 128 appliers, so all of them go, and the pointer in extra is
    // cleared with them.
    ClForceManager::removeForcesOnPoint(root);
    EXPECT_EQ(extra.mpRootForce, nullptr);
    EXPECT_EQ(ClForceManager::smaRootForcePool.mpActiveRoot, nullptr);
    EXPECT_EQ(ClForceManager::smaRootForcePool.mpActiveTail, nullptr);
}

TEST_F(PhysicsTest, WindParameters)
{
    ClWindManager::initialize();
    // Without a direction there is nothing to blow along, so the magnitude of 5 is dropped and the
    // wind is off.
    ClWindManager::setWindParameters(5, 0, 0, 0);
    EXPECT_EQ(ClWindManager::mMagnitude, 0.0f);
    EXPECT_FALSE(ClWindManager::mWindActive);

    // A negative magnitude becomes 0 but the wind stays active, because the direction is not zero.
    // The base direction is normalized, (3, 4, 0) / 5, while the current one keeps its length.
    ClWindManager::setWindParameters(-1, 3, 4, 0);
    EXPECT_EQ(ClWindManager::mMagnitude, 0.0f);
    EXPECT_TRUE(ClWindManager::mWindActive);
    expectNear(ClWindManager::mBaseDirection, 0.6f, 0.8f, 0);
    expectNear(ClWindManager::mCurrentDirection, 3, 4, 0);

    ClWindManager::tick(1.0f);
    expectNear(ClWindManager::mCurrentDirection, 3, 4, 0);

    // Within a period the direction eases toward the target.
    ClWindManager::setWindVariation(1.0f, 0, 0, 0);
    ClWindManager::mTargetDirection.set(1, 0, 0);
    ClWindManager::tick(0.25f);
    // A quarter of the 1 s period moves the direction a quarter of the way: x = 2.25 + 0.25 and y
    // = 0.75 x 4 = 3.
    expectNear(ClWindManager::mCurrentDirection, 0.75f * 3 + 0.25f, 3, 0);
    // Past the period a new target is drawn: the base direction with no variation.
    ClWindManager::tick(1.0f);
    expectNear(ClWindManager::mTargetDirection, 0.6f, 0.8f, 0);
    EXPECT_EQ(ClWind::getBaseDirection(), ClVector3d(0, 0, 0));
}
