/*
 * Follows a pattern through its life: how many particles a tick makes and where, how movers and
 * curves change them, when kill tests remove them and how their elements return to the pools. Most
 * tests build a pattern with the writer, start the system, tick it with chosen time steps and read
 * the pattern's list, counters and box. The list runs newest first. The random generator is shared
 * state, so tests that depend on its numbers reset it before the start. A tick of 0 is used often,
 * as it gives birth to particles without ageing or moving them.
 */
#include "QzEngine/Graphics/Particle/ClPfxPattern.h"

#include "QzEngine/Graphics/Particle/ClPfxBasicParticle.h"
#include "QzEngine/Graphics/Particle/ClPfxFile.h"
#include "QzEngine/Graphics/Particle/ParticleFixture.h"

namespace
{
using PW = ParticleWriter;
constexpr float scSixtieth = 1.0f / 60.0f;

// Adds nothing to the base; it only gives these tests a suite name of their own.
class ClPfxPatternTest : public ParticleTest
{
};

TEST_F(ClPfxPatternTest, TheParticleGeneratorStartsFromItsSeed)
{
    const float first[] = {0.03647565841674805f, 0.4142345190048218f, 0.5332932472229004f, 0.4536031484603882f};
    // There is no reset before this loop, so the generator must already stand at its seed when a
    // test body begins.
    for (float expected : first)
    {
        EXPECT_FLOAT_EQ(ClPfxRandom::draw(), expected);
    }
    ClPfxRandom::hostReset();
    EXPECT_FLOAT_EQ(ClPfxRandom::draw(), first[0]);
    // Three at once are the next three in order.
    float r[3];
    // The draw just above used up the first number, so these are the second to the fourth.
    ClPfxRandom::draw3(r[0], r[1], r[2]);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(r[i], first[i + 1]);
    }
}

TEST_F(ClPfxPatternTest, ThirtyASecondAtSixtyTicksAlternatesNoneAndOne)
{
    // 30 a second at 1/60 s is half a particle a tick. The half is carried over, so every second
    // tick completes one birth.
    ASSERT_TRUE(start({still(30, 100)}));
    std::vector<unsigned int> made;
    unsigned int before = 0;
    for (int tick = 0; tick < 6; ++tick)
    {
        mSystem.tick(scSixtieth, 1.0f);
        // The difference counts births only as long as nothing dies, which holds for this tenth of
        // a second.
        made.push_back(pattern().mNumParticles - before);
        before = pattern().mNumParticles;
    }
    EXPECT_EQ(made, (std::vector<unsigned int>{0, 1, 0, 1, 0, 1}));
    // After an even number of ticks no half is left over.
    EXPECT_NEAR(pattern().mSpawnDelay, 0.0f, 1e-6f);
    // The counter is kept apart from the linked list, so the two are compared.
    EXPECT_EQ(count(pattern()), pattern().mNumParticles);
}

TEST_F(ClPfxPatternTest, TheLiveCapAndOneShotBurstsLimitWhatIsMade)
{
    struct Case
    {
        const char* mpWhat;
        // Particles per second; 0 makes the pattern a one-shot, which bursts once and stays silent
        // on later ticks.
        uint16_t mRate;
        // The cap on live particles. 40 a second for 0.2 s gives 8, and the second tick can add
        // only the 2 that still fit under 10.
        uint16_t mMax;
        float mDt;
        std::vector<unsigned int> mLive; // after each tick
        float mDelay;                    // accumulator after the last tick
    };
    const Case cases[] = {
        // 8 alive after the first tick, then a count of 5 meets the cap of 10.
        {"cap 10, 8 live, count 5", 40, 10, 0.2f, {8, 10}, 0.0f},
        {"one-shot of 12", 0, 12, scSixtieth, {12, 12, 12}, 0.0f},
        {"nothing may live", 30, 0, 0.1f, {0, 0}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpWhat);
        ASSERT_TRUE(start({still(c.mRate, c.mMax)}));
        std::vector<unsigned int> live;
        for (size_t i = 0; i < c.mLive.size(); ++i)
        {
            mSystem.tick(c.mDt, 1.0f);
            live.push_back(pattern().mNumParticles);
        }
        EXPECT_EQ(live, c.mLive);
        // Births refused by the cap are dropped and not saved up: with a cap of 0, two ticks that
        // are due 3 particles each still leave the accumulator at 0.
        EXPECT_NEAR(pattern().mSpawnDelay, c.mDelay, 1e-5f);
        mSystem.release();
    }
}

