// The emitters beyond the fountains: rings, ellipsoid, line sequence,
// geometry and quads, trails, flames and bolts.
#include <cmath>

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Particle/ClPfxBasicParticle.h"
#include "QzEngine/Graphics/Particle/ClPfxFile.h"
#include "QzEngine/Graphics/Particle/ParticleFixture.h"
#include "support/PropWriter.h"

namespace
{
using PW = ParticleWriter;
// Radians per degree. Emitter and quad angles here are in degrees, while std::cos, std::sin and
// ClMatrix::rotate are given radians.
constexpr float scDegrees = 0.01745329238474369f;

// The tests share one order of calls: start a burst, adjust pattern() if the case needs it, tick
// once so that the burst is born, then look at particles() before the system is released.
class ClPfxEmitterTest : public ParticleTest
{
protected:
    // A one-shot pattern of `made` particles from `emit`.
    static PW::Pattern burst(const PW::Container& emit, uint16_t made, uint32_t drawType = 0)
    {
        // A rate of 0 with a maximum of `made` gives a one-shot: the whole burst is born on the
        // first tick and no later tick adds to it.
        PW::Pattern p = still(0, made);
        p.mEmit = emit;
        // Or-ed in, so the flags that still() has set stay. The draw type has to suit the emitter:
        // the tests below use 1 for trails and flames, 2 for geometry, 3 for bolts and 4 for
        // quads.
        p.mFlags |= PfxFlags::drawType(drawType);
        return p;
    }
    // The pattern's particles, oldest first.
    std::vector<const ClPfxBasicParticle*> particles()
    {
        // These point at the live elements, not at copies, so the list is good only until the
        // particles are killed or released.
        std::vector<const ClPfxBasicParticle*> all;
        for (const ClPfxBasicParticle* e = pattern().mpPfxElement; e; e = e->mpNext)
        {
            // The pattern's list runs newest first, so inserting at the front turns it into birth
            // order.
            all.insert(all.begin(), e);
        }
        return all;
    }
};

ClVector3d at(const ClPfxVec3& v)
{
    return ClVector3d(v.x, v.y, v.z);
}

// The tolerance is absolute and applies to each axis by itself. Angles that went through a matrix
// need a wider one than positions do.
void expectNear(const ClVector3d& got, const ClVector3d& want, float within = 1e-4f)
{
    for (int a = 0; a < 3; ++a)
    {
        EXPECT_NEAR(got.v[a], want.v[a], within) << "axis " << a;
    }
}

TEST_F(ClPfxEmitterTest, RingsTurnByAnEvenShareAndWrapOnce)
{
    struct Case
    {
        // Degrees, and degrees per second. The start angle is written into the emitter's variable,
        // and with a tick of one second the speed is also the whole turn of the burst.
        float mStart, mSpeed;
        uint16_t mMade;
        std::vector<float> mAngles; // of the particles, in birth order
        // What the emitter leaves in mEmitVar[0] for the next tick, after adding or taking off 360
        // at most once.
        float mStored;
    };
    // A turn of 90 shared by three births gives steps of 30, hence 30, 60 and 90. 350 + 20 places
    // its particle at 370 and then stores 10; 10 - 20 stores 350. 800 is still 440 after the
    // single subtraction, which shows that the wrap is no full modulo.
    const Case cases[] = {
        {0, 90, 3, {30, 60, 90}, 90},
        {350, 20, 1, {370}, 10},
        {10, -20, 1, {-10}, 350},
        {0, 800, 1, {800}, 440},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mStart + c.mSpeed);
        ASSERT_TRUE(start({burst(PW::circle(2.0f, c.mSpeed, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}), c.mMade)}));
        // Must come after start, which sets the pattern up, and before the tick, in which the
        // emitter reads it.
        pattern().mEmitVar[0] = c.mStart;
        mSystem.tick(1.0f, 1.0f);
        const auto made = particles();
        ASSERT_EQ(made.size(), c.mAngles.size());
        for (size_t i = 0; i < made.size(); ++i)
        {
            // The unwrapped angle serves as it is, since 370 and 10 degrees have the same sine and
            // cosine.
            const float a = c.mAngles[i] * scDegrees;
            // On the ring about the spawn point plus the centre offset.
            expectNear(at(made[i]->mPosition), ClVector3d(2 * std::cos(a), 2 * std::sin(a), 1));
        }
        EXPECT_FLOAT_EQ(pattern().mEmitVar[0], c.mStored);
        mSystem.release();
    }

    // The expanding ring: radius 1 in the X-Y plane, moving outward at
    // (end - start) x dt.
    ASSERT_TRUE(start({burst(PW::circleExpanding(1.0f, 3.0f, 90.0f, {0, 0, 5}), 2)}, ClVector3d(10, 0, 0)));
    // The radii 1 and 3 give a speed of 2 / 60 = 0.0333. The mover applies it for another 1/60 s,
    // so the particles already stand about 0.00056 outside the ring and the check has to take that
    // step back.
    mSystem.tick(1.0f / 60.0f, 1.0f);
    for (const ClPfxBasicParticle* e : particles())
    {
        // Born on the ring, then moved once by the default mover.
        const ClVector3d out = at(e->mPosition) - at(e->mVelocity) * (1.0f / 60.0f) - ClVector3d(10, 0, 5);
        EXPECT_NEAR(out.magnitude3d(), 1.0f, 1e-5f);
        EXPECT_NEAR(at(e->mVelocity).magnitude3d(), 2.0f / 60.0f, 1e-6f);
        // As `out` has length 1, the product equals the speed only if both vectors point the same
        // way. An inward velocity would give the same number with a minus sign.
        EXPECT_NEAR(dotProduct3d(out, at(e->mVelocity)), 2.0f / 60.0f, 1e-6f) << "pointing away from the centre";
    }
}

