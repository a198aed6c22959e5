/*
 * Sends swept, resting, point and box queries through the collision nodes of small loaded worlds
 * and checks what each leaves in its argument. A walk needs a filled argument, then
 * beginCollision(), then one or more root nodes; when one argument goes through several roots, the
 * nearest contact is kept. Registered sphere objects are met by the same walks as the room
 * triangles. The ledge tests instead put a point and a reach to the hanging edges, first over the
 * loaded sectors and then on a single edge.
 */
#include <cmath>

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "WorldFixture.h"
#include "support/ExpectVector.h"
#include "support/SampleWorld.h"

namespace
{
using V = ClVector3d;

// The sample world's rooms (x 10r - 5 to 10r + 5, y -5 to 5, floor at 0,
// walls facing in), all loaded.
class CollisionWalkTest : public WorldTest
{
protected:
    void loadRooms()
    {
        ASSERT_TRUE(load(QzWriteSampleWorld()));
        ClWorld::setInitialSectorIndex(0);
        for (int i = 0; i < 8; ++i)
        {
            ClWorld::tick(0.0f);
        }
        ASSERT_TRUE(ClWorld::isSectorLoaded(0) && ClWorld::isSectorLoaded(1));
    }
    // Segment and radii are filled in before beginCollision(), which makes the argument ready for
    // a walk. The three radii are equal, so the ellipsoid is a sphere and the expected contacts
    // can be worked out by hand.
    static ClCollisionArg ellipsoid(const V& from, const V& to, float radius)
    {
        ClCollisionArg arg;
        arg.setSegment(from, to);
        arg.mRadius = arg.mRadiusXY = arg.mRadiusZ = radius;
        ClWorldCollisionNode::beginCollision(arg, 0);
        return arg;
    }
    static ClWorldCollisionNode* root(int sector) { return ClWorld::getRootCollisionNode(sector); }
};

TEST_F(CollisionWalkTest, EllipsoidAndBoxWalksOverTheRoomsTriangles)
{
    loadRooms();
    // Falling onto the first room's floor.
    ClCollisionArg arg = ellipsoid(V(1, 1, 3), V(1, 1, -1), 0.5f);
    // The last node is static state shared between queries. Clearing it first means the check
    // below can only pass if this walk has set it.
    ClWorldCollisionNode::setLastEllipsoidCollisionNode(nullptr);
    // The last two arguments switch the world's triangles and the registered objects on or off;
    // here only triangles are tested.
    root(0)->isSweptEllipsoidCollisionRecursive(true, arg, true, false);
    ASSERT_EQ(arg.mIsCollision, 1u);
    // The centre falls 4 units from z 3 and touches when it is one radius above the floor, at z
    // 0.5. That is 2.5 of 4, a ratio of 0.625.
    EXPECT_NEAR(arg.mDeltaRatio, 2.5f / 4.0f, 1e-5f);
    expectVector(arg.mNormal, V(0, 0, 1), "floor");
    EXPECT_EQ(arg.mSectorIndex, 0);
    EXPECT_EQ(ClWorldCollisionNode::getLastEllipsoidCollisionNode(), root(0));

    // Sideways into the wall shared with the next room, beside the doorway:
    // the first room's wall faces the move, the second room's shows its back.
    arg = ellipsoid(V(3, 3, 1), V(8, 3, 1), 0.5f);
    // Both roots get the same argument, so the second walk must not replace the first room's
    // contact with the back of its own wall. The wall is at x 5, so the centre stops at 4.5 after
    // 1.5 of 5 units.
    for (int s = 0; s < 2; ++s)
    {
        root(s)->isSweptEllipsoidCollisionRecursive(true, arg, true, false);
    }
    ASSERT_EQ(arg.mIsCollision, 1u);
    EXPECT_NEAR(arg.mDeltaRatio, 1.5f / 5.0f, 1e-5f);
    expectVector(arg.mNormal, V(-1, 0, 0), "wall");
    EXPECT_EQ(arg.mSectorIndex, 0);

    // Sunk into the floor while moving down; nothing when high above.
    arg = ellipsoid(V(1, 1, 1), V(1, 1, 0.4f), 0.5f);
    // The penetration test looks at the end of the move: the centre at 0.4 is nearer to the floor
    // than the radius of 0.5. An overlap has no travel to measure, so its ratio is 0.
    root(0)->isEllipsoidPenetratingRecursive(true, arg, true, false);
    ASSERT_EQ(arg.mIsCollision, 1u);
    EXPECT_EQ(arg.mDeltaRatio, 0.0f);
    expectVector(arg.mNormal, V(0, 0, 1), "floor");
    arg = ellipsoid(V(1, 1, 3.0f), V(1, 1, 2.0f), 0.5f);
    root(0)->isEllipsoidPenetratingRecursive(true, arg, true, false);
    EXPECT_EQ(arg.mIsCollision, 0u);
    // Without a contact the ratio holds this large value, so a real one always compares as nearer.
    EXPECT_EQ(arg.mDeltaRatio, 10000000.0f);
    // Radius 0 is a point: no ellipsoid to scale by, no contact, no NaN.
    arg = ellipsoid(V(1, 1, 1), V(1, 1, -1), 0.0f);
    root(0)->isSweptEllipsoidCollisionRecursive(true, arg, true, false);
    EXPECT_EQ(arg.mIsCollision, 0u);

    // A box over the floor's diagonal meets both its triangles.
    ClOBBCollisionArg box{};
    box.mMatrix.loadIdentity();
    box.mMatrix.translate(V(1, 1, 0.5f));
    box.mExtents = V(1, 1, 1);
    box.mInclusionFlagMask = 0xFFFFFFFFu;
    ClWorldCollisionNode::beginCollision(box);
    root(0)->isOBBPenetratingRecursive(true, box, true, false);
    EXPECT_EQ(box.mIsCollision, 1u);
    ASSERT_EQ(box.mNumCollisions, 2u);
    for (uint32_t i = 0; i < 2; ++i)
    {
        EXPECT_NEAR(box.maCollisions[i].mPoint.z, 0.0f, 1e-5f);
        expectVector(box.maCollisions[i].mNormal, V(0, 0, 1), "floor");
    }
    // Out of the room's grown box, an unforced walk tests nothing.
    box.mMatrix.loadIdentity();
    box.mMatrix.translate(V(1, 30, 0.5f));
    // Starts the reused argument afresh. The walk below tests nothing, so the 1 from the box
    // before has to be cleared here for the check to hold.
    ClWorldCollisionNode::beginCollision(box);
    root(0)->isOBBPenetratingRecursive(false, box, true, false);
    EXPECT_EQ(box.mIsCollision, 0u);
}

// Sphere objects registered in the first room's node.
class ObjectWalkTest : public CollisionWalkTest
{
protected:
    // One more than the eight objects an intersection argument can record, so the limit is really
    // reached.
    static constexpr int scObjects = 9;
    void SetUp() override
    {
        CollisionWalkTest::SetUp();
        loadRooms();
        // Object i stands at x = i - 4, so object 3 is at x -1. Centres are 1 apart with radius
        // 0.25, which leaves gaps of 0.5. init() comes last, once rooms, sphere and position are
        // there, and the tests expect the attribute to sit in the first room's root afterwards.
        for (int i = 0; i < scObjects; ++i)
        {
            maObject[i].addAttribute(&maAttrib[i]);
            maAttrib[i].setSphere(0.25f);
            maObject[i].setPosition(V(-4.0f + float(i), 0, 2));
            maAttrib[i].init();
        }
    }
    // The attributes point at nodes of the loaded world, so they are released before the base
    // class tears down. They are also detached here because maAttrib is destroyed before maObject,
    // which would otherwise be left with pointers to dead attributes.
    void TearDown() override
    {
        for (int i = 0; i < scObjects; ++i)
        {
            maAttrib[i].release();
            maObject[i].removeAttribute(&maAttrib[i]);
        }
        CollisionWalkTest::TearDown();
    }
    ClAttributeObj maObject[scObjects];
    ClCollisionAttrib maAttrib[scObjects];
};

TEST_F(ObjectWalkTest, WalksTestTheObjectsThatTakePart)
{
    ASSERT_EQ(maAttrib[2].mpNode, root(0));
    // The ellipsoid touching the second sphere from the side.
    ClCollisionArg arg = ellipsoid(V(-3, 0.5f, 2), V(-3, 0.45f, 2), 0.5f);
    // The centres are 0.45 apart and the radii add up to 0.75, so object 1 is touched. Its
    // neighbours are about 1.1 away and out of reach.
    root(0)->isEllipsoidPenetratingRecursive(true, arg, false, true);
    ASSERT_EQ(arg.mIsCollision, 1u);
    EXPECT_EQ(arg.mpCollAttrib, &maAttrib[1]);
    EXPECT_EQ(arg.mSectorIndex, 0);

    struct Case
    {
        const char* what;
        ClCollisionAttrib* self;
        uint32_t exclusion;
        bool hit;
    } cases[] = {
        {"the querying object is not tested", &maAttrib[1], 0, false},
        {"an excluded mask", nullptr, 1u, false},
        {"objects off", nullptr, 0, false},
    };
    // Each case repeats the touching query above with one thing changed. Triangles are on, but the
    // floor is 2 below and out of reach, so a hit could only come from an object.
    for (const Case& k : cases)
    {
        arg = ellipsoid(V(-3, 0.5f, 2), V(-3, 0.45f, 2), 0.5f);
        arg.mpSelfCollObj = k.self;
        arg.mObjectExclusionMask = k.exclusion;
        // The label doubles as the switch here: a case turns objects off by its text, so the two
        // strings have to be changed together.
        root(0)->isEllipsoidPenetratingRecursive(true, arg, true, std::string(k.what) != "objects off");
        EXPECT_EQ(arg.mIsCollision != 0, k.hit) << k.what;
    }

    // A point through a sphere hits it as an object; a floor below stays
    // the world's.
    arg.setSegment(V(-1, -2, 2), V(-1, 2, 2));
    arg.mRadius = 0.0f;
    ClWorldCollisionNode::beginCollision(arg, 0);
    root(0)->isPointCollisionRecursive(true, arg, true, true);
    ASSERT_EQ(arg.mIsCollision, 1u);
    EXPECT_EQ(arg.mpCollAttrib, &maAttrib[3]);
    // Passes object 3 at a distance of 0.5, outside its radius of 0.25, and goes on to the floor.
    // A null mpCollAttrib marks a contact with the world, so the pointer from the query before
    // must not survive.
    arg.setSegment(V(-1, 0.5f, 2), V(-1, 0.5f, -1));
    ClWorldCollisionNode::beginCollision(arg, 0);
    root(0)->isPointCollisionRecursive(true, arg, true, true);
    ASSERT_EQ(arg.mIsCollision, 1u);
    EXPECT_EQ(arg.mpCollAttrib, nullptr);
}

TEST_F(ObjectWalkTest, IntersectionWalksRecordAtMostEightObjects)
{
    ClCollisionIntersectionArg sphere{};
    // The segment runs through the centres of all nine spheres, from x -4 to 4. The ninth finds no
    // room and is dropped without disturbing the eight already recorded.
    sphere.setSegment(V(-4.5f, 0, 2), V(4.5f, 0, 2));
    sphere.mRadius = 0.1f;
    ClWorldCollisionNode::beginCollision(sphere, 0);
    root(0)->isSphereIntersectionRecursiveObject(true, sphere);
    EXPECT_EQ(sphere.mCollObjCount, 8);
    EXPECT_EQ(sphere.mapCollObj[0], &maAttrib[0]);

    ClCollisionIntersectionArg point{};
    point.setSegment(V(-4.5f, 0, 2), V(4.5f, 0, 2));
    ClWorldCollisionNode::beginCollision(point, 0);
    root(0)->isPointIntersectionRecursiveObject(true, point);
    EXPECT_EQ(point.mIsCollision, 1u);
    EXPECT_EQ(point.mCollObjCount, 8);
    EXPECT_EQ(point.mapCollObj[7], &maAttrib[7]);

    // The other room holds none: its walk meets nothing.
    ClCollisionIntersectionArg far{};
    far.setSegment(V(6, 0, 2), V(14, 0, 2));
    ClWorldCollisionNode::beginCollision(far, 0);
    root(1)->isPointIntersectionRecursiveObject(true, far);
    EXPECT_EQ(far.mCollObjCount, 0);
}

// Ledges in two sectors: the root of sector 0 holds two, sector 1 one.
class LedgeTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        WorldWriter writer = WorldWriter::chain(2);
        WorldChunkDesc first;
        // The three edges run along x at height 2, at y 0 and -1.5 here and y -0.6 in the other
        // sector. The first carries a pattern in its low 24 flag bits, so that a change to them by
        // the occupancy count would show.
        first.mHangingEdges = {
            {worldNodeId(0, 0), 0, {{{0, 0, 2}, {4, 0, 2}, 0x00ABCDEFu}, {{0, -1.5f, 2}, {4, -1.5f, 2}, 0}}}};
        WorldChunkDesc second;
        second.mHangingEdges = {{worldNodeId(1, 0), 0, {{{0, -0.6f, 2}, {4, -0.6f, 2}, 0}}}};
        writer.mChunks = {first, second};
        writer.mSectors[0].mChunks = {0};
        writer.mSectors[1].mChunks = {1};
        ASSERT_TRUE(load(writer));
        ClWorld::setInitialSectorIndex(0);
        for (int i = 0; i < 8; ++i)
        {
            ClWorld::tick(0.0f);
        }
        ASSERT_TRUE(ClWorld::isSectorLoaded(0) && ClWorld::isSectorLoaded(1));
    }
    // Points straight into the loaded sector data and checks no range: i may be 0 or 1 in sector 0
    // and only 0 in sector 1.
    static ClWorld::ClHangingEdge* edge(int sector, int i)
    {
        return ClWorld::getRootCollisionNode(sector)->mpHangingEdgeData.get()->mpEdge.get() + i;
    }
    // mRadius is the reach. No beginCollision() here: the edge tests start from what the
    // constructor leaves in the argument.
    static ClCollisionArg reach(const V& p, float radius)
    {
        ClCollisionArg arg;
        arg.mEndPosition = p;
        arg.mRadius = radius;
        return arg;
    }
};

