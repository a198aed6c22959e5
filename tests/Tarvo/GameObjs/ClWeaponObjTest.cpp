/*
 * Tests weapons in a character's hands: the sweep of a blade between two frames, the damage and
 * mask it sends, trails, delayed stops, holding at a bone, dropping and pickup. A swing starts
 * with startWeaponCollision; ticks then sweep the blade from its previous pose to the present one
 * and send a message to the volumes it meets, recorded here by MessageRecorder objects. What a
 * strike carries comes from the weapon's record and the wielder's current attack, and without
 * either there is no strike. ClWeaponObjTest uses a small streamed world and a wielder without a
 * figure, ClWeaponHoldTest a wielder with real bones. Managers and tables are static, so set-up
 * and tear-down must mirror each other.
 */
#include "Tarvo/GameObjs/Weapon/ClPropWeaponObj.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QzEngine/Assets/AssetFixture.h"
#include "QzEngine/Game/Actor/ClActor.h"
#include "QzEngine/Game/Actor/ClActorInitData.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Effects/ClWeaponTrail.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzEngine/Graphics/World/WorldFixture.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "support/AnimWriter.h"
#include "support/DbWriter.h"
#include "support/ImageWriter.h"
#include "support/ModelWriter.h"
#include "support/TextureWriter.h"
#include "support/LogLines.h"
#include "support/MessageRecorder.h"

namespace
{
constexpr float scPi = 3.14159265f;

// A character that holds the weapons; its slot modifier is the test's.
class Wielder final : public ClCharacterObj
{
public:
    // Answers the same for any slot, so a damage that ignores mSlotModifier shows that the weapon
    // was not found in a slot at all.
    float getWeaponDamageModifier(int) const override { return mSlotModifier; }
    float mSlotModifier = 1.0f;
};

// The using-declarations make two base members public, which lets the navigation mesh test ask for
// a pickup spot without a drop.
class Blade final : public ClInvisibleWeaponObj
{
public:
    using ClWeaponObj::generateValidPickupLocation;
    using ClWeaponObj::mPrevMatrix;
};

class Sword final : public ClPropWeaponObj
{
};

// The position is written into the fourth row after the rotation, so the turn about x does not
// move it: the hilt is at `at` and the blade tilts around it.
ClMatrix pose(const ClVector3d& at, float aboutX)
{
    ClMatrix m;
    m.loadIdentity();
    m.rotateX(aboutX);
    m._41 = at.x;
    m._42 = at.y;
    m._43 = at.z;
    return m;
}

// A world of two sectors (x -5..5 streamed in, 5..15 not), the collision,
// tick and draw pools, and a weapon table whose blade runs 0..2 up its z axis.
class ClWeaponObjTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ClMemory::setFrame(0);
        ClWeaponTrail::initialize();
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        // A floor at z 0 in the streamed sector, for the pickup spots.
        WorldWriter world = WorldWriter::chain(2);
        WorldChunkDesc chunk;
        WorldCollisionDesc floor{worldNodeId(0, 0), {}};
        // Two triangles form a 10 by 10 square around the origin, the whole ground of the first
        // sector.
        floor.mTriangles.push_back({{{{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}}}, 1, -1});
        floor.mTriangles.push_back({{{{-5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}}, 1, -1});
        chunk.mCollision = {floor};
        world.mSectors[0].mChunks = {0};
        world.mChunks = {chunk};
        ASSERT_TRUE(load(world));
        ASSERT_TRUE(ClWorldStreamingManager::setSectorActivityMask(0, 0b1, true));
        // Streaming needs several ticks; the limit of 100 makes a sector that never arrives fail
        // the assertion below instead of hanging the test.
        for (int i = 0; i < 100 && !ClWorld::isSectorLoaded(0); ++i)
        {
            ClWorldStreamingManager::tick(0.1f);
        }
        ASSERT_TRUE(ClWorld::isSectorLoaded(0));
        ClCollisionManager::smManager.initializePool(16);
        ClCollisionManager::smManager.initAll();
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(8);
        ClDrawManager::smManager.reset();
        ClDrawManager::smManager.initializePool(4);

        WeaponRow sword;
        sword.mName = "Sword";
        sword.mDamageMultiplier = 1.25f;
        // The text names bit numbers: "3" adds 0x8 to the attack mask, and the "0" in the Slash
        // row gives 0x1, so a Slash with the Sword carries 0x9.
        sword.mAttackMaskModifier = "3";
        sword.mMaxExtents[2] = 2.0f;
        // Copied from the sword, so it keeps the blade length of 2 and differs just in its damage
        // and mask; damage then equals the attack's own number.
        WeaponRow plain = sword;
        plain.mName = "Plain";
        plain.mDamageMultiplier = 1.0f;
        plain.mAttackMaskModifier.clear();
        ASSERT_TRUE(loadDbImage("WeaponDB", writeWeaponRows({sword, plain})));
        ASSERT_TRUE(loadDbImage("AttackDB", writeAttackRows({{1, "Slash", 10, "0"}, {2, "Jab", 7, ""}})));

        // The wielder stands at negative y, off the blade's path along x; from here a target's
        // heading decides whether it faces the wielder.
        mWielder.setPosition(ClVector3d(0.0f, -3.0f, 0.0f));
        mWielder.mpAttackRecord = ClAttackDB::instance().getRecord("Slash");
        mBlade.setWeaponDBName("Sword");
        mBlade.hold(&mWielder, 0);
        // Drops whatever set-up logged, so the log counts in the tests start from zero.
        ClDevConsole::reset();
    }
    void TearDown() override
    {
        // The weapons hand their attributes back while the managers still have their pools; the
        // targets are destroyed later, once the collision manager no longer refers to them.
        mBlade.removeAllAttributesAndServices();
        mSword.removeAllAttributesAndServices();
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        ClTickManager::smManager.reset();
        ClDrawManager::smManager.reset();
        mTargets.clear();
        for (const char* name : {"WeaponDB", "AttackDB"})
        {
            ClDB::unload(QzMakeSymbol(name));
        }
        WorldTest::TearDown();
    }


