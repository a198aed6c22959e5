// The life-curve, rotation, lightning, flame and fire ticks.
#include <cmath>

#include "QzEngine/Graphics/Particle/ClPfxBasicParticle.h"
#include "QzEngine/Graphics/Particle/ClPfxFile.h"
#include "QzEngine/Graphics/Particle/ClPfxMachineFuncs.h"
#include "QzEngine/Graphics/Particle/ParticleFixture.h"

namespace
{
using PW = ParticleWriter;
constexpr float scPi = 3.1415927f;

// Puts a single particle under one tick function and looks at it at chosen ages. Call one first
// and check its result, since first dereferences the head of the pattern's list and needs a live
// particle.
class ClPfxTickTest : public ParticleTest
{
protected:
    // One particle of lifespan `life` from a one-shot, with `tick` as tick 1.
    bool one(const PW::Container& tick, float life = 1.0f, uint16_t made = 1)
    {
        PW::Pattern p = still(0, made);
        p.mTick1 = tick;
        p.mMinLifespan = p.mMaxLifespan = life;
        // Equal minimum and maximum take the randomness out. The base values of 2 for size and 200
        // / 255 for alpha differ from 1, so a curve that ignored the birth value would show.
        p.mMinSize = p.mMaxSize = 2.0f;
        p.maMinColor = p.maMaxColor = {255, 255, 255, 200};
        // Alive whatever its age, so the ticks can be seen past its life.
        p.mKill = PW::killTest(3001, -1.0f);
        if (!start({p}))
        {
            return false;
        }
        // A step of 0 lets the one-shot emit without ageing what it made.
        mSystem.tick(0.0f, 1.0f);
        return pattern().mNumParticles == made;
    }
    ClPfxBasicParticle& first() { return *pattern().mpPfxElement; }
    // Runs the ticks with the particle at `age`.
    void at(float age, float dt = 0.0f)
    {
        // The age is set directly instead of being reached by ticking, so a case can be checked at
        // exactly the age it names, even past the lifespan.
        first().mAge = age;
        mSystem.tick(dt, 1.0f);
    }
};

TEST_F(ClPfxTickTest, ScaleAndAlphaRampUpHoldAndRampDown)
{
    struct Case
    {
        float mGrowEnd, mShrinkStart, mAge, mFraction; // of the base value
    };
    // The fraction rises as age / growEnd and falls as (1 - age) / (1 - shrinkStart): 0.125 / 0.25
    // and 0.125 / 0.25 both give 0.5. A grow end of 0 or a shrink start of 1 leaves a ramp of no
    // length, which must act as a step and not divide by 0.
    const Case cases[] = {
        {0.25f, 0.75f, 0.0f, 0.0f},  {0.25f, 0.75f, 0.125f, 0.5f}, {0.25f, 0.75f, 0.5f, 1.0f},
        {0.25f, 0.75f, 0.875f, 0.5f}, {0.25f, 0.75f, 1.0f, 0.0f},  {0.0f, 1.0f, 0.99f, 1.0f},
        // A shrink start of 1 drops to 0 once the life is past.
        {0.0f, 1.0f, 1.01f, 0.0f},
    };
    for (const bool alpha : {false, true})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << (alpha ? "alpha " : "scale ") << c.mGrowEnd << "/" << c.mShrinkStart
                                            << " at " << c.mAge);
            ASSERT_TRUE(one(alpha ? PW::alpha(c.mGrowEnd, c.mShrinkStart) : PW::scale(c.mGrowEnd, c.mShrinkStart)));
            at(c.mAge);
            if (alpha)
            {
                EXPECT_NEAR(first().mAlpha, c.mFraction * 200.0f / 255.0f, 1e-5f);
            }
            else
            {
                EXPECT_NEAR(first().mSize, c.mFraction * 2.0f, 1e-5f);
            }
            mSystem.release();
        }
    }
}