TEST_F(ClPfxPatternTest, ARearmedOneShotMakesUpToItsMaximum)
{
    ASSERT_TRUE(start({still(0, 12)}));
    mSystem.tick(scSixtieth, 1.0f);
    ASSERT_EQ(pattern().mNumParticles, 12);
    // Kill all but 4, then start again.
    ClPfxPattern& p = pattern();
    for (int i = 0; i < 8; ++i)
    {
        // killElement only gets the element, so the head pointer and the counter are put right
        // here. The next link is read before the element goes back to its pool.
        ClPfxBasicParticle* e = p.mpPfxElement;
        p.mpPfxElement = e->mpNext;
        --p.mNumParticles;
        ClPfxMachine::killElement(e, 0);
    }
    p.startPattern();
    mSystem.tick(scSixtieth, 1.0f);
    // The 4 survivors count towards the maximum, so the new burst makes 8 and not 12.
    EXPECT_EQ(p.mNumParticles, 12);
}

TEST_F(ClPfxPatternTest, BirthsOfOneTickSpreadBackAlongTheEmittersPath)
{
    PW::Pattern p = still(0, 3);
    // This emitter adds no offset or velocity, so a particle's position is the spawn point it was
    // given.
    p.mEmit = PW::fountainNoPosVel();
    ASSERT_TRUE(start({p}, ClVector3d(10, 0, 0)));
    // The move of 3 units is shared by the 3 births: the first is born at the current position 13,
    // the next at 12 and the last at 11.
    mSystem.updateSpawnPosition(ClVector3d(13, 0, 0));
    mSystem.tick(scSixtieth, 1.0f);
    std::vector<float> xs;
    for (const ClPfxBasicParticle* e = pattern().mpPfxElement; e; e = e->mpNext)
    {
        xs.push_back(e->mPosition.x);
    }
    // Newest first: the third birth sits two units back.
    EXPECT_EQ(xs, (std::vector<float>{11, 12, 13}));
}

TEST_F(ClPfxPatternTest, RelativePatternsEmitAtTheirOriginAndInheritNoMotionAtDtZero)
{
    PW::Pattern p = still(0, 2);
    p.mEmit = PW::fountainNoPos({0, 0, 0}, {0, 0, 0});
    p.mFlags |= PfxFlags::kRelativePos;
    ASSERT_TRUE(start({p}, ClVector3d(5, 5, 5)));
    // Moving the emitter must not show in the particles: in a relative pattern their positions are
    // measured from it and stay 0, while the box below is in world space.
    mSystem.updateSpawnPosition(ClVector3d(8, 5, 5));
    mSystem.tick(scSixtieth, 1.0f);
    for (const ClPfxBasicParticle* e = pattern().mpPfxElement; e; e = e->mpNext)
    {
        EXPECT_EQ(e->mPosition.x, 0.0f);
        EXPECT_EQ(e->mPosition.y, 0.0f);
        EXPECT_EQ(e->mPosition.z, 0.0f);
    }
    // The box is the particles' cubes placed at the pattern.
    EXPECT_FLOAT_EQ(pattern().mBBoxMin.x, 7.0f);
    // The pattern stands at x = 8 and a particle of size 1 reaches 1 to either side, hence 7 to 9.
    EXPECT_FLOAT_EQ(pattern().mBBoxMax.x, 9.0f);

    PW::Pattern moving = still(0, 1);
    moving.mEmit = PW::fountainNoPos({0, 0, 0}, {0, 0, 0});
    mSystem.release();
    ASSERT_TRUE(start({moving}));
    mSystem.setUseRelativeVelocity(true);
    mSystem.updateSpawnPosition(ClVector3d(1, 0, 0));
    // The emitter moved 1 unit in no time, so no finite speed describes it. The newborn must get
    // 0, not an infinite value or NaN that would spread to its position.
    mSystem.tick(0.0f, 1.0f);
    ASSERT_EQ(pattern().mNumParticles, 1);
    EXPECT_EQ(pattern().mpPfxElement->mVelocity.x, 0.0f);
}

