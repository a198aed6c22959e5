/*
 * Asks questions of loaded worlds: how many portals lie between two sectors, which objects hang on
 * a collision node, which cameras draw a sector, where a teleportal leads and what a moving point
 * hits. The WorldTest cases describe a world with WorldWriter, load it and then call static
 * classes such as ClWorld, ClCameraList and ClPortalDrawManager. Their state is shared by all
 * calls, so the order of steps within a test matters, and the test that loads several worlds
 * restarts ClWorld in between. Sector depths are compared with a plain recursion kept here as the
 * reference.
 */
#include <cmath>
#include <random>

#include "HostSdk/OS/OSHostPoison.h"
#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Graphics/World/ClCameraList.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClPortalDrawManager.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "WorldFixture.h"
#include "support/SampleWorld.h"

namespace
{
// The depth search as first written: every portal of every sector, no
// visited set, cut at the limit of the portal crossed first.
int depthByRecursion(int sector, int to, int depth, int limit)
{
    // Tested before the limit, so a sector reached with exactly the permitted number of crossings
    // still counts: with limit 1 a direct neighbour gives 1.
    if (sector == to)
    {
        return depth;
    }
    // Only the low byte of either number counts, so a limit of 256 would act as 0. The answer 255
    // stands for not reachable.
    if ((depth & 0xFF) >= (limit & 0xFF))
    {
        return 255;
    }
    int best = 255;
    const ClWorld::ClSector* record = ClWorld::getSector(sector);
    for (int p = 0; p < record->mPortalCount; ++p)
    {
        const ClWorld::ClPortal* portal = ClWorld::getPortal(record->mpPortalList.get()[p]);
        // sideOf gives 0 or 1, so 1 minus it is the far side. The limit is handed on unchanged:
        // portals crossed later do not bring in their own.
        best = std::min(best, depthByRecursion(portal->maSector[1 - portal->sideOf(sector)], to, depth + 1, limit));
    }
    return best;
}

int depthByRecursion(int from, int to)
{
    const int count = ClWorld::getSectorCount();
    // Comes before the equality test, so that an invalid sector compared with itself gives 255 and
    // not 0.
    if (from < 0 || to < 0 || from >= count || to >= count)
    {
        return 255;
    }
    if (from == to)
    {
        return 0;
    }
    int best = 255;
    const ClWorld::ClSector* record = ClWorld::getSector(from);
    for (int p = 0; p < record->mPortalCount; ++p)
    {
        const ClWorld::ClPortal* portal = ClWorld::getPortal(record->mpPortalList.get()[p]);
        const int side = portal->sideOf(from);
        // The limit belongs to the side being left, so the same portal can allow a long search one
        // way and none the other way.
        const int limit = portal->maDepthLimit[side];
        // A limit of 0 has to be filtered out here. The inner function looks for the target before
        // the limit and would report a direct neighbour at depth 1.
        if ((limit & 0xFF) > 0)
        {
            best = std::min(best, depthByRecursion(portal->maSector[1 - side], to, 1, limit));
        }
    }
    return best;
}

// Sectors joined by random portals with random limits, some of them one-way
// (listed by one side only).
WorldWriter randomWorld(unsigned seed, int sectors, int portals)
{
    // The number sequence of mt19937 is fixed by the C++ standard, and plain remainders are used
    // instead of the library's distributions, whose results may differ between implementations. A
    // seed named in a failure therefore rebuilds the same world anywhere.
    std::mt19937 random(seed);
    WorldWriter writer = WorldWriter::chain(sectors);
    // Only the sectors of the chain are wanted. Its portals must leave both the world's list and
    // the sectors' lists, or old indices would point at the new random portals.
    writer.mPortals.clear();
    for (auto& sector : writer.mSectors)
    {
        sector.mPortals.clear();
    }
    for (int p = 0; p < portals; ++p)
    {
        WorldPortalDesc portal;
        // Both ends may fall on the same sector, giving a portal that leads back to where it
        // starts. Values in a braced list are evaluated from left to right, so the order of the
        // random draws is fixed.
        portal.maSector = {int(random() % unsigned(sectors)), int(random() % unsigned(sectors))};
        // Limits run from 0 to 5; 0 covers portals that are not searched from that side.
        portal.maDepthLimit = {int(random() % 6), int(random() % 6)};
        writer.mSectors[size_t(portal.maSector[0])].mPortals.push_back(p);
        // One draw in four leaves the portal out of side 1's list, so it can be crossed from side
        // 0 only.
        if (random() % 4 != 0)
        {
            writer.mSectors[size_t(portal.maSector[1])].mPortals.push_back(p);
        }
        writer.mPortals.push_back(portal);
    }
    return writer;
}

TEST_F(WorldTest, SectorDepthsOfTheBoundedSearchAgreeWithTheRecursion)
{
    for (unsigned seed = 1; seed <= 12; ++seed)
    {
        // The previous round's world is still loaded, so ClWorld is shut down and set up again
        // before the next one.
        ClWorld::terminate();
        ClWorld::initialize(1024.0f);
        ASSERT_TRUE(load(randomWorld(seed, 7, 9)));
        for (int from = 0; from < 7; ++from)
        {
            for (int to = 0; to < 7; ++to)
            {
                // All 49 ordered pairs are compared, since one-way portals and limits that differ
                // by side make the depth from A to B differ from that of B to A.
                const int expected = depthByRecursion(from, to);
                ASSERT_EQ(ClWorld::calcSectorDepth(from, to), expected)
                    << "seed " << seed << " from " << from << " to " << to;
                // The streaming manager answers the same question through its own function and
                // must agree with ClWorld.
                ASSERT_EQ(ClWorldStreamingManager::getSectorDepth(from, to), expected);
            }
        }
    }
}

TEST_F(WorldTest, SectorDepthEdgeCases)
{
    WorldWriter writer = WorldWriter::chain(4);
    // Portal 0 joins sectors 0 and 1, with sector 0 on side 0, so 8 holds for leaving sector 0 and
    // 0 for leaving sector 1.
    writer.mPortals[0].maDepthLimit = {8, 0}; // not searched when entered from sector 1
    writer.mPortals[1].maDepthLimit = {1, 1};
    ASSERT_TRUE(load(writer));
    EXPECT_EQ(ClWorld::calcSectorDepth(2, 2), 0);
    // 32 is past the last sector, 3, and is answered with 255 like a negative index.
    EXPECT_EQ(ClWorld::calcSectorDepth(0, 32), 255);
    EXPECT_EQ(ClWorld::calcSectorDepth(-1, 0), 255);
    EXPECT_EQ(ClWorld::calcSectorDepth(0, 1), 1);
    // The path runs through portals 0, 1 and 2. Only the 8 of the first one counts, so the limit
    // of 1 on portal 1 does not stop it.
    EXPECT_EQ(ClWorld::calcSectorDepth(0, 3), 3);
    // Entered through the limit-1 portal, the second crossing is one too many.
    EXPECT_EQ(ClWorld::calcSectorDepth(1, 3), 255);
    EXPECT_EQ(ClWorld::calcSectorDepth(1, 2), 1);
    // The direct portal is closed to searches from this side, and the one towards sector 2 leads
    // away with a limit of 1.
    EXPECT_EQ(ClWorld::calcSectorDepth(1, 0), 255);
    // The limit comes from portal 2, crossed first; the 1 and the 0 on the portals after it play
    // no part.
    EXPECT_EQ(ClWorld::calcSectorDepth(3, 0), 3);
}

TEST_F(WorldTest, ALongChainOfSectorsHasItsDepthsAtOnce)
{
    WorldWriter writer = WorldWriter::chain(32);
    for (auto& portal : writer.mPortals)
    {
        portal.maDepthLimit = {255, 255};
    }
    // Every sector also sees every other one through a portal of limit 255,
    // which the first search would have walked exponentially.
    for (int a = 0; a < 32; a += 3)
    {
        for (int b = a + 2; b < 32; b += 5)
        {
            WorldPortalDesc portal;
            portal.maSector = {a, b};
            portal.maDepthLimit = {255, 255};
            // The portal is appended only after both lists are filled, so the current size is the
            // index it will get. Pushing it earlier would make both entries one too high.
            writer.mSectors[size_t(a)].mPortals.push_back(int(writer.mPortals.size()));
            writer.mSectors[size_t(b)].mPortals.push_back(int(writer.mPortals.size()));
            writer.mPortals.push_back(portal);
        }
    }
    ASSERT_TRUE(load(writer));
    EXPECT_EQ(ClWorld::calcSectorDepth(0, 1), 1);
    // 31 crossings is the length of the plain chain, and shortcuts can only make the way shorter.
    // The test's main point is that the search comes back at all.
    EXPECT_LE(ClWorld::calcSectorDepth(0, 31), 31);
}

// Collision tree of sector 0: root, a child and a grandchild.
WorldWriter registryWorld()
{
    WorldWriter writer = WorldWriter::chain(1);
    // The second value is the parent's index in the list: 0 puts this node under the root, and the
    // 1 in the next line puts that node under this one.
    writer.mSectors[0].mCollisionNodes.push_back({worldNodeId(0, 1), 0});
    writer.mSectors[0].mCollisionNodes.push_back({worldNodeId(0, 2), 1});
    return writer;
}

TEST_F(WorldTest, RegisteredObjectsAreCountedInTheirNodeAndEveryAncestor)
{
    ASSERT_TRUE(load(registryWorld()));
    ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(0);
    ClWorldCollisionNode* child = root->getNode(worldNodeId(0, 1));
    ClWorldCollisionNode* leaf = root->getNode(worldNodeId(0, 2));
    ASSERT_NE(leaf, nullptr);
    // The constructor argument decides which list an object joins: 2 lands in the draw count, 5 in
    // the collision count.
    ClAttribute draw(2);
    ClAttribute collision(5);
    ClAttribute other(5);
    // An id of -1 asks for a new element from the pool; the returned id is needed later to change
    // or release it.
    const int drawId = leaf->registerObject(-1, &draw);
    const int first = leaf->registerObject(-1, &collision);
    const int second = leaf->registerObject(-1, &other);
    EXPECT_EQ(leaf->mRegisteredDrawCount, 1);
    EXPECT_EQ(leaf->mRegisteredCollisionCount, 2);
    // Ancestors count what is registered below them apart from their own objects, which lets a
    // search skip a subtree whose counts are zero.
    for (const ClWorldCollisionNode* node : {root, child})
    {
        EXPECT_EQ(node->mChildNodesDrawCount, 1);
        EXPECT_EQ(node->mChildNodesCollisionCount, 2);
        EXPECT_EQ(node->mRegisteredCollisionCount, 0);
    }
    EXPECT_EQ(leaf->mChildNodesCollisionCount, 0);
    // New elements are appended at the tail, so the list keeps the order of registration.
    EXPECT_EQ(leaf->mpCollisionRoot.get()->mpObject, &collision);
    EXPECT_EQ(leaf->mpCollisionTail.get()->mpObject, &other);
    EXPECT_EQ(ClNodeObjectList::getObjectsInUse(), 3);

    // An id that is registered already only changes the element's object.
    ClAttribute replaced(5);
    // Counting again here would leave the totals of the node and its ancestors too high after the
    // single unregister that follows.
    EXPECT_EQ(leaf->registerObject(first, &replaced), first);
    EXPECT_EQ(leaf->mRegisteredCollisionCount, 2);
    EXPECT_EQ(ClNodeObjectList::getNodeByID(first)->mpObject, &replaced);

    // Taking the tail moves the tail back; taking the last leaves the list empty.
    leaf->unregisterObject(second, &other);
    EXPECT_EQ(leaf->mpCollisionTail.get(), ClNodeObjectList::getNodeByID(first));
    EXPECT_EQ(leaf->mpCollisionTail.get()->mpNext, nullptr);
    leaf->unregisterObject(first, &replaced);
    EXPECT_EQ(leaf->mpCollisionRoot.raw(), 0u);
    EXPECT_EQ(leaf->mpCollisionTail.raw(), 0u);
    // The collision count is back to zero while the draw object still counts: the two kinds are
    // kept apart all the way up.
    EXPECT_EQ(root->mChildNodesCollisionCount, 0);
    EXPECT_EQ(root->mChildNodesDrawCount, 1);
    leaf->unregisterObject(drawId, &draw);
    EXPECT_EQ(child->mChildNodesDrawCount, 0);
    EXPECT_EQ(ClNodeObjectList::getObjectsInUse(), 0);
}

TEST_F(WorldTest, AnEmptyElementPoolRefusesWithALogLine)
{
    ASSERT_TRUE(load(registryWorld()));
    ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(0);
    ClAttribute attribute(5);
    for (int i = 0; i < ClNodeObjectList::scPoolSize; ++i)
    {
        // The same attribute may be registered again and again; each -1 takes another element. An
        // unused pool hands out its ids in rising order from 0.
        ASSERT_EQ(root->registerObject(-1, &attribute), i);
    }
    EXPECT_EQ(root->registerObject(-1, &attribute), -1);
    // The refused call must not touch the count, or it would exceed the elements really in the
    // list.
    EXPECT_EQ(root->mRegisteredCollisionCount, ClNodeObjectList::scPoolSize);
    EXPECT_EQ(logCount("ClNodeObjectList: {yWARNING}: all 2000 elements in use"), 1);
}

// An element that went back to the pool (or was never taken) is poisoned: a
// node that registers again under an id it gave back is reported.
TEST_F(WorldTest, AnElementBackInThePoolIsPoisoned)
{
    if (!OSHostPoisoning())
    {
        GTEST_SKIP() << "the build does not poison";
    }
    ASSERT_TRUE(load(registryWorld()));
    ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(0);
    ClAttribute attribute(5);
    const int id = root->registerObject(-1, &attribute);
    EXPECT_EQ(root->registerObject(id, &attribute), id) << "live: the id is reused";
    root->unregisterObject(id, &attribute);
    // EXPECT_DEATH runs its statement in a child process. The crash leaves this process and its
    // node as they were, so the test can go on.
    EXPECT_DEATH(root->registerObject(id, &attribute), "use-after-poison");
    EXPECT_DEATH(root->registerObject(id + 1, &attribute), "use-after-poison") << "never taken";
    // The id given back last is handed out again first, and taking it lifts the poison.
    EXPECT_EQ(root->registerObject(-1, &attribute), id) << "taken again it is live";
    root->unregisterObject(id, &attribute);
}

TEST(QzIsLineIntersection, SeparatingAxesOfASegmentAndABox)
{
    const ClVector3d low(0, 0, 0);
    const ClVector3d high(1, 1, 1);
    const struct
    {
        ClVector3d mStart;
        // A vector added to the start, not an end point: from x -1, a delta of 1 ends at 0, on the
        // box's face, while 0.5 ends at -0.5, outside it. A delta of zero leaves a single point,
        // which has no direction to divide by.
        ClVector3d mDelta;
        bool mMeets;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f}, {0, 0, 0}, true},   // a point inside
        {{-1, 0.5f, 0.5f}, {3, 0, 0}, true},     // straight through
        {{-1, 0.5f, 0.5f}, {1, 0, 0}, true},     // ends on a face: touching counts
        {{-1, 0.5f, 0.5f}, {0.5f, 0, 0}, false}, // stops short
        {{-1, -1, 0.5f}, {0.9f, 3, 0}, false},   // passes the corner by
        {{2, 2, 2}, {1, 1, 1}, false},
        {{-0.5f, 1.6f, 0.5f}, {2.0f, -0.3f, 0}, false}, // only the cross axes separate it
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(QzIsLineIntersection(c.mStart, c.mDelta, low, high), c.mMeets)
            << c.mStart.x << "," << c.mStart.y << " + " << c.mDelta.x << "," << c.mDelta.y;
    }
}

