/*
 * Drives rigid bodies by hand and checks the numbers that come out: clamped forces and speeds,
 * wall impulses, falling asleep, and one step of integration. The tests write straight into the
 * body's frame, so what is derived from a written value has to be recomputed before the next step.
 * The later tests cover the attribute that fills a body from its owner, and the shared list of
 * explode listeners.
 */
#include "QzEngine/Game/Physics/ClRigidBody.h"

#include <gtest/gtest.h>

#include <cmath>

#include "QzEngine/Game/Objects/ClExplodeAttrib.h"
#include "QzEngine/Game/Objects/ClExplodeAttribManager.h"
#include "QzEngine/Game/Objects/ClPhysicsAttrib.h"
#include "QzEngine/Game/Objects/ObjectTestSupport.h"

namespace
{
ClMatrix identity()
{
    ClMatrix m;
    m.loadIdentity();
    return m;
}

// The start position travels in the world matrix's translation; the other matrix passed to init
// stays identity, so angular momentum and angular velocity have equal size in the checks below.
ClRigidBody bodyAt(const ClVector3d& position, float mass = 1.0f, ClVector3d velocity = ClVector3d(0, 0, 0))
{
    ClMatrix world = identity();
    world.translate(position);
    ClRigidBody b;
    b.init(mass, identity(), world, velocity);
    return b;
}
} // namespace

TEST(ClRigidBodyTest, ForcesAndSpeedsAreClamped)
{
    ClRigidBody b = bodyAt(ClVector3d(0, 0, 0));
    b.addForce(ClVector3d(2000, 0, 0), ClVector3d(0, 1, 0));
    EXPECT_FLOAT_EQ(b.mFrame.mForce.x, 1000.0f);
    EXPECT_FLOAT_EQ(b.mFrame.mTorque.z, -1000.0f); // (0, 1, 0) x (1000, 0, 0)

    ClRigidBody falling = bodyAt(ClVector3d(0, 0, 100), 1.0f, ClVector3d(0, 0, -400));
    falling.clampMotion();
    EXPECT_FLOAT_EQ(falling.mFrame.mVelocity.z, -300.0f);

    // An impulse that would spin too fast is held at 4 pi, momentum with it.
    ClRigidBody spun = bodyAt(ClVector3d(0, 0, 0));
    // With an arm of 1 the impulse alone would give a momentum of 100, far above the limit.
    spun.applyImpulse(ClVector3d(100, 0, 0), ClVector3d(0, 1, 0));
    EXPECT_NEAR(spun.mFrame.mAngularVelocity.magnitude3d(), 12.566371f, 1e-4f);
    EXPECT_NEAR(spun.mFrame.mAngularMomentum.magnitude3d(), 12.566371f, 1e-4f);
}

TEST(ClRigidBodyTest, AWallStopsABodyWithRestitutionAndNoFrictionHeadOn)
{
    ClRigidBody b = bodyAt(ClVector3d(0, 0, 0), 2.0f, ClVector3d(10, 0, 0));
    const ClVector3d normal(-1, 0, 0);
    // This call only computes the impulse. The body still moves at 10 when wallCollis runs, which
    // is why the final speed is 10 - 22.66 / 2 = -1.33.
    const ClVector3d j = b.wallCollisImpulse(ClVector3d(0, 0, 0), normal, 0.5f);
    EXPECT_NEAR(j.x, -11.33f * 2.0f, 1e-4f);
    EXPECT_NEAR(j.y, 0.0f, 1e-6f);
    EXPECT_TRUE(b.wallCollis(ClVector3d(0, 0, 0), normal, 0.5f));
    EXPECT_NEAR(b.mFrame.mVelocity.x, 10.0f - 11.33f, 1e-4f);

    // Moving away from the wall: no impulse, the contact still counts.
    ClRigidBody away = bodyAt(ClVector3d(0, 0, 0), 1.0f, ClVector3d(-5, 0, 0));
    // The velocity (-5, 0, 0) and the normal (-1, 0, 0) have a dot product of +5, so the body is
    // already separating.
    EXPECT_FALSE(away.wallCollis(ClVector3d(0, 0, 0), normal, 0.5f));
    EXPECT_EQ(away.mNumStaticContacts, 1);
    for (int i = 0; i < 20; ++i)
    {
        // With the contact above this makes 21 attempts; the count must stop at the cap.
        away.addStaticContact(ClVector3d(0, 0, 0), normal, 0.0f);
    }
    EXPECT_EQ(away.mNumStaticContacts, ClRigidBody::scMaxStaticContacts);
}

TEST(ClRigidBodyTest, RestsOnlyWhenStillAndSupported)
{
    struct Case
    {
        const char* mpName;
        ClVector3d mForce;
        bool mFloor;
        bool mRests;
    };
    const Case cases[] = {
        {"on a floor under gravity", ClVector3d(0, 0, -9.8f), true, true},
        {"pushed sideways on a floor", ClVector3d(9.8f, 0, 0), true, false},
        {"under gravity in the air", ClVector3d(0, 0, -9.8f), false, false},
    };
    for (const Case& c : cases)
    {
        ClRigidBody b = bodyAt(ClVector3d(0, 0, 0));
        // Waking the body first means that a resting result at the end was earned in the loop and
        // not left over from init.
        b.mFrame.mVelocity = ClVector3d(0, 0, -3); // awake
        b.simulate(0.1f);
        ASSERT_FALSE(b.isResting()) << c.mpName;
        b.mFrame.mVelocity = ClVector3d(0, 0, 0);
        for (int i = 0; i < 8; ++i)
        {
            // Forces outlive a step, so without this the eight passes would pile up to eight times
            // the case's force.
            b.clearForces();
            b.addForce(c.mForce, b.getPosition());
            if (c.mFloor)
            {
                b.addStaticContact(b.getPosition(), ClVector3d(0, 0, 1), 0.0f);
            }
            b.simulate(0.1f);
            // The floor holds it where it is.
            if (c.mFloor && b.getPosition().z < 0.0f)
            {
                // Plays the part of the floor, since a static contact is only a report of support.
                // The first pass also lifts out the 0.3 the body sank while being woken (3 x 0.1).
                b.mFrame.mPosition.z = 0.0f;
                b.mFrame.mVelocity.z = 0.0f;
            }
        }
        EXPECT_EQ(b.isResting(), c.mRests) << c.mpName;
    }
}

