/*
 * Places collision shapes in a small world and checks their bounds, the world node they register
 * in, and their answers to point, sphere, ellipsoid and box queries. An attribute takes its place
 * from the object that carries it, so a test sets the shape, places the object and then calls
 * updateData(), init() or process() before it asks anything. The last two also deal with the node
 * registration, while updateData() serves where only the bounds matter. Queries write into the
 * argument they are given, and one argument can gather results from several shapes.
 */
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"

#include <cmath>

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Graphics/World/WorldFixture.h"
#include "support/ExpectVector.h"

namespace
{
// An object carrying one collision attribute, in a world of two sectors whose
// root collision nodes are the boxes x -5..5 and 5..15 (y -5..5, z -1..10); the
// first sector's root has two children, x -5..0 and 0..5.
class ClCollisionAttribTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The children are added to the first sector only, so in the second sector the root is
        // also the deepest node.
        WorldWriter w = WorldWriter::chain(2);
        WorldNodeDesc left, right;
        left.mId = worldNodeId(0, 1);
        left.mParent = 0;
        left.maMin = {-5.0f, -5.0f, -1.0f};
        left.maMax = {0.0f, 5.0f, 10.0f};
        // The copy keeps the parent and the y and z ranges; only the id and the x range differ.
        right = left;
        right.mId = worldNodeId(0, 2);
        right.maMin = {0.0f, -5.0f, -1.0f};
        right.maMax = {5.0f, 5.0f, 10.0f};
        w.mSectors[0].mCollisionNodes.push_back(left);
        w.mSectors[0].mCollisionNodes.push_back(right);
        ASSERT_TRUE(load(w));
        mObject.addAttribute(&mAttrib);
    }
    void TearDown() override
    {
        // release() also sets the owner's registration index back to -1, so it runs while the
        // attribute is still attached and the world still stands. It is reached by tests that
        // never registered the attribute or have already released it, so it must accept both.
        mAttrib.release();
        mObject.removeAttribute(&mAttrib);
        WorldTest::TearDown();
    }

    void placeAt(const ClVector3d& p, float heading = 0.0f)
    {
        // Only the object moves here. The attribute takes up the new place at its next
        // updateData(), init() or process().
        mObject.setRotation(ClVector3d(0, 0, heading));
        mObject.setPosition(p);
    }
    int nodeIndex() const { return mAttrib.mpNode ? int(mAttrib.mpNode->mNodeID.get()) : -1; }

    ClAttributeObj mObject;
    ClCollisionAttrib mAttrib;
};

} // namespace

TEST_F(ClCollisionAttribTest, ShapesGiveTheirBounds)
{
    mAttrib.setSphere(1.0f);
    mAttrib.mLocalOffset = ClVector3d(0, 0, 2);
    placeAt(ClVector3d(10, 0, 0));
    EXPECT_TRUE(mAttrib.updateData());
    // The centre is the object's position plus the local offset, so z is 0 + 2, and the radius of
    // 1 makes the bounds run from 1 to 3.
    expectVector(mAttrib.mBoundingCenter, ClVector3d(10, 0, 2), "sphere centre");
    expectVector(mAttrib.mBoundingMin, ClVector3d(9, -1, 1), "sphere min");
    expectVector(mAttrib.mBoundingMax, ClVector3d(11, 1, 3), "sphere max");
    EXPECT_FALSE(mAttrib.updateData()); // still: nothing changes

    ClCollisionAttrib cylinder;
    mObject.addAttribute(&cylinder);
    cylinder.setCylinder(1.0f, 4.0f);
    placeAt(ClVector3d(0, 0, 0));
    cylinder.updateData();
    // A cylinder stands on its owner's position instead of being centred on it: with a height of 4
    // the centre is at z 2 and the top at z 4.
    expectVector(cylinder.mCylinderWorldBottom, ClVector3d(0, 0, 0), "cylinder bottom");
    expectVector(cylinder.mBoundingCenter, ClVector3d(0, 0, 2), "cylinder centre");
    expectVector(cylinder.mBoundingMax, ClVector3d(1, 1, 4), "cylinder max");
    // Expected from the radius and the full height, sqrt(1 * 1 + 4 * 4), while the bounding
    // cylinder below uses half the height, 4 / 2.
    EXPECT_FLOAT_EQ(cylinder.mBoundingRadius, std::sqrt(17.0f));
    EXPECT_FLOAT_EQ(cylinder.mBoundingCylinderHalfHeight, 2.0f);
    // The object outlives this local attribute, so it must be detached before the scope ends, or
    // the object would keep a dangling pointer.
    mObject.removeAttribute(&cylinder);

    ClCollisionAttrib box;
    mObject.addAttribute(&box);
    box.setObb(ClVector3d(1, 2, 3));
    placeAt(ClVector3d(0, 0, 0), 1.5707963f);
    box.updateData();
    // The extents are half sizes around the centre. A quarter turn swaps x and y, so (1, 2, 3)
    // reaches 2, 1 and 3. The cylinder radius is the distance to a corner seen from above, sqrt(1
    // * 1 + 2 * 2).
    expectVector(box.mBoundingMin, ClVector3d(-2, -1, -3), "turned box min");
    expectVector(box.mBoundingMax, ClVector3d(2, 1, 3), "turned box max");
    EXPECT_NEAR(box.mBoundingCylinderRadius, std::sqrt(5.0f), 1e-5f);
    mObject.removeAttribute(&box);
}

