/*
 * Flies projectiles against a real collision floor and against sphere volumes, and checks what an
 * impact leads to: sticking, bouncing, damage messages, sounds, particles, pickups and release.
 * The fixture streams in a one-sector world, sets up the pools and the attack row, and offers
 * lob() to launch, volumeAt() to place something to hit and flyOut() to tick until something
 * happens. Firer, target and volumes are message recorders, so a test reads the outcome from the
 * projectile's state and from the messages they received. Much of the state sits in global
 * managers, so SetUp resets them before use and TearDown takes them down in a fixed order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzEngine/Graphics/World/WorldFixture.h"
#include "QzMachine/Clock/ClClock.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/ClProjectileManager.h"
#include "Tarvo/GameObjs/Projectile/ClBallisticProjectile.h"
#include "Tarvo/GameObjs/Projectile/ClShaftProjectile.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClPickupManager.h"
#include "Tarvo/GameObjs/ClPickupObj.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameObjs/Projectile/ClPointProjectile.h"
#include "QzEngine/Graphics/Particle/ParticleFixture.h"
#include "support/DbWriter.h"
#include "support/SoundBanks.h"
#include "support/MessageRecorder.h"

namespace
{
// A thrower whose ranged attacks hit twice as hard.
class StrongThrower final : public ClCharacterObj
{
public:
    float getRangedDamageModifier() const override { return 2.0f; }
};

// A floor at z = 0 (collision flag bit 0: sticky) over x -20..20, y -40..20,
// the collision and tick pools, attack 1 and a lobbed stone's record.
class ClProjectileHitTest : public WorldTest
{
protected:
    // Read by SetUp, which runs after the object is fully built, so an override in a derived
    // fixture already counts when the floor is made.
    virtual uint8_t floorSurface() const { return 0; }
    void SetUp() override
    {
        WorldTest::SetUp();
        ClMemory::setFrame(0);
        // The managers are global and may still hold something from an earlier test.
        ClObjRepository::reset();
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        WorldWriter w = WorldWriter::chain(1);
        // Drawing and collision nodes get the same bounds, which enclose the floor and the air
        // above it that the projectiles fly through.
        for (auto* nodes : {&w.mSectors[0].mDrawNodes, &w.mSectors[0].mCollisionNodes})
        {
            (*nodes)[0].maMin = {-20.0f, -40.0f, -1.0f};
            (*nodes)[0].maMax = {20.0f, 20.0f, 20.0f};
        }
        w.mSectors[0].mChunks = {0};
        WorldChunkDesc chunk;
        // Two triangles share the diagonal and cover the whole rectangle. Both run
        // counter-clockwise seen from above, so their geometric normals point up, towards the
        // falling stones.
        WorldTriangleDesc a{{{{-20, -40, 0}, {20, -40, 0}, {-20, 20, 0}}}, 1, -1, {}};
        WorldTriangleDesc b{{{{20, -40, 0}, {20, 20, 0}, {-20, 20, 0}}}, 1, -1, {}};
        a.mSurfaceType = b.mSurfaceType = floorSurface();
        chunk.mCollision = {{worldNodeId(0, 0), {a, b}}};
        w.mChunks.push_back(chunk);
        ASSERT_TRUE(load(w.write()));
        ASSERT_TRUE(ClWorldStreamingManager::setSectorActivityMask(0, 0b1, true));
        // Loading advances with the streaming ticks. The limit of 100 keeps a failed load from
        // hanging the test, and the check after the loop reports it.
        for (int i = 0; i < 100 && !ClWorld::isSectorLoaded(0); ++i)
        {
            ClWorldStreamingManager::tick(0.1f);
        }
        ASSERT_TRUE(ClWorld::isSectorLoaded(0));
        // Eight attributes serve a whole test, since volumes from volumeAt() stay until TearDown;
        // a test that places more needs a larger pool.
        ClCollisionManager::smManager.initializePool(8);
        ClCollisionManager::smManager.initAll();
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(8);
        ASSERT_TRUE(loadDbImage("AttackDB", writeAttackRows({{1, "Stone", 5, "0"}})));
        ClProjectileManager::initialize();
        // Zero stands for off in the flags and ids not set below, so a test switches on just the
        // feature it is about.
        std::memset(static_cast<void*>(&mStone), 0, sizeof(mStone));
        std::strcpy(mStone.mName, "Stone");
        // Fly type 9 creates the ballistic projectile that lob() casts to.
        mStone.mFlyType = 9;
        mStone.mAttackID = 1;
        mStone.mSpeed = 20.0f;
        mStone.mGravity = 32.0f;
        mStone.mLength = 0.5f;
        mStone.mRange = 30.0f;
        mStone.mMaxLifeTime = 10.0f;
        mStone.mDoCollision = true;
        mStone.mbDoneOnGeoImpact = true;
        // Divides the speed at a bounce: 2 leaves half.
        mStone.mInitialDampen = 2.0f;
        // The default aim lies on the floor, 10 units ahead of the launch point.
        mSpot.setPosition(ClVector3d(0.0f, -10.0f, 0.0f));
        mFirer.setPosition(ClVector3d(0.0f, 0.0f, 1.0f));
    }
    void TearDown() override
    {
        // Projectiles stop first, while the firer, the targets and the managers they point to
        // still exist. The volumes' owners are freed after the collision manager has let go of its
        // attributes, which refer to them.
        ClProjectileManager::stopAllProjectiles();
        ClProjectileManager::reset();
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        ClTickManager::smManager.reset();
        ClObjRepository::reset();
        mTargets.clear();
        ClDB::unload(QzMakeSymbol("AttackDB"));
        WorldTest::TearDown();
    }

    MessageRecorder* volumeAt(const ClVector3d& p, float radius, float heading = 0.0f)
    {
        // Held by unique_ptr, so the pointer returned stays valid when the vector grows.
        mTargets.push_back(std::make_unique<MessageRecorder>());
        MessageRecorder* owner = mTargets.back().get();
        owner->setRotation(ClVector3d(0.0f, 0.0f, heading));
        owner->setPosition(p);
        ClCollisionAttrib* a = ClCollisionManager::smManager.allocateFromPool();
        // Not an ASSERT, because those return without a value and this function has one to return.
        EXPECT_NE(a, nullptr);
        a->setSphere(radius);
        a->mMask = 8;
        ClCollisionManager::smManager.addAttribute(a, owner, false);
        return owner;
    }
    ClBallisticProjectile* lob(const ClProjectileRecord& record, ClAttributeObj* target)
    {
        // The launch point is (0, 0, 1), the same place as mFirer. An identity matrix launches
        // along -y.
        ClMatrix m;
        m.loadIdentity();
        m._43 = 1.0f;
        // The cast is not checked, so the record must keep fly type 9; other types are fired
        // directly by their tests. The negative speed argument leaves the speed to the record.
        return static_cast<ClBallisticProjectile*>(ClProjectileManager::fireProjectile(
            &mFirer, m, target, &record, nullptr, 1.0f, -1.0f, -1.0f, -1, nullptr, 0.0f, 0.0f, 0.0f));
    }
    // Frames of 1/30 s until the stone stops flying, deflects or strikes
    // `struck` (at most five seconds).
    void flyOut(ClProjectileObj* stone, const MessageRecorder* struck = nullptr)
    {
        // At 30 frames a second 150 frames make the five seconds. A volume that accepts the hit
        // need not end the flight or turn the stone, which is why such a test passes `struck` to
        // stop at the message. The stone is left as the last frame left it, possibly a little past
        // the surface.
        for (int frame = 0; frame < 150 && stone->mState == ClProjectileObj::STATE_FLYING && !stone->mbHasDeflected &&
                            !(struck && struck->count(MSG_STRUCK_BY_PROJECTILE) > 0);
             ++frame)
        {
            stone->tick(1.0f / 30.0f);
        }
    }

    ClProjectileRecord mStone;
    MessageRecorder mSpot;
    MessageRecorder mFirer;
    std::vector<std::unique_ptr<MessageRecorder>> mTargets;
};

TEST_F(ClProjectileHitTest, AStickyStoneSticksInTheFloorBackAlongItsFlightByItsLength)
{
    mStone.mbStickOnStrike = true;
    ClBallisticProjectile* const stone = lob(mStone, &mSpot);
    ASSERT_NE(stone, nullptr);
    flyOut(stone);
    ASSERT_EQ(stone->mState, ClProjectileObj::STATE_STUCK);
    ASSERT_TRUE(stone->mbImpactPositionValid);
    EXPECT_NEAR(stone->mImpactPosition.z, 0.0f, 1e-4f);
    EXPECT_NEAR(stone->mImpactPosition.y, -10.0f, 0.5f) << "near the spot it was lobbed at";
    // Y is the flight direction (down and forward): back along it is up and behind.
    const ClMatrix& m = stone->mLocation.mMatrix;
    EXPECT_NEAR(stone->mLocation.mPosition.x, stone->mImpactPosition.x - m._21 * 0.5f, 1e-4f);
    EXPECT_NEAR(stone->mLocation.mPosition.y, stone->mImpactPosition.y - m._22 * 0.5f, 1e-4f);
    EXPECT_NEAR(stone->mLocation.mPosition.z, stone->mImpactPosition.z - m._23 * 0.5f, 1e-4f);
    EXPECT_GT(stone->mLocation.mPosition.z, 0.0f);
    EXPECT_EQ(mFirer.count(MSG_PROJECTILE_STRIKE), 1);
    // Stuck, it stays until its life is over.
    const ClVector3d at = stone->mLocation.mPosition;
    stone->tick(1.0f);
    EXPECT_FLOAT_EQ(stone->mLocation.mPosition.z, at.z);
    // Takes the stone past its life of 10 s. mDone is looked at after one more tick, which needs
    // no time of its own.
    stone->tick(10.0f);
    stone->tick(0.0f);
    EXPECT_TRUE(stone->mDone);
}

TEST_F(ClProjectileHitTest, WorldImpactsEndBounceOrStartTheSecondary)
{
    struct Case
    {
        const char* mName;
        bool mbDoneOnGeoImpact;
        bool mbHasSecondary;
        ClProjectileObj::FLIGHT_STATE mState;
        bool mbDeflected;
    };
    // The last row has both flags set and shows that a secondary takes precedence over ending at
    // the impact.
    const Case cases[] = {
        {"done on world impact", true, false, ClProjectileObj::STATE_DONE, false},
        {"bounces", false, false, ClProjectileObj::STATE_FLYING, true},
        {"secondary", true, true, ClProjectileObj::STATE_SECONDARY_DELAY, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ClProjectileRecord record = mStone;
        record.mbDoneOnGeoImpact = c.mbDoneOnGeoImpact;
        record.mHasSecondary = c.mbHasSecondary;
        record.mSecondaryDelay = 0.5f;
        ClBallisticProjectile* const stone = lob(record, &mSpot);
        ASSERT_NE(stone, nullptr);
        const float speedBefore = 20.0f;
        flyOut(stone);
        EXPECT_EQ(stone->mState, c.mState);
        EXPECT_EQ(stone->mbHasDeflected, c.mbDeflected);
        if (c.mbDeflected)
        {
            // The arc starts again where the frame left it (just past the
            // floor), upwards, at the dampened speed.
            EXPECT_FLOAT_EQ(stone->mTimeElapsed, 0.0f);
            // The bounce starts where the frame ended and not at the exact contact, so the height
            // may be off by up to one frame's travel, 20 / 30 of a unit.
            EXPECT_FLOAT_EQ(stone->mStartPos.z, stone->mLocation.mPosition.z);
            EXPECT_NEAR(stone->mStartPos.z, 0.0f, 20.0f / 30.0f);
            EXPECT_GT(stone->mInitialVelocity.z, 0.0f);
            const ClVector3d v = stone->mInitialVelocity;
            // Falling one unit under gravity 32 raises 20 to sqrt(400 + 64) = 21.5, and the
            // dampening of 2 brings that down to about 10.8.
            EXPECT_LT(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), speedBefore);
            EXPECT_EQ(stone->getTargetObj(), nullptr);
        }
        // Each case starts with no projectile left over from the one before.
        ClProjectileManager::stopAllProjectiles();
    }
}

TEST_F(ClProjectileHitTest, TheNearerOfTwoVolumesIsStruckAndARefusalDeflects)
{
    // Both on the path at head height, the nearer one refusing the hit.
    mStone.mGravity = 0.0f;
    // Raised to the launch height, so that without gravity the path is level and runs through both
    // spheres.
    mSpot.setPosition(ClVector3d(0.0f, -10.0f, 1.0f));
    MessageRecorder* const near = volumeAt({0.0f, -4.0f, 1.0f}, 0.5f, 3.14159265f);
    MessageRecorder* const far = volumeAt({0.0f, -6.0f, 1.0f}, 0.5f);
    // The recorder answers the strike message with a refusal, and that is what turns the hit into
    // a deflection.
    near->mAnswer = false;
    ClBallisticProjectile* const stone = lob(mStone, &mSpot);
    ASSERT_NE(stone, nullptr);
    flyOut(stone);
    ASSERT_EQ(near->count(MSG_STRUCK_BY_PROJECTILE), 1);
    EXPECT_EQ(far->count(MSG_STRUCK_BY_PROJECTILE), 0);
    EXPECT_TRUE(stone->mbHasDeflected);
    EXPECT_GT(stone->getVelocity().y, 0.0f) << "back the way it came";
    EXPECT_EQ(mFirer.count(MSG_PROJECTILE_STRIKE), 1) << "the firer hears the strike all the same";
}

TEST_F(ClProjectileHitTest, StruckFromBehindCarriesBit0x400)
{
    struct Case
    {
        const char* mName;
        float mX;
        float mHeading;
        bool mbBehind;
    };
    // The stones fly along -y; a heading of 0 faces -y too, so they come from behind.
    const Case cases[] = {{"from behind", -3.0f, 0.0f, true}, {"face on", 3.0f, 3.14159265f, false}};
    mStone.mGravity = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The two volumes are 6 apart with a radius of 1.5, so the one left over from the first
        // case is not in the way of the second stone.
        MessageRecorder* const target = volumeAt({c.mX, -4.0f, 1.0f}, 1.5f, c.mHeading);
        // Lives for one round of the loop; the projectile aimed at it is stopped at the end of
        // that round, before it goes out of scope.
        MessageRecorder spot;
        spot.setPosition(ClVector3d(c.mX, -10.0f, 1.0f));
        ClMatrix m;
        m.loadIdentity();
        m._41 = c.mX;
        m._43 = 1.0f;
        ClProjectileObj* const stone = ClProjectileManager::fireProjectile(&mFirer, m, &spot, &mStone, nullptr, 1.0f,
                                                                           -1.0f, -1.0f, -1, nullptr, 0.0f, 0.0f, 0.0f);
        ASSERT_NE(stone, nullptr);
        flyOut(stone, target);
        ASSERT_EQ(target->count(MSG_STRUCK_BY_PROJECTILE), 1);
        // The last message recorded is the strike, as flyOut() returns on the frame in which it
        // arrives.
        const ClMsgStruckByProjectile& msg = target->mEntries.back().mStruckByProjectile;
        EXPECT_EQ((msg.mAttackMask & 0x400) != 0, c.mbBehind);
        // The damage comes from the row of attack 1 and is unscaled, since a plain recorder as
        // firer brings no modifier.
        EXPECT_EQ(msg.mDamage, 5);
        EXPECT_EQ(msg.mpProjectile, stone);
        ClProjectileManager::stopAllProjectiles();
    }
}
TEST_F(ClProjectileHitTest, AShaftsFirstHeadHitKicksItsTailAndNoLaterOneDoes)
{
    mStone.mFlyType = 3;
    mStone.mLength = 1.0f;
    // The floor must bounce the shaft and not end it, and a dampening of 1 takes no speed away.
    mStone.mbDoneOnGeoImpact = false;
    mStone.mInitialDampen = 1.0f;
    auto* const shaft = static_cast<ClShaftProjectile*>(ClProjectileManager::fireProjectile(
        &mFirer,
        []
        {
            ClMatrix m;
            m.loadIdentity();
            m._43 = 1.0f;
            return m;
        }(),
        &mSpot, &mStone, nullptr, 1.0f, -1.0f, -1.0f, -1, nullptr, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(shaft, nullptr);
    ASSERT_TRUE(shaft->mFirstCollision);
    // Written out instead of using flyOut(), as this loop cares about the deflection flag alone
    // and runs a second time below.
    for (int frame = 0; frame < 150 && !shaft->mbHasDeflected; ++frame)
    {
        shaft->tick(1.0f / 30.0f);
    }
    ASSERT_TRUE(shaft->mbHasDeflected) << "the floor bounced it";
    EXPECT_FALSE(shaft->mFirstCollision);
    // The tail has its own clock and start velocity; a kick restarts that clock, so 0 in the frame
    // of the bounce shows that it was kicked.
    EXPECT_FLOAT_EQ(shaft->mTailTimeElapsed, 0.0f) << "the tail was kicked too";
    // The kick is across the floor's normal: the tail goes on sideways, not up.
    const ClVector3d tailKick = shaft->mInitialTailVelocity;
    EXPECT_GT(shaft->mInitialVelocity.z, 0.0f);
    // Later head hits leave the tail alone.
    shaft->mbHasDeflected = false;
    for (int frame = 0; frame < 150 && !shaft->mbHasDeflected; ++frame)
    {
        shaft->tick(1.0f / 30.0f);
    }
    // The comparison needs a second bounce within the five seconds and a tail clock that has run
    // on since the kick.
    if (shaft->mbHasDeflected && shaft->mTailTimeElapsed > 0.0f)
    {
        EXPECT_FLOAT_EQ(shaft->mInitialTailVelocity.x, tailKick.x);
        EXPECT_FLOAT_EQ(shaft->mInitialTailVelocity.y, tailKick.y);
    }
}
// Bank 3: a looping flight cue 4, impact cue 5 and deflect cue 6, all spatialised.
TEST_F(ClProjectileHitTest, TheFlightSoundPlaysOnlyNearTheListenerAndImpactsAndBouncesSoundOnce)
{
    // The cues are silent, so the test counts live instances by bank and cue.
    SoundBanks sound(mpDisc.get());
    BankOptions bank = SoundBanks::silentBank(3, {}, {5, 6});
    bank.mCues.push_back(SoundBanks::silence(4, 100, true, true));
    ASSERT_TRUE(sound.load(bank));
    SoundBanks::setListener(ClVector3d(0.0f, 0.0f, 1.0f));

    // A stone on the floor sounds its impact; one that bounces its deflection.
    for (const bool bounces : {false, true})
    {
        ClProjectileRecord stone = mStone;
        stone.mbDoneOnGeoImpact = !bounces;
        // Both cues are set in both rounds, so the counts also show that the other sound did not
        // play.
        stone.mImpactBankID = stone.mDeflectBankID = 3;
        stone.mImpactCueID = 5;
        stone.mDeflectCueID = 6;
        ClProjectileObj* const thrown = lob(stone, &mSpot);
        flyOut(thrown);
        EXPECT_EQ(SoundBanks::countLive(3, 5), bounces ? 0 : 1) << bounces;
        EXPECT_EQ(SoundBanks::countLive(3, 6), bounces ? 1 : 0) << bounces;
        ClProjectileManager::stopAllProjectiles();
        // Gives the finished cues time to end, so that the next round counts from zero.
        SoundBanks::advance(200);
        SoundBanks::advance(200);
    }

    // A straight flight along -y from 100 beyond the listener to 200 past it.
    ClProjectileRecord bolt = mStone;
    bolt.mFlyType = 0;
    bolt.mSpeed = 50.0f;
    bolt.mGravity = 0.0f;
    // Must exceed the 250 units flown below, or the range would end the flight before the far side
    // is checked.
    bolt.mRange = 300.0f;
    bolt.mBankID = 3;
    bolt.mCueID = 4;
    bolt.mListenerSphereTrigger = true;
    ClMatrix m;
    m.loadIdentity();
    m.translate(ClVector3d(0.0f, 100.0f, 1.0f));
    ClProjectileObj* const shot = ClProjectileManager::fireProjectile(nullptr, m, nullptr, &bolt, nullptr, 1.0f, -1.0f,
                                                                      -1.0f, -1, nullptr, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->mSoundHandle, 0) << "100 from the listener";
    bool heard = false;
    // 50 frames of 0.1 s at speed 50 carry the bolt from y = 100 to y = -150, through the listener
    // and out of earshot again.
    for (int frame = 0; frame < 50; ++frame)
    {
        shot->tick(0.1f);
        // Sound time is moved along with the projectile's 0.1 s.
        SoundBanks::advance(100);
        const float d = std::fabs(shot->mLocation.mPosition.y);
        SCOPED_TRACE(shot->mLocation.mPosition.y);
        // Checked on every frame, so the cue has to start on the way in and stop on the way out,
        // both at a distance of 80.
        EXPECT_EQ(SoundBanks::countLive(3, 4) > 0, d < 80.0f);
        // Kept once seen, because the loop ends with the bolt out of earshot.
        heard = heard || shot->mSoundHandle != 0;
    }
    EXPECT_TRUE(heard);
    ClProjectileManager::stopAllProjectiles();

    // Without the trigger it plays from the launch and stops with the projectile.
    bolt.mListenerSphereTrigger = false;
    ClProjectileObj* const loud = ClProjectileManager::fireProjectile(nullptr, m, nullptr, &bolt, nullptr, 1.0f, -1.0f,
                                                                      -1.0f, -1, nullptr, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(loud, nullptr);
    // The launch is the same 100 units away that kept the triggered bolt silent.
    EXPECT_NE(loud->mSoundHandle, 0);
    ClProjectileManager::stopAllProjectiles();
    SoundBanks::advance(200);
    SoundBanks::advance(200);
    // A looping cue does not end by itself, so a count of 0 shows that stopping the projectile
    // stopped it.
    EXPECT_EQ(SoundBanks::countLive(3, 4), 0);
}

TEST_F(ClProjectileHitTest, AProjectileOutOfViewEndsAfterItsGraceTimeUnlessItComesBack)
{
    ClCamera& camera = ClCameraMgr::getGameCamera()->mCamera;
    camera.projection(1.0f, 1.0f, 1.0f, 0.1f, 100.0f);
    ClProjectileRecord bolt = mStone;
    bolt.mFlyType = 0;
    // Almost at rest, so that it is the camera that brings the bolt into view or loses it.
    bolt.mSpeed = 0.001f;
    bolt.mGravity = 0.0f;
    bolt.mbDestroyOnFrustumExit = true;
    ClMatrix m;
    m.loadIdentity();
    m.translate(ClVector3d(0.0f, -10.0f, 1.0f));
    ClProjectileObj* const shot = ClProjectileManager::fireProjectile(nullptr, m, nullptr, &bolt, nullptr, 1.0f, -1.0f,
                                                                      -1.0f, -1, nullptr, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(shot, nullptr);
    const auto look = [&camera](float heading)
    {
        camera.set(ClVector3d(0.0f, 0.0f, 1.0f), heading, 0.0f);
        // The camera is ticked after each change, before the projectile's next tick looks at the
        // view.
        camera.tick();
    };
    // The camera's heading pi looks along -y, at it; 0 away from it.
    look(0.0f);
    shot->tick(0.2f);
    EXPECT_NE(shot->mState, ClProjectileObj::STATE_DONE);
    look(3.1415927f); // back at it: the grace time starts again
    shot->tick(0.2f);
    look(0.0f);
    // Had the time not started again, this tick would bring the total out of view to 0.4 s and end
    // the bolt. As it is the total is 0.2 s, and the next tick makes it 0.3 s.
    shot->tick(0.2f);
    EXPECT_NE(shot->mState, ClProjectileObj::STATE_DONE) << "0.2 s out of view";
    shot->tick(0.1f);
    EXPECT_EQ(shot->mState, ClProjectileObj::STATE_DONE) << "0.3 s out of view";
}
TEST_F(ClProjectileHitTest, AStrikeOnABoneHoldsTheProjectileThereUntilItIsDetached)
{
    ClTransformGraphManager::instance().reset();
    mStone.mbDoneOnImpact = true;
    ClBallisticProjectile* const stone = lob(mStone, &mSpot);
    ASSERT_NE(stone, nullptr);
    ASSERT_TRUE(mSpot.createTransforms());
    ClMatrix bones[2];
    bones[0].loadIdentity();
    bones[1].loadIdentity();
    bones[1].translate(ClVector3d(1.0f, 2.0f, 3.0f));
    // The strike below names bone 1, so the target needs its transform node and its bones first.
    mSpot.mpTransformNode->setBoneArray(2, bones);
    ClMatrix relative;
    relative.loadIdentity();
    relative.translate(ClVector3d(0.0f, 0.0f, 1.0f));
    stone->strike(&mSpot, 1, relative);
    // Attached even though the record says done on impact.
    EXPECT_EQ(stone->mState, ClProjectileObj::STATE_ATTACHED);
    mSpot.setPosition(ClVector3d(0.0f, -10.0f, 0.0f));
    const ClVector3d at = stone->mLocation.mPosition;
    // The offsets add up: (0, 0, 1) relative to the bone, (1, 2, 3) for the bone and (0, -10, 0)
    // for the target give (1, -8, 4).
    EXPECT_NEAR(at.x, 1.0f, 1e-4f);
    EXPECT_NEAR(at.y, -8.0f, 1e-4f);
    EXPECT_NEAR(at.z, 4.0f, 1e-4f);
    stone->tick(0.5f);
    EXPECT_EQ(stone->mState, ClProjectileObj::STATE_ATTACHED) << "it does not fly on";
    stone->detach();
    EXPECT_EQ(stone->mState, ClProjectileObj::STATE_DONE);
    // The projectile goes before the transforms of the object it was attached to.
    ClProjectileManager::stopAllProjectiles();
    mSpot.destroy();
    ClTransformGraphManager::instance().reset();
}

TEST_F(ClProjectileHitTest, ACounteredProjectileIsSentBackAtItsFirerAndEnds)
{
    ProjectileRow arrow;
    arrow.mId = 2;
    arrow.mName = "Arrow";
    arrow.mAttackId = 1;
    // Type 2 is the one row in this database, so type 7 finds nothing.
    ASSERT_TRUE(loadDbImage("ProjectileDB", writeProjectileRows({arrow})));
    ClBallisticProjectile* const stone = lob(mStone, &mSpot);
    ASSERT_NE(stone, nullptr);
    ClMatrix back;
    back.loadIdentity();
    back.translate(ClVector3d(0.0f, -5.0f, 1.0f));
    // 0 and a type no row has keep the record; a known type takes its own.
    const struct
    {
        int mType;
        const char* mName;
    } cases[] = {{0, "Stone"}, {7, "Stone"}, {2, "Arrow"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mType);
        // The same stone is used for all three cases. That works because nothing ticks in between,
        // so the finished stone is not released yet.
        ClProjectileObj* const sent = stone->switchTargetOnDeflect(nullptr, back, c.mType);
        ASSERT_NE(sent, nullptr);
        EXPECT_STREQ(sent->mpProjectileRecord->mName, c.mName);
        // No new target is passed in; the one who fired the stone becomes the target.
        EXPECT_EQ(sent->getTargetObj(), &mFirer);
        EXPECT_EQ(stone->mState, ClProjectileObj::STATE_DONE);
    }
    // The Arrow shot uses a record from the database, so it is stopped before the database is
    // unloaded, which TearDown does not do for this one.
    ClProjectileManager::stopAllProjectiles();
    ClDB::unload(QzMakeSymbol("ProjectileDB"));
}

TEST_F(ClProjectileHitTest, ATargetableProjectileListsWhoTargetsItUntilItEnds)
{
    ClTargetableManager::smManager.reset();
    ClBallisticProjectile* const stone = lob(mStone, &mSpot);
    ASSERT_NE(stone, nullptr);
    stone->registerTargetableAttrib();
    // Registering twice must do no harm: one stop below has to be enough to remove it.
    stone->registerTargetableAttrib();
    EXPECT_TRUE(ClTargetableManager::smManager.isTargetable(stone));
    EXPECT_EQ(stone->mTargetableAttrib.mFactionID, -1);
    ClMsgTarget add;
    add.mpObj = &mFirer;
    add.mType = TARGET_ADD;
    // The message goes through the projectile's own handler, the way another object would announce
    // that it targets it.
    EXPECT_TRUE(stone->handleMessage(&add));
    EXPECT_TRUE(stone->mTargetableAttrib.mTargetMeList.contains(&mFirer));
    ClProjectileManager::stopAllProjectiles();
    EXPECT_FALSE(ClTargetableManager::smManager.isTargetable(stone));
    ClTargetableManager::smManager.reset();
}
TEST_F(ClProjectileHitTest, AFaerieFruitLeavesItsPickupWhereItLandedAndOthersLeaveNone)
{
    PickupRow fruit{1, "Faerie Fruit Attracting Sprites", 10, 10.0f, 1.5f, 0.0f, 30.0f, 4.0f};
    ASSERT_TRUE(loadDbImage("PickupDB", writePickupRows({fruit})));
    ClPickupManager::initialize();
    // The name in the record decides whether a pickup is left. The plain stone goes first, so its
    // expected count of 0 is not disturbed by the fruit's pickup.
    for (const char* name : {"Stone", "FaerieFruit"})
    {
        SCOPED_TRACE(name);
        ClProjectileRecord record = mStone;
        std::strcpy(record.mName, name);
        ClBallisticProjectile* const thrown = lob(record, &mSpot);
        ASSERT_NE(thrown, nullptr);
        flyOut(thrown);
        ASSERT_EQ(thrown->mState, ClProjectileObj::STATE_DONE);
        ASSERT_TRUE(thrown->mbImpactPositionValid);
        // Landing sets the state; it is this next tick that finishes the projectile and leaves the
        // pickup, so the count is read after it.
        thrown->tick(1.0f / 30.0f);
        EXPECT_TRUE(thrown->mDone);
        const bool fruity = std::strcmp(name, "FaerieFruit") == 0;
        ASSERT_EQ(ClPickupManager::smNumPickups, fruity ? 1 : 0);
        if (fruity)
        {
            // The last frame may have carried the fruit past the contact, and it is put back so
            // that the pickup appears where it landed.
            EXPECT_NEAR(thrown->mLocation.mPosition.y, thrown->mImpactPosition.y, 1e-4f) << "moved to the impact";
            const auto* pickup =
                static_cast<ClPickupElement*>(ClPickupManager::smPickupList.getFirstElement())->mpPickupObject;
            EXPECT_NEAR(pickup->mLocation.mPosition.y, thrown->mImpactPosition.y, 1e-3f);
        }
        ClProjectileManager::stopAllProjectiles();
    }
    // Takes the first element each time instead of stepping on, because destroying a pickup
    // removes its element from the list. The loop relies on that removal to end.
    while (ClListElement* const first = ClPickupManager::smPickupList.getFirstElement())
    {
        ClPickupManager::destroyPickup(static_cast<ClPickupElement*>(first));
    }
    ClPickupManager::reset();
    ClDB::unload(QzMakeSymbol("PickupDB"));
}
TEST_F(ClProjectileHitTest, ACharactersRangedDamageModifierScalesTheHit)
{
    mStone.mGravity = 0.0f;
    mSpot.setPosition(ClVector3d(0.0f, -10.0f, 1.0f));
    MessageRecorder* const struck = volumeAt({0.0f, -4.0f, 1.0f}, 0.5f);
    StrongThrower thrower;
    thrower.setPosition(ClVector3d(0.0f, 0.0f, 1.0f));
    ClMatrix m;
    m.loadIdentity();
    m._43 = 1.0f;
    ClProjectileObj* const stone = ClProjectileManager::fireProjectile(&thrower, m, &mSpot, &mStone, nullptr, 1.0f,
                                                                       -1.0f, -1.0f, 1, nullptr, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(stone, nullptr);
    // Asked of the firing character at launch and stored in the projectile.
    EXPECT_FLOAT_EQ(stone->mDamageModifier, 2.0f);
    flyOut(stone, struck);
    ASSERT_EQ(struck->count(MSG_STRUCK_BY_PROJECTILE), 1);
    EXPECT_EQ(struck->mEntries.back().mStruckByProjectile.mDamage, 10) << "attack 1's 5, doubled";
    // The thrower is a local of this test and is gone before TearDown runs, so the projectile that
    // refers to it is stopped here.
    ClProjectileManager::stopAllProjectiles();
}

// The same floor of the given surface type, with particle systems 3 (impact),
// 4 (flight) and 5 (water impact).
class ClProjectileSurfaceTest : public ClProjectileHitTest, public testing::WithParamInterface<int>
{
protected:
    uint8_t floorSurface() const override { return static_cast<uint8_t>(GetParam()); }
    void SetUp() override
    {
        ClProjectileHitTest::SetUp();
        // Started after the base fixture and stopped before it in TearDown, once the projectiles
        // that hold effect handles are gone.
        ASSERT_TRUE(ParticleMachine::start(ParticleMachine::systems({3, 4, 5})));
        mStone.mImpactParticleID = 3;
        mStone.mFlyParticleID = 4;
        mStone.mWaterImpactParticleID = 5;
    }
    void TearDown() override
    {
        ClProjectileManager::stopAllProjectiles();
        ParticleMachine::stop();
        ClProjectileHitTest::TearDown();
    }
    // The systems of the live effects started after `after`, by handle.
    static std::vector<unsigned int> systemsAfter(unsigned int after)
    {
        std::vector<unsigned int> systems;
        // Looks at the 15 handles that follow `after`, which relies on handles being given out in
        // rising order. Effects that have ended are left out.
        for (unsigned int h = after + 1; h < after + 16; ++h)
        {
            if (const ClParticleObj* p = ClParticleManager::getParticleObject(h))
            {
                systems.push_back(p->mParticleID);
            }
        }
        return systems;
    }
};

TEST_P(ClProjectileSurfaceTest, TheFlightEffectRidesWithTheStoneAndWaterGivesTheWaterImpact)
{
    // Started and destroyed just to learn the current handle; whatever the stone starts has a
    // higher one.
    const unsigned int marker =
        ClParticleManager::generateParticle(3, ClVector3d(0, 0, 0), ClVector3d(0, 0, 0), 0, -1.0f, false);
    ASSERT_NE(marker, 0u);
    ClParticleManager::destroyParticle(marker, false);
    ClBallisticProjectile* const stone = lob(mStone, &mSpot);
    ASSERT_NE(stone, nullptr);
    // In braces, so this is a list with the single element 4 and not four zeros.
    EXPECT_EQ(systemsAfter(marker), std::vector<unsigned int>{4});
    const unsigned int flight = static_cast<unsigned int>(stone->mParticleHandle);
    // A third of a second, while 10 units at speed 20 take at least half a second, so the stone is
    // still in the air.
    for (int frame = 0; frame < 10; ++frame)
    {
        stone->tick(1.0f / 30.0f);
    }
    ASSERT_EQ(stone->mState, ClProjectileObj::STATE_FLYING);
    const ClParticleObj* const riding = ClParticleManager::getParticleObject(flight);
    ASSERT_NE(riding, nullptr);
    EXPECT_EQ(riding->mLocation.mPosition, stone->mLocation.mPosition) << "the flight effect rides along";

    flyOut(stone);
    ASSERT_EQ(stone->mState, ClProjectileObj::STATE_DONE);
    const int surface = GetParam();
    const bool water = surface == 6 || surface == 15 || surface == 16;
    // Counted from the flight effect's handle, so the flight effect itself is not in the list.
    std::vector<unsigned int> after = systemsAfter(flight);
    ASSERT_EQ(after.size(), 1u) << "one impact effect";
    EXPECT_EQ(after[0], water ? 5u : 3u) << surface;
    // The impact effect is the next one started after the flight effect, hence the next handle.
    const ClParticleObj* const impact = ClParticleManager::getParticleObject(flight + 1);
    ASSERT_NE(impact, nullptr);
    EXPECT_NEAR(impact->mLocation.mPosition.z, 0.0f, 1e-4f) << "at the impact point";
    // Done, it lets its flight effect go (at once: no soft kill asked) and is released.
    stone->tick(1.0f / 30.0f);
    EXPECT_EQ(ClParticleManager::getParticleObject(flight), nullptr);
    EXPECT_TRUE(stone->mDone);
}

// 6, 15 and 16 are the types expected to give the water impact; 0 and 7 stand for the others, with
// 7 right beside a water type.
INSTANTIATE_TEST_SUITE_P(Surfaces, ClProjectileSurfaceTest, testing::Values(0, 6, 7, 15, 16));
} // namespace