    // A sphere volume on a recorder, facing the heading given.
    MessageRecorder* targetAt(const ClVector3d& p, float radius, uint32_t mask = 1, float heading = 0.0f)
    {
        // Held by unique_ptr, so the pointer returned stays valid when the vector grows with
        // further targets.
        mTargets.push_back(std::make_unique<MessageRecorder>());
        MessageRecorder* owner = mTargets.back().get();
        owner->setRotation(ClVector3d(0.0f, 0.0f, heading));
        owner->setPosition(p);
        ClCollisionAttrib* a = ClCollisionManager::smManager.allocateFromPool();
        EXPECT_NE(a, nullptr);
        a->setSphere(radius);
        // The default mask of 1 can be struck by the test blade; 0x10 shares no bit with it and
        // lets the blade pass through.
        a->mMask = mask;
        ClCollisionManager::smManager.addAttribute(a, owner, false);
        return owner;
    }

    // One frame of the blade: from where it was left to `to`.
    void swingTo(const ClMatrix& to)
    {
        // The pose must be in place before the ticks, which sweep from the pose kept by the last
        // build to this one.
        mBlade.setMatrix(to);
        mBlade.tickAction(1.0f / 60.0f);
        mBlade.tickBuild(1.0f / 60.0f);
    }
    void startAt(const ClMatrix& from)
    {
        mBlade.setMatrix(from);
        mBlade.startWeaponCollision();
        // A build of zero length makes the starting pose the previous one. Without it the first
        // sweep would begin wherever the blade was left before.
        mBlade.tickBuild(0.0f);
    }

    Wielder mWielder;
    Blade mBlade;
    Sword mSword;
    std::vector<std::unique_ptr<MessageRecorder>> mTargets;
};

