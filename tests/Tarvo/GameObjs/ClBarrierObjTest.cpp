/*
 * Places a barrier and a doorway through compiled script handlers, then checks the collision
 * volumes they take from the manager's pool. SetUp loads the image, binds the two native objects
 * to their script objects and runs each one's "Place", so a test starts with both sized but
 * inactive. From there activate() takes volumes out of the shared pool of four and deactivate()
 * gives them back. Options travel as words in script globals, which options() fills before it
 * raises the "Options" event.
 */
#include "Tarvo/GameObjs/ClBarrierObj.h"

#include <gtest/gtest.h>

#include <new>

#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzMath/QzBE.h"
#include "Tarvo/DB/ClAutoTraverseDB.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClDebugDrawManager.h"
#include "Tarvo/GameObjs/ClBarrierDoorwayObj.h"
#include "support/DbWriter.h"
#include "support/ExpectVector.h"
#include "support/LogLines.h"

namespace
{
using R = ScriptCode::Reg;

// A barrier and a doorway of script classes "Wall" and "Niche", each placed
// at the origin with no rotation (so across runs along -x, up along +z, out
// of the front along +y); a table with the auto-traverse type "Hop".
class ClBarrierObjTest : public ScriptTest
{
protected:
    // The steps build on each other: handlers can run once the image is loaded, the native methods
    // they call are registered and each native object is tied to its script header. The "Place"
    // events therefore come last.
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        // Four volumes leave room for the doorway's three, and are few enough for a test to use up
        // the whole pool.
        ClCollisionManager::smManager.initializePool(4);
        ClCollisionManager::smManager.initAll();
        ASSERT_TRUE(loadDbImage("AutoTraverseDB", writeAutoTraverseRows({{3, "Hop", true, 7}})));
        ScriptImageBuilder b;
        const int wall = b.addClass("Wall", "ClBarrierObj");
        const int niche = b.addClass("Niche", "ClBarrierDoorwayObj");
        for (const char* m : {"sauSetRotation", "sauSetRect", "sauSetOptions", "sauSetCollisionType"})
        {
            b.addMethod(wall, m);
        }
        for (const char* m : {"sauSetRotation", "sauSetRect"})
        {
            b.addMethod(niche, m);
        }
        b.addString("Hop");
        b.addString("Nope");
        mWall = b.addObject(wall, "wall");
        mNiche = b.addObject(niche, "niche");
        // Options(players, enemies, NPCs, CPU players, cliff, type) from the
        // globals the test fills.
        mOptions = b.addGlobals(6);
        // The handler pushes the wall first and then the six globals, which makes the seven
        // arguments named in the method call.
        ScriptCode options;
        options.pushInt(mWall);
        for (int i = 0; i < 6; ++i)
        {
            // The globals are words of four bytes, so the offsets run 0, 4, 8, 12, 16 and, for the
            // type, 20.
            options.load(R::BASE, int16_t(mOptions + 4 * i));
        }
        b.addHandler(wall, 0, "Options", options.method("Wall", "sauSetOptions", 7).ret(1, 0));
        // No rotation, then 4 wide, 3 high and one-sided. The volume expected from this has half
        // extents 2 and 1.5.
        b.addHandler(wall, 0, "Place",
                     ScriptCode()
                         .pushInt(mWall)
                         .pushFloat(0.0f)
                         .pushFloat(0.0f)
                         .pushFloat(0.0f)
                         .method("Wall", "sauSetRotation", 4)
                         .pushInt(mWall)
                         .pushFloat(4.0f)
                         .pushFloat(3.0f)
                         .pushInt(1)
                         .method("Wall", "sauSetRect", 4)
                         .ret(1, 0));
        // Changes just the collision type and keeps the size from "Place"; the new shape shows at
        // the next activation.
        b.addHandler(wall, 0, "Cylinder",
                     ScriptCode().pushInt(mWall).pushInt(1).method("Wall", "sauSetCollisionType", 2).ret(1, 0));
        // The niche takes a depth where the wall takes its one-sided flag: 2 wide, 3 high, 1 deep.
        b.addHandler(niche, 0, "Place",
                     ScriptCode()
                         .pushInt(mNiche)
                         .pushFloat(0.0f)
                         .pushFloat(0.0f)
                         .pushFloat(0.0f)
                         .method("Niche", "sauSetRotation", 4)
                         .pushInt(mNiche)
                         .pushFloat(2.0f)
                         .pushFloat(3.0f)
                         .pushFloat(1.0f)
                         .method("Niche", "sauSetRect", 4)
                         .ret(1, 0));
        ASSERT_TRUE(load(b));
        ClBarrierObj::registerScriptMethods();
        ClBarrierDoorwayObj::registerScriptMethods();
        // Both objects are built in place in ClMemory at 16-byte alignment, so they are not for a
        // plain delete; TearDown just deactivates them.
        mpWall = new (ClMemory::allocate(sizeof(ClBarrierObj), 16)) ClBarrierObj();
        mpNiche = new (ClMemory::allocate(sizeof(ClBarrierDoorwayObj), 16)) ClBarrierDoorwayObj();
        ClScript::initializeObject(ClScript::refToHeader(mWall), mpWall);
        ClScript::initializeObject(ClScript::refToHeader(mNiche), mpNiche);
        ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(mWall), "Place"));
        ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(mNiche), "Place"));
    }
    // The volumes go back first, while the manager that lent them is still set up. A test may
    // leave either object active or inactive, as deactivating twice does no harm.
    void TearDown() override
    {
        mpWall->deactivate();
        mpNiche->deactivate();
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        ClDebugDrawManager::smManager.reset();
        ClDB::unload(QzMakeSymbol("AutoTraverseDB"));
        ScriptTest::TearDown();
    }
    // Sets all six options at once, so a flag passed as false is cleared and not left as it was.
    // The values reach the wall through the script handler, the same way a level script would set
    // them.
    void options(bool players, bool enemies, bool npcs, bool cpu, bool cliff, const char* type)
    {
        const bool flags[] = {players, enemies, npcs, cpu, cliff};
        for (int i = 0; i < 5; ++i)
        {
            // Script memory holds big-endian words, so the flags are written in that order
            // whatever the host's own is.
            QzWriteBE32(ClScript::refToPtr(mOptions + 4 * i), flags[i] ? 1u : 0u);
        }
        QzWriteBE32(ClScript::refToPtr(mOptions + 20), uint32_t(QzMakeSymbol(type)));
        ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(mWall), "Options"));
    }

    // These three are script references, not pointers; they go through refToHeader or refToPtr
    // before use. mOptions refers to the first of the six option words.
    int mWall = 0;
    int mNiche = 0;
    int mOptions = 0;
    ClBarrierObj* mpWall = nullptr;
    ClBarrierDoorwayObj* mpNiche = nullptr;
};

