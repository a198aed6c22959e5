/*
 * Checks the small table of volumes that stop moving particles: spheres, cylinders and planes held
 * in four slots. Setters give a slot its shape, destroyAsbestos frees it, and processAsbestos
 * takes a move from one point to another through the slots in order, returning the end that is
 * left. The table is static and outlives a single test, so the fixture empties it on both sides of
 * each one. Loading a particle binary empties it as well.
 */
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"

#include "QzEngine/Graphics/Particle/ParticleFixture.h"

namespace
{
class ClPfxMachineTest : public ParticleTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first here and last in TearDown, so the table is reset while the
        // base set-up is in place.
        ParticleTest::SetUp();
        ClPfxMachine::resetAsbestos();
    }
    void TearDown() override
    {
        ClPfxMachine::resetAsbestos();
        ParticleTest::TearDown();
    }

    // Returns where a move from `from` to `to` ends; an unhindered move gives `to` back unchanged.
    static ClVector3d clip(const ClVector3d& from, ClVector3d to) { return ClPfxMachine::processAsbestos(from, to); }
};

void expectNear(const ClVector3d& got, const ClVector3d& want)
{
    for (int a = 0; a < 3; ++a)
    {
        EXPECT_NEAR(got.v[a], want.v[a], 1e-5f) << "axis " << a;
    }
}

TEST_F(ClPfxMachineTest, SlotsAreTakenBySettersAndFreedOrIgnored)
{
    EXPECT_EQ(ClPfxMachine::createAsbestos(), 0);
    // createAsbestos only reports the first free slot and reserves nothing. Two callers that both
    // ask before setting a shape get the same index.
    EXPECT_EQ(ClPfxMachine::createAsbestos(), 0) << "not used until a setter gives it a shape";
    const ClVector3d origin(0, 0, 0);
    ClPfxMachine::setAsbestosSphere(0, origin, 1.0f);
    // A setter takes the slot it is told to, without createAsbestos having handed it out.
    ClPfxMachine::setAsbestosCylinder(1, origin, 1.0f);
    ClPfxMachine::setAsbestosPlane(2, ClVector3d(0, 0, 2), ClVector3d(0, 0, 1));
    // The distance is minus the dot product of normal and point: -(0 * 0 + 0 * 0 + 1 * 2) = -2.
    EXPECT_EQ(ClPfxMachine::getAsbestos(2).mDistance, -2.0f);
    EXPECT_EQ(ClPfxMachine::createAsbestos(), 3);
    ClPfxMachine::setAsbestosSphere(3, origin, 1.0f);
    EXPECT_EQ(ClPfxMachine::createAsbestos(), -1) << "all four in use";
    // Just below, just above and far above the valid range 0 to 3. Such calls must leave the table
    // as it is.
    for (const int bad : {-1, 4, 1000})
    {
        ClPfxMachine::destroyAsbestos(bad);
        ClPfxMachine::setAsbestosSphere(bad, origin, 5.0f);
        ClPfxMachine::setAsbestosPlane(bad, origin, ClVector3d(1, 0, 0));
    }
    // Still full, so none of the bad indices was mapped onto a real slot and freed it.
    EXPECT_EQ(ClPfxMachine::createAsbestos(), -1);
    ClPfxMachine::destroyAsbestos(1);
    EXPECT_EQ(ClPfxMachine::createAsbestos(), 1);
    EXPECT_EQ(ClPfxMachine::getAsbestos(1).mKind, ClAsbestosEntry::KIND_FREE);
}

