/*
 * Tests the loading screen: its load bar, the leaves that fly across it, and the console thread
 * that draws them. The first tests call the draw functions on the main thread and probe single
 * pixels. The later ones let the console thread draw while the main thread changes the leaf state
 * or the HUD, and afterwards check either a copied frame or draw counts. The leaf transition and
 * the console keep their state in statics, so each test starts from a reset and stops the console
 * before objects it draws go away.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstring>
#include <vector>

#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSThread.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/VI/VI.h"
#include "QzEngine/Assets/ClTextureAssetWii.h"
#include "QzEngine/ClEngine.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClGraphics.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/ClWii.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "Tarvo/GameConsole/ClGameConsole.h"
#include "Tarvo/GameConsole/ClLeaf.h"
#include "Tarvo/GameConsole/QzLeafTransition.h"
#include "support/DisplayTest.h"
#include "support/ImageWriter.h"

namespace
{
using Pixel = DisplayTest::Pixel;
using L = QzLeafTransition;
// One frame at 60 a second, so 300 of them make the bar's five seconds.
constexpr float scFrame = 1.0f / 60.0f;
// The four pictures of the test's leaf texture: one opaque colour each.
const uint8_t scPictureColours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};

// The loading screen drawn headless: on the main thread into the embedded
// frame buffer, or by the console thread, whose shown frames a retrace hook copies.
class ClGameConsoleTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // The base set-up may skip or fail, and that returns from the base function alone.
        // TearDown is still run after stopping here.
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        ClGameConsole::machineConsoleInitializeCallback();
        mTexture = ClTextureAssetWii(leafImage());
        // The transition gets a pointer to the member, so the member is assigned first.
        L::hostReset(&mTexture, 7);
    }
    void TearDown() override
    {
        // The console thread stops first, as it may be drawing leaves. Then the transition lets go
        // of the texture, before the fixture and its texture are destroyed.
        ClConsole::disable();
        L::hostReset(nullptr, 1);
        ClGameConsole::machineConsoleInitializeCallback();
    }

    // 128 x 32: four 32 x 32 pictures side by side.
    static ClImageWii* leafImage()
    {
        std::vector<uint8_t> picture;
        for (int y = 0; y < 32; ++y)
        {
            for (int x = 0; x < 128; ++x)
            {
                // Column 40 gives 40 / 32 = 1, the green picture.
                const uint8_t* c = scPictureColours[x / 32];
                picture.insert(picture.end(), {c[0], c[1], c[2], 255});
            }
        }
        // Nearest filtering keeps neighbouring pictures from blending, so the probes can compare
        // exact colours.
        const std::vector<uint8_t> bytes =
            ImageWriter(128, 32, GX_TF_RGBA8).setFilters(GX_NEAR, GX_NEAR).addFrame(picture).write();
        // The image is initialized in place inside this block, so the block has to live as long as
        // the texture is used. GX wants texture data on 32-byte boundaries, hence the alignment.
        void* block = ClMemory::allocate(uint32_t(bytes.size()), 32);
        std::memcpy(block, bytes.data(), bytes.size());
        auto* image = static_cast<ClImageWii*>(block);
        EXPECT_TRUE(image->initialize(uint32_t(bytes.size())));
        return image;
    }

    ClTextureAssetWii mTexture;
};

TEST_F(ClGameConsoleTest, TheLoadBarFillsInFiveSecondsUnderTheDynamicDraw)
{
    ClVector2d topLeft, bottomRight;
    ClGameConsole::getBarCoordinates(topLeft, bottomRight);
    EXPECT_FLOAT_EQ(topLeft.x, 80.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 402.0f);
    EXPECT_FLOAT_EQ(bottomRight.x, 560.0f);
    EXPECT_FLOAT_EQ(bottomRight.y, 414.0f);
    // The border lies 3.2 pixels outside the bar: 80 - 3.2 = 76.8 on the left, 414 + 3.2 = 417.2
    // below.
    ClGameConsole::getBorderCoordinates(topLeft, bottomRight);
    EXPECT_FLOAT_EQ(topLeft.x, 76.8f);
    EXPECT_FLOAT_EQ(bottomRight.y, 417.2f);

    // The static state fills the bar but draws nothing.
    for (int i = 0; i < 150; ++i)
    {
        ClGameConsole::machineConsoleDrawCallback(scFrame);
    }
    // 150 frames are 2.5 of the 5 seconds, so half. The tolerance takes up the rounding of 150
    // additions.
    EXPECT_NEAR(ClGameConsole::getLoadBarAmount(), 0.5f, 1e-3f);
    EXPECT_EQ(probe(100, 408), scClear);
    EXPECT_EQ(probe(78, 408), scClear);

    ClGameConsole::enableDynamicDraw(true);
    // A step of 0 seconds draws the bar without moving it, so the fill edge is at 80 + 480 / 2 =
    // 320. The probes at 310 and 330 lie on either side of it.
    ClGameConsole::machineConsoleDrawCallback(0.0f);
    const Pixel fill = probe(100, 408);
    const Pixel track = probe(500, 408);
    const Pixel border = probe(78, 408);
    EXPECT_GT(fill[1], fill[0]) << "the filled part is green";
    EXPECT_LT(track[0], 40) << "the empty track is dark";
    EXPECT_GT(border[0], 180) << "the border is pale";
    EXPECT_EQ(probe(310, 408), fill) << "filled to the middle (x 320)";
    EXPECT_EQ(probe(330, 408), track);
    EXPECT_EQ(probe(100, 420), scClear) << "below the border";

    // Held at full, and empty again after a reset.
    for (int i = 0; i < 400; ++i)
    {
        ClGameConsole::machineConsoleDrawCallback(scFrame);
    }
    EXPECT_FLOAT_EQ(ClGameConsole::getLoadBarAmount(), 1.0f);
    EXPECT_EQ(probe(555, 408), fill);
    ClGameConsole::resetAnimation();
    EXPECT_FLOAT_EQ(ClGameConsole::getLoadBarAmount(), 0.0f);
}

TEST_F(ClGameConsoleTest, TheTransitionStatesFollowWhatTheModesSet)
{
    // One change of state and what must hold after it. The steps run in order, each from the state
    // the one before left.
    struct Step
    {
        const char* mWhat;
        int mState; // -1: a reset
        L::TRANSITION_STATE mExpected;
        bool mSuspended;
    };
    // The order matters, as a reset depends on where it starts: from INACTIVE it changes nothing,
    // but from LINGER, which has woken the transition, it goes to INIT. Setting DONE reads back as
    // INIT at once.
    const Step steps[] = {
        {"done ends in INIT, awake", L::DONE, L::INIT, false}, {"inactive sleeps", L::INACTIVE, L::INACTIVE, true},
        {"a reset does not wake it", -1, L::INACTIVE, true},   {"linger wakes it", L::LINGER, L::LINGER, false},
        {"a reset starts again", -1, L::INIT, false},          {"transition", L::TRANSITION, L::TRANSITION, false},
    };
    for (const Step& step : steps)
    {
        if (step.mState < 0)
        {
            L::resetTransition();
        }
        else
        {
            L::setState(L::TRANSITION_STATE(step.mState));
        }
        EXPECT_EQ(L::getState(), step.mExpected) << step.mWhat;
        EXPECT_EQ(L::isSuspended(), step.mSuspended) << step.mWhat;
    }

    // Asleep, a frame changes nothing; from INIT the first frame sets the
    // leaves up and the transition runs.
    L::setState(L::INACTIVE);
    // No leaves have been set up since the fixture's reset, and a sleeping transition does not do
    // it either.
    QzRenderLeafTransition(scFrame);
    EXPECT_FALSE(L::isInitialized());
    L::setState(L::INIT);
    QzRenderLeafTransition(scFrame);
    EXPECT_TRUE(L::isInitialized());
    EXPECT_EQ(L::getState(), L::TRANSITION);
    EXPECT_EQ(L::getLeaf(0)->getLeafType(), ClLeaf::FIRST);
    EXPECT_EQ(L::getLeaf(L::scLeafCount - 1)->getLeafType(), ClLeaf::LAST);
    // The drifting leaf sits one past the ordinary leaves, at index scLeafCount; the index after
    // that gives null.
    EXPECT_TRUE(L::getLeaf(L::scLeafCount)->isDrifting());
    EXPECT_EQ(L::getLeaf(L::scLeafCount + 1), nullptr);
}

TEST_F(ClGameConsoleTest, LeavesComeBackFromTheRightOrTheTopAndTheDriftingLeafRestarts)
{
    ClParentAnchor anchor;
    ClLeaf leaf;
    leaf.setTextureAsset(&mTexture);
    leaf.setAnchor(&anchor);
    // Placement is random, so the bounds are checked over fifty draws rather than one.
    for (int i = 0; i < 50; ++i)
    {
        leaf.initializeRandom();
        // A leaf is 32 of 640 pixels wide, so half of it is 0.025: with its centre at x 1.025 it
        // is just outside the right edge.
        EXPECT_TRUE(leaf.getPosition().x >= 1.025f || leaf.getPosition().y <= 0.025f) << i;
        EXPECT_LE(leaf.getVelocity().x, -0.1f) << i;
        EXPECT_GE(leaf.getVelocity().y, 0.0f) << i;
        EXPECT_GE(std::abs(leaf.getAngularVelocity()), 1.0f) << i;
        // A visible leaf moves by its velocity.
        leaf.setPosition({0.5f, 0.5f});
        leaf.update(scFrame);
        EXPECT_NEAR(leaf.getPosition().x, 0.5f + leaf.getVelocity().x * scFrame, 1e-5f);
        EXPECT_NEAR(leaf.getPosition().y, 0.5f + leaf.getVelocity().y * scFrame, 1e-5f);
        // One that left the area is placed anew in the same frame, and moves once.
        leaf.setPosition({i % 2 ? -0.2f : 0.5f, i % 2 ? 0.5f : 1.2f});
        leaf.update(scFrame);
        const ClVector2d& p = leaf.getPosition();
        // The bounds give way by scFrame because the new place has already been moved once; that
        // allows for a speed of up to 1 a second.
        EXPECT_TRUE(p.x >= 1.025f - scFrame || p.y <= 0.025f + scFrame) << i << ": " << p.x << ", " << p.y;
    }

    ClLeaf drifting;
    drifting.setAsDrifting(true);
    drifting.initializeRandom();
    float latest = 0.0f;
    int restarts = 0;
    for (int i = 0; i < 60 * 40; ++i)
    {
        drifting.update(scFrame);
        // The leaf's own clock falling back is the sign of a restart. Every other frame must find
        // it on the screen.
        if (drifting.getCurrentTime() < latest)
        {
            // The frame it restarts in, it is placed as any leaf is.
            ++restarts;
            // The last time seen before a restart may fall short of the full drift by a frame or
            // so.
            EXPECT_NEAR(latest, ClLeaf::scDriftSeconds, 2 * scFrame);
        }
        else
        {
            const ClVector2d& p = drifting.getPosition();
            ASSERT_TRUE(p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f) << "on the path, step " << i;
        }
        latest = drifting.getCurrentTime();
    }
    EXPECT_EQ(restarts, 2) << "40 seconds: restarted at 15 and 30";
}

TEST_F(ClGameConsoleTest, ALeafDrawsItsPictureCentredOnItsPosition)
{
    for (int picture = 0; picture < 4; ++picture)
    {
        // Cleared for each picture, so that the probes outside the leaf do not meet an earlier
        // one.
        ClDisplay::clearScreen(scClear[0], scClear[1], scClear[2], 0xffffff, 0);
        ClParentAnchor anchor;
        ClLeaf leaf;
        leaf.setTextureAsset(&mTexture);
        leaf.setAnchor(&anchor);
        // Each picture is a quarter of the texture's width: picture 2 runs from 0.5 to 0.75.
        leaf.setUpperLeftUV(0.25f * float(picture), 0.0f);
        leaf.setLowerRightUV(0.25f * float(picture + 1), 1.0f);
        leaf.initializeRandom();
        // Unturned (no time has passed), 32 x 32 pixels centred on (320, 240).
        leaf.setPosition({0.5f, 0.5f});
        leaf.render();
        const Pixel expected{scPictureColours[picture][0], scPictureColours[picture][1], scPictureColours[picture][2],
                             255};
        // The leaf covers about x 304 to 336 and y 224 to 256. Two probes sit just inside opposite
        // corners, and the last two just outside the left and bottom edges.
        EXPECT_EQ(probe(320, 240), expected) << picture;
        EXPECT_EQ(probe(305, 225), expected) << picture;
        EXPECT_EQ(probe(334, 254), expected) << picture;
        EXPECT_EQ(probe(302, 240), scClear) << picture;
        EXPECT_EQ(probe(320, 258), scClear) << picture;
    }
}

// What the console thread's shown frames held, copied by the retrace hook.
struct ClShownFrames
{
    // The hook and the test share these. The pixels and sizes are plain fields: the hook writes
    // them before it sets mCaptured, and the test reads them after it has seen mCaptured set. A
    // capture frame of -1 means none is wanted yet.
    std::atomic<int> mFrames{0};
    std::atomic<int> mCaptureAt{-1};
    std::atomic<bool> mCaptured{false};
    std::vector<uint8_t> mPixels;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
};
// Global because the retrace callback is passed no pointer to a test's data.
ClShownFrames sShown;

void copyShownFrame(uint32_t)
{
    // fetch_add gives the count before the increase, so the first frame is number 0.
    const int frame = sShown.mFrames.fetch_add(1);
    const int at = sShown.mCaptureAt.load();
    // Takes the first frame at or after the one asked for, and just that one, so the pixels do not
    // change while the test reads them.
    if (at >= 0 && frame >= at && !sShown.mCaptured.load())
    {
        VIHostReadFrame(sShown.mPixels, &sShown.mWidth, &sShown.mHeight);
        sShown.mCaptured = true;
    }
}

// Boot's enter and exit change the state while the console thread draws the
// leaves: each change waits for the frame being drawn, and the leaves fly on.
TEST_F(ClGameConsoleTest, TheConsoleThreadDrawsLeavesAndBarWhileTheStateChanges)
{
    OSHostSetManualTime(true);
    ClConsole::initialize(ClGameConsole::machineConsoleInitializeCallback);
    ClConsole::setUserDrawCallback(ClGameConsole::machineConsoleDrawCallback);
    ClGameConsole::setDynamicDrawCallback(QzRenderLeafTransition);
    ClGameConsole::enableDynamicDraw(true);
    L::setState(L::INIT);
    L::resetTransition();
    // Cleared before the hook is installed and the console enabled, so that nothing else touches
    // these fields yet.
    sShown.mFrames = 0;
    sShown.mCaptureAt = -1;
    sShown.mCaptured = false;
    VISetPostRetraceCallback(copyShownFrame);
    ClConsole::enable(1);
    // Thirty rounds of each state, every one followed by a reset. After INACTIVE the reset does
    // not wake the leaves, so drawing also meets a sleeping transition.
    for (int i = 0; i < 90; ++i)
    {
        L::setState(i % 3 == 0 ? L::INACTIVE : (i % 3 == 1 ? L::DONE : L::INIT));
        L::resetTransition();
        // Gives the console thread a turn, so that changes fall among its frames and not all
        // before the first.
        OSYieldThread();
    }
    L::setState(L::INIT);
    L::resetTransition();
    // Counted from the frames shown so far, which leaves forty frames for leaves to come in after
    // the last reset.
    sShown.mCaptureAt = sShown.mFrames.load() + 40;
    while (!sShown.mCaptured.load())
    {
        OSYieldThread();
    }
    // The console thread is stopped before the hook is taken away and the pixels are examined.
    ClConsole::disable();
    VISetPostRetraceCallback(nullptr);
    OSHostSetManualTime(false);

    ASSERT_EQ(sShown.mWidth, 640u);
    // The probes reach row 408 and the border ends at 417.2, so the frame must have at least 418
    // rows.
    ASSERT_GE(sShown.mHeight, 418u);
    auto at = [&](uint32_t x, uint32_t y)
    {
        // Four bytes a pixel, row after row: (82, 408) begins at (408 * 640 + 82) * 4 = 1044808.
        const uint8_t* p = &sShown.mPixels[(y * sShown.mWidth + x) * 4];
        return Pixel{p[0], p[1], p[2], p[3]};
    };
    // Pixels of each picture's colour: leaves came in from the edges.
    int leafPixels[4] = {};
    for (uint32_t y = 0; y < sShown.mHeight; ++y)
    {
        for (uint32_t x = 0; x < sShown.mWidth; ++x)
        {
            const Pixel p = at(x, y);
            for (int c = 0; c < 4; ++c)
            {
                const uint8_t* colour = scPictureColours[c];
                bool match = true;
                for (int k = 0; k < 3; ++k)
                {
                    // Each channel may be off by up to 39; the shown frame need not hold the exact
                    // texture colours.
                    match = match && std::abs(int(p[size_t(k)]) - int(colour[k])) < 40;
                }
                leafPixels[c] += match;
            }
        }
    }
    for (int c = 0; c < 4; ++c)
    {
        // A whole picture is 32 x 32 = 1024 pixels, so about a fifth of one leaf in each colour is
        // enough.
        EXPECT_GT(leafPixels[c], 200) << "picture " << c;
    }
    // The bar, under way.
    const Pixel start = at(82, 408);
    EXPECT_GT(start[1], start[0]) << "the bar has begun to fill";
    EXPECT_GT(at(78, 408)[0], 150) << "the border";
    EXPECT_TRUE(L::isInitialized());
}

// A text the console thread draws as its loading screen.
ClTextWidget* spLoadingText = nullptr;
// Atomic, as the console thread raises it and the main thread reads it.
std::atomic<int> sLoadingTextDraws{0};
void drawLoadingText(float)
{
    // The widget has to be set before this callback is installed and must live until the console
    // is disabled.
    spLoadingText->draw();
    ++sLoadingTextDraws;
}

// While a level loads, the console thread draws text and ticks and draws the
// HUD through the engine's listener, and the main thread still changes the HUD:
// an alert comes and goes in manager 1, its text measured on the shared style
// stack, and manager 0 ends and starts again.
TEST_F(ClGameConsoleTest, TheConsoleThreadDrawsTheHudWhileTheMainThreadChangesIt)
{
    using Hud = QzHudManagement;
    OSHostSetManualTime(true);
    Hud::hostResetElements();
    Hud::initialize(Hud::eManager1);
    Hud::initialize(Hud::eManager0);
    Hud::enable(Hud::eManager1);
    ClConsole::initialize(ClGameConsole::machineConsoleInitializeCallback);
    ClTextWidget loading;
    loading.setString("Loading");
    loading.setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
    spLoadingText = &loading;
    sLoadingTextDraws = 0;
    ClConsole::setUserDrawCallback(drawLoadingText);
    ClConsole::setHudDrawCallback(&ClEngine::smConsoleDrawHudCallback);
    ClTextWidget alert;
    // Two lines of text, which is why the height checked at the end is twice the font's.
    alert.setString("The controller\nis not connected.");
    alert.setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
    alert.setWidth(0.3f);
    const ClHashedString name("alert");

    ClConsole::enable(1);
    // One round of changes for each HUD frame the console thread draws.
    const uint32_t first = Hud::getDrawCount();
    float height = 0.0f;
    // The unsigned difference stays right even if the counter wraps. When the console thread draws
    // several HUD frames in one round, fewer than ten rounds are run.
    for (uint32_t drawn = first; drawn - first < 10;)
    {
        EXPECT_TRUE(Hud::registerNamedElement(name, &alert, Hud::eManager1));
        EXPECT_TRUE(Hud::activateElementSubtree(name, Hud::PRIORITY_CRITICAL));
        // The alert is active: the console thread may be drawing it.
        Hud::lock();
        // Resetting and measuring stay under one lock, so no HUD frame falls between them.
        alert.resetLayout();
        height = alert.getResolvedHeight();
        Hud::unlock();
        // Taken down in the reverse order of going up: deactivated first, then unregistered, ready
        // to be registered again next round.
        EXPECT_TRUE(Hud::deactivateElementSubtree(name));
        EXPECT_TRUE(Hud::unregisterNamedElement(&alert));
        Hud::terminate(Hud::eManager0);
        Hud::initialize(Hud::eManager0);
        Hud::enable(Hud::eManager0);
        // Waits for a HUD frame after the changes, so that the two threads do meet in each round.
        while (Hud::getDrawCount() == drawn)
        {
            OSYieldThread();
        }
        drawn = Hud::getDrawCount();
    }
    // Disabled before the callbacks are cleared and before the two local widgets go out of scope.
    ClConsole::disable();
    ClConsole::setHudDrawCallback(nullptr);
    ClConsole::setUserDrawCallback(nullptr);
    OSHostSetManualTime(false);

    EXPECT_GE(sLoadingTextDraws.load(), 10);
    EXPECT_EQ(height, 2.0f * float(ClDevFont::getHeight()));
    EXPECT_EQ(Hud::getUntypedNamedElement(name), nullptr);
    EXPECT_TRUE(Hud::isEnabled(Hud::eManager0));
    EXPECT_TRUE(Hud::isEnabled(Hud::eManager1));
    Hud::hostResetElements();
}
} // namespace