// The rows run on one wall without a reset between them, so their order counts. The first clears
// the default 0x80, the second adds 0x80000 by way of "Hop", and the third shows that an unknown
// type drops the record while 0x80000 remains.
TEST_F(ClBarrierObjTest, OptionsSetAndClearTheirBitsAndAKnownTraverseAddsItsOwn)
{
    EXPECT_EQ(mpWall->mCollisionMask, 0x80u) << "blocks enemies by default";
    EXPECT_EQ(mpWall->mCollisionType, 0);
    struct Case
    {
        bool players, enemies, npcs, cpu, cliff;
        const char* type;
        uint32_t mask;
        bool record;
    } const cases[] = {
        {false, false, false, false, false, "Nope", 0x0, false},
        {true, false, false, false, true, "Hop", 0x200 | 0x40000 | 0x80000, true},
        {false, true, true, true, false, "Nope", 0x80 | 0x8000 | 0x10000 | 0x80000, false}, // the bit stays
    };
    for (const Case& c : cases)
    {
        options(c.players, c.enemies, c.npcs, c.cpu, c.cliff, c.type);
        EXPECT_EQ(mpWall->mCollisionMask, c.mask) << std::hex << c.mask;
        EXPECT_EQ(mpWall->mpAutoTraverseRecord != nullptr, c.record) << c.type;
    }
    // The last row left no record, so finding one here shows that a known type brings it back even
    // with every flag off.
    options(false, false, false, false, false, "Hop");
    ASSERT_NE(mpWall->mpAutoTraverseRecord, nullptr);
    EXPECT_TRUE(mpWall->mpAutoTraverseRecord->mbJump);
}