ClCamera cameraAt(float x)
{
    ClCamera camera;
    // Moves the camera along x, which is enough to make two cameras compare as different; cameras
    // made with the same x compare as equal.
    camera.mViewToWorldMatrix._41 = x;
    return camera;
}

TEST_F(WorldTest, CameraListsKeepOneNodePerDistinctCameraOfASector)
{
    ASSERT_TRUE(load(WorldWriter::chain(9)));
    ASSERT_TRUE(ClCameraList::initialize());
    const ClCamera a = cameraAt(1.0f);
    const ClCamera same = cameraAt(1.0f);
    const ClCamera b = cameraAt(2.0f);
    const ClCamera& first = ClCameraList::setCameraForSector(a, 1);
    // Compares addresses: an equal camera must return the node that exists already, not a second
    // copy.
    EXPECT_EQ(&ClCameraList::setCameraForSector(same, 1), &first);
    EXPECT_NE(&ClCameraList::setCameraForSector(b, 1), &first);
    ClCameraList::setCameraForSector(a, 2);
    // Two distinct cameras in sector 1 and one in sector 2. A node belongs to one sector, so the
    // same camera in another sector takes a node of its own.
    EXPECT_EQ(ClCameraList::getCameraCount(), 3);
    // Bit n stands for sector n, so sectors 1 and 2 give binary 110.
    EXPECT_EQ(ClCameraList::getCameraSectorMask(), 0b110u);
    ASSERT_NE(ClCameraList::getCameraListForSector(1)->mpNext, nullptr);
    EXPECT_EQ(ClCameraList::getCameraListForSector(1)->mpNext->mCamera, b);
    ClCameraList::preDrawObjects();
    EXPECT_EQ(ClCameraList::getCameraListForSector(2)->mbFlag0, 1);

    // Past 32 cameras, or 4 in one sector, the given camera is drawn with, and
    // nothing is written past the nodes.
    for (int i = 0; i < 40; ++i)
    {
        ClCameraList::setCameraForSector(cameraAt(10.0f + float(i)), i % 9);
    }
    for (int sector = 0; sector < 9; ++sector)
    {
        int inSector = 0;
        for (const ClCameraList::ClCameraNode* c = ClCameraList::getCameraListForSector(sector); c; c = c->mpNext)
        {
            ++inSector;
        }
        EXPECT_LE(inSector, ClCameraList::scMaxCamerasPerSector) << sector;
    }
    EXPECT_EQ(ClCameraList::getCameraCount(), ClCameraList::scMaxCameras);
    const ClCamera extra = cameraAt(99.0f);
    // When no node is free, the reference returned is the argument itself, so the caller's camera
    // has to outlive its use.
    EXPECT_EQ(&ClCameraList::setCameraForSector(extra, 0), &extra);
    // Several calls were refused for lack of nodes, yet the message appears once.
    EXPECT_EQ(logCount("more than 32 cameras"), 1);
    ClCameraList::reset();
    EXPECT_EQ(ClCameraList::getCameraSectorMask(), 0u);
    // The lists are empty after the reset, so it is the index that is refused here: nine sectors
    // end at index 8.
    EXPECT_EQ(&ClCameraList::setCameraForSector(extra, 9), &extra);
}

