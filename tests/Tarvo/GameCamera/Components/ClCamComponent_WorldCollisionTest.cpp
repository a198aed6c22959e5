/*
 * Checks how cameras behave against world collision and sector portals, in a small world built in
 * memory. The fixture streams in a room with a wall, fills the collision manager's pool and makes
 * a player object to serve as the camera's subject. Two tests then feed a component an incoming
 * camera and read the outgoing one: whether it reports a hit, and where it stands. The last test
 * moves a game camera between pairs of points and follows its sector index, which carries over
 * from one move to the next.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_WorldCollision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzEngine/Graphics/World/WorldFixture.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_Standard3rdPerson.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "support/ExpectVector.h"
#include "Tarvo/GameCamera/CameraPlacement.h"
#include "support/LogLines.h"

namespace
{
constexpr float scWallY = 4.0f;

// Two rooms joined by a doorway portal at x = 5; the first has a wall across
// it at y = 4, facing the origin.
WorldWriter roomWithWall()
{
    WorldWriter writer = WorldWriter::chain(2);
    WorldCollisionDesc wall{worldNodeId(0, 0), {}};
    // The corners run round the quad, so both triangles, split along the diagonal from quad[0] to
    // quad[2], wind the same way. For the first, the edges (10, 0, 0) and (10, 0, 10) have the
    // cross product (0, -100, 0), which points towards the origin; reversing the corners would
    // turn the wall round.
    const std::array<float, 3> quad[4] = {
        {-5.0f, scWallY, -1.0f}, {5.0f, scWallY, -1.0f}, {5.0f, scWallY, 9.0f}, {-5.0f, scWallY, 9.0f}};
    wall.mTriangles.push_back({{quad[0], quad[1], quad[2]}, 1, -1});
    wall.mTriangles.push_back({{quad[0], quad[2], quad[3]}, 1, -1});
    WorldChunkDesc chunk;
    chunk.mCollision = {wall};
    // Index 0 is the chunk pushed on the next line, so this relies on mChunks being empty until
    // then.
    writer.mSectors[0].mChunks = {0};
    writer.mChunks.push_back(chunk);
    return writer;
}

class CameraWallTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ASSERT_TRUE(load(roomWithWall()));
        ASSERT_TRUE(ClWorldStreamingManager::setSectorActivityMask(0, 0b1, true));
        // The cap of 100 ticks, 10 seconds of world time, makes a sector that never arrives fail
        // the assert below instead of hanging the run.
        for (int i = 0; i < 100 && !ClWorld::isSectorLoaded(0); ++i)
        {
            ClWorldStreamingManager::tick(0.1f);
        }
        ASSERT_TRUE(ClWorld::isSectorLoaded(0));
        // The manager is one static object shared by the tests, so it is emptied before its pool
        // is set up, and again in TearDown.
        mManager.reset();
        mManager.removeAll();
        mManager.initializePool(8);
        mManager.initAll();
        mpSubject = QzMakeScriptObject<ClPlayerObj>();
        ClMatrix placement;
        placement.loadIdentity();
        mpSubject->setMatrix(placement);
        mpSubject->mSectorIndex = 0;
    }
    void TearDown() override
    {
        mManager.reset();
        mManager.removeAll();
        WorldTest::TearDown();
    }

    ClCollisionManager& mManager = ClCollisionManager::smManager;
    // Made anew for each test once the sector and the pool are ready; nothing in this class
    // deletes it.
    ClPlayerObj* mpSubject = nullptr;
};

TEST_F(CameraWallTest, TheCollisionComponentPullsTheCameraInFrontOfTheWall)
{
    ClCamComponent_WorldCollision collision(QzMakeSymbol("WorldCollision"), nullptr);
    collision.setCameraSubject(mpSubject);
    const ClVector3d head(0.0f, 0.0f, 0.0f);
    // The bounds for the pulled rows are the wall's y less the near plane: 4 - 2 + 0.01 = 2.01 for
    // the first and 4 - 3 + 0.01 = 1.01 for the second. The last row has a radius of 0, so no hit
    // is reported and the camera may stay at y = 10, behind the wall.
    const struct
    {
        const char* mpName;
        ClVector3d mWanted;
        float mNearPlane;
        float mRadius;
        bool mPulled;
        float mMaxY; // the camera's y after the tick is at most this
    } cases[] = {
        {"beyond the wall", {0.0f, 10.0f, 3.0f}, 2.0f, 1.0f, true, scWallY - 2.0f + 0.01f},
        {"a wider near plane widens the sphere", {0.0f, 10.0f, 3.0f}, 3.0f, 1.0f, true, scWallY - 3.0f + 0.01f},
        {"a clear line", {0.0f, -8.0f, 3.0f}, 2.0f, 1.0f, false, -8.0f + 0.01f},
        {"switched off", {0.0f, 10.0f, 3.0f}, 2.0f, 0.0f, false, 10.01f},
    };
    for (const auto& c : cases)
    {
        collision.setSweptSphereRadius(c.mRadius);
        ClCameraParams in = cameraAt(c.mWanted, head);
        in.nearPlane = c.mNearPlane;
        ClCameraParams out = in;
        collision.onCameraTick(in, out);
        EXPECT_EQ(out.hasCollided, c.mPulled) << c.mpName;
        EXPECT_LE(position(out).y, c.mMaxY) << c.mpName;
        if (c.mPulled)
        {
            // Pulled in along the sweep from the head: the orientation is kept.
            EXPECT_NEAR(position(out).x, 0.0f, 1e-4f) << c.mpName;
            // With the upper bound above, this holds the camera between the head at y = 0 and the
            // wall, so a pull that overshoots the head fails too.
            EXPECT_GT(position(out).y, 0.0f) << c.mpName;
            EXPECT_EQ(out.worldMatrix._21, in.worldMatrix._21) << c.mpName;
        }
    }
}

TEST_F(CameraWallTest, TheFollowCameraStaysThisSideOfTheWallAndHoldsOneFrameAfterwards)
{
    ClCamComponent_Standard3rdPerson camera(QzMakeSymbol("Standard3rdPerson"), nullptr);
    camera.mMaxHeight = 10.0f;
    camera.setCameraSubject(mpSubject);
    ClCameraParams in, out;
    camera.onActivate(in, out);
    camera.onCameraTick(in, out); // the first frame, behind the subject, in the wall
    in = cameraAt(ClVector3d(0.0f, 13.0f, 5.0f), ClVector3d(0.0f, 0.0f, 4.0f));
    out = in;
    camera.onCameraTick(in, out);
    EXPECT_TRUE(out.hasCollided);
    // The limit is 4 - 0.99 = 3.01: the camera must keep almost one unit clear of the wall.
    EXPECT_LT(position(out).y, scWallY - 0.99f);
    // The next frame without a hit repeats the incoming camera.
    in = cameraAt(ClVector3d(0.0f, -13.0f, 5.0f), ClVector3d(0.0f, 0.0f, 4.0f));
    out = in;
    // 99 is a marker that differs from the incoming x of 0, so a component that left the outgoing
    // camera untouched would fail the position check below.
    out.worldMatrix._41 = 99.0f;
    camera.onCameraTick(in, out);
    EXPECT_FALSE(out.hasCollided);
    expectVector(position(out), ClVector3d(0.0f, -13.0f, 5.0f), "held", 1e-5f);
}

TEST_F(CameraWallTest, TheCameraChangesSectorOnlyThroughAPortal)
{
    // One camera makes the moves in turn, each starting in the sector the last one left, so the
    // order of the rows matters: the fourth expects 1 because the third went through the doorway.
    // The second also crosses x = 5, but at y = 3, beside the opening.
    ClGameCamera camera;
    const struct
    {
        ClVector3d mFrom, mTo;
        int mSector;
    } moves[] = {
        {{0.0f, 0.0f, 1.0f}, {3.0f, 3.0f, 1.0f}, 0},   // within the room
        {{0.0f, 3.0f, 1.0f}, {8.0f, 3.0f, 1.0f}, 0},   // past the doorway's side
        {{0.0f, 0.0f, 1.0f}, {8.0f, 0.0f, 1.0f}, 1},   // through the doorway
        {{8.0f, 0.0f, 1.0f}, {100.0f, 0.0f, 1.0f}, 1}, // far, but through no portal
    };
    // Cleared so that the count below covers these moves alone; one line for four moves shows that
    // staying in a sector logs no change.
    ClDevConsole::reset();
    for (const auto& m : moves)
    {
        camera.mMyOldParams.worldMatrix._41 = m.mFrom.x;
        camera.mMyOldParams.worldMatrix._42 = m.mFrom.y;
        camera.mMyOldParams.worldMatrix._43 = m.mFrom.z;
        camera.mMyParams.worldMatrix._41 = m.mTo.x;
        camera.mMyParams.worldMatrix._42 = m.mTo.y;
        camera.mMyParams.worldMatrix._43 = m.mTo.z;
        camera.updateSectorIndex();
        EXPECT_EQ(camera.mSectorIndex, m.mSector) << m.mTo.x << "," << m.mTo.y;
    }
    const std::vector<std::string> log = logLines();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Sector Changed: was 0 now 1"), 1);
}
} // namespace
