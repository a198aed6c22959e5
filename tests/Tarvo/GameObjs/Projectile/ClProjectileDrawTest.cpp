/*
 * Draws missiles in a small lit room and reads back the pixel on which the launch point falls,
 * then checks the pose of the missile body and how a missile of two parts breaks up. The fixture
 * builds the room, a wad with two prop collections and the attack row, and fire() launches the one
 * shared record with or without a prop. Projectiles go on reading that record through its pointer
 * while they fly, so a test can change it after launch, and TearDown stops them before the record
 * goes away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/GameAttribs/ClPhysicsManager.h"
#include "Tarvo/GameObjs/Prop/ClPropPieceManager.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/GameObjs/ClProjectileManager.h"
#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"
#include "support/DbWriter.h"
#include "support/ImageWriter.h"
#include "support/ObjectDrawTest.h"
#include "support/PropWriter.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

namespace
{
// A room whose floor's vertex colour is a pale green, a white "Stone" missile
// (a box of half size 0.3) and attack 1; the camera looks down +x at the
// point (1, 0, 0.5), the sun behind it.
class ClProjectileDrawTest : public ObjectDrawTest
{
protected:
    void SetUp() override
    {
        ObjectDrawTest::SetUp();
        // The base set-up may skip or fail the test; nothing below can work without what it
        // starts.
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        startPaleGreenRoom();
        const std::vector<uint8_t> white = whiteImage();
        AssetMapWriter map;
        // The collection name is what fire() looks up, and its missileDrawData entry leads to the
        // prop stored in the wad under the second name.
        map.addCollection("Stone", "Prop", {{"missileDrawData", "stone"}});
        map.addCollection("Crate", "Prop", {{"missileDrawData", "crate"}});
        map.addName("StoneMap").addName("AssetMap");
        addWad("Stone", WadWriter()
                            .add("stone", "Prop", PropWriter::box({-0.3f, -0.3f, -0.3f}, {0.3f, 0.3f, 0.3f}, white).write(),
                                 32)
                            .add("crate", "Prop", PropWriter::twoPartCrate(0.3f, white).write(), 32)
                            .add("StoneMap", "AssetMap", map.write())
                            .writeInline());
        ASSERT_TRUE(loadDbImage("AttackDB", writeAttackRows({{1, "Stone", 5, "0"}})));
        ClProjectileManager::initialize();
        // Fields not set below stay zero, among them gravity and rotation speed, so a missile
        // flies level and does not spin unless a test asks for it.
        std::memset(static_cast<void*>(&mRecord), 0, sizeof(mRecord));
        std::strcpy(mRecord.mName, "Stone");
        mRecord.mFlyType = 0;
        mRecord.mAttackID = 1;
        mRecord.mRange = 30.0f;
        mRecord.mMaxLifeTime = 10.0f;
        mRecord.mDoCollision = true;
    }
    void TearDown() override
    {
        // A skipped test left SetUp before the projectile manager was started, so there is nothing
        // here to undo.
        if (!IsSkipped())
        {
            // Projectiles go first, while the manager and the attack rows they use are still
            // there.
            ClProjectileManager::stopAllProjectiles();
            ClProjectileManager::reset();
            ClDB::unload(QzMakeSymbol("AttackDB"));
        }
        ObjectDrawTest::TearDown();
    }

    // A point projectile at (1, 0, 0.5) flying at `speed` along -y.
    ClProjectileObj* fire(bool missile, float speed = 0.0f, const char* collection = "Stone")
    {
        ClMatrix at;
        at.loadIdentity();
        at.translate(ClVector3d(1.0f, 0.0f, 0.5f));
        const ClAssetCollection* stone = QzAssetRepository::getAssetCollection(collection);
        // An unknown collection gives no asset and so a bare projectile, not an error; tests that
        // need the missile check for it after firing.
        ClPropAsset* asset = missile && stone ? stone->getAsset<ClPropAsset>("missileDrawData") : nullptr;
        return ClProjectileManager::fireProjectile(nullptr, at, nullptr, &mRecord, asset, 1.0f, speed, -1.0f, -1,
                                                   nullptr, 0.0f, 0.0f, 0.0f);
    }

    ClProjectileRecord mRecord;
};

TEST_F(ClProjectileDrawTest, AMissileIsDrawnWhereItFliesTintedByTheGroundAndNothingWithoutOne)
{
    ClProjectileObj* bare = fire(false, 3.0f);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->mpDrawAttrib, nullptr);
    frame();
    EXPECT_EQ(pixel(320, 240), (std::array<int, 3>{0, 0, 0})) << "no missile, nothing drawn";
    ClProjectileManager::stopAllProjectiles();

    ClProjectileObj* stone = fire(true, 3.0f);
    ASSERT_NE(stone, nullptr);
    ASSERT_NE(stone->mpDrawAttrib, nullptr);
    frame();
    // White, lit fully, takes the floor's pale green: red and blue at half.
    const auto seen = pixel(320, 240);
    // Green stays near full while red and blue drop to about 128 of 255, which shows that the tint
    // came from the floor and not from a dimmer light.
    EXPECT_GT(seen[1], 200);
    EXPECT_NEAR(seen[0], 128, 12);
    EXPECT_NEAR(seen[2], 128, 12);
    // A second at 3 along -y takes it out of the middle of the view.
    for (int i = 0; i < 10; ++i)
    {
        // Ten frames of 0.1 s at speed 3 move the box 3 units, ten times its half size.
        frame(0.1f);
    }
    EXPECT_EQ(pixel(320, 240), (std::array<int, 3>{0, 0, 0}));
    EXPECT_NEAR(stone->mLocation.mPosition.y, -3.0f, 0.01f);

    // Done, it is no longer drawn.
    stone->setDone();
    // The camera moves over to where the missile now is; otherwise a black pixel would prove no
    // more than that it had left the view.
    look(0.7853982f, ClVector3d(-2.0f, -3.0f, 0.5f), ClVector3d(1.0f, -3.0f, 0.5f));
    frame(0.0f);
    // A tick of no time lets the manager release the finished projectile without moving anything.
    ClProjectileManager::tick(0.0f);
    frame(0.0f);
    EXPECT_EQ(ClProjectileManager::smNumProjectiles, 0);
    EXPECT_EQ(pixel(320, 240), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(ClProjectileDrawTest, ASpinningMissileTurnsWithItsFlightTimeAndOtherwiseLiesOnItsSide)
{
    // Slow enough to stay at the launch point in practice, but still with a direction of flight.
    ClProjectileObj* stone = fire(true, 0.001f);
    ASSERT_NE(stone, nullptr);
    ClMatrix pose;
    stone->orientMissileBody(pose);
    // Without a spin: the world matrix turned a quarter about its X axis.
    const ClMatrix& world = stone->mLocation.mMatrix;
    // A quarter turn about X lays the Z axis level, so its z component is 0, while the position is
    // taken over unchanged.
    EXPECT_NEAR(pose._33, 0.0f, 1e-5f);
    EXPECT_NEAR(pose._41, world._41, 1e-5f);
    EXPECT_NEAR(pose._43, world._43, 1e-5f);

    // Changed after the launch on purpose: the projectile sees it through its record pointer.
    mRecord.mRotationSpeed = 3.14159265f; // half a turn a second
    stone->mTimeElapsed = 0.0f;
    ClMatrix start;
    stone->orientMissileBody(start);
    stone->mTimeElapsed = 1.0f;
    ClMatrix half;
    stone->orientMissileBody(half);
    // Half a turn about X later its Y and Z axes point the other way.
    EXPECT_NEAR(half._22, -start._22, 1e-4f);
    EXPECT_NEAR(half._33, -start._33, 1e-4f);
    EXPECT_NEAR(half._11, start._11, 1e-4f);
    // Deflected, it flips over and no longer spins.
    stone->mbHasDeflected = true;
    ClMatrix flipped;
    stone->orientMissileBody(flipped);
    stone->mTimeElapsed = 0.5f;
    ClMatrix later;
    stone->orientMissileBody(later);
    // The flight times differ, 1 s and 0.5 s, so equal poses mean that time no longer enters.
    EXPECT_EQ(flipped, later);
}
TEST_F(ClProjectileDrawTest, AMissileOfTwoObjectsBreaksOnImpactIntoPiecesThatFallAndGoBackWithIt)
{
    // These managers are shared by the whole program, so the test sets them up afresh here and
    // resets them again at the end.
    ClPhysicsManager::smManager.reset();
    ClPhysicsManager::smManager.initializePool(4);
    ClPropPieceManager::initialize();
    ClMathUtil::resetGenerators();
    mRecord.mExplosionScale = 50.0f;
    ClProjectileObj* crate = fire(true, 3.0f, "Crate");
    ASSERT_NE(crate, nullptr);
    ASSERT_TRUE(crate->hasPieces());
    // Taken before the strike, to measure how many pieces the crate takes and gives back.
    const int free = ClPropPieceManager::getNumFree();
    crate->strike(nullptr, 2);
    EXPECT_EQ(crate->mState, ClProjectileObj::STATE_EXPLODED);
    EXPECT_FLOAT_EQ(crate->mMaxLifeTime, crate->mTotalTimeElapsed + 5.0f) << "the pieces live 5 s more";
    // One piece for each of the crate's two parts.
    EXPECT_EQ(ClPropPieceManager::getNumFree(), free - 2);
    const float top = crate->maSubobjMatrices[1]._43;
    for (int i = 0; i < 10; ++i)
    {
        // One second in all, well inside the 5 s the pieces have left, so the state must still be
        // exploded afterwards.
        crate->tick(0.1f);
    }
    EXPECT_LT(crate->maSubobjMatrices[1]._43, top - 1.0f) << "pieces fall";
    EXPECT_EQ(crate->mState, ClProjectileObj::STATE_EXPLODED);
    ClProjectileManager::stopAllProjectiles();
    EXPECT_EQ(ClPropPieceManager::getNumFree(), free);

    // Without pieces to take it still breaks, into nothing.
    crate = fire(true, 3.0f, "Crate");
    ASSERT_NE(crate, nullptr);
    // Empties the pool. The pieces are not kept anywhere, so initialize() below is what makes them
    // available again.
    while (ClPropPieceManager::allocatePropPiece())
    {
    }
    // A crate breaks on a deflection as it does on a strike, and does not bounce.
    crate->deflect(ClVector3d(0.0f, 1.0f, 0.0f), 0.5f);
    EXPECT_EQ(crate->mState, ClProjectileObj::STATE_EXPLODED);
    EXPECT_EQ(crate->mPieceList.getElementCount(), 0);
    ClProjectileManager::stopAllProjectiles();
    ClPropPieceManager::initialize();
    ClPhysicsManager::smManager.reset();
    ClMathUtil::resetGenerators();
}
} // namespace