TEST_F(ClCollisionAttribTest, RegistersInTheDeepestNodeAndFollowsItsOwner)
{
    mAttrib.setSphere(1.0f);
    // At x -2 a radius of 1 covers x -3 to -1, which lies wholly in the left child, so init() goes
    // past the root.
    placeAt(ClVector3d(-2, 0, 2));
    mAttrib.init();
    EXPECT_EQ(nodeIndex(), int(worldNodeId(0, 1)));
    EXPECT_GE(mObject.mCollisionRegistrationIndex, 0);
    // Over the middle line: only the root holds it.
    placeAt(ClVector3d(0, 0, 2));
    mAttrib.process();
    EXPECT_EQ(nodeIndex(), int(worldNodeId(0, 0)));
    placeAt(ClVector3d(3, 0, 2));
    // It now covers x 2 to 4 and goes down again, this time into the right child.
    mAttrib.process();
    EXPECT_EQ(nodeIndex(), int(worldNodeId(0, 2)));
    // Into the second sector: re-registers from its root when the owner's sector changes.
    placeAt(ClVector3d(10, 0, 2));
    mObject.setSectorIndex(1);
    mAttrib.process();
    EXPECT_EQ(nodeIndex(), int(worldNodeId(1, 0)));
    EXPECT_EQ(mAttrib.mSectorIndex, 1);
    mAttrib.release();
    EXPECT_EQ(mAttrib.mpNode, nullptr);
    EXPECT_EQ(mObject.mCollisionRegistrationIndex, -1);
}

TEST_F(ClCollisionAttribTest, PointQueriesTakeTheNearerHitAndTheMoverIntoAccount)
{
    mAttrib.setSphere(1.0f);
    placeAt(ClVector3d(6, 0, 0));
    mAttrib.init();
    ClCollisionArg arg{};
    arg.mPosition = ClVector3d(0, 0, 0);
    arg.mDelta = ClVector3d(10, 0, 0);
    arg.mEndPosition = arg.mPosition + arg.mDelta;
    // The near side of the sphere is at x 6 - 1 = 5, halfway along the path from 0 to 10, which
    // gives the ratio 0.5.
    mAttrib.isPointCollision(arg);
    ASSERT_TRUE(arg.mIsCollision);
    EXPECT_NEAR(arg.mDeltaRatio, 0.5f, 1e-5f);
    expectVector(arg.mNormal, ClVector3d(-1, 0, 0), "back at the start");
    EXPECT_EQ(arg.mpCollAttrib, &mAttrib);

    // A farther hit does not replace it; a nearer one does.
    arg.mDeltaRatio = 0.3f;
    arg.mpCollAttrib = nullptr;
    mAttrib.isPointCollision(arg);
    EXPECT_EQ(arg.mpCollAttrib, nullptr);

    // A platform rising by 1 through a point at rest.
    ClCollisionAttrib platform;
    ClAttributeObj carrier;
    carrier.addAttribute(&platform);
    platform.setObb(ClVector3d(2, 2, 0.5f));
    carrier.setPosition(ClVector3d(-2, 0, -1));
    // The first update fixes the place that the second one measures from, and the difference, (0,
    // 0, 1), is the motion reported below. The platform's top goes from z -0.5 to 0.5 and so
    // passes the point at 0.2, which has no motion of its own.
    platform.updateData();
    carrier.setPosition(ClVector3d(-2, 0, 0));
    platform.updateData();
    ClCollisionArg still{};
    still.mPosition = still.mEndPosition = ClVector3d(-2, 0, 0.2f); // inside the risen platform
    still.mDelta = ClVector3d(0, 0, 0);
    platform.isPointCollision(still);
    ASSERT_TRUE(still.mIsCollision);
    expectVector(still.mPointVelocity, ClVector3d(0, 0, 1), "the platform's motion");
    carrier.removeAttribute(&platform);
}