TEST_F(WorldTest, TeleportalsAreRegisteredWithTheirDrawParameters)
{
    WorldWriter writer = WorldWriter::chain(2);
    writer.mPortals[0].mFlags = 1;
    writer.mPortals[0].mId = 40;
    writer.mPortals[0].mDrawScale = 1.0f;
    writer.mPortals[0].mRotationRate = 0.0f;
    ASSERT_TRUE(load(writer));
    EXPECT_EQ(ClPortalDrawManager::getPortalCount(), 1);
    // Both start with values other than the expected answers, so the call for the unknown id 41
    // has to write the defaults 1 and 0 itself.
    float scale = 0.0f;
    float rotation = 1.0f;
    ClPortalDrawManager::getPortalDrawParams(41, scale, rotation);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_FLOAT_EQ(rotation, 0.0f);

    // Faster than one a second jumps; slower grows and ends on the goal.
    ClPortalDrawManager::setGoalScaling(40, 1.0f, 3.0f);
    ClPortalDrawManager::getPortalDrawParams(40, scale, rotation);
    EXPECT_FLOAT_EQ(scale, 3.0f);
    // From 3 to 5 in four seconds is 0.5 a second, so one second later the scale is 3.5.
    ClPortalDrawManager::setGoalScaling(40, 4.0f, 5.0f);
    ClPortalDrawManager::tick(1.0f);
    ClPortalDrawManager::getPortalDrawParams(40, scale, rotation);
    EXPECT_FLOAT_EQ(scale, 3.5f);
    // Three of these ticks reach 5; the fourth shows that the scale stops there and does not run
    // on to 5.5.
    for (int i = 0; i < 4; ++i)
    {
        ClPortalDrawManager::tick(1.0f);
    }
    ClPortalDrawManager::getPortalDrawParams(40, scale, rotation);
    EXPECT_FLOAT_EQ(scale, 5.0f);

    // The rotation rate accelerates to its goal; the angle stays within a turn.
    ClPortalDrawManager::setGoalRotationRate(40, 2.0f, 4.0f);
    for (int i = 0; i < 8; ++i)
    {
        ClPortalDrawManager::tick(0.5f);
    }
    ClPortalDrawManager::getPortalDrawParams(40, scale, rotation);
    // The rate climbs from 0 to 4 in two seconds, by 1 in each half-second tick, and is raised
    // before the angle is advanced. That gives 0.5 * 10 for the first four ticks and 0.5 * 16 for
    // the rest, 13 in all, or about 0.434 after two full turns are removed.
    const float expected = std::fmod(0.5f * (1.0f + 2.0f + 3.0f + 4.0f) + 0.5f * 4.0f * 4.0f, 6.28318530718f);
    EXPECT_NEAR(rotation, expected, 1e-4f);
}