TEST_F(ClPfxEmitterTest, AnEllipsoidOfPolarAngleZeroEmitsAtItsPole)
{
    PW::Ellipsoid e;
    e.mMinRadii = {1, 2, 3};
    // The z radius is 3 in both bounds, so the pole's height is fixed although x and y are drawn
    // from a range.
    e.mMaxRadii = {4, 5, 3};
    e.maMinAngles = {0, 0};
    // The second angle is the polar one. At 0 its sine removes the drawn x and y radii, so
    // whatever the first angle is, the point is (0, 0, 3) plus the offset (0, 1, 0).
    e.maMaxAngles = {360, 0};
    e.mOffset = {0, 1, 0};
    ASSERT_TRUE(start({burst(PW::ellipsoid(e), 5)}));
    mSystem.tick(0.1f, 1.0f);
    ASSERT_EQ(particles().size(), 5u);
    for (const ClPfxBasicParticle* p : particles())
    {
        expectNear(at(p->mPosition), ClVector3d(0, 1, 3));
    }
    // On the equator the radii are those drawn.
    e.maMinAngles = {0, 90};
    // With the first angle at 0 and the polar angle at 90, x is the drawn radius itself, between 1
    // and 4, and z is 3 times a cosine that is 0 but for rounding.
    e.maMaxAngles = {0, 90};
    ASSERT_TRUE(start({burst(PW::ellipsoid(e), 5)}));
    mSystem.tick(0.1f, 1.0f);
    for (const ClPfxBasicParticle* p : particles())
    {
        EXPECT_GE(p->mPosition.x, 1.0f - 1e-5f);
        EXPECT_LE(p->mPosition.x, 4.0f + 1e-5f);
        EXPECT_NEAR(p->mPosition.z, 0.0f, 1e-5f);
    }
}