TEST_F(ClCollisionAttribTest, OneSidedRectanglesAndCylinderNormals)
{
    // A rectangle standing in the y-z plane: its local z is world x after the turn.
    ClMatrix m;
    m.loadIdentity();
    m.rotateY(1.5707963f);
    m.translate(ClVector3d(3, 0, 2));
    mObject.setMatrix(m);
    mAttrib.setRect(ClVector2d(1.0f, 1.0f), true);
    mAttrib.init();
    ClCollisionArg front{}, back{};
    front.mPosition = ClVector3d(6, 0, 2);
    front.mDelta = ClVector3d(-6, 0, 0);
    front.mEndPosition = front.mPosition + front.mDelta;
    back.mPosition = ClVector3d(0, 0, 2);
    back.mDelta = ClVector3d(6, 0, 0);
    back.mEndPosition = back.mPosition + back.mDelta;
    // Row 2 is the rectangle's local z axis in world space. Asking which path runs against it
    // spares the test from relying on the sign of the turn; the path that runs along it must pass
    // through.
    const bool againstZ = dotProduct3d(front.mDelta, mAttrib.mMatrix.getRow2()) < 0.0f;
    mAttrib.isPointCollision(againstZ ? front : back);
    mAttrib.isPointCollision(againstZ ? back : front);
    EXPECT_TRUE((againstZ ? front : back).mIsCollision);
    EXPECT_FALSE((againstZ ? back : front).mIsCollision);

    ClCollisionAttrib cylinder;
    ClAttributeObj post;
    post.addAttribute(&cylinder);
    cylinder.setCylinder(1.0f, 4.0f);
    post.setPosition(ClVector3d(-3, 0, 0));
    cylinder.updateData();
    ClCollisionArg side{};
    // The post covers x -4 to -2 and z 0 to 4, so this path enters through the side at x -4.
    side.mPosition = ClVector3d(-6, 0, 2);
    side.mDelta = ClVector3d(4, 0, 0);
    side.mEndPosition = side.mPosition + side.mDelta;
    cylinder.isPointCollision(side);
    ASSERT_TRUE(side.mIsCollision);
    expectVector(side.mNormal, ClVector3d(-1, 0, 0), "out from the axis");
    ClCollisionArg top{};
    // The drop is 0.2 off the axis, inside the radius of 1, so it meets the cap at z 4. A normal
    // taken outward from the axis would point along -x and fail the check.
    top.mPosition = ClVector3d(-3.2f, 0, 6);
    top.mDelta = ClVector3d(0, 0, -4);
    top.mEndPosition = top.mPosition + top.mDelta;
    cylinder.isPointCollision(top);
    ASSERT_TRUE(top.mIsCollision);
    expectVector(top.mNormal, ClVector3d(0, 0, 1), "up from the top cap");
    post.removeAttribute(&cylinder);
}