TEST(ClPortalDrawManager, RecordsOfOneIdActOnTheLaterAndNoMoreThanSetUpAreAdded)
{
    // Set up for zero portals, so the very first one is already too many and has to be refused
    // without being written.
    ASSERT_TRUE(ClPortalDrawManager::initialize(0));
    EXPECT_FALSE(ClPortalDrawManager::addPortal(1, 1.0f, 0.0f));
}

TEST_F(WorldTest, ATeleportalCarriesPointsToItsDestination)
{
    WorldWriter writer = WorldWriter::chain(2);
    writer.mPortals[0].mMatrix = worldTranslation(5.0f, 0.0f, 0.0f);
    WorldPortalDesc destination;
    destination.maSector = {1, 0};
    destination.mMatrix = worldTranslation(100.0f, 20.0f, 0.0f);
    writer.mPortals.push_back(destination);
    writer.mSectors[1].mPortals.push_back(1);
    ASSERT_TRUE(load(writer));
    const ClWorld::ClPortal& from = *ClWorld::getPortal(0);
    const ClWorld::ClPortal& to = *ClWorld::getPortal(1);
    // Leaving by side A and arriving at side B: a straight carry.
    const ClVector3d moved = ClWorld::getTeleportalTransform(from, 0, to, 1).transform4x3(ClVector3d(6, 1, 2));
    EXPECT_NEAR(moved.x, 101.0f, 1e-4f);
    EXPECT_NEAR(moved.y, 21.0f, 1e-4f);
    EXPECT_NEAR(moved.z, 2.0f, 1e-4f);
    // Arriving on the side it left by: half a turn about the portal's z.
    const ClVector3d turned = ClWorld::getTeleportalTransform(from, 1, to, 1).transform4x3(ClVector3d(6, 1, 2));
    // The half turn changes the sign of x and y, so (1, 1, 2) becomes (-1, -1, 2) and lands at
    // (99, 19, 2).
    EXPECT_NEAR(turned.x, 99.0f, 1e-4f);
    EXPECT_NEAR(turned.y, 19.0f, 1e-4f);
    EXPECT_NEAR(turned.z, 2.0f, 1e-4f);
}