TEST_F(ClPfxEmitterTest, TheLineSequenceStepsAlongItsSegmentAndSetsTheSharedRate)
{
    // One-shot bursts of 4 at a still emitter, step 0.25, from (0,0,0) to (4,0,0).
    ASSERT_TRUE(start({burst(PW::lineSequence({0, 0, 0}, {4, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.25f), 4)}));
    std::vector<float> xs;
    for (int round = 0; round < 2; ++round)
    {
        mSystem.tick(0.1f, 1.0f);
        for (const ClPfxBasicParticle* p : particles())
        {
            xs.push_back(p->mPosition.x);
        }
        // Only the particles go; the position along the segment in mEmitVar[0] has to outlive the
        // kill and the restart, or the second round would begin at x = 0 again.
        mSystem.hardKill();
        pattern().startPattern();
        pattern().mbOneShotReady = true;
    }
    // The first burst takes t = 0, 0.25, 0.5 and 0.75. The second goes on with t = 1, which is
    // kept as the end of the segment, and the step after it wraps 1.25 to 0.25 and not to 0.
    EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 3, 4, 1, 2, 3})) << "t = 0 does not recur";

    struct Case
    {
        float mMoved;
        // The distance moved divided by 0.002, with the fraction cut off. The float nearest 0.002
        // is slightly above it, so a move of 1 comes out just under 500 and gives 499, while 0.1
        // rounds to a full 50. For 200 the low 16 bits of 99999 are 34463.
        uint16_t mRate;
    };
    // 200 / 0.002 is 99999, kept in its low 16 bits.
    const Case cases[] = {{1.0f, 499}, {0.1f, 50}, {200.0f, uint16_t(99999 & 0xFFFF)}, {0.0f, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mMoved);
        // Two updates are needed: the first puts the previous position at the origin, so that the
        // second is a move of exactly mMoved whatever the last case left behind.
        mSystem.updateSpawnPosition(ClVector3d(0, 0, 0));
        mSystem.updateSpawnPosition(ClVector3d(c.mMoved, 0, 0));
        // The emitter runs and writes the rate even on a tick of no length.
        mSystem.tick(0.0f, 1.0f);
        // Read from the pattern's parameters, which were loaded with a rate of 0: the emitter
        // overwrites them in place.
        EXPECT_EQ(pattern().mpPatternParams->mSpawnPerSecond.get(), c.mRate);
    }

    // A step too large for single steps still ends, inside 0..1.
    ASSERT_TRUE(start({burst(PW::lineSequence({0, 0, 0}, {4, 0, 0}, {0, 0, 0}, {0, 0, 0}, 3e9f), 3)}));
    // Near 3e9 neighbouring floats are 256 apart, so taking 1 off leaves the value as it was. A
    // loop that only subtracted 1 until t fits would never return from this tick.
    mSystem.tick(0.1f, 1.0f);
    EXPECT_GE(pattern().mEmitVar[0], 0.0f);
    EXPECT_LE(pattern().mEmitVar[0], 1.0f);
}