TEST_F(ClPfxPatternTest, KillTestsCompareStrictly)
{
    struct Case
    {
        const char* mpWhat;
        // 3000 compares the age, 3001 alpha, 3002 the size and 3003 the fog alpha.
        uint16_t mKill;
        float mThreshold;
        float mLifespan;
        // -1 means that the particle outlives the four ticks. With a lifespan of 0.5 the ages are
        // 0.25, 0.5 and 0.75: at 0.5 it is not yet above the limit, so it dies on the third. Alpha
        // goes 1, 0.5, 0.25, and 0.5 is not below 0.5, so it dies on the second.
        int mTicksToDie; // ticks of 0.25 s
    };
    const Case cases[] = {
        {"age above 0", 3000, 0.0f, 10.0f, 1},
        {"age above the lifespan when the threshold is higher", 3000, 50.0f, 0.5f, 3},
        {"age exactly at the threshold survives", 3000, 0.5f, 10.0f, 3},
        // Alpha starts at 1 and falls by a factor 0.5 a tick.
        {"alpha below 0.5", 3001, 0.5f, 10.0f, 2},
        {"fog alpha below 0.3", 3003, 0.3f, 10.0f, 2},
        // The size of 1 never falls.
        {"scale above its threshold lives on", 3002, 0.5f, 10.0f, -1},
    };
    // With no mover, and with the gravity mover, which ages in its own walk.
    for (const bool gravity : {false, true})
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpWhat);
        SCOPED_TRACE(gravity ? "gravity" : "no mover");
        PW::Pattern p = still(0, 1);
        p.mKill = PW::killTest(c.mKill, c.mThreshold);
        p.mMinLifespan = p.mMaxLifespan = c.mLifespan;
        if (gravity)
        {
            p.mTick1 = PW::gravity({0, 0, -1}, {0, 0, -1}, 0.0f, 0.0f);
        }
        ASSERT_TRUE(start({p}));
        // Born at age 0, which is not above a threshold of 0, so the particle survives its birth
        // tick and the counting starts from there.
        mSystem.tick(0.0f, 1.0f);
        ASSERT_EQ(pattern().mNumParticles, 1);
        int died = -1;
        for (int tick = 1; tick <= 4 && died < 0; ++tick)
        {
            // The second argument scales alpha on each tick. It is 0.5 except for the age tests,
            // where 1 leaves alpha alone.
            mSystem.tick(0.25f, 0.5f * (c.mKill != 3000) + 1.0f * (c.mKill == 3000));
            if (pattern().mNumParticles == 0)
            {
                died = tick;
            }
        }
        EXPECT_EQ(died, c.mTicksToDie);
        mSystem.release();
    }

    // Some of a list die: the rest stay linked, whichever walk ages them.
    for (const bool gravity : {false, true})
    {
        SCOPED_TRACE(gravity ? "gravity" : "no mover");
        PW::Pattern p = still(0, 12);
        // Lifespans spread from 0.1 to 1, so a single tick of 0.5 kills from different places in
        // the list.
        p.mMinLifespan = 0.1f;
        p.mMaxLifespan = 1.0f;
        if (gravity)
        {
            p.mTick1 = PW::gravity({0, 0, -1}, {0, 0, 1}, 0.0f, 0.0f);
        }
        ASSERT_TRUE(start({p}));
        mSystem.tick(0.0f, 1.0f);
        std::vector<float> lives;
        for (const ClPfxBasicParticle* e = pattern().mpPfxElement; e; e = e->mpNext)
        {
            // The survivors are foretold with >=, as an age of 0.5 is not above a lifespan of 0.5.
            if (e->mLifespan >= 0.5f)
            {
                lives.push_back(e->mLifespan);
            }
        }
        // Both outcomes must occur, or the relinking of a partly dead list would go untested.
        ASSERT_GT(lives.size(), 0u);
        ASSERT_LT(lives.size(), 12u);
        mSystem.tick(0.5f, 1.0f);
        std::vector<float> left;
        for (const ClPfxBasicParticle* e = pattern().mpPfxElement; e; e = e->mpNext)
        {
            left.push_back(e->mLifespan);
        }
        // Comparing the sequences checks the order of the remaining links as well as which
        // particles are left.
        EXPECT_EQ(left, lives);
        EXPECT_EQ(pattern().mNumParticles, lives.size());
        mSystem.release();
    }
}