TEST_F(ClWeaponObjTest, ASwingStrikesEachVolumeItSweepsOnce)
{
    // Targets sit at z 1, halfway up the blade, which runs from z 0 to 2. The blade travels x -4
    // to 4 at y 0, so it crosses -1 and 2 and passes well clear of y 4.
    MessageRecorder* first = targetAt(ClVector3d(-1.0f, 0.0f, 1.0f), 0.5f);
    MessageRecorder* second = targetAt(ClVector3d(2.0f, 0.0f, 1.0f), 0.5f, 1, scPi);
    MessageRecorder* aside = targetAt(ClVector3d(0.0f, 4.0f, 1.0f), 0.5f);
    MessageRecorder* unmasked = targetAt(ClVector3d(0.0f, 0.0f, 1.0f), 0.5f, 0x10);
    startAt(pose(ClVector3d(-4.0f, 0.0f, 0.0f), 0.0f));
    EXPECT_NE(mBlade.getTickAttrib(), nullptr);
    swingTo(pose(ClVector3d(4.0f, 0.0f, 0.0f), 0.0f));

    ASSERT_EQ(first->mEntries.size(), 1u);
    ASSERT_EQ(second->mEntries.size(), 1u);
    EXPECT_TRUE(aside->mEntries.empty());
    EXPECT_TRUE(unmasked->mEntries.empty());
    const ClMsgStruckByWeapon& hit = first->mEntries[0].mStruckByWeapon;
    EXPECT_EQ(first->mEntries[0].mKind, MSG_STRUCK_BY_WEAPON);
    EXPECT_EQ(hit.mpAttacker, &mWielder);
    EXPECT_EQ(hit.mpWeapon, &mBlade);
    EXPECT_EQ(hit.mpAttackRecord, mWielder.mpAttackRecord);
    EXPECT_EQ(hit.mDamage, 13); // 10 x 1.25 rounds half up
    EXPECT_EQ(hit.mAttackMask, 0x1 | 0x8);
    EXPECT_EQ(hit.mNumSamples, 5);
    EXPECT_FLOAT_EQ(hit.mCollisionDelta.x, 8.0f);
    // The point is the end of the sweep, x 4, and not the place of the target at -1; the delta is
    // the whole way, 4 - (-4) = 8.
    EXPECT_FLOAT_EQ(hit.mCollisionPoint.x, 4.0f);
    EXPECT_FLOAT_EQ(hit.mMaxExtent.z, 2.0f);
    EXPECT_FLOAT_EQ(hit.mPrevMatrix._41, -4.0f);
    EXPECT_FLOAT_EQ(hit.mMatrix._41, 4.0f);
    // The second target faces away from the wielder.
    EXPECT_EQ(second->mEntries[0].mStruckByWeapon.mAttackMask, 0x400 | 0x1 | 0x8);

    // The next frame starts from where this one ended.
    swingTo(pose(ClVector3d(4.0f, 0.0f, 0.0f), 0.0f));
    EXPECT_EQ(first->mEntries.size(), 1u);
    // The count rises per swing and not per frame, which is what lets a struck object tell a new
    // swing from the same one.
    EXPECT_EQ(mBlade.mWeaponCollisionCount, 1u);
}

// Damage is the attack's number times the weapon's multiplier, rounded, then times the slot
// modifier and rounded again. The modifier applies when the weapon is in one of the wielder's
// mpWeapon slots; being held is not enough, as the first case shows.
TEST_F(ClWeaponObjTest, DamageScalesByWeaponSlotAndRoundsHalfUp)
{
    struct Case
    {
        const char* mWeapon;
        const char* mAttack;
        bool mInSlot;
        float mSlotModifier;
        int mDamage;
    };
    const Case cases[] = {
        {"Sword", "Slash", false, 2.0f, 13}, // 12.5 -> 13; no slot, no slot modifier
        {"Sword", "Slash", true, 1.25f, 16}, // 13 x 1.25 = 16.25 -> 16
        {"Plain", "Jab", true, 1.5f, 11},    // 10.5 -> 11
        {"Plain", "Slash", true, 1.0f, 10},
    };
    MessageRecorder* target = targetAt(ClVector3d(0.0f, 0.0f, 1.0f), 0.5f);
    for (const Case& c : cases)
    {
        // Entries pile up on the shared target, so they are cleared for each case to expect
        // exactly one.
        target->mEntries.clear();
        mBlade.setWeaponDBName(c.mWeapon);
        mWielder.mpAttackRecord = ClAttackDB::instance().getRecord(c.mAttack);
        mWielder.mpWeapon[2] = c.mInSlot ? &mBlade : nullptr;
        mWielder.mSlotModifier = c.mSlotModifier;
        // The last case left the blade at x 3; a fresh start puts it back at -3, so the sweep
        // crosses the target once more.
        startAt(pose(ClVector3d(-3.0f, 0.0f, 0.0f), 0.0f));
        swingTo(pose(ClVector3d(3.0f, 0.0f, 0.0f), 0.0f));
        ASSERT_EQ(target->mEntries.size(), 1u) << c.mWeapon << " " << c.mAttack;
        EXPECT_EQ(target->mEntries[0].mStruckByWeapon.mDamage, c.mDamage) << c.mWeapon << " " << c.mAttack;
    }
    mWielder.mpWeapon[2] = nullptr;

    // Without a current attack nothing is struck.
    target->mEntries.clear();
    // The attack record supplies the base damage and mask, so a null one ends the hit test
    // quietly, with the swing still on.
    mWielder.mpAttackRecord = nullptr;
    startAt(pose(ClVector3d(-3.0f, 0.0f, 0.0f), 0.0f));
    swingTo(pose(ClVector3d(3.0f, 0.0f, 0.0f), 0.0f));
    EXPECT_TRUE(target->mEntries.empty());
}