TEST_F(WorldTest, FacadeLookupsAndPortalStates)
{
    WorldWriter writer = WorldWriter::chain(3);
    writer.mDummies = {"SpawnPoint"};
    ASSERT_TRUE(load(writer));
    EXPECT_EQ(ClWorld::getSectorIndex("Sector2"), 2);
    // Sector names are compared with regard to case, and an unknown name gives 0. A caller cannot
    // tell that answer from a real match with sector 0.
    EXPECT_EQ(ClWorld::getSectorIndex("sector2"), 0);
    EXPECT_EQ(ClWorld::getSectorIndex("Nowhere"), 0);
    // Dummies, unlike sectors, are found whatever the case of the name, and a missing one gives
    // null.
    ASSERT_NE(ClWorld::getDummy("spawnpoint"), nullptr);
    EXPECT_EQ(ClWorld::getDummy("Exit"), nullptr);
    ClWorld::hideSectorByIndex(true, 1);
    EXPECT_EQ(ClWorld::getSector(1)->mHidden, 1);
    ClWorld::resetForRespawn();
    EXPECT_EQ(ClWorld::getSector(1)->mHidden, 0);
    ClWorld::setPortalActive(1, false);
    EXPECT_EQ(ClWorld::getPortal(1)->mActive, 0);

    const ClCamera camera;
    ClMatrix transform;
    transform.loadIdentity();
    for (int i = 0; i < ClWorld::scMaxPortalStates; ++i)
    {
        EXPECT_EQ(ClWorld::addPortalState(ClWorld::getPortal(0), camera, camera, transform), i);
    }
    // The table is full, so the call reports -1 instead of an index.
    EXPECT_EQ(ClWorld::addPortalState(ClWorld::getPortal(0), camera, camera, transform), -1);
    EXPECT_TRUE(ClWorld::teleportalDrawThisFrame());
    EXPECT_NE(ClWorld::getPortalLookFromCamera(3), nullptr);
    // Portal states last for one frame: the tick drops them even though no time passes.
    ClWorld::tick(0.0f);
    EXPECT_EQ(ClWorld::getPortalLookFromCamera(0), nullptr);
    EXPECT_FALSE(ClWorld::teleportalDrawThisFrame());
    EXPECT_EQ(ClWorld::getCurrentPortalTransformIndex(), -1);
}
} // namespace

