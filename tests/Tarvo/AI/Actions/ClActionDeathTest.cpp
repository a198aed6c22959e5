// The actions that end or unhinge a character: dying, dead, drowning and
// panic, run through their steps on a character that notes what they ask.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "QzMath/ClMathUtil.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/Actions/ActionFixture.h"
#include "Tarvo/AI/Actions/ClActionCliff.h"
#include "Tarvo/AI/Actions/ClActionDead.h"
#include "Tarvo/AI/Actions/ClActionDrown.h"
#include "Tarvo/AI/Actions/ClActionDying.h"
#include "Tarvo/AI/Actions/ClActionPanic.h"

namespace
{
using V = ClVector3d;

// Stands in for the character at the end of its life: the overrides only note each call and never
// pass it to the base class. Nothing therefore dies or loses hit points here, and the counts add
// up over a whole test, so later checks compare against totals, not against a fresh zero.
class EndingCharacter final : public ClCharacterObj
{
public:
    void setAnim(int animId, int, char, float, bool looping, unsigned int, int) override
    {
        mAnims.push_back({animId, looping});
    }
    // Counted apart from die(): the dead action is checked through mDeaths, the cliff action
    // through mDies.
    void death() override { ++mDeaths; }
    void die() override { ++mDies; }
    void fadeOut(float fadeOutTime, float invisibleTime) override { mFades.push_back({fadeOutTime, invisibleTime}); }

    struct Anim
    {
        int mId;
        bool mLooping;
    };
    std::vector<Anim> mAnims;
    std::vector<std::pair<float, float>> mFades;
    int mDeaths = 0;
    int mDies = 0;
    ClEnemyRecord mRecord{};
};

class ClActionDeathTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        // The record is initialized first, so the two values written after it stand. The body only
        // points at the record, which it owns itself.
        mBody.mRecord.initialize();
        mBody.mRecord.mMovementCollisionRadiusZ = 1.0f;
        mBody.mRecord.mStandardTurnRate = 90.0f;
        mBody.mpEnemyRecord = &mBody.mRecord;
        mBody.mCharacterStats.mHP = 10;
        mBody.mGravity = 64.4f;
        mMachine.mpCharacterObj = &mBody;
        mMachine.mTimeInState = 0.0f;
        // A fixed seed makes the random draws of the panic test repeat from run to run.
        QzSetRandomSeed(3);
    }
    // Ticks the state for the time in steps of dT, as the machine does.
    template <typename Action> void run(Action& action, float seconds, float dT = 0.1f)
    {
        // The small tolerance absorbs the rounding in the summed t, so 3.0 s at 0.1 gives 30 ticks
        // and never a 31st.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dT)
        {
            // The tick comes before the time moves on, so the first one sees the state time that
            // the caller left.
            action.tick(&mMachine, dT);
            mMachine.mTimeInState += dT;
        }
    }

    EndingCharacter mBody;
};

TEST_F(ClActionDeathTest, DyingTurnsTheBodyToHeadingZeroAndDeadEndsItOnce)
{
    ClActionDyingInstanceData dying;
    dying.initialize(nullptr);
    dying.mAnimId = 7;
    use(&dying);
    mBody.setRotation(V(0.3f, 0.2f, 2.0f));
    // Both parts are non-zero to show that dying damps the horizontal slide but leaves the
    // vertical speed exactly as it was.
    mBody.mCurVelocity = V(4.0f, 0.0f, -1.0f);
    ClActionDying die;
    die.enter(&mMachine);
    ASSERT_EQ(mBody.mAnims.size(), 1u);
    EXPECT_EQ(mBody.mAnims[0].mId, 7);
    EXPECT_EQ(mBody.mLocation.getRotation().z, 0.0f);
    EXPECT_EQ(mBody.mLocation.getRotation().x, 0.0f);
    die.tick(&mMachine, 0.1f);
    EXPECT_LT(mBody.mCurVelocity.x, 4.0f) << "the slide dies away";
    EXPECT_EQ(mBody.mCurVelocity.z, -1.0f);

    // Without a fade the death waits for the fade's time and then comes once,
    // however long the body stays in the state.
    ClActionDeadInstanceData dead;
    dead.initialize(nullptr);
    EXPECT_EQ(dead.mFadeOutTime, 1.5f);
    EXPECT_FALSE(dead.mbNoFade);
    dead.mbNoFade = true;
    dead.mFadeOutTime = 1.0f;
    dead.mInvisibleTime = 0.5f;
    use(&dead);
    // Switched on beforehand so that its clearing by enter() shows.
    mBody.mCharacterSeparationEnabled = true;
    ClActionDead end;
    end.enter(&mMachine);
    EXPECT_TRUE(mBody.mFades.empty());
    EXPECT_TRUE(mBody.mOnGround);
    EXPECT_FALSE(mBody.mCharacterSeparationEnabled);
    // The wait is 1.0 + 0.5 = 1.5 s and must be exceeded. The first tick of the run below still
    // sees 1.5; the second sees about 1.6 and brings the death, and the 28 after it must not
    // repeat it.
    mMachine.mTimeInState = 1.5f;
    end.tick(&mMachine, 0.0f);
    EXPECT_EQ(mBody.mDeaths, 0) << "at the sum exactly, not yet";
    run(end, 3.0f);
    EXPECT_EQ(mBody.mDeaths, 1);

    // With a fade it fades over its times and never calls the death itself.
    dead.mbNoFade = false;
    // Back to zero for a second entry with the same action object. mDeaths is still 1 from the
    // part above, so an unchanged 1 at the end means no new death.
    mMachine.mTimeInState = 0.0f;
    end.enter(&mMachine);
    run(end, 3.0f);
    ASSERT_EQ(mBody.mFades.size(), 1u);
    EXPECT_EQ(mBody.mFades[0], std::make_pair(1.0f, 0.5f));
    EXPECT_EQ(mBody.mDeaths, 1);
}