TEST_F(ClPfxPatternTest, BillboardsStepThroughTheirTextures)
{
    struct Case
    {
        const char* mpWhat;
        uint32_t mTextureBits;
        std::vector<int> mShown; // texture at ages 0.5, 1.5, 2.5, 3.5, 4.5 of a 4 s sequence
        // The texture to blend towards. In the last frame, at age 3.5, wrapping leads on to 10,
        // while holding stays at 13.
        std::vector<int> mNext;
        // Seconds for the whole sequence, so four textures in 4 s are shown for 1 s each.
        float mSequence = 4.0f;
        // How far the frame has run: 0.5 at ages half way through a one-second frame.
        float mBlend = 0.5f;
    };
    const Case cases[] = {
        {"wrapping", 0, {10, 11, 12, 13, 10}, {11, 12, 13, 10, 11}},
        {"holding at the end", PfxFlags::kHoldAtEnd, {10, 11, 12, 13, 13}, {11, 12, 13, 13, 13}},
        // Counts past any frame number stop at 2^24, a whole number of laps.
        {"a sequence too short to count", 0, {10, 10, 10, 10, 10}, {11, 11, 11, 11, 11}, 1e-30f, 0.0f},
        {"too short, holding", PfxFlags::kHoldAtEnd, {13, 13, 13, 13, 13}, {13, 13, 13, 13, 13}, 1e-30f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpWhat);
        PW::Pattern p = still(0, 1);
        p.maTexture = {10, 11, 12, 13};
        p.mTextureBits = c.mTextureBits;
        p.mTimeForAnimSeq = c.mSequence;
        ParticleWriter writer = writerOf({p});
        // The textures index this table up to 13, so it needs 14 entries.
        writer.maRect.resize(14, {0, 0, 1, 1});
        ASSERT_TRUE(load(writer));
        ASSERT_TRUE(ClPfxMachine::initializeSystem(&mSystem, "Test"));
        ClMatrix identity;
        identity.loadIdentity();
        mSystem.startSystem(ClVector3d(0, 0, 0), identity);
        mSystem.tick(0.0f, 1.0f);
        std::vector<int> shown;
        std::vector<int> next;
        // Half a frame first, so that the readings fall in the middle of frames and rounding at a
        // frame's edge cannot change them.
        mSystem.tick(0.5f, 1.0f);
        for (int i = 0; i < 5; ++i)
        {
            shown.push_back(pattern().mpPfxElement->mBillboard.mTexture);
            next.push_back(pattern().mpPfxElement->mBillboard.mNextTexture);
            EXPECT_NEAR(pattern().mpPfxElement->mBillboard.mTexBlend, c.mBlend, 1e-5f);
            mSystem.tick(1.0f, 1.0f);
        }
        EXPECT_EQ(shown, c.mShown);
        EXPECT_EQ(next, c.mNext);
        mSystem.release();
        // Each case loads a binary of its own, so the machine is shut down before the next load.
        ClPfxMachine::terminate();
    }
}

TEST_F(ClPfxPatternTest, ADyingPatternThatMustKillFadesEveryParticleOut)
{
    for (const bool needToKill : {true, false})
    {
        SCOPED_TRACE(needToKill);
        PW::Pattern p = still(0, 5);
        if (needToKill)
        {
            p.mFlags |= PfxFlags::kNeedToKill;
        }
        ASSERT_TRUE(start({p}));
        mSystem.tick(scSixtieth, 1.0f);
        ASSERT_EQ(pattern().mNumParticles, 5);
        // From here on the pattern is dying and makes no more particles. With the flag set, alpha
        // falls by 0.25 a second from 1.
        mSystem.softKill();
        for (int i = 0; i < 4; ++i)
        {
            mSystem.tick(1.0f, 1.0f);
        }
        // Alpha reaches exactly 0 after four seconds: not yet below it.
        EXPECT_EQ(pattern().mNumParticles, 5);
        mSystem.tick(0.1f, 1.0f);
        // Without the flag nothing takes these particles away, so the pattern stays in the dying
        // state for as long as they live.
        EXPECT_EQ(pattern().mNumParticles, needToKill ? 0 : 5);
        EXPECT_EQ(pattern().mState, needToKill ? ClPfxPattern::STATE_DEAD : ClPfxPattern::STATE_DYING);
        // The system counts as dead only once its pattern is, and that waits for the last particle
        // to go.
        EXPECT_EQ(mSystem.isDead(), needToKill);
        mSystem.release();
    }
}

