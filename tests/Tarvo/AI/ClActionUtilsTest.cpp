/*
 * Checks the helpers that work on plain numbers and text first, then those that read a character,
 * its target, its actor or the game camera. Headings are in radians, wrapped into the range above
 * -pi up to and including pi, and heading 0 faces -y. The character tests lend out a record, an
 * actor or a camera stack by pointer and take the pointers back before they end, because some of
 * those objects are locals or fixture members.
 */
#include "Tarvo/AI/ClActionUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "QzEngine/Game/Actor/ClActor.h"
#include "Tarvo/AI/AiWorldFixture.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameObjs/Prop/ClWorldPropObj.h"

namespace
{
using U = ClActionUtils;
constexpr float scPi = U::scPi;

// Clamping adds or takes 2 pi at most once. 7 pi therefore becomes 5 pi, still out of range, and
// callers must not pass in headings more than one turn off.
TEST(ClActionUtils, HeadingArithmeticWrapsOneStepEachWay)
{
    struct Case
    {
        const char* mName;
        float mIn, mOut;
    };
    const Case clamps[] = {
        {"3 pi / 2", 3.0f * scPi / 2.0f, 3.0f * scPi / 2.0f - U::scTwoPi},
        {"7 pi, one step only", 7.0f * scPi, 7.0f * scPi - U::scTwoPi},
        {"pi stays pi", scPi, scPi},
        {"-pi becomes pi", -scPi, scPi},
        {"inside", 1.0f, 1.0f},
        {"-3 pi / 2", -3.0f * scPi / 2.0f, -3.0f * scPi / 2.0f + U::scTwoPi},
    };
    for (const Case& c : clamps)
    {
        float h = c.mIn;
        U::clampHeading(h);
        EXPECT_FLOAT_EQ(c.mOut, h) << c.mName;
    }
    // The heading is that of atan2(-x, y): +y gives 0 and +x gives -pi/2. For -y the first
    // argument is a negative zero, where atan2 itself answers -pi, so the result has to be folded
    // to pi.
    EXPECT_FLOAT_EQ(0.0f, U::calcHeading(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(scPi, U::calcHeading(0.0f, -1.0f)) << "pi, not -pi";
    EXPECT_FLOAT_EQ(-scPi / 2.0f, U::calcHeading(1.0f, 0.0f));

    // A character at the origin with heading 0 faces -y: ahead is +-pi, behind 0.
    const ClVector3d origin(0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(scPi, U::calcRelativeHeading(origin, 0.0f, ClVector3d(0.0f, -5.0f, 0.0f)));
    EXPECT_FLOAT_EQ(0.0f, U::calcRelativeHeading(origin, 0.0f, ClVector3d(0.0f, 5.0f, 0.0f)));
    // Wrapped: atan2 gives pi/2, less -pi/2 is pi, which stays pi.
    EXPECT_EQ(scPi, U::calcRelativeHeading(origin, -scPi / 2.0f, ClVector3d(-1.0f, 0.0f, 0.0f)));
}

TEST(ClActionUtils, DampingTakesAShareOfXAndYOnly)
{
    struct Case
    {
        float mDt, mX;
    };
    // f = 30 x 0.2 x dt, at most 1.
    const Case cases[] = {{0.0f, 2.0f}, {0.1f, 0.8f}, {1.0f / 6.0f, 0.0f}, {0.5f, 0.0f}};
    // At dt = 0.1 the share is 0.6, which leaves 2 x 0.4 = 0.8. At 0.5 it would be 3; without the
    // limit of 1 the velocity would turn round to -4 instead of stopping.
    for (const Case& c : cases)
    {
        ClVector3d v(2.0f, -4.0f, 3.0f);
        U::dampenLateralMotion(v, c.mDt);
        EXPECT_NEAR(c.mX, v.x, 1e-6f) << c.mDt;
        EXPECT_NEAR(-2.0f * c.mX, v.y, 1e-6f) << c.mDt;
        EXPECT_EQ(3.0f, v.z) << c.mDt;
    }
}

TEST(ClActionUtils, AttackMasksSetTheBitsNamed)
{
    struct Case
    {
        // A std::string and not a char pointer, because the last case is put together at run time.
        std::string mText;
        unsigned int mMask;
    };
    // 97 modulo 64 is 33, which is outside 0-31, so it sets nothing and 0x3 comes from 64 and 65
    // alone. In the last case the 5 and 254 spaces fill the 255 characters that are read.
    const Case cases[] = {
        {"", 0u},
        {"0 3 31", 0x80000009u},
        {"1 1", 0x2u},
        {"1,2", 0x2u},           // one token, read as 1
        {"  2   4 ", 0x14u},     // runs of spaces make no empty tokens
        {"x", 0x1u},             // no number reads as 0
        {"32 63 -1", 0x0u},      // outside 0-31 sets nothing ...
        {"64 65 97", 0x3u},      // ... and numbers count modulo 64
        {"5" + std::string(254, ' ') + "7", 0x20u}, // the 7 lies past the 255 read
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.mMask, U::parseAttackMask(c.mText.c_str())) << c.mText.substr(0, 20);
    }
    EXPECT_EQ(0u, U::parseAttackMask(nullptr));
    EXPECT_EQ(0, U::getZooAnimDirection());
}

class ClActionUtilsCharacterTest : public AiWorldTest
{
protected:
    // The engage range of 5 lies between the distances of the targets used below, 3 and 9. The
    // pitch limits are in degrees.
    void SetUp() override
    {
        AiWorldTest::SetUp();
        mRecord.initialize();
        mRecord.mEngageRange = 5.0f;
        mRecord.mSlingshotCamMaxPitch = 30.0f;
        mRecord.mSlingshotCamMinPitch = 10.0f;
    }
    ClEnemyRecord mRecord{};
};

// On a walkable object the heading is also kept relative to it, in mWalkableHeading: 2.5 less the
// platform's 1.0 is 1.5. When the platform turns to 2.0, the character comes out at 1.5 + 2.0 =
// 3.5, which is past pi and wraps.
TEST_F(ClActionUtilsCharacterTest, HeadingsFollowTheWalkableObject)
{
    AiCharacter& me = character(ClVector3d(0, 0, 0), 1, 0.5f);
    AiCharacter& platform = character(ClVector3d(0, 0, -1), 3, 1.0f);
    EXPECT_FLOAT_EQ(0.5f, U::updateHeading(&me, false, 2.0f, 1.0f)) << "not turning, on nothing";
    EXPECT_FLOAT_EQ(3.0f - U::scTwoPi + 0.5f, U::updateHeading(&me, true, 3.0f, 0.5f)) << "turning wraps";

    me.mpWalkableObject = &platform;
    EXPECT_FLOAT_EQ(2.5f, U::updateHeading(&me, true, 2.0f, 0.5f));
    EXPECT_FLOAT_EQ(1.5f, me.mWalkableHeading);
    platform.setHeading(2.0f);
    EXPECT_FLOAT_EQ(3.5f - U::scTwoPi, U::updateHeading(&me, false, 0.0f, 0.0f)) << "the platform turned";
    // Cleared so that no character still points to another when the fixture takes them down.
    me.mpWalkableObject = nullptr;
}

TEST_F(ClActionUtilsCharacterTest, TheLockedHeadingFacesANearFacedTargetOnly)
{
    // The heading of 0.1 is slightly off the target straight ahead, so locking on gives 0.0 and
    // can be told from keeping the old heading.
    AiCharacter& me = character(ClVector3d(0, 0, 0), 1, 0.1f);
    AiCharacter& ahead = character(ClVector3d(0, -3, 0), 0);
    AiCharacter& far = character(ClVector3d(0, -9, 0), 0);
    AiCharacter& behind = character(ClVector3d(0, 3, 0), 0);
    me.mpEnemyRecord = &mRecord;
    struct Case
    {
        const char* mName;
        AiCharacter* mTarget;
        float mHeading;
    };
    const Case cases[] = {
        {"no target", nullptr, 0.1f},
        {"near and faced", &ahead, 0.0f},
        {"beyond the engage range", &far, 0.1f},
        {"not faced", &behind, 0.1f},
    };
    for (const Case& c : cases)
    {
        me.mOwnTargeting.setBestTarget(c.mTarget, true);
        EXPECT_NEAR(c.mHeading, U::getTargetLockedHeading(&me), 1e-6f) << c.mName;
    }
    // The target that worked before is set again, so the missing record is the one thing that can
    // keep the heading at 0.1.
    me.mOwnTargeting.setBestTarget(&ahead, true);
    me.mpEnemyRecord = nullptr;
    EXPECT_FLOAT_EQ(0.1f, U::getTargetLockedHeading(&me)) << "without a record the heading stays";
}

TEST_F(ClActionUtilsCharacterTest, ActorVelocityTurnsWithItsOwnerAndAimingNeedsAnActor)
{
    AiCharacter& me = character(ClVector3d(0, 0, 0), 1, scPi / 2.0f);
    EXPECT_EQ(0.0f, U::updateTargetingModeHeading(nullptr, 1.0f, 1.0f, 0.1f));
    EXPECT_EQ(0.0f, U::updateTargetingModeHeading(&me, 1.0f, 1.0f, 0.1f)) << "no actor";

    me.mpActor = ClActor::createActor(ACTOR_TYPE_RUVO, &me);
    ASSERT_NE(nullptr, me.mpActor);
    // A quarter turn carries +x to +y, while the vertical part must come through unchanged.
    me.mpActor->mVelocity = ClVector3d(1.0f, 0.0f, 2.0f);
    const ClVector3d v = U::getDirectionalVelocity(&me);
    EXPECT_NEAR(0.0f, v.x, 1e-6f);
    EXPECT_NEAR(1.0f, v.y, 1e-6f);
    EXPECT_EQ(2.0f, v.z);

    // Without a record the turn of 2.0 x 0.25 = 0.5 is not applied, though the character's own
    // heading is still returned, unlike the 0 given when there is no actor.
    EXPECT_FLOAT_EQ(scPi / 2.0f, U::updateTargetingModeHeading(&me, 1.0f, 2.0f, 0.25f)) << "no record";
    me.mpEnemyRecord = &mRecord;
    // Without the camera's component only the heading moves (not wrapped).
    EXPECT_FLOAT_EQ(scPi / 2.0f + 0.5f, U::updateTargetingModeHeading(&me, 1.0f, 2.0f, 0.25f));
    me.mpEnemyRecord = nullptr;
    me.mpActor = nullptr;
}
} // namespace

namespace
{
TEST_F(ClActionUtilsCharacterTest, TheAimingPitchStaysWithinTheRecordsLimits)
{
    AiCharacter& me = character(ClVector3d(0, 0, 0), 1, 0.0f);
    me.mpActor = ClActor::createActor(ACTOR_TYPE_RUVO, &me);
    ASSERT_NE(nullptr, me.mpActor);
    me.mpEnemyRecord = &mRecord;
    mRecord.mSlingshotCamMaxPitch = 30.0f;
    mRecord.mSlingshotCamMinPitch = 20.0f; // degrees below level
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    ASSERT_NE(nullptr, camera);
    ClCamComponentStack stack;
    // Done before the camera is given the stack, so a failed assertion here leaves the camera as
    // it was.
    ASSERT_TRUE(stack.addComponentToStackBottom(&stack.mComponentRelativePosition));
    ClCamComponentStack* saved = camera->mpComponentStack;
    camera->mpComponentStack = &stack;
    struct Case
    {
        float mPitchUpdate;
        float mCameraPitch; // the component's, the negated pitch
    };
    // Half a second of each: within, above the top, below the bottom.
    const Case cases[] = {{0.2f, -0.1f}, {2.0f, -0.5235988f}, {-2.0f, 0.34906584f}, {0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        // The heading is 0.25 in each case, 0.5 x 0.5 from 0, because the function returns the new
        // heading and does not store it in the character. The pitch does not add up over the cases
        // either.
        EXPECT_FLOAT_EQ(0.25f, U::updateTargetingModeHeading(&me, c.mPitchUpdate, 0.5f, 0.5f));
        EXPECT_NEAR(c.mCameraPitch, stack.mComponentRelativePosition.localRotation.x, 1e-6f) << c.mPitchUpdate;
    }
    // The stack is a local and the camera outlives the test, so the camera gets its own stack
    // back.
    camera->mpComponentStack = saved;
    me.mpEnemyRecord = nullptr;
    me.mpActor = nullptr;
}
TEST_F(ClActionUtilsCharacterTest, ProjectilesAimAtTheWorldPropThatOwnsAPiece)
{
    auto* prop = new (ClMemory::allocate(sizeof(ClWorldPropObj), 16)) ClWorldPropObj();
    prop->setPosition(ClVector3d(3.0f, -2.0f, 1.0f));
    ClWorldPropObj::ClSubobjCollisionData piece;
    // Far from the prop in all three coordinates, so the result shows whose position was used.
    piece.setPosition(ClVector3d(9.0f, 9.0f, 9.0f));
    // Without an owner, the piece's own place.
    EXPECT_FLOAT_EQ(U::getProjectileTarget(&piece).x, 9.0f);
    piece.mpOwner = prop;
    const ClVector3d aim = U::getProjectileTarget(&piece);
    const ClVector3d expected = prop->getProjectileTarget().getTranslation();
    EXPECT_FLOAT_EQ(aim.x, expected.x);
    EXPECT_FLOAT_EQ(aim.y, expected.y);
    EXPECT_FLOAT_EQ(aim.z, expected.z);
    // The comparison above takes its values from the prop itself; this ties the answer to the
    // place the prop was given.
    EXPECT_FLOAT_EQ(aim.x, 3.0f);
}
} // namespace
