/*
 * Checks the ladder's climbing frame, the clamping of a climber to it, and its collision volume.
 * SetUp runs a script handler that places the ladder and gives it width, height and type, so each
 * test starts from the same ladder. The clamps work in the ladder's local frame but take and
 * return world positions. Activation borrows a volume from ClCollisionManager's pool of two and
 * deactivation gives it back. The tests change the size and type fields directly to reach the edge
 * cases.
 */
#include "Tarvo/GameObjs/ClLadderObj.h"

#include <gtest/gtest.h>

#include <new>

#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClDebugDrawManager.h"
#include "support/ExpectVector.h"
#include "support/LogLines.h"

namespace
{
// A ladder placed by its script at (1, 2, 0) with no rotation, 4 wide and 10
// high: across it runs along -x, up it along +z, its face looks along +y.
class ClLadderObjTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        // Two volumes are enough for one ladder, and few enough for the last test to use them up.
        ClCollisionManager::smManager.initializePool(2);
        ClCollisionManager::smManager.initAll();
        ScriptImageBuilder b;
        const int cls = b.addClass("Ladder1", "ClLadderObj");
        for (const char* m : {"sauSetPosition", "sauSetRotation", "sauInitLadder"})
        {
            b.addMethod(cls, m);
        }
        b.addString("NettleWall");
        const int object = b.addObject(cls, "ladder1");
        // The three calls each push the object first, so their count of 4 is the object and three
        // arguments. For sauInitLadder these are width, height and the type's symbol.
        b.addHandler(cls, 0, "Run",
                     ScriptCode()
                         .pushInt(object)
                         .pushFloat(1.0f)
                         .pushFloat(2.0f)
                         .pushFloat(0.0f)
                         .method("Ladder1", "sauSetPosition", 4)
                         .pushInt(object)
                         .pushFloat(0.0f)
                         .pushFloat(0.0f)
                         .pushFloat(0.0f)
                         .method("Ladder1", "sauSetRotation", 4)
                         .pushInt(object)
                         .pushFloat(4.0f)
                         .pushFloat(10.0f)
                         .pushInt(int32_t(QzMakeSymbol("NettleWall")))
                         .method("Ladder1", "sauInitLadder", 4)
                         .ret(1, 0));
        ASSERT_TRUE(load(b));
        ClLadderObj::registerScriptMethods();
        mpLadder = new (ClMemory::allocate(sizeof(ClLadderObj), 16)) ClLadderObj();
        ClScript::initializeObject(ClScript::refToHeader(object), mpLadder);
        // The handler can run only after the methods are registered and the native ladder is bound
        // to its script object.
        ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(object), "Run"));
    }
    void TearDown() override
    {
        // The ladder returns its volume while the collision manager still has its pool.
        mpLadder->deactivate();
        mpLadder->removeAllAttributesAndServices();
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        ClDebugDrawManager::smManager.reset();
        ScriptTest::TearDown();
    }

    ClLadderObj* mpLadder = nullptr;
};

// The rows form a right-handed frame: across (-1, 0, 0) crossed with up (0, 0, 1) gives the face
// direction (0, 1, 0). The position is the ladder's foot, not its middle.
TEST_F(ClLadderObjTest, TheScriptPlacesTheClimbingFrameAndItsSize)
{
    const ClMatrix& m = mpLadder->mLocation.mMatrix;
    expectVector(m.getRow0(), ClVector3d(-1, 0, 0), "", 1e-5f);
    expectVector(m.getRow1(), ClVector3d(0, 0, 1), "up it", 1e-5f);
    expectVector(m.getRow2(), ClVector3d(0, 1, 0), "out of its face", 1e-5f);
    expectVector(mpLadder->mLocation.mPosition, ClVector3d(1, 2, 0), "", 1e-5f);
    EXPECT_FLOAT_EQ(mpLadder->mWidth, 4.0f);
    EXPECT_FLOAT_EQ(mpLadder->mHeight, 10.0f);
    EXPECT_TRUE(mpLadder->mType.hasBeenSet());
    EXPECT_EQ(mpLadder->mType.getSymbol(), QzMakeSymbol("NettleWall"));
}