TEST_F(ClActionDeathTest, SubmersionHoldsTheBodyAtItsWaist)
{
    struct Case
    {
        float mHeight;
        float mWaist;
        float mT;
        // Rises in two straight pieces: 0 at the feet, 0.5 at the waist, 1 at the full height.
        // With height 2 and waist 1.5, t 0.5625 puts the surface at 4 x 0.4375 = 1.75, halfway
        // from waist to head, hence 0.75.
        float mSubmersion;
    };
    // The segment runs from 2H above the feet down to them: the surface at
    // t lies 2H(1 - t) above the feet.
    const Case cases[] = {
        {2.0f, 1.0f, -1.0f, 0.0f}, // no water
        {2.0f, 1.0f, 0.75f, 0.5f}, // the surface at the waist
        {2.0f, 1.0f, 0.5f, 1.0f},  // at mid-segment: the full height under
        {2.0f, 1.0f, 0.2f, 1.0f},  // above the head
        {2.0f, 1.0f, 0.875f, 0.25f}, {2.0f, 1.5f, 0.5625f, 0.75f},
        {2.0f, 2.0f, 0.75f, 0.5f},                              // a waist at the height: half the height
        {2.0f, 3.0f, 0.75f, 0.5f},   {0.0f, 1.0f, 0.75f, 0.0f}, // no height: it only falls
    };
    for (const Case& c : cases)
    {
        const float s = ClActionDrown::submersion(c.mHeight, c.mWaist, c.mT);
        EXPECT_FLOAT_EQ(s, c.mSubmersion) << "height " << c.mHeight << ", waist " << c.mWaist << ", t " << c.mT;
        // A zero height, or a waist level with the head, leaves one of the pieces without length,
        // where a plain division would be by zero.
        EXPECT_TRUE(std::isfinite(s));
    }

    // flow() takes the normal of the water surface. A level surface gives no flow, and neither
    // does a tilt of 1.9 degrees; at 10 degrees the flow has its speed of 20 and runs down the
    // slope.
    EXPECT_EQ(ClActionDrown::flow(V(0.0f, 0.0f, 1.0f)).magnitude3d(), 0.0f);
    const float within = 1.9f * 0.0174533f;
    EXPECT_EQ(ClActionDrown::flow(V(std::sin(within), 0.0f, std::cos(within))).magnitude3d(), 0.0f);
    const float ten = 10.0f * 0.0174533f;
    const V downhill = ClActionDrown::flow(V(std::sin(ten), 0.0f, std::cos(ten)));
    EXPECT_NEAR(downhill.magnitude3d(), 20.0f, 1e-3f);
    EXPECT_GT(downhill.x, 0.0f) << "the surface falls toward +x";
    EXPECT_LT(downhill.z, 0.0f);

    // Out of water: it falls, its speed cut to 32.2 first; it sinks from view once.
    ClActionDrownInstanceData drown;
    drown.initialize(nullptr);
    EXPECT_EQ(drown.mSinkDelay, 5.0f);
    use(&drown);
    ClActionDrown action;
    action.enter(&mMachine);
    // Set after enter() so that the tick starts from exactly this speed. Cut to 32.2 first, x
    // keeps the full 32.2 while z gains -16.1; cutting after the fall would shorten x to about
    // 31.8.
    mBody.mCurVelocity = V(100.0f, 0.0f, 0.0f);
    action.tickCollision(&mMachine, 0.5f);
    EXPECT_NEAR(mBody.mCurVelocity.x, 32.2f, 1e-3f);
    EXPECT_NEAR(mBody.mCurVelocity.z, -16.1f, 1e-3f);
    // Six seconds run past the sink delay of 5, and the ticks left after it must not start a
    // second fade.
    run(action, 6.0f);
    EXPECT_EQ(mBody.mFades.size(), 1u);
}