TEST_F(ClPfxTickTest, TheGeneralCurvesKeepTheBirthColourUntilTheirStartAndTakeALifeOfZeroAsSpent)
{
    PW::Curves curves;
    // The colour ramp starts where the life ends, so it too has no length: 0.99 still shows the
    // birth colour, and 1.0 goes straight to the end colour, never showing the black start colour.
    curves.mColourStart = 1.0f;
    curves.mStartColour = {0, 0, 0};
    curves.mEndColour = {255, 0, 0};
    curves.mSizeDeath = 0.5f;
    curves.mShrinkStart = 0.5f;
    ASSERT_TRUE(one(PW::general(curves)));
    at(0.99f);
    EXPECT_EQ(first().mColor.y, 1.0f) << "the birth colour";
    at(1.0f);
    EXPECT_EQ(first().mColor.x, 1.0f);
    EXPECT_EQ(first().mColor.y, 0.0f);
    mSystem.release();

    // A lifespan of 0 in the file is a life already spent: the death values,
    // never 0 / 0.
    ASSERT_TRUE(one(PW::general(curves), 0.0f));
    at(0.0f);
    // The death size is taken as it stands, not as a fraction of the birth size of 2, which would
    // give 1.
    EXPECT_EQ(first().mSize, 0.5f);
    EXPECT_EQ(first().mColor.x, 1.0f);
    EXPECT_FALSE(std::isnan(first().mAlpha));
    mSystem.release();
    // The plain scale curve must take a life of 0 the same way, ending at size 0.
    ASSERT_TRUE(one(PW::scale(0.5f, 0.5f), 0.0f));
    at(0.0f);
    EXPECT_EQ(first().mSize, 0.0f);
}

TEST_F(ClPfxTickTest, RotationWrapsIntoMinusPiToPi)
{
    ASSERT_TRUE(one(PW::rotate(2.0f * scPi)));
    first().mBillboard.mRotation = 1.0f;
    for (int i = 0; i < 60; ++i)
    {
        // A full turn a second from 1 radian passes pi at about the 21st tick, so the wrap is
        // really exercised. The range is half open: -pi may occur, pi may not.
        mSystem.tick(1.0f / 60.0f, 1.0f);
        EXPECT_GE(first().mBillboard.mRotation, -scPi);
        EXPECT_LT(first().mBillboard.mRotation, scPi);
    }
    EXPECT_NEAR(first().mBillboard.mRotation, 1.0f, 1e-4f) << "back after a second";
    mSystem.release();

    // The general billboard tick: a spin change run linearly (ease 0) or on
    // the sine ease (1), from 1 to 3 radians a second over the whole life.
    for (const float ease : {0.0f, 1.0f})
    {
        SCOPED_TRACE(ease);
        PW::Spin spin;
        spin.mMinSpeed = spin.mMaxSpeed = 1.0f;
        spin.mMinChange = spin.mMaxChange = 2.0f;
        spin.mEase = ease;
        ASSERT_TRUE(one(PW::generalBillboard({}, spin)));
        // The end speed is stored at birth as start plus change, 1 + 2.
        EXPECT_EQ(first().mBillboard.mSpinSpeedEnd, 3.0f);
        first().mBillboard.mRotation = 0.0f;
        at(0.5f, 0.01f);
        // At half the life the linear run gives 1 + 2 x 0.5 = 2 radians a second, the sine ease
        // about 1 + 2 x 0.707 = 2.41.
        const float speed = ease == 0.0f ? 2.0f : 1.0f + 2.0f * std::sin(1.57079005f * 0.5f);
        // The tolerance also fixes when the speed is read: at age 0.5, before the step. At age
        // 0.51 the linear speed would be 2.02 and the rotation 0.0202 instead of 0.02.
        EXPECT_NEAR(first().mBillboard.mRotation, speed * 0.01f, 1e-6f);
        mSystem.release();
    }
}

TEST_F(ClPfxTickTest, BoltsReJitterAtTheirIntervalWithPinnedEnds)
{
    PW::Bolt bolt;
    bolt.mMinEnd = bolt.mMaxEnd = {4, 0, 0};
    // The head counts as one of the five points, so the chain holds four samples, at 1, 2, 3 and
    // 4.
    bolt.mPoints = 5;
    PW::Pattern p = still(0, 1);
    p.mEmit = PW::lightning(bolt);
    p.mFlags |= PfxFlags::drawType(3);
    p.mTick1 = PW::lightningTick({0, 0, 0}, {0, 0, 0}, 0.5f);
    p.mMinSize = p.mMaxSize = 0.25f;
    ASSERT_TRUE(start({p}));
    mSystem.tick(0.0f, 1.0f);
    ClPfxBasicParticle& head = *pattern().mpPfxElement;
    auto xs = [&head]
    {
        std::vector<float> out;
        for (const ClPfxBasicParticle* s = head.mChain.mpFirstSample; s; s = s->mSample.mpNextSample)
        {
            out.push_back(s->mPosition.x);
        }
        return out;
    };
    EXPECT_EQ(xs(), (std::vector<float>{1, 2, 3, 4}));
    // The target moves: the end follows at once, the inner points at the
    // next re-jitter, evenly on the line when the jitter is 0.
    pattern().setTargetPosition(ClVector3d(8, 0, 0));
    mSystem.tick(0.0f, 1.0f);
    EXPECT_EQ(xs(), (std::vector<float>{1, 2, 3, 4})) << "a paused frame pins nothing";
    mSystem.tick(0.25f, 1.0f);
    // Only 0.25 of the 0.5 second interval has passed, so just the pinned end moves to the new
    // target.
    EXPECT_EQ(xs(), (std::vector<float>{1, 2, 3, 8}));
    // The box reaches out by the particle's size of 0.25 around the points.
    EXPECT_FLOAT_EQ(pattern().mBBoxMax.x, 8.25f);
    EXPECT_FLOAT_EQ(pattern().mBBoxMin.y, -0.25f);
    // The two quarter seconds add up to the interval, and the inner points are laid out again
    // along the longer line, 8 / 4 = 2 apart.
    mSystem.tick(0.25f, 1.0f);
    EXPECT_EQ(xs(), (std::vector<float>{2, 4, 6, 8}));
}