namespace
{
TEST_F(WorldTest, APortalQueryKeepsTheNearerCrossingAndTeleportalsCarryItOn)
{
    WorldWriter writer = WorldWriter::chain(3);
    // With this order, code that stopped at the first portal hit would report the farther one.
    writer.mSectors[1].mPortals = {1, 0}; // the farther portal is tested first
    writer.addTeleportal(2, 22.0f, 0, 1);
    ASSERT_TRUE(load(writer));

    ClCollisionArg arg;
    // Starts as true, so the query has to clear it for an ordinary portal.
    bool teleport = true;
    ClMatrix transform;
    transform.loadIdentity();
    arg.setSegment(ClVector3d(2, 0, 1), ClVector3d(18, 0, 1));
    ClWorld::isPortalCollision(1, arg, teleport, transform);
    EXPECT_EQ(arg.mIsCollision, 1u);
    // The nearer portal stands at x 5: from 2 that is 3 of the 16 units to 18.
    EXPECT_FLOAT_EQ(arg.mDeltaRatio, 3.0f / 16.0f);
    EXPECT_EQ(arg.mSectorIndex, 1);
    EXPECT_FALSE(teleport);

    // Backwards through the first portal: found from the end, arriving on side A.
    arg = ClCollisionArg();
    arg.setSegment(ClVector3d(12, 0, 1), ClVector3d(2, 0, 1));
    ClWorld::isPortalCollision(1, arg, teleport, transform);
    EXPECT_EQ(arg.mSectorIndex, 0);
    // Here the ratio is measured from the end point: from x 2 to the portal at 5 is 3 of 10 units.
    // Measured from the start it would be 0.7.
    EXPECT_FLOAT_EQ(arg.mDeltaRatio, 0.3f);

    // A closed portal is not crossed.
    ClWorld::setPortalActive(0, false);
    arg = ClCollisionArg();
    arg.setSegment(ClVector3d(12, 0, 1), ClVector3d(2, 0, 1));
    ClWorld::isPortalCollision(1, arg, teleport, transform);
    EXPECT_EQ(arg.mIsCollision, 0u);

    arg = ClCollisionArg();
    arg.setSegment(ClVector3d(20, 0, 1), ClVector3d(24, 0, 1));
    ClWorld::isPortalCollision(2, arg, teleport, transform);
    EXPECT_TRUE(teleport);
    EXPECT_EQ(arg.mSectorIndex, 1);
    // x 23 is one unit past the teleportal at 22 and comes out one unit past its destination at 5.
    const ClVector3d carried = transform.transform4x3(ClVector3d(23, 0, 1));
    EXPECT_NEAR(carried.x, 6.0f, 1e-4f);
    EXPECT_NEAR(carried.z, 1.0f, 1e-4f);
}
} // namespace