TEST_F(ClWeaponObjTest, AReversingBladeIsSweptInTwoHalves)
{
    // The blade flips past a right angle between the frames: its middle pose
    // stands over the target, and each half reaches it.
    MessageRecorder* target = targetAt(ClVector3d(0.0f, 0.0f, 0.0f), 0.5f);
    startAt(pose(ClVector3d(-2.0f, 0.0f, 0.0f), 0.0f));
    // 0.9 pi is 162 degrees, beyond the right angle, so the sweep goes through a middle pose at x
    // 0. Both halves report the target in the same frame: the weapon does not filter repeats, that
    // is left to the one struck.
    swingTo(pose(ClVector3d(2.0f, 0.0f, 0.0f), 0.9f * scPi));
    EXPECT_EQ(target->count(MSG_STRUCK_BY_WEAPON), 2);

    // A blade that turns less is swept once.
    target->mEntries.clear();
    startAt(pose(ClVector3d(-2.0f, 0.0f, 0.0f), 0.0f));
    // 0.4 pi is 72 degrees, below the right angle, so one sweep covers the whole movement.
    swingTo(pose(ClVector3d(2.0f, 0.0f, 0.0f), 0.4f * scPi));
    EXPECT_EQ(target->count(MSG_STRUCK_BY_WEAPON), 1);
}

TEST_F(ClWeaponObjTest, PendingStopsEndOnTheThirdTick)
{
    startAt(pose(ClVector3d(0.0f, 0.0f, 0.0f), 0.0f));
    mBlade.startWeaponTrail();
    const int trail = mBlade.getTrailHandle();
    EXPECT_GE(trail, ClWeaponTrail::scGroupSize); // a normal-priority slot
    // Both stops wait for the blade's next ticks: two pass with everything running and the third
    // ends the test and the trail together.
    mBlade.stopWeaponCollisionPending();
    mBlade.stopWeaponTrailPending();
    mBlade.tickAction(0.01f);
    mBlade.tickAction(0.01f);
    EXPECT_TRUE(mBlade.isWeaponCollisionOn());
    EXPECT_EQ(mBlade.getTrailHandle(), trail);
    mBlade.tickAction(0.01f);
    EXPECT_FALSE(mBlade.isWeaponCollisionOn());
    EXPECT_EQ(mBlade.getTrailHandle(), -1);
    // The weapon lets go of its handle at once, but the trail itself lives on to fade out, so it
    // is read here through the handle saved earlier.
    EXPECT_FLOAT_EQ(ClWeaponTrail::getTrail(trail)->mFadeTime, 0.25f);
    // Neither the test nor a trail runs: the invisible weapon stops ticking.
    EXPECT_EQ(mBlade.getTickAttrib(), nullptr);

    // A new swing cancels a pending stop.
    startAt(pose(ClVector3d(0.0f, 0.0f, 0.0f), 0.0f));
    mBlade.stopWeaponCollisionPending();
    mBlade.tickAction(0.01f);
    // This start clears the pending stop, which had two ticks left. Four more ticks are enough to
    // show that the stop does not come later.
    mBlade.startWeaponCollision();
    for (int i = 0; i < 4; ++i)
    {
        mBlade.tickAction(0.01f);
    }
    EXPECT_TRUE(mBlade.isWeaponCollisionOn());
    // One start at the top, one in the second startAt and one more during the pending stop;
    // restarting a running swing counts as a new swing.
    EXPECT_EQ(mBlade.mWeaponCollisionCount, 3u);
}

