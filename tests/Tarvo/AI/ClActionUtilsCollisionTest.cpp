/*
 * Drives characters through small hand-built triangle worlds and checks where they stop, which
 * inputs were raised and how hard neighbours push them. The fixture turns a triangle list into a
 * one-sector world, and its walkers note the inputs they are given. A test loads a scene, creates
 * walkers and steps them with frame(), which tells the actor where the character stands before
 * collideCharacter moves it. The collision manager and the bound input table are global, so set-up
 * and tear-down both deal with them. The mask test needs no world, and the portal test builds its
 * own row of rooms.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClAiConstantsAsset.h"
#include "QzEngine/Game/Actor/ClActor.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzEngine/Graphics/World/WorldFixture.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "support/LogLines.h"
#include "support/WadWriter.h"

namespace
{
using U = ClActionUtils;
// The first four names stand in the order of the enum below, whose values index this list; reorder
// both together. The fifth goes into the table as well but has no enumerator, since no test asks
// for it.
const std::vector<std::string> scInputs = {"INP_FALLING", "INP_LANDING", "INP_BLOCKED_BY_PROP", "INP_BLOCKED_BY_WALL",
                                           "INP_PUSH_AI_ON_LEDGE"};
enum
{
    eFalling,
    eLanding,
    eBlockedByProp,
    eBlockedByWall
};

// A character that notes the inputs raised on it.
class Walker final : public ClCharacterObj
{
public:
    // Does not pass the input on to the base class, so raising one is noted and has no other
    // effect. Repeats are kept in the order they came.
    void setInput(int id) override { mRaised.push_back(id); }
    bool raised(int id) const
    {
        for (int r : mRaised)
        {
            if (r == id)
            {
                return true;
            }
        }
        return false;
    }
    // Both control queries answer from the one flag, so setting mbHuman turns a walker from an AI
    // character into a player's.
    bool isHumanControlled() const override { return mbHuman; }
    bool isPlayable() const override { return mbHuman; }
    std::vector<int> mRaised;
    bool mbHuman = false;
};

// The order of the corners decides where the face looks: counter-clockwise as seen from its front.
// For (x0,y0), (x1,y0), (x0,y1) the cross product of the two edges points along +z, which is why
// addQuad makes floors and not ceilings.
WorldTriangleDesc tri(std::array<float, 3> a, std::array<float, 3> b, std::array<float, 3> c)
{
    return WorldTriangleDesc{{{a, b, c}}, 1, -1, {}};
}

// Two faces up for the rectangle x0..x1, y0..y1 at height z.
void addQuad(std::vector<WorldTriangleDesc>& out, float x0, float x1, float y0, float y1, float z)
{
    out.push_back(tri({x0, y0, z}, {x1, y0, z}, {x0, y1, z}));
    out.push_back(tri({x1, y0, z}, {x1, y1, z}, {x0, y1, z}));
}

// A floor at z = 0 over x -10..3 (beyond 3 a drop to nothing), and a step of
// the given height over x -4..-2 whose face looks along +x. The ellipsoid's
// bottom is 1.0 above the feet, so a step of 1.1 meets it only at its edge.
class ClActionUtilsCollisionTest : public WorldTest
{
protected:
    // Binds an input table made from scInputs, so that inputs have ids to be raised under. The
    // order matters: the wad is put on the disc, then loaded, and the asset found in it is bound
    // last.
    void SetUp() override
    {
        WorldTest::SetUp();
        ClMemory::setFrame(0);
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        // The table is the text of a C enum, closed by a COUNT entry after the names.
        std::string text = "enum e\n{\n";
        for (const std::string& name : scInputs)
        {
            text += name + ",\n";
        }
        text += "COUNT\n};\n";
        mpDisc->addFile("ww/Wads/AiInputs.wad",
                        WadWriter().add("inputs", "AiConstants", text).writeInline());
        QzAssetRepository::loadWad("AiInputs");
        const auto* inputs = dynamic_cast<ClAiConstantsAsset*>(QzAssetRepository::getAsset(QzMakeSymbol("inputs")));
        ASSERT_NE(inputs, nullptr);
        ClAiConstants::manualInitialize(ClAiConstants::eInputs, inputs);
        mRecord.initialize();
        // All walkers share this record unless a test gives them another. The separation radius
        // differs from the movement radius, so a mix-up of the two would show in the expected
        // pushes.
        mRecord.mMovementCollisionRadiusXY = 0.5f;
        mRecord.mMovementCollisionRadiusZ = 1.5f;
        mRecord.mSeparationCollisionRadiusXY = 0.6f;
        mRecord.mMass = 1.0f;
    }
    void TearDown() override
    {
        // The actor pointer is cleared before the walker is destroyed, so the character's
        // destructor finds no actor. Code that drops a walker earlier does the same.
        for (auto& w : mWalkers)
        {
            w->mpActor = nullptr;
        }
        mWalkers.clear();
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        // The bound table is an asset from the wad, so the binding ends before the wad is
        // unloaded.
        ClAiConstants::staticTerminate();
        QzAssetRepository::unloadWad("AiInputs");
        WorldTest::TearDown();
    }

    // Replaces nothing by itself: a test that loads a second scene first has to end the world it
    // has. The floor runs on beneath the step, and the box reaches up to z = 5, which holds the
    // highest step used, 3.0.
    void loadScene(float step)
    {
        std::vector<WorldTriangleDesc> tris;
        addQuad(tris, -10.0f, 3.0f, -5.0f, 5.0f, 0.0f);
        addQuad(tris, -4.0f, -2.0f, -5.0f, 5.0f, step);
        // The face at x = -2, facing +x.
        tris.push_back(tri({-2.0f, -5.0f, 0.0f}, {-2.0f, 5.0f, 0.0f}, {-2.0f, -5.0f, step}));
        tris.push_back(tri({-2.0f, 5.0f, 0.0f}, {-2.0f, 5.0f, step}, {-2.0f, -5.0f, step}));
        loadTriangles(tris, {-10.0f, -5.0f, -1.0f}, {3.0f, 5.0f, 5.0f});
    }

    // One sector whose collision is the triangles, inside the box given.
    void loadTriangles(const std::vector<WorldTriangleDesc>& tris, std::array<float, 3> min, std::array<float, 3> max)
    {
        WorldWriter w = WorldWriter::chain(1);
        // Draw and collision nodes get the same box, so the sector's bounds agree for both.
        for (auto* nodes : {&w.mSectors[0].mDrawNodes, &w.mSectors[0].mCollisionNodes})
        {
            (*nodes)[0].maMin = min;
            (*nodes)[0].maMax = max;
        }
        w.mSectors[0].mChunks = {0};
        WorldChunkDesc chunk;
        chunk.mCollision = {{worldNodeId(0, 0), tris}};
        w.mChunks.push_back(chunk);
        loadWithSector0(w);
        // The pool is what allocateFromPool draws on, so a test that adds volumes to walkers can
        // do so once a scene is loaded.
        ClCollisionManager::smManager.initializePool(8);
        ClCollisionManager::smManager.initAll();
    }

    Walker& walker(const ClVector3d& at)
    {
        // Held by pointer, so the references handed out earlier stay valid when the vector grows
        // for another walker.
        mWalkers.push_back(std::make_unique<Walker>());
        Walker& w = *mWalkers.back();
        w.mpEnemyRecord = &mRecord;
        w.mpActor = ClActor::createActor(ACTOR_TYPE_RUVO, &w);
        EXPECT_NE(nullptr, w.mpActor);
        w.setPosition(at);
        w.mGravityEnabled = true;
        w.mWorldCollisionEnabled = true;
        w.setGravity(32.0f);
        w.mSectorIndex = 0;
        return w;
    }

    // One frame: the actor starts where the character stands.
    void frame(Walker& w, float dt = 1.0f / 30.0f)
    {
        // Cleared first, so raised() speaks of the latest frame and not of the whole walk.
        w.mRaised.clear();
        w.mpActor->setLastPosition(w.mLocation.mPosition);
        U::collideCharacter(&w, w.mCurVelocity, dt);
    }

    // Looked up at the time of the call, since the table is bound in SetUp and gone after
    // TearDown.
    int id(int input) { return ClAiConstants::stringToId(ClAiConstants::eInputs, scInputs[size_t(input)].c_str()); }

    ClEnemyRecord mRecord{};
    std::vector<std::unique_ptr<Walker>> mWalkers;
};

// Gravity of 32 adds about 1.07 of downward speed in a thirtieth of a second. The snap has to take
// back the drop and the speed alike; three frames show that nothing builds up from one to the
// next.
TEST_F(ClActionUtilsCollisionTest, StandingStillTheSnapTakesBackGravity)
{
    loadScene(0.9f);
    Walker& w = walker(ClVector3d(0.0f, 0.0f, 0.0f));
    for (int i = 0; i < 3; ++i)
    {
        frame(w);
        EXPECT_NEAR(0.0f, w.mLocation.mPosition.z, 1e-4f);
        EXPECT_EQ(0.0f, w.mCurVelocity.z);
        EXPECT_TRUE(w.raised(id(eLanding)));
        EXPECT_FALSE(w.mAirborne);
        EXPECT_EQ(0.0f, w.mTimeInAir);
    }
}

TEST_F(ClActionUtilsCollisionTest, WalkingOffTheEdgeFallsAndTheTimeInAirGrows)
{
    loadScene(0.9f);
    // The floor ends at x = 3 and the movement radius is 0.5, so at x = 4 no part of the walker is
    // over it.
    Walker& w = walker(ClVector3d(4.0f, 0.0f, 0.0f));
    frame(w);
    EXPECT_TRUE(w.raised(id(eFalling)));
    EXPECT_TRUE(w.mAirborne);
    EXPECT_LT(w.mLocation.mPosition.z, 0.0f);
    frame(w);
    EXPECT_GT(w.mTimeInAir, 0.0f);
    // Rising characters are not snapped down onto ground below them.
    Walker& jumper = walker(ClVector3d(0.0f, 0.0f, 0.2f));
    // One frame of gravity takes about 1.07 from the speed of 5, so the jumper still rises,
    // although the floor is a mere 0.2 below its feet.
    jumper.mCurVelocity = ClVector3d(0.0f, 0.0f, 5.0f);
    frame(jumper);
    EXPECT_FALSE(jumper.raised(id(eLanding)));
    EXPECT_GT(jumper.mLocation.mPosition.z, 0.2f);
}

TEST_F(ClActionUtilsCollisionTest, StepsBelowOneLiftTheFeetAndHigherOnesStopTheWalk)
{
    struct Case
    {
        float mStep;
        bool mClimbs;
        bool mHeadOn; // the contact faces the walker: a wall, not an edge
    };
    // The step of 1.1 stops the walk without raising the wall input, because the contact is on the
    // step's edge. The one of 3.0 reaches well up the ellipsoid, so its face is met head-on.
    for (const Case c : {Case{0.9f, true, false}, Case{1.1f, false, false}, Case{3.0f, false, true}})
    {
        SCOPED_TRACE(c.mStep);
        loadScene(c.mStep);
        Walker& w = walker(ClVector3d(-1.0f, 0.0f, 0.0f));
        w.setHeading(-U::scPi / 2.0f); // facing -x
        // Thirty frames at speed 3 cover 3.0 units, from x = -1 to about -4 if nothing is in the
        // way. That is far enough to pass -2.5 on top of the step, or to press against its face at
        // x = -2.
        for (int i = 0; i < 30; ++i)
        {
            // Set again before each frame, since a collision may have changed the velocity. z is
            // left alone so that gravity and the snap keep working on it.
            w.mCurVelocity.x = -3.0f;
            w.mCurVelocity.y = 0.0f;
            frame(w);
        }
        if (c.mClimbs)
        {
            EXPECT_LT(w.mLocation.mPosition.x, -2.5f);
            EXPECT_NEAR(c.mStep, w.mLocation.mPosition.z, 1e-3f);
        }
        else
        {
            EXPECT_GT(w.mLocation.mPosition.x, -2.0f);
            EXPECT_NEAR(0.0f, w.mLocation.mPosition.z, 1e-3f);
            EXPECT_EQ(c.mHeadOn, w.raised(id(eBlockedByWall)));
        }
        // Each case needs a fresh world, so the walker and the manager's contents go before the
        // world is ended. It is then initialized again, both for the next loadScene and for
        // TearDown after the last case.
        mWalkers.back()->mpActor = nullptr;
        mWalkers.pop_back();
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        ClWorld::terminate();
        EXPECT_EQ(nullptr, ClWorldCollisionNode::getLastEllipsoidCollisionNode()) << "no hit outlives its world";
        ClWorld::initialize(1024.0f);
    }
}

TEST_F(ClActionUtilsCollisionTest, ARecordlessCharacterIsNotMovedAndZeroTimePushesNothing)
{
    loadScene(0.9f);
    Walker& w = walker(ClVector3d(1.0f, 1.0f, 0.0f));
    w.mpEnemyRecord = nullptr;
    w.mCurVelocity = ClVector3d(5.0f, 0.0f, 0.0f);
    frame(w);
    EXPECT_EQ(ClVector3d(1.0f, 1.0f, 0.0f), w.mLocation.mPosition);
    // A second frame without a record must not log again: the count below stays at 1 after two
    // calls.
    frame(w);
    EXPECT_EQ(1, logCount("without an enemy record"));
    // The delta starts at 1 and not 0, so a call that cleared it would be noticed as well as one
    // that added to it.
    ClVector3d delta(1.0f, 0.0f, 0.0f), at(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(U::doCharacterSeparation(&w, at, delta, 0.1f));
    EXPECT_FALSE(U::applyForcesToCollisionObject(&w, at, nullptr, delta, 0.0f));
    EXPECT_EQ(ClVector3d(1.0f, 0.0f, 0.0f), delta);
}

// The push is the overlap times the neighbour's share of the total mass. With masses 1 and 3 and
// an overlap of 0.2 that is 0.2 x 3/4 = 0.15. The neighbour stands at +x, so pushes are negative.
TEST_F(ClActionUtilsCollisionTest, SeparationSharesThePushByMass)
{
    loadScene(0.9f);
    struct Case
    {
        const char* mName;
        float mMine, mTheirs;
        bool mTheyAreImmovable, mIAmOnLedge;
        float mGap; // between the centres
        float mPush;
    };
    // Separation radii 0.6 each: a gap of 1.0 overlaps by 0.2.
    const Case cases[] = {
        {"equal masses take half each", 1.0f, 1.0f, false, false, 1.0f, -0.1f},
        {"the lighter takes more", 1.0f, 3.0f, false, false, 1.0f, -0.15f},
        {"against the immovable, all", 1.0f, 1.0f, true, false, 1.0f, -0.2f},
        {"both massless, half", 0.0f, 0.0f, false, false, 1.0f, -0.1f},
        {"against the massless, none", 1.0f, 0.0f, false, false, 1.0f, 0.0f},
        {"on a ledge, none", 1.0f, 1.0f, false, true, 1.0f, 0.0f},
        {"deep overlap, at most half the radius", 1.0f, 1.0f, true, false, 0.2f, -0.3f},
        {"apart", 1.0f, 1.0f, false, false, 1.3f, 0.0f},
    };
    for (const Case& c : cases)
    {
        // Copies, so that each side can have its own mass. They live for one turn of the loop, and
        // both walkers that point to them are removed before it ends.
        ClEnemyRecord mine = mRecord, theirs = mRecord;
        mine.mMass = c.mMine;
        theirs.mMass = c.mTheirs;
        Walker& me = walker(ClVector3d(0.0f, 0.0f, 0.0f));
        Walker& other = walker(ClVector3d(c.mGap, 0.0f, 0.0f));
        me.mpEnemyRecord = &mine;
        other.mpEnemyRecord = &theirs;
        for (Walker* w : {&me, &other})
        {
            w->mCharacterSeparationEnabled = true;
            ClCollisionAttrib* volume = ClCollisionManager::smManager.allocateFromPool();
            ASSERT_NE(nullptr, volume);
            // Smaller than the records' separation radius on purpose of the numbers: two spheres
            // of 0.5 at a gap of 1.0 just touch, so the expected overlap of 0.2 can come from the
            // records alone.
            volume->setSphere(0.5f);
            volume->mMask = 2u;
            ClCollisionManager::smManager.addAttribute(volume, w, false);
        }
        other.mImmovable = c.mTheyAreImmovable;
        me.mbOnLedge = c.mIAmOnLedge;
        ClVector3d delta(0.0f, 0.0f, 0.0f);
        const ClVector3d at = me.mLocation.mPosition;
        // The return value tells whether there was a push, so it is false both for neighbours too
        // far apart and for those that overlap but give this character no share.
        EXPECT_EQ(c.mPush != 0.0f, U::doCharacterSeparation(&me, at, delta, 0.1f)) << c.mName;
        EXPECT_NEAR(c.mPush, delta.x, 1e-5f) << c.mName;
        other.mpEnemyRecord = nullptr;
        delta = ClVector3d(0.0f, 0.0f, 0.0f);
        EXPECT_FALSE(U::doCharacterSeparation(&me, at, delta, 0.1f)) << c.mName << ": a record-less neighbour";
        // Eight cases take two volumes each, sixteen in all, from a pool of eight. Setting the
        // pool up again for each case keeps it from running out.
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        ClCollisionManager::smManager.initializePool(8);
        ClCollisionManager::smManager.initAll();
        for (int i = 0; i < 2; ++i)
        {
            mWalkers.back()->mpActor = nullptr;
            mWalkers.pop_back();
        }
    }
}

// Colliding with cliffs adds 0x20 to the inclusion mask (0x1 becomes 0x21) and 0x40000 to the
// object mask (0x88 becomes 0x40088). A cliff timer above zero takes both away again.
TEST(ClActionUtilsMasks, MasksFollowControlFactionAndCliffs)
{
    struct Case
    {
        const char* mName;
        bool mHuman;
        int mFaction;
        bool mCliffs;
        float mCliffTimer;
        unsigned int mInclusion, mObjectInclusion;
    };
    const Case cases[] = {
        {"human", true, 0, false, 0.0f, 0x1u, 0x20208u},
        {"faction 1", false, 1, false, 0.0f, 0x1u, 0x8008u},
        {"other", false, 2, false, 0.0f, 0x1u, 0x88u},
        {"cliffs", false, 2, true, 0.0f, 0x21u, 0x40088u},
        {"cliffs while the timer runs", false, 2, true, 0.5f, 0x1u, 0x88u},
    };
    for (const Case& c : cases)
    {
        Walker w;
        w.mbHuman = c.mHuman;
        w.mCharacterStats.mFaction = c.mFaction;
        w.mCollideWithCliffs = c.mCliffs;
        w.mCliffTimer = c.mCliffTimer;
        w.mExtraCollisionObjectExclusionMask = 0x100u;
        // The object exclusion mask starts with a bit set, to show that the extra 0x100 joins what
        // the caller passed in: 0x2 and 0x100 give 0x102.
        unsigned int inc = 0, exc = 0, objInc = 0, objExc = 0x2u;
        QzBuildMasksForCollider(&w, inc, exc, objInc, objExc);
        EXPECT_EQ(c.mInclusion, inc) << c.mName;
        EXPECT_EQ(0x8u, exc) << c.mName;
        EXPECT_EQ(c.mObjectInclusion, objInc) << c.mName;
        EXPECT_EQ(0x102u, objExc) << c.mName << ": ORed into";
    }
}
} // namespace

namespace
{
// Three rooms in a row joined by portals at x = 5 and 15, and a teleportal
// in the last at x = 22 that leads back through the world.
TEST_F(ClActionUtilsCollisionTest, PortalsChangeTheSectorAndTeleportalsCarryTheCharacter)
{
    WorldWriter writer = WorldWriter::chain(3);
    writer.addTeleportal(2, 22.0f, 0, 1);
    ASSERT_TRUE(load(writer));

    struct Case
    {
        int mFrom;
        ClVector3d mStart, mEnd;
        int mSector;
    };
    // The first three steps go through an opening, in both directions. Of the others, two cross x
    // = 5 outside the opening, at y = 3 and at z = 3, and one ends at x = 3 before reaching the
    // portal, so the sector stays.
    const Case cases[] = {
        {0, {4, 0, 1}, {6, 0, 1}, 1},    {1, {6, 0, 1}, {4, 0, 1}, 0},  {1, {14, 0, 1}, {16, 0, 1}, 2},
        {0, {4, 3, 1}, {6, 3, 1}, 0},    {0, {1, 0, 1}, {3, 0, 1}, 0},  {1, {6, 0, 3}, {4, 0, 3}, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.mSector, U::testPortalCollision(c.mFrom, c.mStart, c.mEnd)) << c.mStart.x << " " << c.mStart.y;
    }
    Walker& w = walker(ClVector3d(4.5f, 0.0f, 0.0f));
    // This overload takes the step from the actor's last position to the character's present one.
    // Both have to be set, or there is no step across x = 5.
    w.mpActor->setLastPosition(ClVector3d(4.5f, 0.0f, 0.0f));
    w.setPosition(ClVector3d(5.5f, 0.0f, 0.0f));
    U::testPortalCollision(&w);
    EXPECT_EQ(1, w.mSectorIndex);

    // Through the teleportal at the character's middle (1.5 up), where the
    // world's own query carries the step's end.
    ClCollisionArg arg;
    // The expected sector and position come from the world's own query over the same stretch of x,
    // so the test does not depend on where the writer places the exit.
    arg.setSegment(ClVector3d(20, 0, 1.5f), ClVector3d(24, 0, 1.5f));
    bool teleport = false;
    ClMatrix transform;
    transform.loadIdentity();
    ClWorld::isPortalCollision(2, arg, teleport, transform);
    ASSERT_TRUE(teleport);
    // The query ran at the middle of the body, but the position that is carried is that of the
    // feet, hence z = 0 here.
    const ClVector3d carried = transform.transformCoord(ClVector3d(24, 0, 0));
    w.mpActor->setLastPosition(ClVector3d(20.0f, 0.0f, 0.0f));
    ClVector3d end(24.0f, 0.0f, 0.0f);
    int sector = 2;
    U::testTeleportalCollisions(&w, ClVector3d(4.0f, 0.0f, 0.0f), end, sector);
    EXPECT_EQ(arg.mSectorIndex, sector);
    EXPECT_EQ(carried, end);
    // An identity transform would satisfy the comparison above without carrying anything; this
    // rules that out.
    EXPECT_NE(24.0f, end.x);
    // Short of it, or in a sector without teleportals, nothing changes.
    for (int from : {2, 1})
    {
        end = ClVector3d(21.0f, 0.0f, 0.0f);
        sector = from;
        // In sector 2 the step of 1 goes from 20 to 21 and stops before the teleportal at 22. In
        // sector 1 the step is the full 4 again, but that room has no teleportal to meet.
        U::testTeleportalCollisions(&w, ClVector3d(from == 2 ? 1.0f : 4.0f, 0.0f, 0.0f), end, sector);
        EXPECT_EQ(from, sector);
        EXPECT_EQ(21.0f, end.x);
    }
}
} // namespace

namespace
{
// A ramp rising 0.3 for each unit along +x from x = 0, after a level floor.
TEST_F(ClActionUtilsCollisionTest, WalkingUpAndDownARampTheFeetFollowIt)
{
    std::vector<WorldTriangleDesc> tris;
    addQuad(tris, -6.0f, 0.0f, -5.0f, 5.0f, 0.0f);
    // The far edge is at 6 x 0.3 = 1.8, and both triangles share the diagonal, so the ramp is one
    // plane with no seam in height.
    tris.push_back(tri({0.0f, -5.0f, 0.0f}, {6.0f, -5.0f, 1.8f}, {0.0f, 5.0f, 0.0f}));
    tris.push_back(tri({6.0f, -5.0f, 1.8f}, {6.0f, 5.0f, 1.8f}, {0.0f, 5.0f, 0.0f}));
    loadTriangles(tris, {-6.0f, -5.0f, -1.0f}, {6.0f, 5.0f, 5.0f});
    ClCollisionManager::smManager.initializePool(8);
    ClCollisionManager::smManager.initAll();
    Walker& w = walker(ClVector3d(-1.0f, 0.0f, 0.0f));
    // Forty frames at speed 3 cover 4 units: from x = -1 over the foot of the ramp to about 3,
    // where the ground is 0.9 high, and then back again.
    for (float speed : {3.0f, -3.0f})
    {
        for (int i = 0; i < 40; ++i)
        {
            w.mCurVelocity.x = speed;
            w.mCurVelocity.y = 0.0f;
            frame(w);
            const ClVector3d& p = w.mLocation.mPosition;
            EXPECT_NEAR(p.x > 0.0f ? 0.3f * p.x : 0.0f, p.z, 0.02f) << p.x;
            // Going down, the ground drops about 0.03 a frame under the feet. The character has to
            // be kept on it and not count as falling.
            EXPECT_FALSE(w.mAirborne) << p.x;
        }
    }
    EXPECT_NEAR(-1.0f, w.mLocation.mPosition.x, 0.05f) << "the same way back";
}
} // namespace

namespace
{
TEST_F(ClActionUtilsCollisionTest, TheGroundUnderTheFeetLightsTheFigure)
{
    std::vector<WorldTriangleDesc> tris;
    addQuad(tris, -5.0f, 5.0f, -5.0f, 5.0f, 0.0f);
    // All corners get the same colour, strong in red, weak in green and without blue, so the place
    // within a triangle does not matter.
    for (WorldTriangleDesc& t : tris)
    {
        t.maArgb = {0xFFFF2000u, 0xFFFF2000u, 0xFFFF2000u};
    }
    loadTriangles(tris, {-5.0f, -5.0f, -1.0f}, {5.0f, 5.0f, 5.0f});
    Walker& w = walker(ClVector3d(1.0f, 2.0f, 0.0f));
    frame(w);
    EXPECT_EQ(ClVector3d(0.0f, 0.0f, 0.0f), w.mLastModulationColorPos) << "nothing to light without a draw attribute";
    ClDrawAttrib draw;
    // Adding the attribute and setting mpDrawAttrib are two separate steps here, and both are
    // undone at the end: draw is a local, while the walker lives until TearDown.
    w.addAttribute(&draw);
    w.mpDrawAttrib = &draw;
    frame(w);
    ClVector3d expected(0.0f, 0.0f, 0.0f);
    ClCollisionArg probe;
    // Finds the floor triangle with a separate vertical probe, from 1 above the feet to 1 below,
    // and asks it for the colour the character should have received.
    probe.setSegment(ClVector3d(1.0f, 2.0f, 1.0f), ClVector3d(1.0f, 2.0f, -1.0f));
    ClWorld::isPointCollision(probe);
    ASSERT_NE(nullptr, probe.mpCollisionTriangle);
    probe.mpCollisionTriangle->modulationColor(ClVector3d(1.0f, 2.0f, 0.0f), expected, 0);
    // Checked before the comparison, since an expected colour of all zeros could match a figure
    // that was never lit.
    EXPECT_GT(expected.x, expected.z) << "a red floor";
    EXPECT_NEAR(expected.x, draw.mState.mModulationColor.x, 1e-5f);
    EXPECT_NEAR(expected.y, draw.mState.mModulationColor.y, 1e-5f);
    EXPECT_NEAR(expected.z, draw.mState.mModulationColor.z, 1e-5f);
    EXPECT_NEAR(1.0f, w.mLastModulationColorPos.x, 1e-5f);
    EXPECT_NEAR(2.0f, w.mLastModulationColorPos.y, 1e-5f);
    w.removeAttribute(&draw);
    w.mpDrawAttrib = nullptr;
}
} // namespace
