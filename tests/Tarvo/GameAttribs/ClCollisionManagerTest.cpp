/*
 * Exercises the shared collision manager against a small streamed world: pooling of volumes,
 * registration with the world, shape queries and collision walks. The fixture loads sector 0,
 * sizes the pool and calls initAll, after which sphereAt can place volumes on owners that the
 * fixture keeps alive. Queries go through argument structs that carry both input and result, so
 * the tests read hits back from the struct. Changes made directly to a volume, and deferred
 * releases, show up after process has run.
 */
#include "Tarvo/GameAttribs/ClCollisionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzEngine/Graphics/World/WorldFixture.h"

namespace
{
constexpr float scHalfPi = 1.5707964f;

// Two sectors whose roots are x -5..5 and 5..15; only sector 0 is streamed in.
class ClCollisionManagerTest : public WorldTest
{
protected:
    void SetUp() override
    {
        // The manager is emptied before the world is loaded, and initAll comes last because
        // volumes get their world nodes only from then on.
        WorldTest::SetUp();
        mManager.reset();
        mManager.removeAll();
        ASSERT_TRUE(load(WorldWriter::chain(2)));
        ASSERT_TRUE(ClWorldStreamingManager::setSectorActivityMask(0, 0b1, true));
        // At most 100 ticks of 0.1 are given to streaming, so a sector that fails to load ends in
        // the assertion below and not in an endless loop.
        for (int i = 0; i < 100 && !ClWorld::isSectorLoaded(0); ++i)
        {
            ClWorldStreamingManager::tick(0.1f);
        }
        ASSERT_TRUE(ClWorld::isSectorLoaded(0));
        ASSERT_FALSE(ClWorld::isSectorLoaded(1));
        // Forty blocks cover the largest user, the find-list test with its 33 volumes.
        mManager.initializePool(40);
        mManager.initAll();
    }
    void TearDown() override
    {
        // The manager outlives the test and its volumes point at their owners, so it has to forget
        // them before mOwners is cleared.
        mManager.reset();
        mManager.removeAll();
        mOwners.clear();
        WorldTest::TearDown();
    }

    // A sphere volume on a new owner, registered at once.
    ClCollisionAttrib* sphereAt(const ClVector3d& p, float radius, uint32_t mask)
    {
        mOwners.push_back(std::make_unique<TestOwner>());
        ClAttributeObj* owner = mOwners.back().get();
        // Position, shape and mask are all set before the volume is added, so it is registered
        // with its final values.
        owner->setPosition(p);
        ClCollisionAttrib* a = mManager.allocateFromPool();
        EXPECT_NE(a, nullptr);
        a->setSphere(radius);
        a->mMask = mask;
        mManager.addAttribute(a, owner, false);
        return a;
    }