// The trail and the hit test share one tick attribute: the first to start brings it and the last
// to stop removes it, whichever order they end in.
TEST_F(ClWeaponObjTest, AnInvisibleWeaponTicksOnlyWhileItHasWork)
{
    EXPECT_EQ(mBlade.getTickAttrib(), nullptr);
    mBlade.startWeaponTrail();
    EXPECT_NE(mBlade.getTickAttrib(), nullptr);
    mBlade.startWeaponCollision();
    mBlade.stopWeaponTrail();
    EXPECT_NE(mBlade.getTickAttrib(), nullptr); // the hit test still runs
    mBlade.stopWeaponCollision();
    EXPECT_EQ(mBlade.getTickAttrib(), nullptr);
}

TEST_F(ClWeaponObjTest, AWeaponWithoutARecordNeitherStrikesNorTrails)
{
    MessageRecorder* target = targetAt(ClVector3d(0.0f, 0.0f, 1.0f), 0.5f);
    // An unknown name clears the record rather than keeping the sword's, so nothing of the old
    // weapon can still strike.
    mBlade.setWeaponDBName("NoSuchWeapon");
    EXPECT_EQ(mBlade.getRecord(), nullptr);
    startAt(pose(ClVector3d(-3.0f, 0.0f, 0.0f), 0.0f));
    swingTo(pose(ClVector3d(3.0f, 0.0f, 0.0f), 0.0f));
    mBlade.startWeaponTrail();
    EXPECT_TRUE(target->mEntries.empty());
    EXPECT_EQ(mBlade.getTrailHandle(), -1);
    // The starting build and the swing's ticks give one message between them, not one per frame.
    EXPECT_EQ(logCount("has no weapon record; it does not strike"), 1);
    EXPECT_EQ(logCount("has no weapon record; it starts no trail"), 1);
}

TEST_F(ClWeaponObjTest, AMissingBoneHoldsTheWeaponAtTheWielder)
{
    // A figure without animation data has no bone for any bone id.
    ASSERT_TRUE(mWielder.createTransforms());
    mWielder.mpActor = ClActor::createActor(ACTOR_TYPE_RUVO, &mWielder);
    ASSERT_NE(mWielder.mpActor, nullptr);
    mBlade.hold(&mWielder, 3);
    EXPECT_EQ(mBlade.getOwner(), &mWielder);
    // -1 links the weapon to the wielder's transform itself and not to a bone; it is still owned
    // and HELD, so the missing bone costs only the exact place.
    EXPECT_EQ(mBlade.mpTransformNode->mBoneLinkIndex, -1);
    EXPECT_EQ(logCount("has no bone for bone id 3"), 1);
    EXPECT_EQ(mBlade.getState(), ClWeaponObj::HELD);
    mBlade.detach();
    EXPECT_EQ(mBlade.getOwner(), nullptr);
    // The test created this actor itself, so it releases it and clears the pointer before the
    // fixture's wielder goes on to tear-down.
    mWielder.mpActor->release();
    mWielder.mpActor = nullptr;
}

TEST_F(ClWeaponObjTest, ADroppedPickupLandsOnItsSpotAtTheFlightsEnd)
{
    // High above the world no spot is valid: the weapon lands at the wielder.
    mWielder.setPosition(ClVector3d(1.0f, 2.0f, 500.0f));
    mBlade.setMatrix(pose(ClVector3d(1.0f, 2.0f, 503.0f), 0.0f));
    // The drop makes random choices; a fixed seed makes them the same on each run.
    QzSetRandomSeed(7);
    mBlade.dropAsPickup();
    EXPECT_EQ(mBlade.getState(), ClWeaponObj::DROPPED_AS_PICKUP);
    // At 1.0 s of a 1.5 s flight the weapon is still in the air, so its state must not change yet.
    mBlade.tickAction(1.0f);
    EXPECT_EQ(mBlade.getState(), ClWeaponObj::DROPPED_AS_PICKUP);
    mBlade.tickAction(1.0f); // past the end: clamped to 1.5 s
    EXPECT_EQ(mBlade.getState(), ClWeaponObj::PICKUP);
    EXPECT_NEAR(mBlade.mLocation.mPosition.x, 1.0f, 1e-3f);
    EXPECT_NEAR(mBlade.mLocation.mPosition.y, 2.0f, 1e-3f);
    EXPECT_NEAR(mBlade.mLocation.mPosition.z, 500.0f, 1e-3f);
    mBlade.pickUp();
    EXPECT_EQ(mBlade.getState(), ClWeaponObj::HELD);
}