TEST_F(ClPfxEmitterTest, QuadsStoreTheirCompositeAnglesAndKeepTheirCornerBox)
{
    struct Case
    {
        // Degrees. The stored angles lie within -180 to 180, so 200 about x is kept as 200 - 360 =
        // -160, which is the same orientation.
        ClVector3d mDrawn, mStored;
    };
    const Case cases[] = {{{30, 0, 0}, {30, 0, 0}}, {{200, 0, 0}, {-160, 0, 0}}, {{0, 0, 45}, {0, 0, 45}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mDrawn.x);
        PW::Oriented o;
        // Equal bounds leave the random draw nothing to choose, here and wherever a minimum and
        // maximum are set together below.
        o.mMinAngles = o.mMaxAngles = {c.mDrawn.x, c.mDrawn.y, c.mDrawn.z};
        o.mMinSpin = o.mMaxSpin = {5, 6, 7};
        ASSERT_TRUE(start({burst(PW::fountainQuad(o, {}, {-1, -1, 0}, {1, 1, 2}), 1, 4)}));
        // A tick of 0 gives birth to the quad without letting its spin turn the angles under test.
        mSystem.tick(0.0f, 1.0f);
        ASSERT_EQ(particles().size(), 1u);
        expectNear(at(particles()[0]->mQuad.mQuadRotation), c.mStored, 1e-3f);
        expectNear(at(particles()[0]->mQuad.mQuadSpin), ClVector3d(5, 6, 7));
        mSystem.release();
    }

    // The box from the corners, in either order, even on a tick that makes
    // nothing.
    for (const bool swapped : {false, true})
    {
        SCOPED_TRACE(swapped);
        const PW::Vec3 lo = {-1, -1, 0}, hi = {1, 1, 2};
        PW::Pattern p = burst(PW::fountainQuad({}, {}, swapped ? hi : lo, swapped ? lo : hi), 0, 4);
        // The quad mover leaves the box as the emitter set it.
        p.mTick1 = PW::gravityVector(2007, {0, 0, 0});
        // The spawn point at x = 10 shifts the corners -1 and 1 to 9 and 11, so the box is seen to
        // be in world space.
        ASSERT_TRUE(start({p}, ClVector3d(10, 0, 0)));
        mSystem.tick(0.1f, 1.0f);
        // A maximum of 0 means no birth, so the box cannot have come from particles.
        EXPECT_EQ(pattern().mNumParticles, 0);
        expectNear(pattern().mBBoxMin, ClVector3d(9, -1, 0));
        expectNear(pattern().mBBoxMax, ClVector3d(11, 1, 2));
    }
}

TEST_F(ClPfxEmitterTest, AFacingQuadTurnsItsFaceToTheRingsCentre)
{
    // Radii 2 and 2, no turn: the quad sits at (2, 0, 0) from the centre.
    ASSERT_TRUE(start({burst(PW::circleFacingQuad({}, {}, 2, 2, 0, {0, 0, 0}, {0, 0, 0}), 1, 4)}));
    mSystem.tick(0.0f, 1.0f);
    ASSERT_EQ(particles().size(), 1u);
    const ClPfxBasicParticle& quad = *particles()[0];
    expectNear(at(quad.mPosition), ClVector3d(2, 0, 0));
    ClMatrix r;
    r.loadIdentity();
    r.rotate(quad.mQuad.mQuadRotation.x * scDegrees, quad.mQuad.mQuadRotation.y * scDegrees,
             quad.mQuad.mQuadRotation.z * scDegrees);
    // The quad's own plane is x-y: its normal lies along the line to the centre.
    const ClVector3d normal = r.transform3x3(ClVector3d(0, 0, 1));
    // Either face may point at the centre, so the sign is left open. A rotation keeps the length
    // of 1, so an x of 1 also means that y and z are 0.
    EXPECT_NEAR(std::fabs(normal.x), 1.0f, 1e-4f);
}