TEST_F(ClCollisionAttribTest, SweepsKeepEightAndBoxQueriesMeetEllipsoids)
{
    ClAttributeObj objects[9];
    ClCollisionAttrib attribs[9];
    ClCollisionIntersectionArg sweep{};
    sweep.mPosition = ClVector3d(-4, 0, 2);
    sweep.mDelta = ClVector3d(8, 0, 0);
    sweep.mEndPosition = sweep.mPosition + sweep.mDelta;
    sweep.mRadius = 0.5f;
    for (int i = 0; i < 9; ++i)
    {
        objects[i].addAttribute(&attribs[i]);
        attribs[i].setSphere(0.25f);
        // Each sphere lies 0.2 beside the path, less than the two radii together, 0.5 + 0.25, so
        // all nine meet the sweep.
        objects[i].setPosition(ClVector3d(-4.0f + float(i), 0.2f, 2));
        attribs[i].updateData();
        attribs[i].isSphereIntersection(sweep);
    }
    // Hits are kept in the order of the queries, so the last place holds attribs[7] and the ninth
    // sphere is left out.
    EXPECT_EQ(sweep.mCollObjCount, 8);
    EXPECT_EQ(sweep.mapCollObj[7], &attribs[7]);
    for (int i = 0; i < 9; ++i)
        objects[i].removeAttribute(&attribs[i]);

    mAttrib.setEllipsoid(1.0f, 2.0f);
    placeAt(ClVector3d(0, 0, 2));
    mAttrib.updateData();
    ClOBBCollisionArg box{};
    box.mMatrix.loadIdentity();
    box.mMatrix.translate(ClVector3d(1.5f, 0, 2));
    box.mExtents = ClVector3d(1, 1, 1);
    box.mEndPosition = ClVector3d(1.5f, 0, 2);
    // The distance from the centre to a corner, sqrt(3), so a sphere of this radius holds the
    // whole box.
    box.mRadius = box.mExtents.magnitude3d();
    mAttrib.isOBBPenetrating(box);
    ASSERT_EQ(box.mNumCollisions, 1u);
    expectVector(box.maCollisions[0].mPoint, ClVector3d(0, 0, 2), "the ellipsoid's centre");
    EXPECT_GT(box.maCollisions[0].mNormal.x, 0.0f); // from the ellipsoid toward the box

    // An ellipsoid query against an ellipsoid shape tests it as a sphere of its larger radius.
    ClCollisionArg query{};
    query.mPosition = query.mEndPosition = ClVector3d(2.5f, 0, 2);
    query.mDelta = ClVector3d(-0.5f, 0, 0);
    query.mRadiusXY = query.mRadiusZ = 0.5f;
    // The centres are 2.5 apart. A sphere of radius 2 and the query's 0.5 just reach that, while
    // the smaller radius of 1 would give 1.5 and miss.
    EXPECT_TRUE(mAttrib.isEllipsoidPenetrating(query));
    EXPECT_FLOAT_EQ(mAttrib.mSphereRadius, 2.0f);
}

TEST_F(ClCollisionAttribTest, AreaSearches)
{
    mAttrib.setCylinder(1.0f, 2.0f);
    placeAt(ClVector3d(0, -5, 0));
    mAttrib.updateData();
    // Straight along -y from the apex: inside a narrow wedge of heading 0.
    EXPECT_TRUE(mAttrib.isInWedge(ClVector3d(0, 0, 0), 0.0f, 10.0f, -1.0f, 3.0f, 0.1f));
    // This heading looks along +y, away from the cylinder, so the narrow wedge misses it. The next
    // line keeps the heading but opens the wedge to a full circle, which takes it in.
    EXPECT_FALSE(mAttrib.isInWedge(ClVector3d(0, 0, 0), 3.14159f, 10.0f, -1.0f, 3.0f, 0.1f));
    EXPECT_TRUE(mAttrib.isInWedge(ClVector3d(0, 0, 0), 3.14159f, 10.0f, -1.0f, 3.0f, 6.2831855f));
    // The near side of the cylinder is 5 - 1 = 4 from the apex, beyond a reach of 3.
    EXPECT_FALSE(mAttrib.isInWedge(ClVector3d(0, 0, 0), 0.0f, 3.0f, -1.0f, 3.0f, 0.1f));
    // The sphere's centre is 3 from the axis and so 2 from the cylinder's side: a radius of 2.5
    // reaches it and 1.5 does not.
    EXPECT_TRUE(mAttrib.isInSphere(ClVector3d(0, -8, 1), 2.5f));
    EXPECT_FALSE(mAttrib.isInSphere(ClVector3d(0, -8, 1), 1.5f));
    // The axes are 1.5 apart, less than 1 + 1. The query after this one shares the axis but lies
    // above the cylinder's top at z 2.
    EXPECT_TRUE(mAttrib.isInCylinder(ClVector3d(1.5f, -5, 0), 1.0f, 2.0f));
    EXPECT_FALSE(mAttrib.isInCylinder(ClVector3d(0, -5, 5), 1.0f, 2.0f));
}