TEST_F(ClWeaponObjTest, ADroppedWeaponFallsForItsFlightAndIsThenGone)
{
    mSword.setWeaponDBName("Sword");
    mSword.setMatrix(pose(ClVector3d(0.0f, 0.0f, 100.0f), 0.0f));
    // Activation comes first so that the weapon has tick and draw attributes; otherwise their
    // absence at the end would prove nothing.
    mSword.activate();
    mSword.hold(&mWielder, 0);
    mSword.drop();
    EXPECT_EQ(mSword.getState(), ClWeaponObj::DROPPED);
    mSword.tickAction(1.0f);
    EXPECT_TRUE(mSword.isActive());
    mSword.tickAction(1.0f); // past the end of the 1.5 s flight
    // Thrown up at most 18 a second, gravity brings it at least 9 below.
    EXPECT_LT(mSword.mLocation.mPosition.z, 91.0f);
    EXPECT_FALSE(mSword.isActive());
    EXPECT_EQ(mSword.getTickAttrib(), nullptr);
    EXPECT_EQ(mSword.getDrawAttrib(), nullptr);
}

TEST_F(ClWeaponObjTest, APropWeaponWithoutDrawDataStillActivatesAndTicks)
{
    // No such collection exists, so the prop stays null; the weapon must still tick and take part
    // in the draw pass.
    mSword.initializeBySymbol(QzMakeSymbol("sword"), QzMakeSymbol("NoSuchCollection"));
    mSword.setWeaponDBName("Sword");
    mSword.activate();
    EXPECT_TRUE(mSword.isActive());
    EXPECT_EQ(mSword.getProp(), nullptr);
    EXPECT_NE(mSword.getTickAttrib(), nullptr);
    ASSERT_NE(mSword.getDrawAttrib(), nullptr);
    mSword.setPosition(ClVector3d(1.0f, 0.0f, 0.0f));
    mSword.tickAction(0.01f);
    // The tick passes the weapon's sector on to the draw attribute; after a move a stale index
    // would have it drawn with the wrong sector.
    EXPECT_EQ(mSword.getDrawAttrib()->mSectorIndex, mSword.mSectorIndex);

    // Drawn at the record's scale, around the wielder's shadow.
    WeaponRow large;
    large.mName = "Large";
    large.mScale = 2.0f;
    // The old table is unloaded before one of the same name is loaded, and the name is then set
    // again so that the weapon's record comes from the new rows.
    ClDB::unload(QzMakeSymbol("WeaponDB"));
    ASSERT_TRUE(loadDbImage("WeaponDB", writeWeaponRows({large})));
    mSword.setWeaponDBName("Large");
    mSword.setWielder(&mWielder);
    startRenderQueue();
    ClCamera camera;
    mSword.draw(camera, 0);
    const ClMatrix& drawn = mSword.getPropInstance().mInstanceMatrix;
    EXPECT_FLOAT_EQ(drawn._11, 2.0f);
    EXPECT_FLOAT_EQ(drawn._33, 2.0f);
    // The scale affects the axes and not the position: x stays 1.0 and does not become 2.0.
    EXPECT_FLOAT_EQ(drawn._41, 1.0f);
    // The y of -3 is the wielder's, while the weapon itself is at y 0.
    EXPECT_FLOAT_EQ(mSword.getPropInstance().mShadowPosition.y, -3.0f);
    mSword.deactivate();
    EXPECT_EQ(mSword.getTickAttrib(), nullptr);
    EXPECT_EQ(mSword.getDrawAttrib(), nullptr);
}
} // namespace