TEST_F(ClPfxEmitterTest, GeometryParticlesComeFromTheirPoolAndDrawAsPropsWhenQueued)
{
    ParticleWriter writer;
    PW::Oriented o;
    o.mMinOffset = o.mMaxOffset = {1, 2, 3};
    o.mMinAngles = o.mMaxAngles = {0, 0, 90};
    PW::Pattern p = burst(PW::fountainGeometry(o, 42), 2, 2);
    p.mMinSize = p.mMaxSize = 0.5f;
    // No prop 43 is written below, so this pattern emits particles that have nothing to draw.
    PW::Pattern missing = burst(PW::fountainGeometry(o, 43), 1, 2);
    writer.maSystem.push_back(ParticleWriter::system(1, "Test", {p, missing}));
    writer.maProp.push_back(
        {42, PropWriter::crate(0.5f, ImageWriter(4, 4, GX_TF_RGBA8).addFrame(std::vector<uint8_t>(64, 0x80)).write())
                 .write()});
    writer.mImage = ImageWriter(4, 4, GX_TF_RGBA8).addFrame(std::vector<uint8_t>(64, 0xff)).write();
    // Loaded and started by hand, since the binary carries a prop and an image besides the
    // patterns.
    ASSERT_TRUE(load(writer));
    ASSERT_TRUE(ClPfxMachine::initializeSystem(&mSystem, "Test"));
    ClMatrix identity;
    identity.loadIdentity();
    mSystem.startSystem(ClVector3d(10, 0, 0), identity);
    mSystem.tick(0.0f, 1.0f);
    ASSERT_EQ(particles().size(), 2u);
    // The full number of normal particles is still free after two births, so both came from the
    // geometry pool.
    EXPECT_TRUE(ClPfxMachine::elementsFree(int(ClPfxMachine::getMaxNormalParticles()))) << "none from the particle pool";

    ClCamera camera;
    camera.projection(1.0f, 1.0f, 1.0f, 0.1f, 100.0f);
    camera.set(ClVector3d(0, -10, 0), 0.0f, 0.0f);
    camera.mDrawContext = 0;
    ClPfxMachine::resetPatternQueues();
    // The tick alone does not complete the prop instances; they are looked at only after draw has
    // filled in the draw data and the matrix.
    mSystem.draw(camera, 0, 1.0f);
    for (const ClPfxBasicParticle* e : particles())
    {
        // The list is typed by its common base, and the cast holds only because this pattern's
        // emitter made geometry elements.
        const auto* g = reinterpret_cast<const ClPfxGeometry*>(e);
        EXPECT_EQ(g->mPropId, 42u);
        EXPECT_EQ(g->mPropInstance.mpDrawData, ClPfxMachine::findProp(42));
        // Half size, a quarter turn about z, at the spawn point plus the offset.
        const ClMatrix& m = g->mPropInstance.mInstanceMatrix;
        expectNear(m.getTranslation(), ClVector3d(11, 2, 3));
        const ClVector3d x = m.transform3x3(ClVector3d(1, 0, 0));
        // A quarter turn takes the x axis to the y axis, and the size scales it to 0.5. With the
        // length also 0.5, the other two parts must be 0.
        EXPECT_NEAR(std::fabs(x.y), 0.5f, 1e-5f);
        EXPECT_NEAR(x.magnitude3d(), 0.5f, 1e-5f);
    }
    // A pattern whose prop is not in the binary draws nothing.
    const auto* other = reinterpret_cast<const ClPfxGeometry*>(mSystem.getPattern(1)->mpPfxElement);
    // The particle has to exist, or a missing prop could not be told from a missing birth.
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->mPropInstance.mpDrawData, nullptr);
}

TEST_F(ClPfxEmitterTest, ChainsTakeTheirSamplesFromThePoolUntilItRunsDry)
{
    // A trail of 8 samples from a pool of 5: a head with 4, then the tick stops.
    ASSERT_TRUE(load(writerOf({burst(PW::fountainTrail({0, 0, 1}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}, 8), 3, 1)}), 5));
    ASSERT_TRUE(ClPfxMachine::initializeSystem(&mSystem, "Test"));
    ClMatrix identity;
    identity.loadIdentity();
    mSystem.startSystem(ClVector3d(0, 0, 0), identity);
    mSystem.tick(0.0f, 1.0f);
    // Three heads were asked for, but the first head and its 4 samples use up all 5 elements.
    ASSERT_EQ(pattern().mNumParticles, 1);
    const ClPfxChainPart& trail = pattern().mpPfxElement->mChain;
    EXPECT_EQ(trail.mNumSamples, 4);
    int linked = 0;
    for (const ClPfxBasicParticle* s = trail.mpFirstSample; s; s = s->mSample.mpNextSample)
    {
        ++linked;
        // Samples hang together by their own links. mpNext is the link of the pattern's particle
        // list and stays null, so a walk over the heads never runs into samples.
        EXPECT_EQ(s->mpNext, nullptr);
        if (!s->mSample.mpNextSample)
        {
            EXPECT_EQ(s, trail.mpLastSample);
        }
    }
    // The stored count, the links and the last pointer must agree on a chain that was cut short,
    // not just on a full one.
    EXPECT_EQ(linked, 4);
    mSystem.release();

    // A flame turned by nothing is the trail of the same values.
    std::vector<std::vector<float>> made;
    for (const bool flame : {false, true})
    {
        const PW::Vec3 v0 = {-1, 0, 2}, v1 = {1, 0, 3}, o0 = {0, -1, 0}, o1 = {0, 1, 0};
        PW::Pattern p = burst(flame ? PW::flame(v0, v1, o0, o1, {0, 0, 0}, {0, 0, 0}, 3)
                                    : PW::fountainTrail(v0, v1, o0, o1, 3),
                              2, 1);
        // Both rounds need the same random numbers, as their velocities and offsets are drawn from
        // ranges.
        ClPfxRandom::hostReset();
        ASSERT_TRUE(start({p}));
        mSystem.tick(0.0f, 1.0f);
        made.emplace_back();
        for (const ClPfxBasicParticle* e : particles())
        {
            // Offset y and velocity x and z are the components with a range, so they show whether
            // both emitters draw in the same order.
            made.back().insert(made.back().end(), {e->mPosition.x, e->mPosition.y, e->mVelocity.x, e->mVelocity.z,
                                                   float(e->mChain.mNumSamples)});
        }
        mSystem.release();
    }
    // Compared for exact equality: a flame whose turn is zero may not even differ in rounding.
    EXPECT_EQ(made[0], made[1]);
}