TEST_F(ClBarrierObjTest, ABarrierIsARectangleOverItsHeightOrACylinderTwiceAsTall)
{
    const ClMatrix& m = mpWall->mLocation.mMatrix;
    expectVector(m.getRow1(), ClVector3d(0, 0, 1), "up", 1e-5f);
    expectVector(m.getRow2(), ClVector3d(0, 1, 0), "out of the front", 1e-5f);
    // Set ahead of activation, because the volume is expected to carry the sector its barrier had
    // when it was made.
    mpWall->setSectorIndex(2);
    mpWall->activate();
    ClCollisionAttrib* const rect = mpWall->mpCollisionAttrib;
    ASSERT_NE(rect, nullptr);
    // A second activation has to keep the volume it has; taking another would lose the first one
    // to the pool.
    mpWall->activate();
    EXPECT_EQ(mpWall->mpCollisionAttrib, rect) << "active already";
    EXPECT_EQ(rect->mType, ClCollisionAttrib::CT_RECT);
    EXPECT_FLOAT_EQ(rect->mRectExtents.x, 2.0f);
    EXPECT_FLOAT_EQ(rect->mRectExtents.y, 1.5f);
    EXPECT_TRUE(rect->mbRectOneSided);
    // The offset is in the barrier's own axes, where y is up: half of the height 3 lifts the
    // centre by 1.5, so the barrier's position lies on its bottom edge.
    expectVector(rect->mLocalOffset, ClVector3d(0, 1.5f, 0), "from its bottom edge up", 1e-6f);
    EXPECT_EQ(rect->mMask, 0x80u);
    EXPECT_EQ(rect->mStationary, 1);
    EXPECT_EQ(rect->mSectorIndex, 2);
    EXPECT_EQ(rect->mpOwner, mpWall);
    mpWall->deactivate();
    EXPECT_EQ(mpWall->mpCollisionAttrib, nullptr);
    mpWall->deactivate();

    // The type is changed while no volume is held, and the next activation builds the cylinder.
    // Its radius is half the width, 4 / 2 = 2, and its height 2 * 3 = 6.
    ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(mWall), "Cylinder"));
    mpWall->activate();
    ClCollisionAttrib* const cylinder = mpWall->mpCollisionAttrib;
    ASSERT_NE(cylinder, nullptr);
    EXPECT_EQ(cylinder->mType, ClCollisionAttrib::CT_CYLINDER);
    EXPECT_FLOAT_EQ(cylinder->mCylinderRadius, 2.0f);
    EXPECT_FLOAT_EQ(cylinder->mCylinderHeight, 6.0f) << "twice its height value";
    mpWall->deactivate();

    // No volume free: it says so and blocks nothing.
    ClCollisionAttrib* taken[4] = {};
    // Wall and niche hold nothing at this point, so four allocations empty the pool.
    for (ClCollisionAttrib*& a : taken)
    {
        a = ClCollisionManager::smManager.allocateFromPool();
    }
    // The log is compared with an earlier count, so lines written before this point don't matter.
    const int before = logCount("it blocks nothing");
    mpWall->activate();
    EXPECT_EQ(mpWall->mpCollisionAttrib, nullptr);
    EXPECT_EQ(logCount("it blocks nothing"), before + 1);
    for (ClCollisionAttrib* a : taken)
    {
        // These volumes were taken straight from the pool and had no owner, so they go back the
        // same way.
        ClCollisionManager::smManager.releaseToPool(a, false);
    }
}

