#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "QzEngine/Game/Physics/ClRigidBody.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/GameAttribs/ClPhysicsManager.h"
#include "Tarvo/GameObjs/Prop/ClPropPiece.h"
#include "Tarvo/GameObjs/Prop/ClPropPieceManager.h"
#include "support/MachineFixtures.h"

namespace
{
// The piece pool and 128 rigid bodies in this test's heap; randf from its start.
class ClPropPieceTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        ClPhysicsManager::smManager.reset();
        ClPhysicsManager::smManager.initializePool(4);
        ClPropPieceManager::initialize();
        ClMathUtil::resetGenerators();
    }
    void TearDown() override { ClMathUtil::resetGenerators(); }

    // A body of mass 100 at rest at `at`, unrotated.
    ClRigidBody* body(const ClVector3d& at)
    {
        ClRigidBody* b = ClPhysicsManager::smManager.allocRigidBody();
        ClMatrix m;
        m.loadIdentity();
        m.translate(at);
        b->init(ClPropPiece::scMass, QzBoxInertia(ClVector3d(0.5f, 0.5f, 0.5f)), m, ClVector3d(0.0f, 0.0f, 0.0f));
        return b;
    }
};

TEST_F(ClPropPieceTest, ThePoolHandsOutEachPieceOnceAndTheLastReturnedLast)
{
    std::vector<ClPropPiece*> taken;
    while (ClPropPiece* piece = ClPropPieceManager::allocatePropPiece())
    {
        taken.push_back(piece);
    }
    ASSERT_EQ(taken.size(), size_t(ClPropPieceManager::scNumPieces)) << "the 129th is refused";
    ClPropPieceManager::deallocatePropPiece(taken[5]);
    ClPropPieceManager::deallocatePropPiece(taken[9]);
    EXPECT_EQ(ClPropPieceManager::allocatePropPiece(), taken[5]);
    EXPECT_EQ(ClPropPieceManager::allocatePropPiece(), taken[9]);
    EXPECT_EQ(ClPropPieceManager::allocatePropPiece(), nullptr);

    // Released from a prop's list: bodies back to the physics manager.
    ClLinkedList list;
    ClMatrix start;
    start.loadIdentity();
    for (ClPropPiece* piece : {taken[1], taken[2]})
    {
        piece->initialize(ClVector3d(0, 0, 1), ClVector3d(1, 1, 1), 1.7f, start);
        ASSERT_NE(piece->mpBody, nullptr);
        list.addAtTail(piece);
    }
    EXPECT_EQ(ClPhysicsManager::smManager.getRigidBodiesInUse(), 2);
    ClPropPieceManager::releasePieces(list);
    EXPECT_EQ(list.getElementCount(), 0);
    EXPECT_EQ(ClPhysicsManager::smManager.getRigidBodiesInUse(), 0);
    EXPECT_EQ(ClPropPieceManager::getNumFree(), 2);

    // With every body in use a piece goes bodiless.
    while (ClPhysicsManager::smManager.allocRigidBody())
    {
    }
    ClPropPiece* bodiless = ClPropPieceManager::allocatePropPiece();
    bodiless->initialize(ClVector3d(0, 0, 1), ClVector3d(1, 1, 1), 1.7f, start);
    EXPECT_EQ(bodiless->mpBody, nullptr);
    EXPECT_EQ(bodiless->mRadius, 1.7f);

    // A new level's pool starts all free.
    ClPropPieceManager::initialize();
    EXPECT_EQ(ClPropPieceManager::getNumFree(), ClPropPieceManager::scNumPieces);
}