TEST_F(ClPfxTickTest, TheSpineIsResampledWithinItsSpacingLimits)
{
    // Eight points 0.1 apart along x; a minimum spacing of 0.2 spreads the
    // first points 0.2 apart and leaves the rest where they were.
    ClPfxBasicParticle elements[9] = {};
    ClPfxBasicParticle& head = elements[0];
    for (int i = 1; i <= 8; ++i)
    {
        elements[i].mPosition = {0.1f * float(i - 1), 0, 0};
        elements[i].mSample.mpPrevSample = i > 1 ? &elements[i - 1] : nullptr;
        elements[i].mSample.mpNextSample = i < 8 ? &elements[i + 1] : nullptr;
    }
    head.mChain.mpFirstSample = &elements[1];
    head.mChain.mpLastSample = &elements[8];
    head.mChain.mNumSamples = 8;
    const std::vector<uint8_t> params = PW::bytes(PW::flameTick({0, 0, 0}, 1, 0, 0.2f, 1.0f, 0.0f));
    // The function reads the raw parameter bytes as the file holds them, so the vector must
    // outlive the call.
    ClPfxMachineFuncs::reSplineTheSpine(&head, params.data(), 1.0f / 60.0f);
    // The spine is 0.7 long. Steps of 0.2 fit up to 0.6, and a fifth point would fall at 0.8, so
    // points 4 to 7 keep their old places from 0.4 on. The x values therefore step back once,
    // which is expected.
    const float want[] = {0, 0.2f, 0.4f, 0.6f, 0.4f, 0.5f, 0.6f, 0.7f};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_NEAR(elements[i + 1].mPosition.x, want[i], 1e-5f) << "point " << i;
        EXPECT_EQ(elements[i + 1].mPosition.y, 0.0f);
    }
    // Spacing within the limits, with tangents of half the span around each
    // point: the straight spine is laid out evenly at its length over its count.
    head.mPosition = {0, 0, 0};
    const std::vector<uint8_t> loose = PW::bytes(PW::flameTick({0, 0, 0}, 1, 0, 0.0f, 1.0f, 0.5f));
    for (int i = 1; i <= 8; ++i)
    {
        // The first call moved the points, so they are put back; the links are unchanged.
        elements[i].mPosition = {0.1f * float(i - 1), 0, 0};
    }
    ClPfxMachineFuncs::reSplineTheSpine(&head, loose.data(), 1.0f / 60.0f);
    for (int i = 1; i < 8; ++i)
    {
        // The length is divided by the count of 8, not by the 7 gaps, giving 0.0875. The tolerance
        // of 0.01 is tight enough to reject the old spacing of 0.1, so a spine left untouched
        // would fail.
        EXPECT_NEAR(elements[i + 1].mPosition.x - elements[i].mPosition.x, 0.7f / 8.0f, 0.01f) << i;
    }
}