TEST_F(ClPfxPatternTest, MoversAdvanceFirstAndReportWhetherTheyMoved)
{
    // Drag -1 and no acceleration: velocity times (1 - dt) after the position step.
    PW::Pattern drag = still(0, 1);
    drag.mEmit = PW::fountain({2, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 0, 0});
    drag.mTick1 = PW::gravity({0, 0, 0}, {0, 0, 0}, -1.0f, 0.0f);
    ASSERT_TRUE(start({drag}));
    // The position takes its step with the old velocity, 2 * 0.5 = 1, and only then does drag cut
    // the velocity to 2 * (1 - 0.5) = 1. The other order would end at x = 0.5.
    mSystem.tick(0.5f, 1.0f);
    const ClPfxBasicParticle* e = pattern().mpPfxElement;
    EXPECT_FLOAT_EQ(e->mPosition.x, 1.0f);
    EXPECT_FLOAT_EQ(e->mVelocity.x, 1.0f);
    mSystem.release();

    // A geometry mover on billboards and the collision tick report false, so
    // the default mover moves them and builds the box.
    for (const uint16_t id : {uint16_t(2005), uint16_t(2016), uint16_t(2001)})
    {
        SCOPED_TRACE(id);
        PW::Pattern p = still(0, 1);
        p.mEmit = PW::fountain({0, 0, 4}, {0, 0, 4}, {0, 0, 0}, {0, 0, 0});
        p.mTick1 = id == 2005 ? PW::gravityVector(2005, {0, 0, -10}) : PW::plain(id, 8);
        ASSERT_TRUE(start({p}));
        mSystem.tick(0.25f, 1.0f);
        EXPECT_FLOAT_EQ(pattern().mpPfxElement->mPosition.z, 1.0f);
        // Still 4, so the acceleration of -10 given to mover 2005 was not applied. The default
        // mover's step is 4 * 0.25 = 1, and the size of 1 makes the box 0 to 2.
        EXPECT_FLOAT_EQ(pattern().mpPfxElement->mVelocity.z, 4.0f);
        EXPECT_FLOAT_EQ(pattern().mBBoxMin.z, 0.0f);
        EXPECT_FLOAT_EQ(pattern().mBBoxMax.z, 2.0f);
        mSystem.release();
    }

    // Z gravity changes only z, after the step.
    PW::Pattern z = still(0, 1);
    z.mEmit = PW::fountain({1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0});
    z.mTick1 = PW::zGravity(-8.0f);
    ASSERT_TRUE(start({z}));
    mSystem.tick(0.5f, 1.0f);
    // The new velocity of -8 * 0.5 = -4 comes too late for this tick's step, so z has not moved
    // yet.
    EXPECT_FLOAT_EQ(pattern().mpPfxElement->mPosition.z, 0.0f);
    EXPECT_FLOAT_EQ(pattern().mpPfxElement->mVelocity.z, -4.0f);
    EXPECT_FLOAT_EQ(pattern().mpPfxElement->mVelocity.x, 1.0f);
}

TEST_F(ClPfxPatternTest, GravityDrawsThreeNumbersPerParticleEvenAtDtZero)
{
    ClPfxRandom::hostReset();
    std::vector<float> draws;
    // The largest case uses 3 * 13 = 39 numbers and then looks at index 39, so 40 are recorded.
    for (int i = 0; i < 40; ++i)
    {
        draws.push_back(ClPfxRandom::draw());
    }
    // A spread of accelerations uses its draws; a fixed one only moves the
    // generator on, by as many.
    for (const float top : {1.0f, 0.0f})
    {
        SCOPED_TRACE(top);
        for (const uint16_t made : {uint16_t(1), uint16_t(2), uint16_t(13)})
        {
            PW::Pattern p = still(0, made);
            // An emitter that draws nothing itself, so that the numbers used up are the mover's
            // alone.
            p.mEmit = PW::fountainNoPosVel();
            p.mTick1 = PW::gravity({0, 0, 0}, {top, top, top}, 0.0f, 0.0f);
            ClPfxRandom::hostReset();
            ASSERT_TRUE(start({p}));
            mSystem.tick(0.0f, 1.0f);
            ASSERT_EQ(pattern().mNumParticles, made);
            // The next number tells how far the generator has moved. Skipping the draws when the
            // acceleration is fixed or dt is 0 would shift the numbers of whatever draws next.
            EXPECT_EQ(ClPfxRandom::draw(), draws[3u * made]);
            EXPECT_EQ(pattern().mpPfxElement->mVelocity.x, 0.0f);
            mSystem.release();
        }
    }
}