namespace
{
// A wielder whose figure's head-bone enumeration names bone 2.
class ClWeaponHoldTest : public AssetFixture
{
protected:
    // Builds a figure of five bones in a wad on the test disc, loads it, and then makes the
    // wielder's transforms, its actor and the actor's data in that order, as each step uses the
    // one before.
    void SetUp() override
    {
        AssetFixture::SetUp();
        ClTransformGraphManager::instance().reset();
        ModelWriter mesh = ModelWriter::square();
        mesh.mBonesLOD0 = 5;
        mesh.mBoneRanges = {};
        AssetMapWriter map;
        map.addCollection("Hero", "Character", {{"anim", "list"}, {"mesh", "mesh"}, {"texture", "tex"}});
        const std::vector<uint8_t> wad =
            WadWriter()
                .add("list", "AnimationList", AnimWriter::figure().write(false), 32)
                .add("mesh", "Mesh", mesh.write(), 32)
                .add("tex", "Image",
                     ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0xFFFFFFFF)).write(), 32)
                .add("map", "AssetMap", map.write())
                .writeInline();
        mDisc.addFile("ww/Wads/Hero.wad", wad);
        ASSERT_TRUE(QzAssetRepository::loadWad("Hero"));
        mWad = "Hero";
        ASSERT_TRUE(mWielder.createTransforms());
        mWielder.mpActor = ClActor::createActor(ACTOR_TYPE_RUVO, &mWielder);
        ASSERT_NE(mWielder.mpActor, nullptr);
        mWielder.mpActor->initialize(ClActorInitData("Hero"), false, nullptr);
    }
    void TearDown() override
    {
        // The blade hangs on a bone of the wielder's figure, so it goes first, then the actor,
        // then the wielder.
        mBlade.destroy();
        mWielder.mpActor->release();
        mWielder.destroy();
        AssetFixture::TearDown();
    }

    Wielder mWielder;
    Blade mBlade;
};

TEST_F(ClWeaponHoldTest, AHeldWeaponHangsOnTheBoneItsEnumerationNames)
{
    mBlade.hold(&mWielder, BONE_HEAD);
    EXPECT_EQ(mBlade.getOwner(), &mWielder);
    ASSERT_NE(mBlade.mpTransformNode, nullptr);
    // The bone id is looked up in the figure's enumeration; 2 is the index found there, not the id
    // itself.
    EXPECT_EQ(mBlade.mpTransformNode->mBoneLinkIndex, 2);
    EXPECT_EQ(logCount("has no bone"), 0);
    // Activation holds it again where it was.
    mBlade.detach();
    // Detaching drops the owner but not the memory of wielder and bone id, from which activate
    // restores the hold.
    EXPECT_EQ(mBlade.getOwner(), nullptr);
    mBlade.activate();
    EXPECT_EQ(mBlade.mpTransformNode->mBoneLinkIndex, 2);
    mBlade.deactivate();
}

// The weapon in use is the active one of the lowest slot; a weapon put away
// at a bone gives that bone's swings none of its attacks.
TEST_F(ClWeaponHoldTest, OnlyAnActiveWeaponIsInUseAndGivesItsAttacksAtItsBone)
{
    WeaponRow club;
    club.mName = "Club";
    // The value 4 is simply what the attack lookups below must read back; 0 means no attack.
    club.mLightAttack = 4;
    ASSERT_TRUE(loadDbImage("WeaponDB", writeWeaponRows({club})));
    Blade spare;
    mBlade.setWeaponDBName("Club");
    spare.setWeaponDBName("Club");
    // Both weapons share the head bone, so slot order and activity alone decide the answers below.
    // Setting a weapon into a slot does not activate it.
    mWielder.setWeapon(0, &mBlade, BONE_HEAD);
    mWielder.setWeapon(1, &spare, BONE_HEAD);
    constexpr int scHead = 2;
    EXPECT_EQ(mWielder.getActiveWeapon(), nullptr);
    EXPECT_EQ(mWielder.getWeaponObjAttachedToBone(scHead), &mBlade) << "held there, in use or not";
    EXPECT_EQ(mWielder.getAttackTypeFromWeaponAtBone(scHead, 0), 0) << "both put away";

    spare.activate();
    EXPECT_EQ(mWielder.getActiveWeapon(), &spare);
    // The blade in slot 0 is found first at this bone but is put away, so the lookup has to pass
    // over it and reach the spare.
    EXPECT_EQ(mWielder.getAttackTypeFromWeaponAtBone(scHead, 0), 4);
    EXPECT_EQ(mWielder.getAttackTypeFromWeaponAtBone(scHead + 1, 0), 0) << "another bone";
    mBlade.activate();
    EXPECT_EQ(mWielder.getActiveWeapon(), &mBlade) << "the lowest slot";
    mBlade.deactivate();
    spare.deactivate();
    // The spare is a local object and the wielder belongs to the fixture, so its slot is emptied
    // before the spare is destroyed.
    mWielder.setWeapon(1, nullptr, 0);
    spare.destroy();
    ClDB::unload(QzMakeSymbol("WeaponDB"));
}
} // namespace

