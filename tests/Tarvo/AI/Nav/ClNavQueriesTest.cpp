/*
 * Route and distance queries are checked on small levels whose geometry can be worked out by hand.
 * The fixture writes a level, loads it into the static ClNavManager and wraps getNavHeading so
 * that its outputs start from recognisable values. The first tests cover the result codes, the
 * choice of links, distances and wall heights. The later ones compare the indexed nearest-triangle
 * search with a plain loop over the triangles, demanding the same triangle and exactly the same
 * distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QzEngine/Assets/ClNavMeshAsset.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Nav/ClNavManager.h"
#include "Tarvo/AI/Nav/ClNavTables.h"
#include "support/MachineFixtures.h"
#include "support/NavMeshWriter.h"

namespace
{
using W = NavMeshWriter;

class NavQueriesTest : public HeapTest
{
protected:
    void TearDown() override { ClNavManager::initialize(); }

    // The assertion returns from this function only, so after a failed load the calling test
    // carries on with a manager that is not loaded.
    void load(W writer)
    {
        mBytes = writer.write();
        mAsset = std::make_unique<ClNavMeshAsset>(mBytes.data(), uint32_t(mBytes.size()));
        ClNavManager::initialize();
        ClNavManager::setup(mAsset.get());
        ASSERT_TRUE(ClNavManager::isLoaded());
    }

    // Presets each output so that a test can tell what was written. 0.25 is also the current
    // heading passed in, so finding it afterwards means the heading was kept; -7 and -3 match no
    // expected step or wall height.
    NavResult heading(const ClVector3d& from, const ClVector3d& to)
    {
        mHeading = 0.25f;
        mNext = ClVector3d(-7.0f, -7.0f, -7.0f);
        mWall = -3.0f;
        return ClNavManager::getNavHeading(from, to, 0.25f, mHeading, mNext, mWall);
    }

    std::vector<uint8_t> mBytes;
    std::unique_ptr<ClNavMeshAsset> mAsset;
    float mHeading = 0.0f, mWall = 0.0f;
    ClVector3d mNext;
};

// Four 3×3 rooms at x = 0, 4, 8, 12; link 0 leaves room 1's triangle 10
// (centre 2.67, 1.33) for room 2's triangle 7 (centre 4.33, 1.67).
TEST_F(NavQueriesTest, TheEightResults)
{
    int tri = 0;
    float dist = 0.0f;
    // These two calls must come before the first load, since they check the answers of an empty
    // manager.
    EXPECT_EQ(nullptr, ClNavManager::findNearestMesh(ClVector3d(0, 0, 0), tri, dist));
    EXPECT_EQ(RESULT_NOT_LOADED, heading(ClVector3d(0.7f, 0.2f, 0), ClVector3d(0.8f, 0.1f, 0)));

    // Triangles are numbered two to a cell, row by row: row 1, column 2 gives 2 * (1 * 3 + 2) =
    // 10. Its corners (2, 1), (3, 1) and (3, 2) average to this point.
    const ClVector3d onLink(2.0f + 2.0f / 3.0f, 1.0f + 1.0f / 3.0f, 0.0f);
    const ClVector3d inRoom2(5.5f, 1.5f, 0.0f);
    // The reach of a start point is inclusive: x = -1 is exactly 1.0 from the room and still
    // succeeds, while -1.5 is outside. In the edge row the target's nearest triangle is the
    // walker's own, but the target lies 1.8 off the floor, so the walker has reached the edge.
    struct Case
    {
        const char* name;
        // Null leaves the sample level as it is. Each case edits a fresh writer, so changes do not
        // add up.
        void (*edit)(W&);
        ClVector3d from, to;
        NavResult expected;
        // Where no step can be given, the outputs fall back to the current heading and the target
        // itself. A target in the walker's own triangle also keeps the heading.
        bool headingKept, nextIsTo;
    } cases[] = {
        {"same triangle", nullptr, {0.7f, 0.2f, 0}, {0.8f, 0.1f, 0}, RESULT_SUCCESS, true, true},
        {"one away from the mesh", nullptr, {-1.0f, 0.5f, 0}, {0.8f, 0.1f, 0}, RESULT_SUCCESS, false, true},
        {"beyond 1.0", nullptr, {-1.5f, 1.5f, 0}, {0.8f, 0.1f, 0}, RESULT_SOURCE_OUTSIDE, true, true},
        {"edge", nullptr, {0.7f, 0.2f, 0}, {0.7f, -1.8f, 0}, RESULT_REACHED_EDGE, true, true},
        {"across the room", nullptr, {0.7f, 0.2f, 0}, {2.2f, 2.7f, 0}, RESULT_SUCCESS, false, false},
        {"towards the link", nullptr, {0.7f, 0.2f, 0}, inRoom2, RESULT_SUCCESS, false, false},
        {"on the link", nullptr, onLink, inRoom2, RESULT_SUCCESS_LINK, false, false},
        {"disabled link", [](W& w) { w.mLinks[0].mEnabled = 0; }, onLink, inRoom2, RESULT_REACHED_DISABLED_LINK, false,
         false},
        {"ladder", [](W& w) { w.mLinks[0].mToPos[2] = 10.0f; }, onLink, inRoom2, RESULT_REACHED_LADDER, false, false},
        {"steep but low", [](W& w) { w.mLinks[0].mToPos[2] = 5.0f; }, onLink, inRoom2, RESULT_SUCCESS_LINK, false,
         false},
        {"long climb",
         [](W& w) {
             // A ladder takes both height and steepness. This link rises 10 over about 19.3 across
             // and is an ordinary link, as is one rising 5 over about 1.7; rising 10 over 1.7
             // makes the ladder.
             w.mLinks[0].mToPos = {22.0f, 1.5f, 10.0f};
         },
         onLink, inRoom2, RESULT_SUCCESS_LINK, false, false},
        {"next mesh names nothing", [](W& w) { w.mNextMesh[1] = 9; }, onLink, inRoom2, RESULT_PATH_NOT_FOUND, true,
         true},
        {"closed hole",
         [](W& w) { w.mMeshes[1].mVariants[0] = w.mMeshes[1].mVariants[1]; },
         {4.7f, 0.2f, 0},
         {5.6f, 1.4f, 0},
         RESULT_PATH_NOT_FOUND,
         true,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        W writer = W::sampleLevel();
        if (c.edit)
        {
            c.edit(writer);
        }
        load(writer);
        EXPECT_EQ(c.expected, heading(c.from, c.to));
        // The exact comparison is sound because 0.25 has an exact float representation and is only
        // copied when kept.
        EXPECT_EQ(c.headingKept, mHeading == 0.25f) << mHeading;
        EXPECT_EQ(c.nextIsTo, mNext.x == c.to.x && mNext.y == c.to.y) << mNext.x << "," << mNext.y;
    }
}

TEST_F(NavQueriesTest, LinkStepsAimWhereTheyShould)
{
    load(W::sampleLevel());
    const ClVector3d onLink(2.0f + 2.0f / 3.0f, 1.0f + 1.0f / 3.0f, 0.0f);
    // The target is in room 3, two rooms away, yet the step aims at the arrival point in room 2: a
    // route is answered one link at a time.
    ASSERT_EQ(RESULT_SUCCESS_LINK, heading(onLink, ClVector3d(9.5f, 1.5f, 0)));
    EXPECT_NEAR(4.0f + 1.0f / 3.0f, mNext.x, 1e-5f);
    EXPECT_NEAR(1.0f + 2.0f / 3.0f, mNext.y, 1e-5f);
    EXPECT_FLOAT_EQ(ClMathUtil::computeHeading(onLink, mNext), mHeading);
    // Off the departure triangle the route heads for it, the wall untouched by a flat floor.
    ASSERT_EQ(RESULT_SUCCESS, heading(ClVector3d(0.7f, 0.2f, 0), ClVector3d(5.5f, 1.5f, 0)));
    EXPECT_EQ(0.0f, mWall);
    // Westwards the link back is link 1 from room 2's triangle 7.
    EXPECT_EQ(ClNavManager::getIntermeshEntry(1), ClNavManager::findIntermeshEntry(ClVector3d(4.5f, 1.5f, 0), 2, 1));
}

TEST_F(NavQueriesTest, LinkChoice)
{
    // The nearest enabled link wins. With both disabled the nearest is still returned rather than
    // null, which is what lets a route report a disabled link instead of no path.
    struct Case
    {
        uint8_t nearEnabled, farEnabled;
        int expected; // link index
    } cases[] = {{1, 1, 0}, {0, 1, 6}, {1, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        W writer = W::sampleLevel();
        W::Link far = writer.mLinks[0];
        far.mFromTri = 16; // the room's far corner cell
        writer.mLinks[0].mEnabled = c.nearEnabled;
        far.mEnabled = c.farEnabled;
        // The sample level has links 0 to 5, so the copy becomes link 6. Triangle 16 is in the
        // cell of row 2, column 2, farther from the query point than triangle 10, where link 0
        // starts.
        writer.mLinks.push_back(far);
        load(writer);
        EXPECT_EQ(ClNavManager::getIntermeshEntry(c.expected),
                  ClNavManager::findIntermeshEntry(ClVector3d(2.5f, 1.2f, 0), 1, 2))
            << int(c.nearEnabled) << int(c.farEnabled);
    }
    // Rooms 1 and 3 are joined only through room 2, and this lookup finds direct links only.
    EXPECT_EQ(nullptr, ClNavManager::findIntermeshEntry(ClVector3d(0, 0, 0), 1, 3));
}

TEST_F(NavQueriesTest, Distances)
{
    load(W::sampleLevel());
    const ClNavMesh* room = ClNavManager::getNavMeshFromID(1);
    // The box runs from -1 to 4 in height, so z = 10 is 6 above it and z = -3 is 2 below. The mesh
    // distance allows 3 above the floor and 1 below: 10 - 3 = 7 and 3 - 1 = 2. Sideways the box
    // starts at x = -1 but the floor at 0, hence 1 against 2 for x = -2.
    struct Case
    {
        ClVector3d at;
        float box, mesh;
    } cases[] = {{{0.7f, 0.2f, 0}, 0.0f, 0.0f},
                 {{0.7f, 0.2f, 10.0f}, 6.0f, 7.0f},
                 {{0.7f, 0.2f, -3.0f}, 2.0f, 2.0f},
                 {{2.5f, 1.5f, 0}, 0.0f, 0.0f},
                 {{-2.0f, 1.5f, 0}, 1.0f, 2.0f}};
    for (const Case& c : cases)
    {
        int tri = -1;
        EXPECT_NEAR(c.box, room->distToBBox(c.at), 1e-5f) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(c.mesh, room->distToMesh(c.at, tri), 1e-5f) << c.at.x << "," << c.at.z;
    }
    EXPECT_TRUE(ClNavManager::isOnSameMesh(ClVector3d(0.2f, 0.2f, 0), ClVector3d(2.5f, 2.5f, 0)));
    EXPECT_FALSE(ClNavManager::isOnSameMesh(ClVector3d(0.2f, 0.2f, 0), ClVector3d(4.5f, 2.5f, 0)));
    // Half a unit off the floor already counts as not on the mesh, although a route may start from
    // as far as 1.0 away.
    EXPECT_FALSE(ClNavManager::isOnSameMesh(ClVector3d(0.2f, 0.2f, 0), ClVector3d(0.2f, -0.5f, 0)));
}
} // namespace

namespace
{
// A strip along x, one unit wide, of cells each cut in two triangles: a
// floor at 0, a wall rising 2 over 0.2, a floor at 2, a ramp rising 1 over
// 1 (too steep to walk, not a wall), a floor at 3.
W wallAndRamp()
{
    struct Cell
    {
        float mX0, mX1, mZ0, mZ1;
    };
    // Neighbouring cells repeat the same x and height where they meet, so their corners coincide.
    // The wall climbs 2 / 0.2 = 10 per unit, the ramp 1 per unit.
    const Cell cells[] = {{0, 1, 0, 0}, {1, 1.2f, 0, 2}, {1.2f, 3.2f, 2, 2}, {3.2f, 4.2f, 2, 3}, {4.2f, 6.2f, 3, 3}};
    W::Variant v;
    for (const Cell& c : cells)
    {
        // Corners run a, b, d, e around the cell, and both triangles use the diagonal from a to d.
        // The fourth number of a corner is its floor height plus 4.
        const std::array<float, 4> a{c.mX0, 0, c.mZ0, c.mZ0 + 4}, b{c.mX1, 0, c.mZ1, c.mZ1 + 4},
            d{c.mX1, 1, c.mZ1, c.mZ1 + 4}, e{c.mX0, 1, c.mZ0, c.mZ0 + 4};
        v.mTris.push_back({{a, b, d}});
        v.mTris.push_back({{a, d, e}});
    }
    W::connect(v);
    W writer = W::single(1, 1);
    writer.mMeshes[0].mVariants = {v};
    // The writer was made for a single cell, so the box has to be widened to take in the strip,
    // which ends at x = 6.2.
    writer.mMeshes[0].mMax = {7.2f, 2.0f, 4.0f};
    return writer;
}

TEST_F(NavQueriesTest, WallHeightAndTheJumpStep)
{
    load(wallAndRamp());
    struct Case
    {
        const char* mName;
        ClVector3d mFrom, mTo;
        float mWall;
        float mNextZ; // the floor the step aims at, or the walker's own height
    };
    // In the first row the wall's top at 2 less the walker's height of 0 gives 2. In the last the
    // walker is 0.7 along the ramp, at height 2.7, and the 0.3 still to climb is not reported as a
    // wall.
    const Case cases[] = {
        {"the next triangle is a wall: its top above the walker", ClVector3d(0.5f, 0.5f, 0), ClVector3d(5, 0.5f, 3),
         2.0f, 0.0f},
        {"a ramp next is no wall", ClVector3d(2.0f, 0.5f, 2), ClVector3d(5.5f, 0.5f, 3), 0.0f, 2.0f},
        {"on the ramp: the step aims at the floor beyond", ClVector3d(3.9f, 0.2f, 2.7f), ClVector3d(6, 0.5f, 3), 0.0f,
         3.0f},
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(RESULT_SUCCESS, heading(c.mFrom, c.mTo)) << c.mName;
        EXPECT_FLOAT_EQ(c.mWall, mWall) << c.mName;
        EXPECT_FLOAT_EQ(c.mNextZ, mNext.z) << c.mName;
    }
}
} // namespace

namespace
{
TEST_F(NavQueriesTest, TheTriangleIndexFindsWhatATriangleByTriangleSearchFinds)
{
    load(W::single(8, 8));
    const ClTriTable* tris = ClNavManager::getNavMeshFromID(1)->getTriTable();
    ASSERT_NE(nullptr, tris);
    // On corners and edges, inside cells and off the mesh on every side.
    for (float y = -1.5f; y <= 9.5f; y += 0.25f)
    {
        // Steps of 0.25 are exact in floating point, so the samples fall precisely on shared
        // corners and edges, where several triangles are at distance 0 and the tie rule decides.
        for (float x = -1.5f; x <= 9.5f; x += 0.25f)
        {
            int expected = -1;
            float best = 3.4e38f;
            for (int t = 0; t < tris->getNumTris() && best > 0.0f; ++t)
            {
                const float d = tris->getTri(t)->distSquaredToPoint(x, y);
                // The strict comparison keeps the lowest index on a tie, and the loop stops at
                // distance 0 because nothing later could be smaller.
                if (d < best)
                {
                    best = d;
                    expected = t;
                }
            }
            float distance = -1.0f;
            EXPECT_EQ(expected, tris->findNearestTri(ClVector3d(x, y, 0.0f), &distance)) << x << ", " << y;
            // Compared without tolerance: the indexed search has to arrive at the very same
            // squared distance, not merely a close one.
            EXPECT_EQ(std::sqrt(best), distance) << x << ", " << y;
        }
    }
    // The host copies answer exactly what the records give.
    for (int t = 0; t < tris->getNumTris(); ++t)
    {
        const ClNavTri* record = tris->getTri(t);
        const ClVector3d centre = record->getCenter();
        EXPECT_EQ(centre.x, tris->getTriCenter(t).x);
        EXPECT_EQ(centre.y, tris->getTriCenter(t).y);
        EXPECT_EQ(centre.z, tris->getTriCenter(t).z);
        EXPECT_EQ(record->getNormal().z, tris->getTriNormalZ(t));
    }
    float lowest = 0.0f, top = 0.0f;
    // The first index past the end is refused by the span lookup, while the centre lookup answers
    // a bad index with zeros.
    EXPECT_FALSE(tris->getTriVerticalSpan(tris->getNumTris(), lowest, top));
    EXPECT_EQ(0.0f, tris->getTriCenter(-1).x);
}

// The first holder in table order, else the nearest: the search the index
// and its cells of known answers stand in for.
int plainNearest(const ClTriTable& tris, float x, float y, float& distance)
{
    // Stays -1 for a table without triangles.
    int answer = -1;
    float best = 3.4e38f;
    for (int t = 0; t < tris.getNumTris() && best > 0.0f; ++t)
    {
        const float d = tris.getTri(t)->distSquaredToPoint(x, y);
        if (d < best)
        {
            best = d;
            answer = t;
        }
    }
    distance = std::sqrt(best);
    return answer;
}

TEST_F(NavQueriesTest, CellsOfKnownAnswersAgreeWithATriangleByTriangleSearch)
{
    // A grid whose inner corners are pushed about, so edges run every way
    // and boxes overlap; then the sample level's rooms, door open and shut.
    W bent = W::single(6, 6);
    for (W::Triangle& tri : bent.mMeshes[0].mVariants[0].mTris)
    {
        for (auto& p : tri.mPoints)
        {
            // Corners on the outer border stay put, so the outline remains a 6 by 6 square.
            if (p[0] > 0.0f && p[0] < 6.0f && p[1] > 0.0f && p[1] < 6.0f)
            {
                // The shift depends only on the corner's original position, so the copies held by
                // different triangles move together and the mesh stays joined. Both coordinates
                // are saved first because the second formula needs the old x. With shifts of at
                // most 0.3, corners one unit apart keep at least 0.4 between them.
                const float x = p[0], y = p[1];
                p[0] = x + 0.3f * std::sin(7.0f * y + 3.0f * x);
                p[1] = y + 0.3f * std::cos(5.0f * x - 2.0f * y);
            }
        }
    }
    struct Case
    {
        W mWriter;
        float mMinX, mMaxX;
    };
    const Case cases[] = {{bent, -0.5f, 6.5f}, {W::sampleLevel(), -1.0f, 16.0f}};
    for (const Case& c : cases)
    {
        load(c.mWriter);
        for (int door = 0; door < 2; ++door)
        {
            ClNavManager::setNavmeshHoleState(0, door);
            for (int m = 0; m < ClNavManager::getNumNavMeshes(); ++m)
            {
                // Fetched after the hole state is set, since that state decides which variant's
                // table is the active one.
                const ClTriTable* tris = ClNavManager::getNavMesh(m)->getTriTable();
                ASSERT_NE(nullptr, tris);
                // Steps that fall on no cell boundary, and the corners and edges of the rooms.
                for (float y = -0.5f; y <= 6.5f; y += 0.0371f)
                {
                    // For the sample level the range spans the whole row of rooms, so each room is
                    // also asked about points far outside it. That makes about 76,000 points per
                    // room and door state, and the fatal assertions stop at the first mismatch.
                    for (float x = c.mMinX; x <= c.mMaxX; x += 0.0419f)
                    {
                        float expected = -1.0f, distance = -1.0f;
                        const int want = plainNearest(*tris, x, y, expected);
                        ASSERT_EQ(want, tris->findNearestTri(ClVector3d(x, y, 0.0f), &distance)) << x << ", " << y;
                        ASSERT_EQ(expected, distance) << x << ", " << y;
                    }
                }
                for (float y = 0.0f; y <= 3.0f; y += 1.0f / 3.0f)
                {
                    // Room m starts at x = 4 * m. Steps of a third land on, or within rounding of,
                    // its corners, edges and triangle centres, such as (2/3, 1/3).
                    for (float x = 4.0f * float(m); x <= 4.0f * float(m) + 3.0f; x += 1.0f / 3.0f)
                    {
                        float expected = -1.0f, distance = -1.0f;
                        ASSERT_EQ(plainNearest(*tris, x, y, expected),
                                  tris->findNearestTri(ClVector3d(x, y, 0.0f), &distance))
                            << x << ", " << y;
                        ASSERT_EQ(expected, distance) << x << ", " << y;
                    }
                }
            }
        }
    }
}
} // namespace