TEST_F(LedgeTest, TheNearestGrabbableEdgeOfTheLoadedSectorsIsTaken)
{
    // Between the edges at y 0 and y -0.6 (the latter in sector 1): nearer
    // to the second, whatever the walk's order.
    ClCollisionArg arg = reach(V(2, -1, 2), 2.0f);
    ClWorld::isHangableCollision(arg);
    ASSERT_EQ(arg.mIsCollision, 1u);
    EXPECT_EQ(arg.mpHangingEdge, edge(1, 0));
    // For ledges mDeltaRatio is a distance, not a fraction of a move: from y -1 to y -0.6 is 0.4.
    EXPECT_NEAR(arg.mDeltaRatio, 0.4f, 1e-5f);
    expectVector(arg.mDelta, V(2, -0.6f, 2), "point on the edge");
    // The edge at y -1.5 faces away from a point at y -1 (it faces -y).
    arg = reach(V(2, -1.2f, 2), 2.0f);
    // The edge at y -1.5 is only 0.3 away, but the point is behind it, so the one at 0.6 wins.
    // With the side test off, below, the nearer one is taken.
    ClWorld::isHangableCollision(arg);
    EXPECT_EQ(arg.mpHangingEdge, edge(1, 0));
    arg = reach(V(2, -1.2f, 2), 2.0f);
    arg.mRadiusZ = 1.0f; // no side test
    ClWorld::isHangableCollision(arg);
    EXPECT_EQ(arg.mpHangingEdge, edge(0, 1));
}