TEST_F(ClPfxMachineTest, MovesStopAtTheFirstSurfaceInTheirWay)
{
    struct Case
    {
        const char* mpWhat;
        int mKind;
        // Two of the results worked out: the cylinder, whose axis is z, is met at x = -1, two
        // thirds along the move from (-3, 0, 5) to (0, 0, 2), so z = 5 - 2 = 3. The plane is met
        // half way between z = 2 and z = -2, where x has gone from 1 to 2.
        ClVector3d mFrom, mTo, mWant;
    };
    // A sphere and a cylinder of radius 1 about the origin; the plane z = 0
    // facing up.
    const Case cases[] = {
        {"into the sphere", ClAsbestosEntry::KIND_SPHERE, {-3, 0, 0}, {0, 0, 0}, {-1, 0, 0}},
        {"short of the sphere", ClAsbestosEntry::KIND_SPHERE, {-3, 0, 0}, {-2, 0, 0}, {-2, 0, 0}},
        {"past the sphere", ClAsbestosEntry::KIND_SPHERE, {-3, 2, 0}, {3, 2, 0}, {3, 2, 0}},
        {"no move never clips", ClAsbestosEntry::KIND_SPHERE, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"from inside back to where the line enters", ClAsbestosEntry::KIND_SPHERE, {0, 0, 0}, {0.5f, 0, 0},
         {-1, 0, 0}},
        {"into the cylinder, in all three axes", ClAsbestosEntry::KIND_CYLINDER, {-3, 0, 5}, {0, 0, 2},
         {-1, 0, 3}},
        {"along the cylinder's axis", ClAsbestosEntry::KIND_CYLINDER, {0.5f, 0, 0}, {0.5f, 0, 9}, {0.5f, 0, 9}},
        {"in front of the plane to behind it", ClAsbestosEntry::KIND_PLANE, {1, 0, 2}, {3, 0, -2}, {2, 0, 0}},
        {"from behind the plane: the start's projection", ClAsbestosEntry::KIND_PLANE, {1, 2, -1}, {5, 5, 5},
         {1, 2, 0}},
        {"staying in front of the plane", ClAsbestosEntry::KIND_PLANE, {0, 0, 2}, {0, 0, 1}, {0, 0, 1}},
    };
    const ClVector3d origin(0, 0, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpWhat);
        ClPfxMachine::resetAsbestos();
        // An exact comparison, since without a volume the end must come back untouched by any
        // arithmetic.
        EXPECT_TRUE(clip(c.mFrom, c.mTo) == c.mTo) << "no volume, no change";
        const int slot = 2; // a free slot before it is skipped
        switch (c.mKind)
        {
        case ClAsbestosEntry::KIND_SPHERE:
            ClPfxMachine::setAsbestosSphere(slot, origin, 1.0f);
            break;
        case ClAsbestosEntry::KIND_CYLINDER:
            ClPfxMachine::setAsbestosCylinder(slot, origin, 1.0f);
            break;
        default:
            ClPfxMachine::setAsbestosPlane(slot, origin, ClVector3d(0, 0, 1));
            break;
        }
        expectNear(clip(c.mFrom, c.mTo), c.mWant);
    }

    // Slot order: the plane in slot 1 sees the end the sphere in slot 0 left.
    ClPfxMachine::resetAsbestos();
    ClPfxMachine::setAsbestosSphere(0, ClVector3d(0, 0, -1), 0.5f);
    // Given the original end at z = -3, this plane would cut the move at z = -1 rather than leave
    // it at -0.5.
    ClPfxMachine::setAsbestosPlane(1, ClVector3d(0, 0, -1), ClVector3d(0, 0, 1));
    // The sphere stops the drop at z = -0.5, in front of the plane.
    expectNear(clip(ClVector3d(0, 0, 1), ClVector3d(0, 0, -3)), ClVector3d(0, 0, -0.5f));
}

TEST_F(ClPfxMachineTest, LoadingAParticleBinaryFreesEveryVolume)
{
    for (int i = 0; i < ClPfxMachine::scNumAsbestos; ++i)
    {
        ClPfxMachine::setAsbestosSphere(i, ClVector3d(0, 0, 0), 1.0f);
    }
    // The table must be full before the load, or finding slot 0 free afterwards would prove
    // nothing.
    ASSERT_EQ(ClPfxMachine::createAsbestos(), -1);
    ASSERT_TRUE(load(writerOf({still(0, 1)})));
    EXPECT_EQ(ClPfxMachine::createAsbestos(), 0);
    const ClVector3d to(0, 0, 0);
    // The move ends at the centre of the former spheres, so any one left over would have cut it
    // short.
    EXPECT_TRUE(clip(ClVector3d(-3, 0, 0), to) == to);
}
} // namespace