TEST_F(ClCollisionAttribTest, MeshShapesMeetEllipsoidsAndBoxesWhereTheyArePlaced)
{
    // A 4 x 4 floor of two triangles, in console memory as prop data is.
    auto* triangles = static_cast<ClCollisionTriangle*>(ClMemory::allocate(2 * sizeof(ClCollisionTriangle), 32));
    const ClVector3d corners[4] = {ClVector3d(-2, -2, 0), ClVector3d(2, -2, 0), ClVector3d(2, 2, 0),
                                   ClVector3d(-2, 2, 0)};
    for (int f = 0; f < 2; ++f)
    {
        ClCollisionTriangle& t = triangles[f];
        t = ClCollisionTriangle{};
        t.mXyz1.set(corners[0]);
        // The triangles fan out from corner 0, as corners 0, 1, 2 and 0, 2, 3, and both wind so
        // that their normals point to +z.
        t.mXyz2.set(corners[1 + f]);
        t.mXyz3.set(corners[2 + f]);
        // The cross product of two edges has length 16 here, as in (4, 0, 0) x (4, 4, 0) = (0, 0,
        // 16), and this factor brings it to length 1.
        t.mInverseFaceNormalMagnitude = 1.0f / 16.0f;
        t.mCollisionFlags = 1;
    }
    auto* data = static_cast<ClWorldCollisionData*>(ClMemory::allocate(sizeof(ClWorldCollisionData), 16));
    *data = ClWorldCollisionData{};
    data->mCollisionTriangleCount = 2;
    // Matches the flag that both triangles carry.
    data->mRepresentedCollisionFlags = 1;
    data->mpCollisionTriangle.set(triangles);
    mAttrib.setMesh(data);
    placeAt(ClVector3d(0, 0, 3));
    mAttrib.updateData();

    ClCollisionArg arg{};
    // With x equal to y the path comes down on the diagonal that both triangles share. The ratio
    // expected below is (6 - 4) / (6 - 2).
    arg.setSegment(ClVector3d(0.5f, 0.5f, 6), ClVector3d(0.5f, 0.5f, 2));
    arg.mRadius = arg.mRadiusXY = arg.mRadiusZ = 1.0f;
    // Prepares the argument for a new query, so it is called again below before the argument is
    // used a second time.
    ClWorldCollisionNode::beginCollision(arg, 0);
    ASSERT_TRUE(mAttrib.isSweptEllipsoidCollision(arg));
    EXPECT_NEAR(arg.mDeltaRatio, 0.5f, 1e-5f); // touches at z 4, a floor raised to 3
    EXPECT_EQ(arg.mpCollAttrib, &mAttrib);

    arg.setSegment(ClVector3d(0.5f, 0.5f, 4), ClVector3d(0.5f, 0.5f, 3.5f));
    ClWorldCollisionNode::beginCollision(arg, 0);
    // The path ends at z 3.5, where a radius of 1 reaches down to 2.5, half a unit below the
    // floor.
    ASSERT_TRUE(mAttrib.isEllipsoidPenetrating(arg));
    expectVector(arg.mNormal, ClVector3d(0, 0, 1), "the floor's normal");

    // A box shape sunk into a box query gives contacts from its faces.
    ClAttributeObj other;
    ClCollisionAttrib crate;
    other.addAttribute(&crate);
    crate.setObb(ClVector3d(1, 1, 1));
    other.setPosition(ClVector3d(0, 0, 1));
    crate.updateData();
    ClOBBCollisionArg box{};
    box.mMatrix.loadIdentity();
    box.mMatrix.translate(ClVector3d(0, 0, 2.5f));
    box.mExtents = ClVector3d(1, 1, 1);
    // The crate fills z 0 to 2 and the query box z 1.5 to 3.5, so they overlap by 0.5.
    ClWorldCollisionNode::beginCollision(box);
    crate.isOBBPenetrating(box);
    EXPECT_EQ(box.mIsCollision, 1u);
    EXPECT_GT(box.mNumCollisions, 0u);
    EXPECT_EQ(box.maCollisions[0].mpCollObj, &crate);
    other.removeAttribute(&crate);
}