TEST_F(ClPfxEmitterTest, BoltsRunFromStartToEndWithJitteredInnerPoints)
{
    struct Case
    {
        const char* mpWhat;
        // Counts the start point, which is the head itself, so n points need n - 1 samples. One
        // point is a head with an empty chain.
        int32_t mPoints;
        float mJitter;
        int mSamples;
    };
    const Case cases[] = {{"five points", 5, 0.0f, 4}, {"jittered", 5, 0.5f, 4}, {"one point", 1, 0.0f, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpWhat);
        PW::Bolt b;
        b.mMinEnd = b.mMaxEnd = {4, 0, 0};
        b.mMinJitter = {0, c.mJitter, 0};
        b.mMaxJitter = {0, c.mJitter, 0};
        b.mPoints = c.mPoints;
        b.mDetail = 7;
        PW::Pattern p = burst(PW::lightning(b), 1, 3);
        p.mFlags |= PfxFlags::kRelativePos;
        ASSERT_TRUE(start({p}, ClVector3d(0, 0, 0)));
        mSystem.tick(0.0f, 1.0f);
        ASSERT_EQ(pattern().mNumParticles, 1);
        const ClPfxBasicParticle& head = *pattern().mpPfxElement;
        EXPECT_EQ(head.mChain.mNumSamples, c.mSamples);
        EXPECT_EQ(head.mChain.mRenderDetail, 7u);
        // The head is point 0, so the first sample is point 1. Four steps over the length of 4 put
        // sample j at x = j.
        int j = 1;
        for (const ClPfxBasicParticle* s = head.mChain.mpFirstSample; s; s = s->mSample.mpNextSample, ++j)
        {
            // The end point carries no jitter, just as the start has none; only the points between
            // them are displaced in y.
            const bool last = j == c.mPoints - 1;
            expectNear(at(s->mPosition), ClVector3d(float(j), last ? 0.0f : c.mJitter, 0));
        }
        mSystem.release();
    }

    // With a target, every bolt ends at it plus its end offset.
    PW::Bolt b;
    b.mMinEnd = b.mMaxEnd = {0, 0, 1};
    ASSERT_TRUE(start({burst(PW::lightning(b), 1, 3)}));
    // Set after start and before the tick, because the bolt's points are laid out when it is born.
    pattern().setTargetPosition(ClVector3d(7, 8, 9));
    mSystem.tick(0.0f, 1.0f);
    // The end offset (0, 0, 1) is added to the target: 9 + 1 = 10 in z.
    expectNear(at(pattern().mpPfxElement->mChain.mpLastSample->mPosition), ClVector3d(7, 8, 10));
}
} // namespace
