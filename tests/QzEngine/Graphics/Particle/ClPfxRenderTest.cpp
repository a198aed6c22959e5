/*
 * Checks how queued particles become draw calls. A test starts a system or builds particles by
 * hand, queues them with draw, then has renderQueuedParticles draw one pass while the host records
 * the GX calls. The number of recorded GXBegin calls gives the strips drawn, and the shared render
 * data gives the vertices. The queues in ClPfxMachine outlive a single draw, so they are reset
 * before each one. Depth keys, sorting and colour packing are tested directly, without a system.
 */
#include "QzEngine/Graphics/Particle/ClPfxRender.h"

#include <cmath>
#include <string>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Particle/ParticleFixture.h"

namespace
{
using PW = ParticleWriter;

class ClPfxRenderTest : public ParticleTest
{
protected:
    void SetUp() override
    {
        ParticleTest::SetUp();
        mCamera.projection(1.0f, 1.0f, 1.0f, 0.1f, 100.0f);
        // The camera sits at the origin with both angles 0, so a particle's y is its depth in
        // these tests.
        mCamera.set(ClVector3d(0, 0, 0), 0.0f, 0.0f);
        mCamera.mDrawContext = 0;
    }
    void TearDown() override
    {
        // Runs even when an ASSERT ended the test early, so recording never leaks into the next
        // test.
        GXHostRecord(false);
        ParticleTest::TearDown();
    }

    static unsigned int begins()
    {
        unsigned int n = 0;
        for (uint32_t i = 0; i < GXHostRecordedCount(); ++i)
        {
            // The bool adds 0 or 1. Going through std::string compares the text; comparing the
            // pointers would compare addresses.
            n += std::string(GXHostRecordedCall(i)) == "GXBegin";
        }
        return n;
    }

    const ClPfxVertex* verts() const
    {
        // Worth reading only after renderQueuedParticles has filled the buffer, and only up to six
        // vertices per billboard drawn.
        return reinterpret_cast<const ClPfxVertex*>(ClPfxMachine::getRenderData().mpBillboardVerts);
    }