// With the foot at (1, 2, 0), local x is 1 - world x, local y is world z, and local z is world y -
// 2. Half the width less the radius gives 2 - 0.5 = 1.5, the highest hold is 10 - 2 = 8, and the
// held world y is 2 + 0.5 = 2.5.
TEST_F(ClLadderObjTest, ClampsHoldTheClimberOnTheFaceOrLineAndTellHowFarUp)
{
    // Climber radius 0.5, bottom 1, 2 kept below the top: usable x within
    // +-1.5 (local), y from 1 to 8, one radius out of the face.
    struct Case
    {
        const char* name;
        // The climber's world position going in, then the expected held position and the expected
        // fraction.
        ClVector3d at;
        ClVector3d held;
        // The fraction comes from the height before clamping, so it may leave 0..1: at height 12
        // it is (12 - 1) / (8 - 1) = 11/7, though the climber is held at 8.
        float t;
    } const ladder[] = {
        {"on the face, behind it", {1, 5, 4}, {1, 2.5f, 4}, 3.0f / 7.0f},
        {"below the bottom, in front", {1, 1, 0}, {1, 2.5f, 1}, -1.0f / 7.0f},
        {"above the top, off to the side", {-3, 0, 12}, {-0.5f, 2.5f, 8}, 11.0f / 7.0f},
    };
    for (const Case& c : ladder)
    {
        // No case expects -99, so an output that was not written stands out.
        float t = -99.0f;
        expectVector(mpLadder->clampToLadder(0.5f, c.at, 1.0f, 2.0f, &t), c.held, c.name, 1e-4f);
        EXPECT_NEAR(t, c.t, 1e-5f) << c.name;
    }
    // Local x is -2 here and is held at -1.5, which is world x 2.5. The fraction pointer may be
    // null.
    expectVector(mpLadder->clampToLadder(0.5f, ClVector3d(3, 2, 4), 1.0f, 2.0f, nullptr), ClVector3d(2.5f, 2.5f, 4),
                 "no fraction asked", 1e-4f);

    // Narrower than the climber: held on the centre line. No height above
    // the bottom: the fraction is left alone.
    mpLadder->mWidth = 0.5f;
    // Both ranges are now inverted: the half width is 0.25 - 0.5 = -0.25 and the top is 1 - 2 =
    // -1, below the bottom at 1. The bottom wins, so the climber is held at height 1, and no
    // fraction is formed from the negative span.
    mpLadder->mHeight = 1.0f;
    float t = -99.0f;
    expectVector(mpLadder->clampToLadder(0.5f, ClVector3d(-3, 5, 4), 1.0f, 2.0f, &t), ClVector3d(1, 2.5f, 1), "",
                 1e-4f);
    EXPECT_EQ(t, -99.0f);

    // A wire along local y, the climber 0.3 out of it.
    mpLadder->mHeight = 10.0f;
    // The wire has no margins at its ends: the fraction is height / 10, taken before clamping, so
    // 13 gives 1.3 while the climber is held at 10. Sideways distance is dropped and x returns to
    // the wire's 1.
    const Case wire[] = {
        {"along it", {0, 5, 4}, {1, 2.3f, 4}, 0.4f},
        {"before its start", {1, 2, -3}, {1, 2.3f, 0}, -0.3f},
        {"past its end", {1, 9, 13}, {1, 2.3f, 10}, 1.3f},
    };
    for (const Case& c : wire)
    {
        float along = -99.0f;
        expectVector(mpLadder->clampToWire(0.3f, c.at, &along), c.held, c.name, 1e-4f);
        EXPECT_NEAR(along, c.t, 1e-5f) << c.name;
    }
    // With no length there is nothing to divide by, so the output keeps its old value.
    mpLadder->mHeight = 0.0f;
    float along = -99.0f;
    expectVector(mpLadder->clampToWire(0.3f, ClVector3d(5, 5, 5), &along), ClVector3d(1, 2.3f, 0),
                 "a wire of no length: its start", 1e-4f);
    EXPECT_EQ(along, -99.0f);
}

// Three types have a mask bit of their own; "WireVertical", "Ladder" and a ladder with no type
// share 0x200000.
TEST_F(ClLadderObjTest, ActiveItIsAStillTwoSidedRectangleWhoseMaskTellsTheClimb)
{
    struct Case
    {
        const char* type;
        uint32_t mask;
    } const types[] = {
        {"NettleWall", 0x400000},   {"WireHorizontal", 0x800000}, {"Roof", 0x1000000},
        {"WireVertical", 0x200000}, {"Ladder", 0x200000},         {nullptr, 0x200000},
    };
    // Set while the ladder has no volume, so activation has to hand the index on.
    mpLadder->setSectorIndex(3);
    for (const Case& c : types)
    {
        // Cleared first so that the null row really tests an unset type instead of the previous
        // row's.
        mpLadder->mType = ClHashedString();
        if (c.type)
        {
            mpLadder->mType = c.type;
        }
        mpLadder->activate();
        ClCollisionAttrib* const volume = mpLadder->mpCollisionAttrib;
        ASSERT_NE(volume, nullptr);
        EXPECT_EQ(volume->mMask, c.mask) << (c.type ? c.type : "none");
        mpLadder->activate();
        EXPECT_EQ(mpLadder->mpCollisionAttrib, volume) << "active already";
        EXPECT_EQ(volume->mType, ClCollisionAttrib::CT_RECT);
        EXPECT_FALSE(volume->mbRectOneSided);
        // The extents are halves: 4 / 2 and 10 / 2. The offset below raises the rectangle's centre
        // by the same 5, since the ladder's position is its foot.
        EXPECT_FLOAT_EQ(volume->mRectExtents.x, 2.0f);
        EXPECT_FLOAT_EQ(volume->mRectExtents.y, 5.0f);
        expectVector(volume->mLocalOffset, ClVector3d(0, 5, 0), "", 1e-6f);
        EXPECT_EQ(volume->mStationary, 1);
        EXPECT_EQ(volume->mSectorIndex, 3);
        EXPECT_EQ(volume->mpOwner, mpLadder);
        // The volume has to go back on each pass: there are six types and two volumes, so a kept
        // one would soon leave activation with none. Deactivating again without a volume changes
        // nothing.
        mpLadder->deactivate();
        EXPECT_EQ(mpLadder->mpCollisionAttrib, nullptr);
        mpLadder->deactivate();
    }

    // No volume free: it says so and is not climbable.
    ClCollisionAttrib* const taken[] = {ClCollisionManager::smManager.allocateFromPool(),
                                        ClCollisionManager::smManager.allocateFromPool()};
    ASSERT_NE(taken[1], nullptr);
    // Counted beforehand, so that the check measures the one line this activation adds.
    const int before = logCount("not climbable");
    mpLadder->activate();
    EXPECT_EQ(mpLadder->mpCollisionAttrib, nullptr);
    EXPECT_EQ(logCount("not climbable"), before + 1);
    // The test took these from the pool itself, so it gives them back itself.
    for (ClCollisionAttrib* a : taken)
    {
        ClCollisionManager::smManager.releaseToPool(a, false);
    }
}
} // namespace