    ClCollisionManager& mManager = ClCollisionManager::smManager;
    // Engine objects are never deleted through a base pointer; a final type lets the
    // test own them.
    struct TestOwner final : ClAttributeObj
    {
    };
    // Held through pointers because growing the vector must not move an owner: each volume keeps
    // its owner's raw address in mpOwner.
    std::vector<std::unique_ptr<TestOwner>> mOwners;
};

TEST_F(ClCollisionManagerTest, PoolAndMaskUnionFollowTheFrame)
{
    // Replaces the fixture's pool of 40, so that the third allocation is already refused.
    mManager.initializePool(2);
    ClCollisionAttrib* a = mManager.allocateFromPool();
    ClCollisionAttrib* b = mManager.allocateFromPool();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(mManager.allocateFromPool(), nullptr);
    // A deferred release leaves the block counted as used, so the pool still refuses until process
    // runs.
    mManager.releaseToPool(a, true);
    EXPECT_EQ(mManager.mPoolUsed, 2u);
    EXPECT_EQ(mManager.allocateFromPool(), nullptr);
    mManager.process();
    EXPECT_EQ(mManager.mPoolUsed, 1u);
    EXPECT_EQ(mManager.allocateFromPool(), a);
    // The high-water mark: usage went 2, 1, 2 and never passed 2.
    EXPECT_EQ(mManager.mMaxAllocated, 2u);

    // Before the world is ready an added volume waits for initAll.
    mManager.reset();
    ClAttributeObj owner;
    b->setSphere(1.0f);
    b->mMask = 0x8;
    mManager.addAttribute(b, &owner, false);
    EXPECT_EQ(mManager.getMasksRepresented(), 0u);
    EXPECT_EQ(b->mpNode, nullptr);
    mManager.initAll();
    EXPECT_EQ(mManager.getMasksRepresented(), 0x8u);
    EXPECT_NE(b->mpNode, nullptr);
    // The mask is written straight into the volume, so the manager learns of it only in process.
    // The union is rebuilt and not merely added to, otherwise 0x8 and 0x10 together would give
    // 0x18.
    b->mMask = 0x10;
    mManager.process();
    EXPECT_EQ(mManager.getMasksRepresented(), 0x10u);
    // An immediate removal detaches both node and owner. That matters here because owner is a
    // local that dies before TearDown.
    mManager.removeAttribute(b, false);
    EXPECT_EQ(b->mpNode, nullptr);
    EXPECT_EQ(b->mpOwner, nullptr);
}

TEST_F(ClCollisionManagerTest, FindQueriesTakeTheShapeAndTheMask)
{
    ClCollisionAttrib* near = sphereAt(ClVector3d(2, 0, 1), 0.25f, 0x1);
    ClCollisionAttrib* far = sphereAt(ClVector3d(-3, 0, 1), 0.25f, 0x8);
    // Near was registered first and far second, so a query that reaches both lists far first.
    mManager.process();
    ClAttributeObj* const nearOwner = near->mpOwner;
    ClAttributeObj* const farOwner = far->mpOwner;

    struct Case
    {
        const char* mpName;
        std::function<bool(ClCollisionManager&, std::vector<ClAttributeObj*>&)> mRun;
        std::vector<ClAttributeObj*> mExpected;
    };
    // The argument struct is local to each run, so its hits are copied out before it goes away.
    auto collect = [](const ClFindArg& arg, std::vector<ClAttributeObj*>& out)
    { out.assign(arg.mapObjects, arg.mapObjects + arg.mNumObjects); };
    auto sphere = [&](ClVector3d p, float r, uint32_t mask, const ClAttributeObj* ignore)
    {
        // Captures by value, because the runner is called from the table long after the parameters
        // of the enclosing lambda are gone.
        return [=](ClCollisionManager& m, std::vector<ClAttributeObj*>& out)
        {
            ClSphereFindArg arg;
            arg.mPosition = p;
            arg.mRadius = r;
            arg.mMask = mask;
            arg.mpIgnoreObject = ignore;
            const bool found = m.findObjectsSphere(arg);
            collect(arg, out);
            return found;
        };
    };
    auto box = [&](float rotZ)
    {
        return [=](ClCollisionManager& m, std::vector<ClAttributeObj*>& out)
        {
            ClBoxFindArg arg;
            // Unturned, the long extent of 1.5 lies along x and reaches the near volume at x = 2.
            // A quarter turn swings it onto y and leaves only 0.25 along x, which falls short.
            arg.mPosition = ClVector3d(1, 0, 1);
            arg.mExtents = ClVector3d(1.5f, 0.25f, 1.0f);
            arg.mRotZ = rotZ;
            arg.mMask = 0xFFFFFFFFu;
            const bool found = m.findObjectsBox(arg);
            collect(arg, out);
            return found;
        };
    };
    auto wedge = [&](float heading)
    {
        return [=](ClCollisionManager& m, std::vector<ClAttributeObj*>& out)
        {
            ClWedgeFindArg arg;
            // Both volumes lie within 5 of the origin and between the two heights, so the heading
            // alone decides which one is found.
            arg.mHeading = heading;
            arg.mRadius = 5.0f;
            arg.mMinHeight = -1.0f;
            arg.mMaxHeight = 3.0f;
            arg.mFOV = 1.0f;
            arg.mMask = 0xFFFFFFFFu;
            const bool found = m.findObjectsWedge(arg);
            collect(arg, out);
            return found;
        };
    };
    // Seen from (0, 0, 1) the volumes are 2 and 3 away. A radius of 4 reaches both, while a radius
    // of 1 stops short of the near one, whose surface begins at 1.75.
    const Case cases[] = {
        {"sphere, every mask, newest first",
         sphere(ClVector3d(0, 0, 1), 4.0f, 0xFFFFFFFFu, nullptr),
         {farOwner, nearOwner}},
        {"sphere, props only", sphere(ClVector3d(0, 0, 1), 4.0f, 0x8, nullptr), {farOwner}},
        {"sphere, owner ignored", sphere(ClVector3d(0, 0, 1), 4.0f, 0xFFFFFFFFu, farOwner), {nearOwner}},
        {"sphere, mask nobody carries", sphere(ClVector3d(0, 0, 1), 4.0f, 0x400, nullptr), {}},
        {"sphere, too small", sphere(ClVector3d(0, 0, 1), 1.0f, 0xFFFFFFFFu, nullptr), {}},
        {"cylinder around the far volume",
         [&](ClCollisionManager& m, std::vector<ClAttributeObj*>& out)
         {
             ClCylinderFindArg arg;
             // The axis stands 0.5 beside the volume's centre in y, within the two radii together,
             // 0.5 + 0.25 = 0.75.
             arg.mPosition = ClVector3d(-3, 0.5f, 0);
             arg.mRadius = 0.5f;
             arg.mHeight = 2.0f;
             arg.mMask = 0xFFFFFFFFu;
             const bool found = m.findObjectsCylinder(arg);
             collect(arg, out);
             return found;
         },
         {farOwner}},
        {"box along x", box(0.0f), {nearOwner}},
        {"box turned along y", box(scHalfPi), {}},
        // Heading pi/2 faces +x, -pi/2 faces -x.
        {"wedge facing +x", wedge(scHalfPi), {nearOwner}},
        {"wedge facing -x", wedge(-scHalfPi), {farOwner}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpName);
        std::vector<ClAttributeObj*> found;
        // The return value must agree with the list: true exactly when something was found.
        EXPECT_EQ(c.mRun(mManager, found), !c.mExpected.empty());
        EXPECT_EQ(found, c.mExpected);
    }
}

TEST_F(ClCollisionManagerTest, AFullFindListKeepsTheNewest32)
{
    std::vector<ClAttributeObj*> owners;
    for (int i = 0; i < 33; ++i)
    {
        // All 33 share one point, so distance cannot decide which are kept, only the order of
        // registration.
        owners.push_back(sphereAt(ClVector3d(1, 0, 1), 0.5f, 0x4)->mpOwner);
    }
    ClSphereFindArg arg;
    arg.mPosition = ClVector3d(1, 0, 1);
    arg.mRadius = 1.0f;
    arg.mMask = 0x4;
    EXPECT_TRUE(mManager.findObjectsSphere(arg));
    ASSERT_EQ(arg.mNumObjects, ClFindArg::scMaxObjects);
    // Slot i holds owners[32 - i]: slot 0 the last one added, slot 31 owners[1]. The oldest,
    // owners[0], is the one dropped.
    EXPECT_EQ(arg.mapObjects[0], owners[32]);
    EXPECT_EQ(arg.mapObjects[31], owners[1]);
}

// The "all" walk finds volumes only where the sector is loaded, while the "object" walk also finds
// the one in the unloaded sector.
TEST_F(ClCollisionManagerTest, WalksVisitTheSectorsTheirRowsName)
{
    sphereAt(ClVector3d(2, 0, 1), 0.5f, 0x1);  // loaded sector 0
    sphereAt(ClVector3d(10, 0, 1), 0.5f, 0x2); // sector 1, not loaded
    mManager.process();

    struct Case
    {
        const char* mpName;
        ClVector3d mAt;
        uint32_t mInclusion;
        bool mAll;
        bool mHit;
    };
    // 0x100 is carried by no volume at all, while 0x2 is carried by the volume at x = 10. The
    // latter row therefore needs the mask to be compared volume by volume, not just with the
    // union.
    const Case cases[] = {
        {"all: loaded sector", ClVector3d(2, 0, 1), 0xFFFFFFFFu, true, true},
        {"all: sector not loaded", ClVector3d(10, 0, 1), 0xFFFFFFFFu, true, false},
        {"object: sector not loaded", ClVector3d(10, 0, 1), 0xFFFFFFFFu, false, true},
        {"object: loaded sector", ClVector3d(2, 0, 1), 0x1, false, true},
        {"object: mask nobody carries", ClVector3d(2, 0, 1), 0x100, false, false},
        {"object: excluded mask", ClVector3d(2, 0, 1), 0x2, false, false},
        {"all: away from both", ClVector3d(-3, 0, 1), 0xFFFFFFFFu, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpName);
        // The remembered node is static state, so it is cleared to keep one row from influencing
        // the next.
        ClWorldCollisionNode::setLastEllipsoidCollisionNode(nullptr);
        ClCollisionArg arg;
        // Start and end coincide, which makes this a test of a sphere at rest.
        arg.setSegment(c.mAt, c.mAt);
        arg.mRadius = 0.25f;
        arg.mObjectInclusionMask = c.mInclusion;
        arg.mIsCollision = 1; // a stale result must not survive
        if (c.mAll)
        {
            mManager.isSpherePenetratingAll(arg);
        }
        else
        {
            mManager.isSpherePenetratingObject(arg);
        }
        EXPECT_EQ(arg.mIsCollision != 0, c.mHit);
        // Only mRadius was set, so the call itself has to carry it over to mRadiusXY.
        EXPECT_FLOAT_EQ(arg.mRadiusXY, 0.25f);
    }

    // A sweep takes the larger radius; volumes other than meshes are not swept.
    ClCollisionArg sweep;
    // The path from x = -2 to 14 runs straight through both centres, at 2 and 10, and still
    // reports nothing.
    sweep.setSegment(ClVector3d(-2, 0, 1), ClVector3d(14, 0, 1));
    sweep.mRadiusXY = 0.25f;
    sweep.mRadiusZ = 0.5f;
    EXPECT_FALSE(mManager.isSweptEllipsoidCollisionAll(sweep));
    // The larger of 0.25 and 0.5.
    EXPECT_FLOAT_EQ(sweep.mRadius, 0.5f);

    // Intersections list both volumes, loaded or not, and give no contact.
    ClCollisionIntersectionArg across;
    across.setSegment(ClVector3d(-2, 0, 1), ClVector3d(14, 0, 1));
    across.mRadius = 0.25f;
    mManager.isSphereIntersectionObject(across);
    EXPECT_TRUE(across.mIsCollision);
    EXPECT_EQ(across.mCollObjCount, 2);
    // The ratio stays at the full length of the segment although two volumes were listed.
    EXPECT_FLOAT_EQ(across.mDeltaRatio, 1.0f);
    // The same argument is reused with a mask neither volume carries, so the earlier hit has to be
    // cleared by the call.
    across.mObjectInclusionMask = 0x8;
    mManager.isPointIntersectionObject(across);
    EXPECT_FALSE(across.mIsCollision);
}
} // namespace