// Activates the doorway and compares each piece with its expected place, facing and size, then
// repeats it with no depth.
TEST_F(ClBarrierObjTest, ADoorwaysThreeWallsFaceIntoItsNiche)
{
    // 2 wide, 3 high, 1 deep; across is -x, up +z, the front +y.
    struct Wall
    {
        const char* name;
        // The origin is the middle of the niche's floor. With width 2 the sides stand at x = 1 and
        // -1, with depth 1 the back is at y = -0.5, and the centres are at half the height, 1.5.
        ClVector3d centre;
        ClVector3d facing;
        // A side wall runs along the depth, so its half width is 1 / 2 = 0.5; the back runs along
        // the width and gets 2 / 2 = 1.
        float halfX, halfY;
    } const walls[] = {
        {"left", {1.0f, 0.0f, 1.5f}, {-1, 0, 0}, 0.5f, 1.5f},
        {"right", {-1.0f, 0.0f, 1.5f}, {1, 0, 0}, 0.5f, 1.5f},
        {"back", {0.0f, -0.5f, 1.5f}, {0, 1, 0}, 1.0f, 1.5f},
    };
    mpNiche->setSectorIndex(1);
    mpNiche->activate();
    for (int i = 0; i < 3; ++i)
    {
        const Wall& w = walls[i];
        // The rows above follow the order of this array: left, right, back.
        const ClBarrierDoorwayObj::ClBarrierDoorwayPieceObj* const piece = mpNiche->mapCollisionObjects[i];
        ASSERT_NE(piece, nullptr);
        const ClCollisionAttrib* const volume = piece->mpCollisionAttrib;
        ASSERT_NE(volume, nullptr) << w.name;
        expectVector(piece->mLocation.mPosition, w.centre, w.name, 1e-5f);
        expectVector(piece->mLocation.mMatrix.getRow2(), w.facing, w.name, 1e-5f);
        expectVector(piece->mLocation.mMatrix.getRow1(), ClVector3d(0, 0, 1), w.name, 1e-5f);
        EXPECT_FLOAT_EQ(volume->mRectExtents.x, w.halfX) << w.name;
        EXPECT_FLOAT_EQ(volume->mRectExtents.y, w.halfY) << w.name;
        EXPECT_TRUE(volume->mbRectOneSided) << w.name;
        EXPECT_EQ(volume->mMask, 0x20000u) << w.name;
        EXPECT_EQ(volume->mSectorIndex, 1) << w.name;
        EXPECT_EQ(piece->mSectorIndex, 1) << w.name;
        // Each volume belongs to its piece and not to the doorway, so a hit leads to the wall that
        // was struck.
        EXPECT_EQ(volume->mpOwner, piece) << w.name;
    }
    mpNiche->deactivate();
    // The pieces outlast deactivation; just their volumes are given up, which lets the same three
    // be activated again below.
    for (const auto* piece : mpNiche->mapCollisionObjects)
    {
        EXPECT_EQ(piece->mpCollisionAttrib, nullptr);
    }

    // No depth: side walls of no extent along it, the back through the origin.
    mpNiche->mDepth = 0.0f;
    // Sizes and places are worked out anew on activation, so the changed depth takes effect
    // without another "Place". The back then sits at y = 0.
    mpNiche->activate();
    EXPECT_FLOAT_EQ(mpNiche->mapCollisionObjects[0]->mpCollisionAttrib->mRectExtents.x, 0.0f);
    expectVector(mpNiche->mapCollisionObjects[2]->mLocation.mPosition, ClVector3d(0, 0, 1.5f), "back", 1e-5f);
}
} // namespace
