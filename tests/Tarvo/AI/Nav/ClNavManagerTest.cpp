/*
 * Nav mesh files are built in memory, loaded through the static ClNavManager, and the manager and
 * its meshes are then queried for what they made of the bytes. The fixture owns both the byte
 * buffer and the asset built over it, and the manager works on that buffer in place, so both must
 * stay put while it is loaded. Tests either change the writer before the bytes are produced or
 * patch the produced bytes and load them again. The last test repeats one load under growing
 * memory budgets and checks that each attempt either works fully or reports nothing loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "QzEngine/Assets/ClNavMeshAsset.h"
#include "Tarvo/AI/Nav/ClNavManager.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"
#include "support/NavMeshWriter.h"

namespace
{
using W = NavMeshWriter;

class NavManagerTest : public HeapTest
{
protected:
    // Runs before the fixture's members are destroyed, so the manager is reset while the bytes and
    // the asset still exist.
    void TearDown() override
    {
        ClNavManager::initialize();
    }

    bool load(W& writer)
    {
        mBytes = writer.write();
        return loadBytes();
    }
    // Loads mBytes as they stand, which lets a test patch them after write(). A refused file shows
    // up only as isLoaded() being false.
    bool loadBytes()
    {
        mAsset = std::make_unique<ClNavMeshAsset>(mBytes.data(), uint32_t(mBytes.size()));
        ClNavManager::initialize();
        ClNavManager::setup(mAsset.get());
        return ClNavManager::isLoaded();
    }

    // Also the place where link states are stored: setLinkState changes a byte in here, so
    // resizing the vector while loaded would pull the data from under the manager.
    std::vector<uint8_t> mBytes;
    std::unique_ptr<ClNavMeshAsset> mAsset;
};

TEST_F(NavManagerTest, FixturesLoadWithTheirMetrics)
{
    // Triangles are summed over the meshes: the sample level has four rooms of 3 by 3 cells, two
    // triangles a cell, so 4 * 18 = 72.
    struct Case
    {
        const char* name;
        W writer;
        int meshes, links, triangles;
    } cases[] = {{"grid", W::single(), 1, 0, 32},
                 {"two holes", W::twoHoles(), 1, 0, 16},
                 {"odd T", W::oddTriangles(), 1, 0, 5},
                 {"sample level", W::sampleLevel(), 4, 6, 72}};
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load(c.writer));
        int meshes = -1, links = -1, triangles = -1;
        ASSERT_TRUE(ClNavManager::getMetrics(meshes, links, triangles));
        EXPECT_EQ(c.meshes, meshes);
        EXPECT_EQ(c.links, links);
        EXPECT_EQ(c.triangles, triangles);
    }
    ClNavManager::initialize();
    int untouched = 9;
    EXPECT_FALSE(ClNavManager::getMetrics(untouched, untouched, untouched));
    EXPECT_EQ(9, untouched);
}

TEST_F(NavManagerTest, HoleStatesChooseTheVariant)
{
    W writer = W::twoHoles();
    ASSERT_TRUE(load(writer));
    ClNavMesh* mesh = ClNavManager::getNavMeshFromID(1);
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(nullptr, ClNavManager::getNavMeshFromID(2));
    // Triangle 0 to 6 along the first row passes cell 1 (triangles 2, 3) while hole 0 is open.
    EXPECT_EQ(0, mesh->getActiveTableIndex());
    EXPECT_NE(-1, mesh->getNavTable()->getNextTri(0, 6));
    // Each closed hole adds its own bit to the variant index: hole 1 alone gives 2, and hole 0 on
    // top of it gives 2 + 1 = 3.
    ClNavManager::setNavmeshHoleState(1, 1);
    EXPECT_EQ(2, mesh->getActiveTableIndex());
    ClNavManager::setNavmeshHoleState(0, 1);
    EXPECT_EQ(3, mesh->getActiveTableIndex());
    EXPECT_EQ(-1, mesh->getNavTable()->getNextTri(0, 2));
    // States other than 1, and holes outside the table, count as open.
    ClNavManager::setNavmeshHoleState(0, 2);
    // Hole 1 is still closed from above, so reopening hole 0 brings the index back to 2, not to 0.
    ClNavManager::setNavmeshHoleState(5, 1);
    EXPECT_EQ(2, mesh->getActiveTableIndex());
    EXPECT_EQ(0, ClNavManager::getNavMeshHoleState(-1));
}

TEST_F(NavManagerTest, UnalignedVariantReadsInPlace)
{
    W writer = W::oddTriangles();
    ASSERT_TRUE(load(writer));
    // Checks the premise first: the second variant must start off a four-byte boundary, or the
    // reads below would prove nothing about unaligned data.
    EXPECT_EQ(1u, writer.mVariantOffsets[0][1] % 4);
    ClNavMesh* mesh = ClNavManager::getNavMesh(0);
    ClNavManager::setNavmeshHoleState(0, 1);
    ASSERT_EQ(6, mesh->getNumTris());
    // The centre is the mean of the three corners, hence the thirds. Index 6 is one past the last
    // triangle and yields a zero vector instead of reading on.
    const ClVector3d centre = mesh->getTriCenter(5);
    EXPECT_FLOAT_EQ(2.0f + 1.0f / 3.0f, centre.x);
    EXPECT_FLOAT_EQ(2.0f / 3.0f, centre.y);
    const ClVector3d outside = mesh->getTriCenter(6);
    EXPECT_EQ(0.0f, outside.x);
}

TEST_F(NavManagerTest, LinkStatesWriteTheBuffer)
{
    W writer = W::sampleLevel();
    ASSERT_TRUE(load(writer));
    const uint32_t enabled = writer.linksOffset() + W::Link::enabled;
    // The order matters. State 7 is stored as 1, and the two links outside the table of six (6 and
    // -1) must then leave that 1 alone although they pass state 0.
    struct Case
    {
        int link, state;
        uint8_t expected;
    } cases[] = {{0, 0, 0}, {0, 7, 1}, {6, 0, 1}, {-1, 0, 1}};
    for (const Case& c : cases)
    {
        ClNavManager::setLinkState(c.link, c.state);
        EXPECT_EQ(c.expected, mBytes[enabled]) << c.link << " " << c.state;
    }
    // The rooms stand in a row, so the way from 1 to 4 starts with 2. Mesh 5 does not exist and
    // gives -1.
    EXPECT_EQ(2, ClNavManager::getNextMeshID(1, 4));
    EXPECT_EQ(-1, ClNavManager::getNextMeshID(1, 5));
}

TEST_F(NavManagerTest, TriangleQueries)
{
    W writer = W::single(2, 1);
    ASSERT_TRUE(load(writer));
    const ClNavMesh* mesh = ClNavManager::getNavMesh(0);
    const ClNavTable* nav = mesh->getNavTable();
    EXPECT_EQ(3, nav->getNextTri(3, 3));
    EXPECT_EQ(nullptr, nav->getNavEntry(0, 4));
    EXPECT_EQ(nullptr, nav->getNavEntry(-1, 0));
    EXPECT_EQ(-1, nav->getNextTri(9, 0));
    // On the diagonal shared by triangles 0 and 1: the lower index.
    float distance = -1.0f;
    // The height of 9 does not count: the search measures in x and y only, so the distance is 0.
    EXPECT_EQ(0, mesh->getTriTable()->findNearestTri(ClVector3d(0.5f, 0.5f, 9.0f), &distance));
    EXPECT_EQ(0.0f, distance);
    EXPECT_EQ(2, mesh->getTriTable()->findNearestTri(ClVector3d(1.9f, 0.1f, 0.0f), nullptr));
    ClTriTable empty;
    empty.initialize();
    EXPECT_EQ(-1, empty.findNearestTri(ClVector3d(0.0f, 0.0f, 0.0f), &distance));
    // The square root of the largest float, about 3.4028e38: with no triangles there is no
    // distance to report.
    EXPECT_FLOAT_EQ(1.8446743e19f, distance);

    const ClNavTri* tri = mesh->getTriTable()->getTri(0); // (0,0) (1,0) (1,1)
    // Distances are squared. Inside or on an edge gives 0; (2, 2) is nearest to corner (1, 1), so
    // 1 + 1 = 2; (0.5, -2) lies 2 below the bottom edge, so 4.
    struct Case
    {
        float x, y, expected;
    } cases[] = {{0.7f, 0.2f, 0.0f}, {1.0f, 0.5f, 0.0f}, {-1.0f, -1.0f, 2.0f}, {2.0f, 2.0f, 2.0f}, {0.5f, -2.0f, 4.0f}};
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.expected, tri->distSquaredToPoint(c.x, c.y), 1e-5f) << c.x << "," << c.y;
    }
}

TEST_F(NavManagerTest, BadFilesAreRefusedWithTheField)
{
    using Edit = std::function<void(W&, std::vector<uint8_t>&)>;
    // The offset is asked for only when the edit runs, after write(), because the writer's offsets
    // belong to the bytes just produced. Being a plain function pointer, the lookup cannot capture
    // anything.
    const auto at32 = [](uint32_t (*where)(const W&), uint32_t value) -> Edit
    { return [=](W& w, std::vector<uint8_t>& b) { W::set32(b, where(w), value); }; };
    // Many values sit just past a limit: a room has triangles 0 to 17, so 18 is the first bad
    // neighbour. Others would wrap in 32 bits: 0x40000000 four-byte offsets, or 0x10000 squared,
    // both come to 0. Block offset 0 makes the header's first word pass for a mesh id, which
    // explains the large id expected in the log.
    struct Case
    {
        const char* name;
        Edit edit;
        const char* logged;
    } cases[] = {
        {"magic", [](W&, auto& b) { b[0] = 'X'; }, "Header Magic Value mismatch"},
        {"version", at32([](const W&) { return 4u; }, 0x00020002u), "Version mismatch"},
        {"mesh count", at32([](const W&) { return 8u; }, 0x40000000u), "nav mesh count"},
        {"block offset", at32([](const W&) { return 12u; }, 0xFFFFFFF0u), "block offset"},
        {"block at the header", at32([](const W&) { return 12u; }, 0), "nav mesh 0: id 1312904781"},
        {"mesh id 0", at32([](const W& w) { return w.mBlockOffsets[1]; }, 0), "id 0"},
        {"mesh id above D", at32([](const W& w) { return w.mBlockOffsets[1]; }, 5), "id 5"},
        {"hole count", at32([](const W& w) { return w.mBlockOffsets[1] + 4; }, 4), "hole count 4"},
        {"negative T", at32([](const W& w) { return w.mVariantOffsets[0][0]; }, 0xFFFFFFFFu), "triangle count -1"},
        {"huge T", at32([](const W& w) { return w.mVariantOffsets[0][0]; }, 0x10000u), "triangle count 65536"},
        {"neighbour", at32([](const W& w) { return w.mVariantOffsets[1][1] + 4 + 60 * 18; }, 18), "neighbour 18"},
        {"exit 3", [](W& w, auto& b) { b[w.mVariantOffsets[2][0] + 4 + 72 * 18 + 5] = 3; }, "exit 3"},
        {"exit -2", [](W& w, auto& b) { b[w.mVariantOffsets[3][0] + 4 + 72 * 18 + 1] = 0xFE; }, "exit -2"},
        {"link triangle", at32([](const W& w) { return w.linksOffset() + W::Link::toTri; }, 18), "to triangle 18"},
        {"link count", at32([](const W& w) { return w.linksOffset() - 4; }, 0x10000000u), "link count"},
        {"dimension", at32([](const W& w) { return w.dimensionOffset(); }, 0x10000u), "dimension"},
        {"truncated", [](W&, auto& b) { b.pop_back(); }, "does not fit"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        W writer = W::sampleLevel();
        mBytes = writer.write();
        c.edit(writer, mBytes);
        EXPECT_FALSE(loadBytes());
        // Exactly one line must name the field; the reset below keeps one case's lines out of the
        // next count.
        EXPECT_EQ(1, logCount(c.logged)) << lastLogLine();
        ClDevConsole::reset();
    }
}

TEST_F(NavManagerTest, NamesThatNameNothingStayLegal)
{
    W writer = W::sampleLevel();
    writer.mMeshes[1].mHoles = {99};
    // Entry 1 is row 0, column 1 of the table, the step from mesh 1 to mesh 2. It is handed back
    // as stored, even though no mesh 17 exists.
    writer.mNextMesh[1] = 17;
    writer.mLinks[0].mToID = 3;
    writer.mLinks[0].mFromID = 9;
    writer.mLinks[0].mFromTri = 400;
    ASSERT_TRUE(load(writer));
    EXPECT_EQ(0, ClNavManager::getNavMesh(1)->getActiveTableIndex());
    EXPECT_EQ(17, ClNavManager::getNextMeshID(1, 2));

    W none = W::single();
    none.mMeshes.clear();
    EXPECT_FALSE(load(none));
}
} // namespace

namespace
{
TEST_F(NavManagerTest, RunningOutOfMemoryAtAnyPointLeavesNoHalfLoadedManager)
{
    W writer = W::sampleLevel();
    mBytes = writer.write();
    // The headings of a walk across the four rooms, from a load with room to spare.
    const auto headings = []
    {
        std::vector<int> results;
        for (float x = 0.5f; x < 15.0f; x += 1.5f)
        {
            float heading = 0.0f, wall = 0.0f;
            ClVector3d next;
            results.push_back(ClNavManager::getNavHeading(ClVector3d(x, 1.5f, 0.0f), ClVector3d(14.0f - x, 2.5f, 0.0f),
                                                          0.0f, heading, next, wall));
            results.push_back(int(std::lround(heading * 1000.0f)));
        }
        return results;
    };
    ASSERT_TRUE(loadBytes());
    const std::vector<int> expected = headings();
    // The cost of a load is measured as the drop in free memory over a second, identical load.
    const unsigned int before = uint32_t(ClMemory::getFreeSize());
    ASSERT_TRUE(loadBytes());
    const unsigned int need = before - uint32_t(ClMemory::getFreeSize());
    ASSERT_GT(need, 0u);
    void* region = ClMemory::allocate(need, 16);
    ASSERT_NE(nullptr, region);
    int refused = 0;
    // The same region serves as the temporary heap for each attempt, with 16 bytes more allowed
    // each time. It stays allocated after the pop, so a successful load can still be queried.
    for (unsigned int budget = 0; budget <= need; budget += 16)
    {
        SCOPED_TRACE(budget);
        ClDevConsole::reset();
        unsigned int left = budget;
        ClMemory::pushTempHeap(region, &left, "nav");
        const bool loaded = loadBytes();
        ClMemory::popTempHeap();
        if (loaded)
        {
            // Without room for the summaries and the grid the answers stay the same.
            EXPECT_EQ(expected, headings());
            continue;
        }
        ++refused;
        EXPECT_EQ(1, logCount("Out of memory setting up"));
        float heading = 0.5f, wall = 0.0f;
        ClVector3d next;
        EXPECT_EQ(RESULT_NOT_LOADED, ClNavManager::getNavHeading(ClVector3d(1.0f, 1.0f, 0.0f),
                                                                  ClVector3d(13.0f, 1.0f, 0.0f), 0.75f, heading, next,
                                                                  wall));
        // Even when nothing is loaded the heading is written: the current heading passed in, 0.75,
        // replaces the 0.5 set before the call.
        EXPECT_EQ(0.75f, heading);
        int meshes = 0, links = 0, triangles = 0;
        EXPECT_FALSE(ClNavManager::getMetrics(meshes, links, triangles));
    }
    EXPECT_GT(refused, 0);
}
} // namespace