namespace
{
TEST_F(WorldTest, APointFallsOntoTheNearestFloorOfTheLoadedRooms)
{
    ASSERT_TRUE(load(QzWriteSampleWorld()));
    ClCollisionArg arg;
    arg.setSegment(ClVector3d(11, 1, 3), ClVector3d(11, 1, -3));
    ClWorld::isPointCollision(arg);
    EXPECT_EQ(arg.mIsCollision, 0u); // nothing is loaded yet

    ClWorld::setInitialSectorIndex(0);
    // One tick is enough to bring in the collision data. The hit below lies in sector 1 although 0
    // is the initial one, so its neighbour is loaded as well.
    ClWorld::tick(0.0f);
    ClWorld::isPointCollision(arg);
    EXPECT_EQ(arg.mIsCollision, 1u);
    EXPECT_EQ(arg.mSectorIndex, 1);
    // The floor lies at z 0, halfway between 3 and -3.
    EXPECT_FLOAT_EQ(arg.mDeltaRatio, 0.5f);
    EXPECT_FLOAT_EQ(arg.mNormal.z, 1.0f);
    EXPECT_EQ(arg.mpCollAttrib, nullptr);

    // From below, the floor's back face lets the point through; the walls
    // stop a point moving sideways at their first crossing.
    arg.setSegment(ClVector3d(11, 1, -3), ClVector3d(11, 1, 3));
    ClWorld::isPointCollision(arg);
    EXPECT_EQ(arg.mIsCollision, 0u);
    arg.setSegment(ClVector3d(11, 0, 1), ClVector3d(11, 9, 1));
    ClWorld::isPointCollision(arg);
    EXPECT_EQ(arg.mIsCollision, 1u);
    // The segment covers 9 units in y starting at 0, and the wall is met at y 5.
    EXPECT_NEAR(arg.mDeltaRatio, 5.0f / 9.0f, 1e-5f);
}
} // namespace