TEST_F(LedgeTest, EdgeTestSnapAndOccupancy)
{
    ClWorld::ClHangingEdge* ledge = edge(0, 0); // (0, 0, 2) to (4, 0, 2), facing -y
    const float r = std::sqrt(0.5f);
    // The facing test takes part in the cases where facing has a z other than 0. That is why the
    // 45 degree case carries a z of 0.001: with 0 it would pass untested, as the level facing
    // does.
    struct Case
    {
        const char* what;
        V point;
        float radiusZ;
        V facing;
        bool taken;
    } cases[] = {
        {"in front", V(2, -1, 2), 0, V(0, 0, 0), true},
        {"behind", V(2, 1, 2), 0, V(0, 0, 0), false},
        {"behind, no side test", V(2, 1, 2), 1.0f, V(0, 0, 0), true},
        {"beyond A", V(-0.01f, -0.1f, 2), 0, V(0, 0, 0), false},
        {"beyond B", V(4.01f, -0.1f, 2), 0, V(0, 0, 0), false},
        {"out of reach", V(2, -3, 2), 0, V(0, 0, 0), false},
        {"facing it", V(2, -1, 2), 0, V(0, 0.8f, 0.6f), true},
        {"facing 45 degrees off", V(2, -1, 2), 0, V(r, r, 0.001f), true},
        {"facing along it", V(2, -1, 2), 0, V(0.8f, 0, 0.6f), false},
        {"a level facing skips the test", V(2, -1, 2), 0, V(1, 0, 0), true},
    };
    for (const Case& k : cases)
    {
        ClCollisionArg arg = reach(k.point, 2.0f);
        arg.mRadiusZ = k.radiusZ;
        // The facing direction travels in the velocity field.
        arg.mPointVelocity = k.facing;
        ClHangingEdgeData::isHangableCollision(ledge, arg);
        EXPECT_EQ(arg.mIsCollision != 0, k.taken) << k.what;
    }
    // A nearer edge already found is kept.
    ClCollisionArg arg = reach(V(2, -1, 2), 2.0f);
    // The ledge is 1 away, farther than this 0.5, so the argument must come back without an edge.
    arg.mIsCollision = 1;
    arg.mDeltaRatio = 0.5f;
    ClHangingEdgeData::isHangableCollision(ledge, arg);
    EXPECT_EQ(arg.mpHangingEdge, nullptr);

    V point(0, -1, 3); // above A: the foot is A itself
    ClHangingEdgeData::snapOntoHangingEdge(ledge, point);
    expectVector(point, V(0, 0, 2), "snapped to A");
    point = V(3, -2, 1);
    // The foot keeps the point's x of 3 and takes y and z from the edge.
    ClHangingEdgeData::snapOntoHangingEdge(ledge, point);
    expectVector(point, V(3, 0, 2), "snapped along");
    point = V(5, 0, 2);
    ClHangingEdgeData::snapOntoHangingEdge(ledge, point);
    expectVector(point, V(5, 0, 2), "beyond B: unchanged");
    ClHangingEdgeData::snapOntoHangingEdge(nullptr, point);

    EXPECT_EQ(ledge->mFlags.get(), 0x00ABCDEFu);
    // Nobody holds the ledge yet, so the count must stay at 0. Taking one from the top byte would
    // turn it into 255.
    ledge->unOccupy();
    EXPECT_EQ(ledge->mFlags.get(), 0x00ABCDEFu);
    ledge->occupy();
    ledge->occupy();
    EXPECT_EQ(ledge->mFlags.get(), 0x02ABCDEFu);
    // The count lives in the top byte and stops at 255. Wrapping would leave 302 - 256 = 46
    // instead.
    for (int i = 0; i < 300; ++i)
    {
        ledge->occupy();
    }
    EXPECT_EQ(ledge->mFlags.get(), 0xFFABCDEFu);
    ledge->unOccupy();
    EXPECT_EQ(ledge->getOccupancy(), 254);
    EXPECT_EQ(ledge->mFlags.get() & 0xFFFFFFu, 0xABCDEFu);
}
} // namespace