    ClCamera mCamera;
};

TEST_F(ClPfxRenderTest, DepthKeysClampAndTheRadixSortIsStableAndAscending)
{
    struct Case
    {
        float mDepth;
        uint16_t mKey;
    };
    // A key is the depth times 12, truncated and clamped to 16 bits: 25 gives 300, 0.9 gives 10.8
    // and so 10, and 5461.25 gives exactly 65535. Negative depths and NaN both end at 0.
    const Case cases[] = {{25.0f, 300}, {0.9f, 10}, {-5.0f, 0}, {NAN, 0}, {1e9f, 65535}, {5461.25f, 65535}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(ClPfxRender::depthKey(c.mDepth), c.mKey) << c.mDepth;
    }

    // Records of 44 bytes: the key in the last two, a tag in the first float.
    const uint16_t keys[] = {300, 10, 300, 5, 256, 10};
    std::vector<uint8_t> a(44 * 6);
    std::vector<uint8_t> b(44 * 6);
    for (int i = 0; i < 6; ++i)
    {
        const float tag = static_cast<float>(i);
        std::memcpy(&a[44 * i], &tag, 4);
        std::memcpy(&a[44 * i + 42], &keys[i], 2);
    }
    // The order is read through the returned pointer, so the test doesn't assume which of the two
    // buffers ends up holding it.
    const uint8_t* sorted = ClPfxRender::radixSort(a.data(), b.data(), 6);
    std::vector<int> order;
    for (int i = 0; i < 6; ++i)
    {
        float tag;
        std::memcpy(&tag, sorted + 44 * i, 4);
        order.push_back(static_cast<int>(tag));
    }
    // The tags are the input positions. Keys 5, 10, 10, 256, 300, 300 come from records 3, 1, 5,
    // 4, 0, 2, and equal keys keep their input order. 256 has a low byte of 0, so a sort on the
    // low byte alone would wrongly put record 4 first.
    EXPECT_EQ(order, (std::vector<int>{3, 1, 5, 4, 0, 2}));
    // The first argument lands in the top byte and the last in the bottom one. 0.5 x 255 is 127.5,
    // cut to 0x7F, and 2.0 clamps to 0xFF.
    EXPECT_EQ(ClPfxRender::packColour(1.0f, 0.5f, 0.0f, 2.0f), 0xFF7F00FFu);
}

TEST_F(ClPfxRenderTest, NormalBillboardsDrawFarFirst)
{
    // Two particles straight ahead (the camera looks along +y), near and far.
    PW::Pattern p = still(0, 2);
    p.mEmit = PW::fountainNoPosVel();
    ASSERT_TRUE(start({p}, ClVector3d(0, 0.9f, 0)));
    mSystem.tick(0.0f, 1.0f);
    ASSERT_EQ(pattern().mNumParticles, 2);
    // Both particles were born at y 0.9. Moving the list head to 25 gives them the keys 300 and
    // 10.
    pattern().mpPfxElement->mPosition = {0, 25, 0};
    ClPfxMachine::resetPatternQueues();
    mSystem.draw(mCamera, 0, 1.0f);
    // The arguments are the context given to draw, the render pass and, below, values that were
    // not queued. A plain system goes to pass 2.
    EXPECT_TRUE(ClPfxMachine::checkQueuedParticles(0, 2));
    EXPECT_FALSE(ClPfxMachine::checkQueuedParticles(1, 2));
    EXPECT_FALSE(ClPfxMachine::checkQueuedParticles(0, 3));
    GXHostRecord(true);
    ClPfxMachine::renderQueuedParticles(0, 2);
    EXPECT_EQ(begins(), 1u);
    // Six vertices a billboard: the far one (y 25) first.
    EXPECT_NEAR(verts()[0].y, 25.0f, 1e-3f);
    EXPECT_NEAR(verts()[6].y, 0.9f, 1e-3f);
    EXPECT_EQ(verts()[0].mColor, 0xFFFFFFFFu);
    // Drawn once: the queue is empty afterwards.
    ClPfxMachine::renderQueuedParticles(0, 2);
    EXPECT_EQ(begins(), 1u);
}

TEST_F(ClPfxRenderTest, AFullBatchIsDrawnAsFurtherStrips)
{
    // One billboard more than a batch holds, so the split happens at the smallest count that needs
    // it.
    PW::Pattern p = still(0, 5001);
    p.mEmit = PW::fountainNoPosVel();
    p.mFlags |= PfxFlags::renderMode(1);
    ParticleWriter writer = writerOf({p});
    writer.maSystem[0].mbBloom = true;
    ASSERT_TRUE(load(writer, 5001));
    ASSERT_TRUE(ClPfxMachine::initializeSystem(&mSystem, "Test"));
    ClMatrix identity;
    identity.loadIdentity();
    mSystem.startSystem(ClVector3d(0, 5, 0), identity);
    mSystem.tick(0.0f, 1.0f);
    ASSERT_EQ(pattern().mNumParticles, 5001);
    EXPECT_FALSE(ClPfxMachine::renderBloom(0));
    ClPfxMachine::resetPatternQueues();
    mSystem.draw(mCamera, 0, 1.0f);
    EXPECT_TRUE(ClPfxMachine::renderBloom(0));
    EXPECT_FALSE(ClPfxMachine::renderBloom(1));
    GXHostRecord(true);
    // Bloom puts the system in pass 3.
    ClPfxMachine::renderQueuedParticles(0, 3);
    // 30,000 vertices hold 5,000 billboards: the last goes in a second strip.
    EXPECT_EQ(begins(), 2u);
}
TEST_F(ClPfxRenderTest, QuadsDrawByTheSizeAndPivotOfTheirContainer)
{
    struct Case
    {
        const char* mpWhat;
        PW::Container mEmit;
        float mSize;
        unsigned int mStrips; // one strip a blend batch that has quads
    };
    const Case cases[] = {
        {"a quad", PW::fountainQuad({}, {}, {0, 0, 0}, {0, 0, 0}), 1.0f, 1},
        {"a quad of size 0", PW::fountainQuad({}, {}, {0, 0, 0}, {0, 0, 0}), 0.0f, 0},
        // A fountain's container holds no quad size: nothing is read past it.
        {"a fountain under the quad draw type", PW::fountain({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}), 1.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpWhat);
        PW::Pattern p = still(0, 0);
        p.mEmit = c.mEmit;
        p.mFlags |= PfxFlags::drawType(4);
        ASSERT_TRUE(start({p}, ClVector3d(0, 5, 0)));
        // The pattern emits nothing itself, so this hand-made particle is the only one that can
        // produce a strip.
        ClPfxBasicParticle* quad = pattern().initializeBillboard(0.0f);
        ASSERT_NE(quad, nullptr);
        quad->mPosition = {0, 5, 0};
        quad->mSize = c.mSize;
        quad->mQuad.mQuadRotation = {0, 0, 0};
        ClPfxMachine::resetPatternQueues();
        mSystem.draw(mCamera, 0, 1.0f);
        // The count has to start from nothing for each case; otherwise the second case, which
        // expects 0, would still see the strip of the first.
        GXHostRecord(true);
        ClPfxMachine::renderQueuedParticles(0, 2);
        EXPECT_EQ(begins(), c.mStrips);
        GXHostRecord(false);
        mSystem.release();
    }
}

// A chain head in the pattern with `samples` samples along x, as the trail and
// lightning emitters build them.
ClPfxBasicParticle* chainHead(ClPfxPattern& pattern, uint8_t kind, int samples)
{
    // Takes samples + 1 elements from the machine's pool. The head goes to the front of the
    // pattern's particle list and is counted there; the samples hang only from the head's chain
    // and are not counted as particles.
    ClPfxBasicParticle* head = ClPfxMachine::emitElement();
    *head = ClPfxBasicParticle{};
    head->mPosition = {0, 5, 0};
    head->mColor = {1, 1, 1};
    head->mAlpha = 1.0f;
    head->mSize = 0.1f;
    head->mpNext = pattern.mpPfxElement;
    pattern.mpPfxElement = head;
    ++pattern.mNumParticles;
    pattern.mElementKind = kind;
    ClPfxBasicParticle* previous = nullptr;
    for (int i = 0; i < samples; ++i)
    {
        // Samples lie at x = 1, 2, 3 and so on, linked both ways. With 0 samples the loop never
        // runs and the chain's ends stay null.
        ClPfxBasicParticle* s = ClPfxMachine::emitElement();
        *s = ClPfxBasicParticle{};
        s->mPosition = {float(i + 1), 5, 0};
        s->mSample.mpPrevSample = previous;
        if (previous)
        {
            previous->mSample.mpNextSample = s;
        }
        else
        {
            head->mChain.mpFirstSample = s;
        }
        head->mChain.mpLastSample = s;
        previous = s;
    }
    head->mChain.mNumSamples = samples;
    return head;
}

TEST_F(ClPfxRenderTest, BoltsAndTrailsDrawWithinTheTrailArray)
{
    struct Case
    {
        const char* mpWhat;
        uint32_t mDrawType;
        int mSamples;
        uint32_t mDetail;
        unsigned int mStrips;
    };
    // A bolt is limited by its detail, a trail by its sample count. A bolt of detail 31 takes (31
    // + 2) x 2 = 66 vertices and is drawn; 32 would take 68 and is dropped whole, not cut short.
    // In 32 bits 0x7FFFFFFE gives (2^31) x 2 = 0, which would pass a check made after the
    // multiplication.
    const Case cases[] = {
        {"bolt of detail 31", 3, 2, 31, 1},
        {"bolt of detail 32", 3, 2, 32, 0},
        // (n + 2) x 2 would wrap to a small number here.
        {"bolt of detail 2^31 - 2", 3, 2, 0x7FFFFFFEu, 0},
        {"bolt of detail 0", 3, 2, 0, 0},
        {"trail of 3", 1, 3, 0, 1},
        {"trail of 31", 1, 31, 0, 1},
        {"trail of 32", 1, 32, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpWhat);
        PW::Pattern p = still(0, 0);
        p.mEmit = c.mDrawType == 3 ? PW::lightning({}) : PW::fountainTrail({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0);
        p.mFlags |= PfxFlags::drawType(c.mDrawType);
        ASSERT_TRUE(start({p}));
        ClPfxBasicParticle* head = chainHead(pattern(), uint8_t(c.mDrawType), c.mSamples);
        // Set for trails as well, where it is 0 and does not stop them from being drawn.
        head->mChain.mRenderDetail = c.mDetail;
        ClPfxMachine::resetPatternQueues();
        mSystem.draw(mCamera, 0, 1.0f);
        GXHostRecord(true);
        ClPfxMachine::renderQueuedParticles(0, 2);
        EXPECT_EQ(begins(), c.mStrips);
        GXHostRecord(false);
        // Killing the head returns its samples too.
        mSystem.hardKill();
        EXPECT_TRUE(ClPfxMachine::elementsFree(64));
        mSystem.release();
    }
}
} // namespace