#include "QzEngine/Assets/ClNavMeshAsset.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/AI/Nav/ClNavManager.h"
#include "support/NavMeshWriter.h"

namespace
{
TEST_F(ClWeaponObjTest, AnEndedSwingTellsTheWielderAIAndADropIsAnnounced)
{
    // The AI script object counts its "OnAiDoAttack" events under an attack objective.
    ClAIObj ai;
    ClAiScriptObj script;
    ClObjectiveObj attack;
    // An event counts under an attack objective, so the script's chain from character to AI to
    // objective must be complete before the swing ends.
    attack.mType = ClObjectiveObj::OBJECTIVE_ATTACK;
    ai.mpCharacter = &mWielder;
    ai.mpScriptObj = &script;
    ai.mpObjective = &attack;
    script.mpOwner = &mWielder;
    mWielder.mpAI = &ai;
    mBlade.startWeaponCollision();
    mBlade.stopWeaponCollision();
    // The event comes from stopping the hit test; starting it sends none, or the count would be 2.
    EXPECT_EQ(ai.mObjectiveCounter, 1);

    // The call log runs just around the drop, so the one voice call counted belongs to it.
    QzCallLog::enable(true);
    mSword.setWeaponDBName("Sword");
    mSword.setMatrix(pose(ClVector3d(0.0f, 0.0f, 100.0f), 0.0f));
    mSword.activate();
    mSword.hold(&mWielder, 0);
    mSword.drop();
    EXPECT_EQ(QzCallLog::countOf("ClVoiceLogic::sayIfNear"), 1u);
    QzCallLog::enable(false);
    // The drop took the wielder away, so the end of this swing reaches no AI and the counter stays
    // where it was.
    mSword.startWeaponCollision();
    mSword.stopWeaponCollision();
    EXPECT_EQ(ai.mObjectiveCounter, 1) << "a weapon in flight has no wielder to tell";
    // The AI, its script and its objective are locals; the wielder outlives them and must not keep
    // the pointer.
    mWielder.mpAI = nullptr;
}

TEST_F(ClWeaponObjTest, WithNavigationMeshesAPickupSpotMustShareTheWieldersMesh)
{
    mWielder.setPosition(ClVector3d(1.0f, 1.0f, 0.0f));
    mWielder.setHeading(0.0f);
    // From (1, 1) with heading 0, 90 degrees and distance 2 give (3, 1), while -90 and 4 give (-3,
    // 1). Both lie over the floor, which reaches from -5 to 5, but -3 is outside a mesh running
    // from 0 to 4.
    ClVector3d out;
    // In sight either way; only the second lies off the 4 by 4 mesh.
    EXPECT_TRUE(mBlade.generateValidPickupLocation(90.0f, 2.0f, out));
    EXPECT_TRUE(mBlade.generateValidPickupLocation(-90.0f, 4.0f, out));
    std::vector<uint8_t> bytes = NavMeshWriter::single(4, 4).write();
    ClNavMeshAsset asset(bytes.data(), uint32_t(bytes.size()));
    ClNavManager::setup(&asset);
    ASSERT_TRUE(ClNavManager::isLoaded());
    EXPECT_TRUE(mBlade.generateValidPickupLocation(90.0f, 2.0f, out));
    EXPECT_NEAR(out.x, 3.0f, 1e-4f);
    EXPECT_FALSE(mBlade.generateValidPickupLocation(-90.0f, 4.0f, out));
    // The manager is static and was given a local asset, so it is set back before the asset's
    // scope ends.
    ClNavManager::initialize();
}
} // namespace