TEST_F(ClPropPieceTest, APieceStartsItsBodyAtItsBoxCentreAndFallsUnderGravity)
{
    ClPropPiece* piece = ClPropPieceManager::allocatePropPiece();
    ClMatrix start;
    start.loadIdentity();
    start.translate(ClVector3d(3.0f, 0.0f, 10.0f));
    piece->initialize(ClVector3d(0.0f, 0.0f, 0.5f), ClVector3d(0.5f, 1.0f, 1.5f), 1.0f, start);
    ASSERT_NE(piece->mpBody, nullptr);
    EXPECT_FLOAT_EQ(piece->mpBody->getPosition().z, 10.5f);
    // Box inertia per unit mass: (y² + z²) / 12 and so on of the full sizes.
    const ClMatrix inertia = QzBoxInertia(ClVector3d(0.5f, 1.0f, 1.5f));
    EXPECT_FLOAT_EQ(inertia._11, (4.0f + 9.0f) / 12.0f);
    EXPECT_FLOAT_EQ(inertia._22, (1.0f + 9.0f) / 12.0f);
    EXPECT_FLOAT_EQ(inertia._33, (1.0f + 4.0f) / 12.0f);
    EXPECT_FLOAT_EQ(inertia._44, 1.0f);

    ClMatrix carried;
    updateRigidBody(piece->mpBody, 0.1f, piece->mLocalOffset, carried);
    // Gravity 32.7: half a t² after one step, the carried matrix back at the origin.
    EXPECT_NEAR(carried.getTranslation().z, 10.0f - 0.5f * 32.7f * 0.01f, 1e-4f);
    EXPECT_NEAR(carried.getTranslation().x, 3.0f, 1e-5f);
    EXPECT_NEAR(piece->mpBody->mFrame.mVelocity.z, -3.27f, 1e-4f);
    EXPECT_EQ(piece->mpBody->mFrame.mForce.z, 0.0f) << "forces cleared after the step";
}

TEST_F(ClPropPieceTest, AnExplosionPushesByDistanceWithTheDrawsInAFixedOrder)
{
    const struct
    {
        const char* mName;
        ClVector3d mAt;
        float mRadius;
        float mBlast;
        bool mPushed;
    } cases[] = {
        {"exactly at reach", ClVector3d(0.0f, 0.0f, 3.0f), 1.0f, 2.0f, true},
        {"beyond reach", ClVector3d(0.0f, 0.0f, 3.01f), 1.0f, 2.0f, false},
        {"reach of 0 at the blast", ClVector3d(0.0f, 0.0f, 0.0f), 0.0f, 0.0f, false},
    };
    for (const auto& c : cases)
    {
        ClMathUtil::resetGenerators();
        ClRigidBody* b = body(c.mAt);
        applyExplosionImpulse(b, c.mRadius, ClVector3d(0.0f, 0.0f, 0.0f), ClVector3d(0.0f, 0.0f, 0.0f), c.mBlast,
                              0.75f);
        if (!c.mPushed)
        {
            EXPECT_EQ(b->mFrame.mVelocity.z, 0.0f) << c.mName;
            EXPECT_FALSE(std::isnan(b->mFrame.mVelocity.z)) << c.mName;
            ClPhysicsManager::smManager.freeRigidBody(b);
            continue;
        }
        // Draws: z, y, x of the direction, then the strength.
        ClMathUtil::resetGenerators();
        const float uz = ClMathUtil::randf();
        ClMathUtil::randf();
        ClMathUtil::randf();
        const float strength = ClMathUtil::randf();
        ASSERT_GT(uz, 0.0f);
        // Straight above the blast: pushed straight up, with 0.9 of full strength.
        const float magnitude = 0.9f * 2000.0f * 0.75f * (1.0f + strength);
        EXPECT_NEAR(b->mFrame.mVelocity.z, magnitude / ClPropPiece::scMass, 1e-3f) << c.mName;
        EXPECT_NEAR(b->mFrame.mVelocity.x, 0.0f, 1e-5f) << c.mName;
        EXPECT_NEAR(b->mFrame.mAngularMomentum.magnitude3d(), 0.0f, 1e-3f) << "pushed through its centre";
        ClPhysicsManager::smManager.freeRigidBody(b);
    }

    // A direction of zero length: the point is the centre, so no spin.
    ClRigidBody* centred = body(ClVector3d(0.0f, 0.0f, 0.0f));
    applyExplosionImpulse(centred, 1.0f, ClVector3d(0.0f, 0.0f, 0.0f), ClVector3d(0.0f, 0.0f, 0.0f), 1.0f, 1.0f);
    EXPECT_EQ(centred->mFrame.mAngularMomentum.magnitude3d(), 0.0f);
    EXPECT_FALSE(std::isnan(centred->mFrame.mVelocity.z));
}
} // namespace
