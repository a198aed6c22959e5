/*
 * Checks the life of a particle system: how its patterns start and end, how pattern slots are
 * borrowed and returned, which render pass a pattern gets and how the system's light moves through
 * its states. Most tests write a system file in memory, load it, initialise and start the system,
 * then step it with tick and compare the states. The one system of the fixture is reused between
 * cases, so each case ends with release, which also hands its pattern slots back to the shared
 * pool.
 */
#include "QzEngine/Graphics/Particle/ClPfxSystem.h"

#include "QzEngine/Graphics/Particle/ParticleFixture.h"

namespace
{
using PW = ParticleWriter;

class ClPfxSystemTest : public ParticleTest
{
protected:
    static PW::Pattern triggered(uint32_t start, uint32_t startArg, uint32_t end = PfxFlags::kNever,
                                 uint32_t endArg = 0)
    {
        PW::Pattern p = still(0, 1);
        // Replaces the flags from still rather than adding to them, so a pattern has just these
        // two triggers unless the caller adds more. The meaning of an argument depends on its
        // trigger: float bits of seconds for kTimeDelay, a pattern number counted from 1 for
        // kOnAlive and kOnDead.
        p.mFlags = PfxFlags::startSeq(start) | PfxFlags::endSeq(end);
        p.mStartSeq = startArg;
        p.mEndSeq = endArg;
        return p;
    }
};

TEST_F(ClPfxSystemTest, PatternsStartByTheirTriggers)
{
    struct Case
    {
        const char* mpWhat;
        PW::Pattern mSecond;
        std::vector<int> mStates; // of the second pattern after each tick of 0.5 s
    };
    // Each list has one state per tick, 0 for waiting and 1 for running. With a delay of 1 second
    // the pattern still waits at 0.5 and runs at 1.0, so reaching the delay exactly is enough. The
    // on-alive cases run after a single tick, so the second pattern sees particles that the first
    // emitted in that same tick.
    const Case cases[] = {
        {"immediately", triggered(PfxFlags::kImmediate, 0), {1, 1}},
        {"never", triggered(PfxFlags::kNever, 0), {0, 0}},
        {"after a second", triggered(PfxFlags::kTimeDelay, PW::bits(1.0f)), {0, 1, 1}},
        {"when the first has particles", triggered(PfxFlags::kOnAlive, 1), {1}},
        // Pattern numbers outside 1..8 mean the first slot in use.
        {"on alive of number 0", triggered(PfxFlags::kOnAlive, 0), {1}},
        {"on alive of number 9", triggered(PfxFlags::kOnAlive, 9), {1}},
        {"on alive of an empty slot", triggered(PfxFlags::kOnAlive, 5), {0, 0}},
        // The first ends by its own trigger after a second and fades out at once.
        {"when the first is dead", triggered(PfxFlags::kOnDead, 1), {0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpWhat);
        PW::Pattern first = triggered(PfxFlags::kImmediate, 0, PfxFlags::kTimeDelay, PW::bits(1.0f));
        first.mFlags |= PfxFlags::kNeedToKill;
        first.maMinColor[3] = first.maMaxColor[3] = 0; // alpha 0: gone at the first fade
        ASSERT_TRUE(start({first, c.mSecond}));
        std::vector<int> states;
        for (size_t i = 0; i < c.mStates.size(); ++i)
        {
            // The number of expected states also sets how many ticks a case runs.
            mSystem.tick(0.5f, 1.0f);
            states.push_back(pattern(1).mState);
        }
        EXPECT_EQ(states, c.mStates);
        mSystem.release();
    }
}

TEST_F(ClPfxSystemTest, SelfKillAndDeathFollowThePatternsInUse)
{
    ASSERT_TRUE(start({triggered(PfxFlags::kImmediate, 0, PfxFlags::kTimeDelay, PW::bits(1.0f)),
                       triggered(PfxFlags::kImmediate, 0, PfxFlags::kTimeDelay, PW::bits(2.0f))}));
    // True only when every pattern in use has an end that comes by itself. One pattern that ends
    // never, as in the second system, makes it false.
    EXPECT_TRUE(mSystem.authoredToSelfKill());
    mSystem.release();
    ASSERT_TRUE(start({triggered(PfxFlags::kImmediate, 0, PfxFlags::kTimeDelay, PW::bits(1.0f)),
                       triggered(PfxFlags::kImmediate, 0, PfxFlags::kNever)}));
    EXPECT_FALSE(mSystem.authoredToSelfKill());
    mSystem.release();

    // No pattern in use: dead at once, its box the spawn point.
    ASSERT_TRUE(start({}, ClVector3d(1, 2, 3)));
    EXPECT_TRUE(mSystem.isDead());
    EXPECT_TRUE(mSystem.authoredToSelfKill());
    EXPECT_EQ(mSystem.mBBoxMin, ClVector3d(1, 2, 3));
    EXPECT_EQ(mSystem.mBBoxMax, ClVector3d(1, 2, 3));
}

TEST_F(ClPfxSystemTest, ThePatternPoolLendsWhatItHoldsAndAShortPoolLeavesSlotsEmpty)
{
    ASSERT_TRUE(ClPfxPatternPool::initialize(1));
    ClPfxPatternPoolElement* element = ClPfxPatternPool::get();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(ClPfxPatternPool::get(), nullptr);
    ClPfxPatternPool::release(element);
    EXPECT_EQ(ClPfxPatternPool::get(), element);
    // The peak counts elements lent at the same time. Two were handed out in turn, but never
    // together, so it stays 1.
    EXPECT_EQ(ClPfxPatternPool::getPeakUsedCount(), 1u);
    ClPfxPatternPool::release(element);

    ASSERT_TRUE(load(writerOf({still(0, 1), still(0, 1), still(0, 1)})));
    // Three patterns compete for two slots. The pool is set up again after load and before
    // initializeSystem, which is the call that borrows from it.
    ASSERT_TRUE(ClPfxPatternPool::initialize(2));
    ASSERT_TRUE(ClPfxMachine::initializeSystem(&mSystem, "Test"));
    EXPECT_NE(mSystem.getPattern(1), nullptr);
    // A missing slot isn't a failure: initializeSystem still returned true, and the third pattern
    // is simply null. Callers of getPattern must allow for that.
    EXPECT_EQ(mSystem.getPattern(2), nullptr);
    EXPECT_EQ(ClPfxPatternPool::getUsedCount(), 2u);
    mSystem.release();
    EXPECT_EQ(ClPfxPatternPool::getUsedCount(), 0u);
    // An unknown system name and a null system are both refused with false.
    EXPECT_FALSE(ClPfxMachine::initializeSystem(&mSystem, "Nothing"));
    EXPECT_FALSE(ClPfxMachine::initializeSystem(nullptr, "Test"));
}

TEST_F(ClPfxSystemTest, TheRenderPassComesFromBloomOffscreenAndEarlyDraw)
{
    struct Case
    {
        bool mbBloom;
        bool mbOffscreen;
        bool mbEarly;
        int mPass;
    };
    // The cases run in order of priority: bloom beats offscreen, offscreen beats early draw, and a
    // pattern with none of them gets pass 2. The first case sets all three flags to show that
    // bloom wins.
    const Case cases[] = {
        {true, true, true, 3}, {false, true, true, 1}, {false, false, true, 0}, {false, false, false, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mPass);
        PW::Pattern p = still(0, 1);
        if (c.mbEarly)
        {
            p.mFlags |= PfxFlags::kEarlyDraw;
        }
        ParticleWriter writer = writerOf({p});
        writer.maSystem[0].mbBloom = c.mbBloom;
        writer.maSystem[0].mbCanUseOffscreenBuffer = c.mbOffscreen;
        ASSERT_TRUE(load(writer));
        ASSERT_TRUE(ClPfxMachine::initializeSystem(&mSystem, "Test"));
        EXPECT_EQ(pattern().mRenderPass, c.mPass);
        // No tick containers were written, so both slots must say so explicitly.
        EXPECT_EQ(pattern().mTick1ParamType, ClPfxPattern::scTickNone);
        EXPECT_EQ(pattern().mTick2ParamType, ClPfxPattern::scTickNone);
        mSystem.release();
    }
}

TEST_F(ClPfxSystemTest, TheLightRampsInHoldsAndRampsOut)
{
    ParticleWriter writer = writerOf({still(0, 1)});
    PW::Light& light = writer.maSystem[0].mLight;
    light.mType = 2; // flicker
    light.mStart = PfxFlags::kImmediate;
    light.mEnd = PfxFlags::kTimeDelay;
    light.mEndArg = PW::bits(1.0f);
    light.mRadius = 4.0f;
    // A ramp-in of 0 means full strength at once, so the light goes from created to on without a
    // tick in between.
    light.mRampIn = 0.0f;
    light.mRampOut = 1.0f;
    light.mOffset = {0, 0, 1};
    ASSERT_TRUE(load(writer));
    ASSERT_TRUE(ClPfxMachine::initializeSystem(&mSystem, "Test"));
    ClMatrix identity;
    identity.loadIdentity();
    mSystem.startSystem(ClVector3d(2, 0, 0), identity);

    std::vector<int> states;
    for (int i = 0; i < 6; ++i)
    {
        mSystem.tick(0.5f, 1.0f);
        states.push_back(mSystem.mLightState);
        if (i == 0)
        {
            // The handle is valid from the first tick, while the light is still in state 1.
            ASSERT_GE(mSystem.mLightHandle, 0);
            const ClEngineLight* made = ClDynamicLightManager::getEngineLight(mSystem.mLightHandle);
            ASSERT_NE(made, nullptr);
        }
    }
    // Created, on at the first tick with age above 0, ends once more than a
    // second has passed since it was made, ramps out over one and is freed.
    EXPECT_EQ(states, (std::vector<int>{1, 2, 2, 3, 3, 3}));
    // The sixth tick falls just one second after the ramp out began and the light is still in
    // state 3. Another 0.6 seconds takes it past the ramp, which frees the light and resets the
    // handle to -1.
    mSystem.tick(0.6f, 1.0f);
    EXPECT_EQ(mSystem.mLightState, 4);
    EXPECT_EQ(mSystem.mLightHandle, -1);
}

TEST_F(ClPfxSystemTest, ASoftKillBeforeTheLightStartsTurnsItOff)
{
    ParticleWriter writer = writerOf({still(0, 1)});
    writer.maSystem[0].mLight.mType = 1;
    writer.maSystem[0].mLight.mStart = PfxFlags::kTimeDelay;
    // The start lies at 5 seconds, well beyond the single tick of 0.5, so no light has been made
    // when the soft kill comes.
    writer.maSystem[0].mLight.mStartArg = PW::bits(5.0f);
    ASSERT_TRUE(load(writer));
    ASSERT_TRUE(ClPfxMachine::initializeSystem(&mSystem, "Test"));
    ClMatrix identity;
    identity.loadIdentity();
    mSystem.startSystem(ClVector3d(0, 0, 0), identity);
    mSystem.tick(0.5f, 1.0f);
    mSystem.softKill();
    // The state jumps straight to 4, the same end state as after a full ramp out, so the light
    // can't start later during the soft kill.
    EXPECT_EQ(mSystem.mLightState, 4);
    EXPECT_EQ(mSystem.mLightHandle, -1);
    EXPECT_TRUE(mSystem.mbInSoftKill);
}
} // namespace