TEST_F(ClPfxPatternTest, GeneralCurvesRunFromBirthThroughTheBaseToDeath)
{
    PW::Curves curves;
    curves.mAlphaBirth = 0.0f;
    // Times in these curves are fractions of the lifespan. Alpha climbs from 0 to its base by t =
    // 1/4 and falls from t = 3/4, so t = 1/8 and t = 7/8 both lie half way, at 0.5.
    curves.mFadeInEnd = 0.25f;
    curves.mFadeOutStart = 0.75f;
    curves.mAlphaDeath = 0.0f;
    curves.mSizeBirth = 0.0f;
    // At t = 1/8 a quarter of the growth is done: 0.25 * 2 = 0.5. Shrinking would start at t = 1,
    // so the size is still 2 at t = 7/8.
    curves.mGrowEnd = 0.5f;
    curves.mShrinkStart = 1.0f;
    // From t = 1/2 the colour runs from red to blue. At t = 7/8 it has covered 0.375 / 0.5 = 0.75
    // of the way, leaving red at 0.25 and blue at 0.75.
    curves.mColourStart = 0.5f;
    curves.mStartColour = {255, 0, 0};
    curves.mEndColour = {0, 0, 255};
    PW::Pattern p = still(0, 1);
    p.mMinLifespan = p.mMaxLifespan = 4.0f;
    p.mMinSize = p.mMaxSize = 2.0f;
    p.mTick1 = PW::generalNoChange(curves);
    ASSERT_TRUE(start({p}));
    mSystem.tick(0.0f, 1.0f);
    struct Step
    {
        float mDt;
        float mAlpha, mSize, mRed, mBlue;
    };
    // Ages 0.5, 2, 3.5: t = 1/8, 1/2, 7/8.
    const Step steps[] = {
        {0.5f, 0.5f, 0.5f, 1.0f, 1.0f}, {1.5f, 1.0f, 2.0f, 1.0f, 0.0f}, {1.5f, 0.5f, 2.0f, 0.25f, 0.75f}};
    for (const Step& s : steps)
    {
        // The curves see the age before the tick adds to it: a tick of 0 shows them at this age.
        mSystem.tick(s.mDt, 1.0f);
        mSystem.tick(0.0f, 1.0f);
        const ClPfxBasicParticle* e = pattern().mpPfxElement;
        SCOPED_TRACE(e->mAge);
        EXPECT_NEAR(e->mAlpha, s.mAlpha, 1e-5f);
        EXPECT_NEAR(e->mSize, s.mSize, 1e-5f);
        EXPECT_NEAR(e->mColor.x, s.mRed, 1e-5f);
        // Blue is compared only from t = 1/2 on, where the colour curve begins.
        if (e->mAge >= 2.0f)
        {
            EXPECT_NEAR(e->mColor.z, s.mBlue, 1e-5f);
        }
    }
}