TEST_F(ClActionDeathTest, PanicTurnsAtRandomAndLocksTheHeading)
{
    ClActionPanicInstanceData panic;
    panic.initialize(nullptr);
    EXPECT_FALSE(panic.mSeekCliffs);
    use(&panic);
    ClActionPanic action;
    // The second entry finds a timer left over from the first, which shows that enter() clears it
    // and that the next tick draws anew.
    for (int entry = 0; entry < 2; ++entry)
    {
        action.enter(&mMachine);
        EXPECT_EQ(panic.mTimer, 0.0f);
        action.tick(&mMachine, 0.01f);
        EXPECT_GE(panic.mTimer, ClActionPanic::sPanicMinTime) << "drawn on the first tick of every entry";
        EXPECT_LE(panic.mTimer, ClActionPanic::sPanicMaxTime);
        EXPECT_LT(std::fabs(panic.mTurnRate), 6.2831854f);
        EXPECT_TRUE(mBody.mLocation.mbHeadingLocked);
    }
    // Read before the tick, since a new draw would replace it. Below one full turn a second, 0.25
    // s moves the heading by less than a quarter turn.
    const float rate = panic.mTurnRate;
    const float before = mBody.mLocation.getRotation().z;
    action.tick(&mMachine, 0.25f);
    EXPECT_NEAR(mBody.mLocation.getRotation().z, before + rate * 0.25f, 1e-4f);
    EXPECT_TRUE(mBody.mCollideWithCliffs || !mBody.mDieWhenCrossingCliffs) << "untouched without cliff seeking";

    // Changed without a new enter(): the tick itself reads the setting and switches the cliff
    // flags.
    panic.mSeekCliffs = true;
    action.tick(&mMachine, 0.1f);
    EXPECT_FALSE(mBody.mCollideWithCliffs);
    EXPECT_TRUE(mBody.mDieWhenCrossingCliffs);
}

TEST_F(ClActionDeathTest, OverACliffTheBodyIsHeldToThePlaneAndFallsOnlyWhenDeadly)
{
    ClActionCliffInstanceData cliff;
    cliff.initialize(nullptr);
    EXPECT_TRUE(cliff.mbDie);
    EXPECT_EQ(cliff.mGroundCollisionDelay, 1.0f);
    use(&cliff);
    ClActionCliff action;
    mBody.mRecord.mMovementCollisionRadiusXY = 0.5f;
    // The edge faces +x at x = 3.
    mBody.mCliffPlane = {1.0f, 0.0f, 0.0f, -3.0f};
    struct Case
    {
        float mSpeed;
        float mModifier;
    };
    // The expected values follow 0.2 + 0.5 x speed, capped at 1: speed 1 gives 0.7, 1.6 just
    // reaches 1.0 and 5 stays there.
    for (const Case& c : {Case{0.0f, 0.2f}, Case{1.0f, 0.7f}, Case{1.6f, 1.0f}, Case{5.0f, 1.0f}})
    {
        // Position and velocity are set again for each case because enter() moves the body to the
        // plane and stops it.
        mBody.setPosition(V(1.0f, 2.0f, 0.0f));
        mBody.mCurVelocity = V(0.0f, c.mSpeed, 0.0f);
        action.enter(&mMachine);
        EXPECT_NEAR(mBody.mfCliffVelModifier, c.mModifier, 1e-5f) << "entered at " << c.mSpeed;
        EXPECT_EQ(mBody.mCurVelocity.magnitude3d(), 0.0f);
    }
    // The plane is at x = 3 and the XY radius is 0.5, so the body is put at 3.5, on the side the
    // normal points to, and faces along that normal.
    EXPECT_NEAR(mBody.mLocation.mPosition.x, 3.5f, 1e-5f) << "on the plane at its radius";
    EXPECT_NEAR(mBody.mLocation.getRotation().z, ClMathUtil::computeHeading(V(0, 0, 0), V(1, 0, 0)), 1e-5f);
    EXPECT_TRUE(mBody.mbCliffing);
    EXPECT_FALSE(mBody.mbPickupEnabled);
    EXPECT_EQ(mBody.mDies, 4) << "a deadly cliff kills on every entry while there are hit points";

    // Not deadly: no fall in the state, however long.
    cliff.mbDie = false;
    action.enter(&mMachine);
    // Taken after enter(), which places the body. The later entry must leave this height alone
    // too, as the checks below still compare with it.
    const V held = mBody.mLocation.mPosition;
    for (int i = 0; i < 30; ++i)
    {
        action.tickCollision(&mMachine, 0.1f);
        mMachine.mTimeInState += 0.1f;
    }
    EXPECT_EQ(mBody.mLocation.mPosition.z, held.z);
    // Deadly: gravity after its delay.
    cliff.mbDie = true;
    cliff.mGravityDelay = 0.5f;
    // The loop above left about 3 s on the clock, which would already be past the gravity delay of
    // 0.5.
    mMachine.mTimeInState = 0.0f;
    action.enter(&mMachine);
    action.tickCollision(&mMachine, 0.1f);
    EXPECT_EQ(mBody.mLocation.mPosition.z, held.z) << "before the gravity delay";
    mMachine.mTimeInState = 0.6f;
    action.tickCollision(&mMachine, 0.1f);
    EXPECT_LT(mBody.mLocation.mPosition.z, held.z);
    action.exit(&mMachine, 0);
    EXPECT_FALSE(mBody.mbCliffing);
}

} // namespace