TEST(ClRigidBodyTest, IntegrationMovesAndTurns)
{
    ClRigidBody b = bodyAt(ClVector3d(0, 0, 0));
    b.mbResting = false;
    b.mRestingTime = 0.0f;
    b.addForce(ClVector3d(0, 0, 10), ClVector3d(0, 0, 0));
    b.simulate(0.1f);
    // The half matters: 0.05 is the exact path under constant force, while moving by the new
    // velocity alone would give 0.1.
    EXPECT_NEAR(b.getPosition().z, 0.5f * 10.0f * 0.01f, 1e-5f);
    EXPECT_NEAR(b.mFrame.mVelocity.z, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(b.mFrame.mForce.z, 10.0f); // forces persist until cleared

    // A spin about z turns the x axis toward +y and keeps the axes orthonormal.
    ClRigidBody s = bodyAt(ClVector3d(0, 0, 0));
    s.mFrame.mAngularMomentum = ClVector3d(0, 0, 1);
    // Has to follow the write to the momentum, as the angular velocity is derived from it.
    s.computeAuxiliaryQuantities();
    s.mbResting = false;
    s.mFrame.mVelocity = ClVector3d(0, 0, 5);
    s.simulate(0.1f);
    const ClVector3d x = s.mFrame.mOrientation.getRow0();
    // One radian per second for 0.1 s turns the axis by 0.1, so y is about 0.0998.
    EXPECT_GT(x.y, 0.05f);
    EXPECT_NEAR(x.magnitude3d(), 1.0f, 1e-5f);

    // No mass: the body never moves and takes no impulse.
    ClRigidBody none = bodyAt(ClVector3d(1, 2, 3), 0.0f, ClVector3d(4, 0, 0));
    none.applyImpulse(ClVector3d(5, 0, 0), ClVector3d(0, 0, 0));
    none.simulate(0.1f);
    EXPECT_FLOAT_EQ(none.getPosition().x, 1.0f);
    // Dividing by the zero mass would show up here as an infinity or NaN.
    EXPECT_TRUE(std::isfinite(none.mFrame.mVelocity.x));
}

class ClPhysicsAttribTest : public ObjectTest
{
};

TEST_F(ClPhysicsAttribTest, TheBodyStartsAtTheOwnerAndOnlyWhenSet)
{
    ClTestProp prop;
    prop.setPosition(ClVector3d(3, 4, 5));
    ClPhysicsAttrib unset;
    ClRigidBody body = bodyAt(ClVector3d(0, 0, 0));
    unset.mpRigidBody = &body;
    prop.addAttribute(&unset);
    unset.init();
    EXPECT_FLOAT_EQ(body.getPosition().x, 0.0f); // never set up: the body is not touched
    unset.release();
    EXPECT_EQ(unset.mpRigidBody, &body);
    prop.removeAttribute(&unset);

    ClPhysicsAttrib a;
    // The values are held by the attribute until init writes them, with the owner's position, into
    // the body. Here mass 2 replaces the 1 given by bodyAt.
    a.setRigidBody(2.0f, identity(), ClVector3d(1, 0, 0));
    a.mpRigidBody = &body;
    prop.addAttribute(&a);
    a.init();
    EXPECT_FLOAT_EQ(body.getPosition().z, 5.0f);
    EXPECT_FLOAT_EQ(body.mMass, 2.0f);
    EXPECT_FLOAT_EQ(body.mFrame.mVelocity.x, 1.0f);
    a.release();
    EXPECT_EQ(a.mpRigidBody, nullptr);
}

TEST_F(ClPhysicsAttribTest, ExplodeListenersWithoutOwnersAreNotRemoved)
{
    ClExplodeAttribManager::smManager.reset();
    ClTestProp prop;
    ClExplodeAttrib owned, loose;
    ClExplodeAttribManager::smManager.addAttribute(&owned, &prop, false);
    ClExplodeAttribManager::smManager.addAttribute(&loose, nullptr, false);
    int withOwner = 0, count = 0;
    for (ClAttribute* a = ClExplodeAttribManager::smManager.getFirstAttribute(); a; a = a->mpManagerNextAttrib)
    {
        ++count;
        withOwner += a->mpOwner ? 1 : 0;
    }
    EXPECT_EQ(count, 2);
    EXPECT_EQ(withOwner, 1);
    // A listener without an owner stays linked, so after both calls the list still begins with it.
    ClExplodeAttribManager::smManager.removeAttribute(&loose, false);
    ClExplodeAttribManager::smManager.removeAttribute(&owned, false);
    EXPECT_EQ(ClExplodeAttribManager::smManager.getFirstAttribute(), &loose);
    // The list still points at a local, which must not outlive the test in the shared manager.
    ClExplodeAttribManager::smManager.reset();
}
