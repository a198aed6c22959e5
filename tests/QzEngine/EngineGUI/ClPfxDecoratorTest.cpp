/*
 * Checks the decorator that ties two particle effects to a widget, one drawn before the widget and
 * one after it. Activating the element starts the effects and deactivating it ends them. While
 * they live, HUD ticks spawn particles, batch visitors queue them, and the HUD draw empties the
 * queues. The last test covers the texture buffer allocator that both HUD managers hand out.
 * Particle data, HUD elements and buffers are shared state, so the fixture resets them around each
 * test.
 */
#include "QzEngine/EngineGUI/Decorators/ClPfxDecorator.h"

#include <gtest/gtest.h>

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/EngineGUI/ClHudManager.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Visitors/ClPfxBatchVisitors.h"
#include "QzEngine/Graphics/Particle/ParticleFixture.h"
#include "QzEngine/Graphics/Shader/ClTextureBufferAllocator.h"
#include "support/HudZoo.h"

namespace
{
using Hud = QzHudManagement;
using PW = ParticleWriter;

// A bloom system (render pass 3) as effect 5 and a plain one as effect 6,
// seen by an active camera of draw context 1, the HUD's.
class ClPfxDecoratorTest : public ParticleTest
{
protected:
    void SetUp() override
    {
        ParticleTest::SetUp();
        ClTextureBufferAllocator::hostReset();
        Hud::hostResetElements();
        PW writer;
        PW::Pattern p = still(0, 2);
        p.mEmit = PW::fountainNoPosVel();
        writer.maSystem.push_back(PW::system(5, "Bloom", {p}));
        writer.maSystem.back().mbBloom = true;
        writer.maSystem.push_back(PW::system(6, "Plain", {p}));
        // One white frame: 4 x 4 texels of 4 bytes each make the 64 bytes.
        writer.mImage = ImageWriter(4, 4, GX_TF_RGBA8).addFrame(std::vector<uint8_t>(64, 0xff)).write();
        ASSERT_TRUE(load(writer));
        mCamera.projection(1.0f, 1.0f, 1.0f, 0.1f, 100.0f);
        mCamera.set(ClVector3d(0, 0, 0), 0.0f, 0.0f);
        // Has to equal the context asked for in checkQueuedParticles(1, 3) below.
        mCamera.mDrawContext = 1;
        ClCamera::setActive(&mCamera);
    }
    void TearDown() override
    {
        Hud::hostResetElements();
        // The active camera is a member of this fixture, so the pointer must be cleared before the
        // object goes away.
        ClCamera::setActive(nullptr);
        ClPfxMachine::resetPatternQueues();
        ParticleTest::TearDown();
        ClTextureBufferAllocator::hostReset();
    }
    ClCamera mCamera;
};

TEST_F(ClPfxDecoratorTest, EffectsLiveFromActivationToDeactivationAndAnUnknownIdStaysOff)
{
    ZooWidget widget;
    ClPfxDecorator pfx(&widget);
    // Effect 5 was loaded in SetUp and 99 was not. Activation therefore starts the first effect
    // alone, and the live count is 1.
    pfx.setPrePfxType(5);
    pfx.setPostPfxType(99);
    ASSERT_TRUE(Hud::registerNamedElement("sparkle", &pfx, Hud::eManager1));
    EXPECT_FALSE(pfx.getPre().isInitialized()) << "nothing starts before activation";
    ASSERT_TRUE(Hud::activateElementSubtree("sparkle", Hud::PRIORITY_HUD));
    EXPECT_TRUE(pfx.getPre().isInitialized());
    EXPECT_FALSE(pfx.getPost().isInitialized());
    EXPECT_EQ(ClPfxDecorator::getLiveEffectCount(), 1);
    // A new id restarts a running effect only.
    pfx.setPrePfxType(6);
    EXPECT_TRUE(pfx.getPre().isInitialized());
    // Effect 5 exists, but the second effect is not running, so setting its id must not start it.
    pfx.setPostPfxType(5);
    EXPECT_FALSE(pfx.getPost().isInitialized());
    ASSERT_TRUE(Hud::deactivateElementSubtree("sparkle"));
    EXPECT_FALSE(pfx.getPre().isInitialized());
    EXPECT_EQ(ClPfxDecorator::getLiveEffectCount(), 0);
}

TEST_F(ClPfxDecoratorTest, TheBatchVisitorsQueueTheEffectsAndTheHudDrawRendersThem)
{
    ZooWidget widget;
    widget.setVisible(true);
    ClPfxDecorator pfx(&widget);
    pfx.setPrePfxType(5);
    pfx.setPostPfxType(5);
    pfx.setAlwaysAnimate(true);
    ASSERT_TRUE(Hud::registerNamedElement("sparkle", &pfx, Hud::eManager1));
    ASSERT_TRUE(Hud::activateElementSubtree("sparkle", Hud::PRIORITY_HUD));
    // Machine time spawns: the game may be paused under a menu.
    Hud::tick(1.0f, 0.0f);

    // Visibility alone decides whether something is queued; both visitors have to behave alike.
    // Pass 3 is asked for because both effects use the bloom system.
    struct Case
    {
        bool mVisible;
        bool mPre;
        bool mQueued;
    } const cases[] = {{true, true, true}, {true, false, true}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases)
    {
        widget.setVisible(c.mVisible);
        // Empties the queues for each case, or particles left by a visible case would make a
        // hidden one look queued.
        ClPfxMachine::resetPatternQueues();
        ClPfxPreBatchVisitor pre;
        ClPfxPostBatchVisitor post;
        if (c.mPre)
        {
            Hud::visitSubtree(&pre, &pfx);
        }
        else
        {
            Hud::visitSubtree(&post, &pfx);
        }
        EXPECT_EQ(ClPfxMachine::checkQueuedParticles(1, 3), c.mQueued) << c.mVisible << c.mPre;
    }

    // The draw starts from empty queues and renders what the layer queued
    // after its element too: nothing is left afterwards.
    widget.setVisible(true);
    Hud::draw();
    EXPECT_FALSE(ClPfxMachine::checkQueuedParticles(1, 3));
    Hud::deactivateElementSubtree("sparkle");
}

TEST_F(ClPfxDecoratorTest, TheManagersLendTheTextureBuffersAndTheirEndFreesThem)
{
    InMemoryAllocator* memory = Hud::getMemoryAllocator(Hud::eManager0);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(Hud::getMemoryAllocator(Hud::eManager1), memory);
    // Takes all the memory, so even the small request after it fails. Both managers return the
    // same allocator, which makes this true for either of them.
    ASSERT_NE(memory->allocate(80000, 16), nullptr); // both blocks
    EXPECT_EQ(memory->allocate(1000, 32), nullptr);
    Hud::terminate(Hud::eManager0);
    EXPECT_EQ(Hud::getMemoryAllocator(Hud::eManager0), nullptr);
    // Uses the pointer fetched at the start, since the ended manager no longer returns one. The
    // test gave nothing back itself, so this request can succeed only because terminate() did.
    EXPECT_NE(memory->allocate(1000, 32), nullptr) << "the ended manager freed every buffer";
}
} // namespace