TEST_F(ClPfxTickTest, FlamesRiseFromTheirHeadAndAPausedFrameChangesNothing)
{
    PW::Pattern p = still(0, 1);
    p.mEmit = PW::flame({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 6);
    p.mFlags |= PfxFlags::drawType(1);
    p.mTick1 = PW::flameTick({0, 0, 0}, 3.0f, 0.0f, 0.0f, 1.0f, 0.5f);
    ASSERT_TRUE(start({p}, ClVector3d(1, 2, 3)));
    mSystem.tick(0.0f, 1.0f);
    const ClPfxBasicParticle& head = *pattern().mpPfxElement;
    // Unlike a bolt, a flame's count doesn't include the head: 6 means six samples in the chain.
    ASSERT_EQ(head.mChain.mNumSamples, 6);
    auto zs = [&head]
    {
        std::vector<float> out;
        for (const ClPfxBasicParticle* s = head.mChain.mpFirstSample; s; s = s->mSample.mpNextSample)
        {
            out.push_back(s->mPosition.z);
        }
        return out;
    };
    const std::vector<float> before = zs();
    // A step this small counts as a pause. The comparison is exact, so even a tiny movement would
    // fail.
    mSystem.tick(0.00005f, 1.0f);
    EXPECT_EQ(zs(), before);
    for (int i = 0; i < 30; ++i)
    {
        mSystem.tick(1.0f / 60.0f, 1.0f);
    }
    const std::vector<float> after = zs();
    // The spawn point's z. It is compared exactly because the first sample is pinned to the head,
    // while the others climb for half a second.
    EXPECT_EQ(after[0], 3.0f) << "the first sample stays on the head";
    EXPECT_GT(after.back(), 3.1f) << "the spine climbs along z";
    EXPECT_TRUE(std::is_sorted(after.begin(), after.end()));
}

TEST_F(ClPfxTickTest, FiresTakeAtMostSixteenSamplesAndThirtyTwoFiresAndRiseWithoutWander)
{
    struct Case
    {
        int32_t mSamples;
        uint16_t mRate, mMax;
        unsigned int mFires; // after a second at 60 ticks
    };
    // The cap of 32 fires wins over the pattern's maximum of 100, while a maximum of 5 wins over
    // the cap. With 17 samples nothing is emitted at all rather than fires cut to 16, and a
    // one-shot of 5 fires with 0 samples emits none either.
    const Case cases[] = {{16, 60, 100, 32}, {17, 60, 100, 0}, {4, 60, 5, 5}, {0, 0, 5, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mSamples);
        PW::Pattern p = still(c.mRate, c.mMax);
        p.mEmit = PW::fire({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, c.mSamples);
        p.mFlags |= PfxFlags::drawType(5);
        p.mTick1 = PW::fireTick({1, 1, 1}, 2.0f, 1.0f, 0.0f);
        // Sample counts of 0 and 17 still load and initialise, so they are turned down only when a
        // fire is emitted. The first case needs 32 heads and 32 x 16 samples, 544 elements
        // together, so the load is given 2048.
        ASSERT_TRUE(load(writerOf({p}), 2048) && ClPfxMachine::initializeSystem(&mSystem, "Test"));
        ClMatrix identity;
        identity.loadIdentity();
        mSystem.startSystem(ClVector3d(0, 0, 0), identity);
        for (int i = 0; i < 60; ++i)
        {
            mSystem.tick(1.0f / 60.0f, 1.0f);
        }
        EXPECT_EQ(pattern().mNumParticles, c.mFires);
        if (c.mFires > 0)
        {
            // With a wander rate of 0 the samples only rise, 2 units a second.
            const ClPfxBasicParticle& oldest = *pattern().mpPfxElement;
            // Fire samples are walked through mpNext, not through mSample.mpNextSample as for
            // bolts and flames.
            for (const ClPfxBasicParticle* s = oldest.mChain.mpFirstSample; s; s = s->mpNext)
            {
                EXPECT_EQ(s->mFire.mFirePosition.x, 0.0f);
                EXPECT_EQ(s->mFire.mFirePosition.y, 0.0f);
                EXPECT_GT(s->mFire.mFirePosition.z, 0.0f);
                EXPECT_EQ(s->mFire.mFireWander.z, 0.0f);
            }
        }
        mSystem.release();
    }
}

TEST_F(ClPfxTickTest, AFlameOfMoreSamplesThanItsSpineHoldsIsRefused)
{
    for (const int32_t samples : {127, 128})
    {
        SCOPED_TRACE(samples);
        PW::Pattern p = still(0, 1);
        p.mEmit = PW::flame({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, samples);
        p.mFlags |= PfxFlags::drawType(1);
        // For flames the sample count is checked when the file is loaded: 127 is the last that
        // passes, and 128 fails the whole load. No system is ever started here.
        EXPECT_EQ(load(writerOf({p})), samples == 127);
    }
}
} // namespace