TEST_F(ClPfxPatternTest, ATrailKeepsItsSamplesNewestFirst)
{
    PW::Pattern p = still(0, 1);
    p.mTick1 = PW::gravityVector(2004, {0, 0, 0});
    p.mFlags |= PfxFlags::drawType(1);
    p.mEmit = PW::fountain({1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0});
    ASSERT_TRUE(start({p}));
    mSystem.tick(0.0f, 1.0f);
    ClPfxBasicParticle* head = pattern().mpPfxElement;
    ASSERT_NE(head, nullptr);
    // The trail emitter makes chain heads; this head is built by hand.
    pattern().mElementKind = ClPfxParams::PARTICLE_TYPE_BILLBOARD_TRAIL;
    // Three samples, built as the trail emitter will.
    ClPfxBasicParticle* samples[3];
    for (ClPfxBasicParticle*& s : samples)
    {
        // Taken straight from the pool, so the links are set by hand before use. The position of
        // -1 marks a sample that the mover has not written yet.
        s = ClPfxMachine::emitElement();
        s->mpNext = nullptr;
        s->mPosition = {-1, -1, -1};
    }
    for (int i = 0; i < 3; ++i)
    {
        // Linked both ways: the mover takes samples off the end, for which it needs the one before
        // the last.
        samples[i]->mSample.mpPrevSample = i > 0 ? samples[i - 1] : nullptr;
        samples[i]->mSample.mpNextSample = i < 2 ? samples[i + 1] : nullptr;
    }
    head->mChain.mpFirstSample = samples[0];
    head->mChain.mpLastSample = samples[2];
    head->mChain.mNumSamples = 3;
    // The head and its 3 samples leave 60 of the 64 elements free, so asking for 61 must fail.
    const bool freeBefore = ClPfxMachine::elementsFree(64 - 4 + 1);
    mSystem.tick(1.0f, 1.0f);
    // No new element is taken: the oldest sample is moved to the front and given the head's
    // position from before the step. The order 0, 1, 2 becomes 2, 0, 1.
    EXPECT_EQ(head->mChain.mpFirstSample, samples[2]);
    EXPECT_EQ(head->mChain.mpLastSample, samples[1]);
    EXPECT_EQ(samples[2]->mSample.mpNextSample, samples[0]);
    EXPECT_EQ(samples[1]->mSample.mpNextSample, nullptr);
    EXPECT_EQ(samples[2]->mPosition.x, 0.0f); // where the head was
    EXPECT_EQ(head->mPosition.x, 1.0f);
    EXPECT_FALSE(freeBefore);
    // Killing the head returns its samples too.
    mSystem.hardKill();
    // All 64 are free again only if the chain was followed. Returning the head alone would lose 3
    // elements.
    EXPECT_TRUE(ClPfxMachine::elementsFree(64));
}
TEST_F(ClPfxPatternTest, ElementsGoBackByWhatTheirEmitterMadeWhateverTheDrawType)
{
    // A fountain makes plain elements: under a chain or geometry draw type
    // they are neither walked as chains nor sent to the geometry pool.
    for (const uint32_t drawType : {1u, 2u, 3u, 5u})
    {
        SCOPED_TRACE(drawType);
        PW::Pattern p = still(0, 8);
        p.mEmit = PW::fountain({0, 0, 1}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0});
        // Movers meant for trails and for geometry, set on plain elements: whichever one the draw
        // type seems to call for must leave them alone.
        p.mTick1 = PW::gravityVector(2004, {0, 0, -1});
        p.mTick2 = PW::gravityVector(2005, {0, 0, -1});
        p.mFlags |= PfxFlags::drawType(drawType);
        p.mMinLifespan = p.mMaxLifespan = 0.5f;
        ASSERT_TRUE(start({p}));
        mSystem.tick(0.1f, 1.0f);
        ASSERT_EQ(pattern().mNumParticles, 8);
        // One default step at the emitted velocity, 1 * 0.1.
        EXPECT_FLOAT_EQ(pattern().mpPfxElement->mPosition.z, 0.1f);
        // Ten more ticks bring the age to about 1.1, well past the lifespan of 0.5.
        for (int i = 0; i < 10; ++i)
        {
            mSystem.tick(0.1f, 1.0f);
        }
        EXPECT_EQ(pattern().mNumParticles, 0);
        EXPECT_TRUE(ClPfxMachine::elementsFree(64));
        unsigned int geometry = 0;
        // Empties the geometry pool to count it. More elements than its fixed size would mean that
        // plain ones had been returned to it. Nothing is handed back here, so the count holds in
        // the next round only because the pool is filled again before it.
        while (ClPfxMachine::emitGeometryElement())
        {
            ++geometry;
        }
        EXPECT_EQ(geometry, ClPfxMachine::scGeomParticles);
        mSystem.release();
    }
}
} // namespace
