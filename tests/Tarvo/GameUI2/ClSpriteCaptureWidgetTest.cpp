/*
 * Tests the sprite capture minigame from the inside out: the paint canvas alone, then the widget
 * that plays a round on a HUD, then the wing effect on a sprite's body. The canvas tests stamp and
 * spread paint between two masks and read the pixels back. The widget tests load capture rows,
 * build and register the widget, start a round for a creature and tick the HUD until a wanted
 * state is reached. The creature's list of results shows how the round ended. The pointer to the
 * current sprite is static, so teardown has to clear it between tests.
 */
#include "Tarvo/GameUI2/ClSpriteCaptureWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "../DB/DbFixture.h"
#include "../../QzEngine/Game/Script/ScriptObjects.h"
#include "HostSdk/PAD/WPAD.h"
#include "QzEngine/Assets/ClTextureAssetWii.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/DB/ClSpriteCaptureDB.h"
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/Particle/ParticleFixture.h"
#include "Tarvo/GameUI2/Widgets/ClParticleWidget.h"
#include "support/AnimWriter.h"
#include "Tarvo/GameUI2/Widgets/ClStopWatchWidget.h"
#include "support/GameHudFixture.h"
#include "support/LogLines.h"

namespace
{
using Hud = QzHudManagement;
using Canvas = ClSpriteCaptureCanvas;
// Masks and trail are flat byte arrays, row after row: pixel (x, y) is at y * scSize + x.
constexpr int scSize = Canvas::scSize;

// One "default" capture row over the picture "SpritePic".
std::vector<uint8_t> captureRows(const std::vector<float>& targets, float time = 20.0f)
{
    // The targets are a flat run of x, y pairs, with two points and so four floats to a stage:
    // twelve floats make three stages. The row's name must stay "default", since the tests look
    // the record up by it.
    return writeCaptureRows({{"default", "SpritePic", time, targets}});
}

// Texel alpha of one of the widget's 8-bit alpha textures.
uint8_t maskAlpha(ClTextureAsset* texture, int x, int y)
{
    // static_cast checks nothing, so the texture handed in must really be a ClTextureAssetWii.
    return static_cast<ClTextureAssetWii*>(texture)->getPixelAlpha(unsigned(x), unsigned(y), unsigned(scSize));
}

// Ten stages have 20 points, so the bar is 0.95 x 20. The float nearest to 0.95 lies slightly
// below it, and multiplied in double precision it would give just under 19, so that 19 hits would
// win. Rounded to a float the product is exactly 19, and 19 is not above 19. The case of 190 hits
// out of 200 points turns on the same rounding. With no stages, zero hits are not above zero, so
// an empty round is not won.
TEST(ClSpriteCaptureCanvasTest, TheTargetTestNeedsMoreThanNinetyFivePercentInSinglePrecision)
{
    struct Case
    {
        int mStages, mHits;
        bool mWon;
    };
    const Case cases[] = {{10, 19, false}, {10, 20, true}, {11, 20, false},   {11, 21, true},  {1, 1, false},
                          {1, 2, true},    {0, 0, false},  {100, 190, false}, {100, 191, true}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Canvas::isWon(c.mHits, c.mStages), c.mWon) << c.mStages << " stages, " << c.mHits << " hits";
    }
}

TEST(ClSpriteCaptureCanvasTest, StampsAndTheSpreadLeaveTheBorderBare)
{
    auto canvas = std::make_unique<Canvas>();
    canvas->clear();
    // Reaching past every edge and corner, and from outside the canvas.
    const std::pair<int, int> tips[] = {{0, 0}, {127, 127}, {0, 127}, {127, 0}, {64, 0}, {-5, 64}, {130, 64}, {64, 1}};
    for (const auto& [x, y] : tips)
    {
        canvas->stamp(x, y, 9.4f, 0, 1);
    }
    // The masks take turns as source and destination: 0 into 1 when i is even, 1 into 0 when it is
    // odd. The trail loses one per spread and a byte holds at most 255, so 300 passes are enough
    // to empty it.
    for (int i = 0; i < 300; ++i)
    {
        canvas->spread(i & 1, (i + 1) & 1, 1.0f);
    }
    for (int m = 0; m < 2; ++m)
    {
        const uint8_t* mask = canvas->mask(m);
        for (int i = 0; i < scSize; ++i)
        {
            ASSERT_EQ(mask[i], 0) << "top row " << i;
            ASSERT_EQ(mask[(scSize - 1) * scSize + i], 0) << "bottom row " << i;
            ASSERT_EQ(mask[i * scSize], 0) << "left column " << i;
            ASSERT_EQ(mask[i * scSize + scSize - 1], 0) << "right column " << i;
        }
        // Guards against passing for the wrong reason: a canvas that dropped stamps near the edge
        // altogether would also have a bare border.
        EXPECT_EQ(mask[1 * scSize + 1], 255) << "the corner stamps painted inside";
    }
    // 300 spreads wore the wet trail away.
    for (int i = 0; i < Canvas::scPixels; ++i)
    {
        ASSERT_EQ(canvas->trail()[i], 0) << i;
    }
}

TEST(ClSpriteCaptureCanvasTest, TheSpreadAddsAnEighthOfTheWeightedNeighboursInIntegers)
{
    struct Case
    {
        float mSpeed;
        int mSide, mCorner;
    };
    // One full pixel: a side neighbour gets int(255 s) >> 3, a corner int(127 s) >> 3.
    const Case cases[] = {{1.0f, 31, 15}, {0.2f, 6, 3}, {0.17f, 5, 2}, {0.85f, 27, 13}};
    // At speed 0.17 a side gets 255 x 0.17 = 43.35, cut to 43, and 43 >> 3 = 5; a corner gets 127
    // x 0.17 = 21.59, cut to 21, and 21 >> 3 = 2. Both steps cut down: at speed 1 a corner gets
    // 127 >> 3 = 15, where rounding to the nearest would give 16.
    for (const Case& c : cases)
    {
        auto canvas = std::make_unique<Canvas>();
        canvas->clear();
        canvas->stamp(20, 20, 1.0f, 0, 1); // a single pixel of 255 in both masks
        ASSERT_EQ(canvas->mask(0)[20 * scSize + 20], 255);
        const uint8_t before = canvas->trail()[20 * scSize + 20];
        // Reads mask 0 and writes mask 1. The stamp went into both, so the pixel itself is the
        // same on either side before the pass.
        canvas->spread(0, 1, c.mSpeed);
        const uint8_t* b = canvas->mask(1);
        EXPECT_EQ(b[20 * scSize + 21], 0 + c.mSide) << c.mSpeed;
        EXPECT_EQ(b[21 * scSize + 20], c.mSide) << c.mSpeed;
        EXPECT_EQ(b[21 * scSize + 21], c.mCorner) << c.mSpeed;
        EXPECT_EQ(b[19 * scSize + 19], c.mCorner) << c.mSpeed;
        EXPECT_EQ(b[20 * scSize + 20], 255) << "its own value, the centre not counted";
        // Two pixels away nothing arrives: one pass reaches direct neighbours only, so paint
        // travels at most one pixel per spread.
        EXPECT_EQ(b[20 * scSize + 22], 0) << c.mSpeed;
        EXPECT_EQ(canvas->trail()[20 * scSize + 20], before - 1);
    }
}

using ClSpriteCaptureTargetsTest = DbFixture;

TEST_F(ClSpriteCaptureTargetsTest, PointsOffThePictureAreMissesAndAreLogged)
{
    // Stage 1 on the picture; stage 2: x at 1.0 and y below 0; stage 3: NaN and 0.999.
    ASSERT_TRUE(load("SpriteCaptureDB",
                     captureRows({0.5f, 0.5f, 0.0f, 0.99f, 1.0f, 0.5f, 0.5f, -0.01f, NAN, 0.5f, 0.999f, 0.999f})));
    const ClSpriteCaptureRecord* record = ClSpriteCaptureDB::instance().getRecord("default");
    ASSERT_NE(record, nullptr);
    auto canvas = std::make_unique<Canvas>();
    canvas->clear();
    EXPECT_EQ(canvas->loadTargets(record), 3);
    EXPECT_EQ(logCount("lies off the picture: it counts as a miss"), 3);
    // Each coordinate is scaled by the canvas size and cut down: 0.99 x 128 = 126.72 gives 126,
    // and 0.999 x 128 = 127.87 gives 127. The valid range runs from 0 up to but not including 1,
    // so 1.0, -0.01 and NaN all give -1. A bad point keeps its place in the list, which is why the
    // count stays at six.
    const int expected[] = {64 * scSize + 64, 126 * scSize + 0, -1, -1, -1, 127 * scSize + 127};
    ASSERT_EQ(canvas->getTargetCount(), 6);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(canvas->getTarget(i).mPixel, expected[i]) << i;
    }
    // Paint everywhere: three points can never hit, and two lie on the border.
    for (int y = 4; y < scSize; y += 6)
    {
        for (int x = 4; x < scSize; x += 6)
        {
            canvas->stamp(x, y, 6.0f, 0, 1);
        }
    }
    for (int i = 0; i < 50; ++i)
    {
        canvas->spread(i & 1, (i + 1) & 1, 1.0f);
    }
    EXPECT_EQ(canvas->countHits(0), 1) << "the two points on the border stay bare";
    // The misses still count towards the total, so the bar for three stages is 0.95 x 6 = 5.7. A
    // row with a point off the picture can thus become impossible to win.
    EXPECT_FALSE(Canvas::isWon(canvas->countHits(0), 3));
    // The distance is in canvas pixels: the nearest target is the one at (64, 64), four rows below
    // the place asked for.
    EXPECT_EQ(canvas->closestTargetDistance(64.0f, 60.0f), 4.0f);
}

// The game on a fresh HUD, registered as the level's "spritecapture", over
// the "default" capture row; a creature that records what it is told.
class ClSpriteCaptureWidgetTest : public GameHudTest
{
protected:
    // Made in console memory and never destroyed: it writes to the fixture's list.
    struct Creature : ClCapturableObj
    {
        // Each call adds one pair, skipped first and captured second, so the tests see both the
        // outcome and how many times it was told.
        void miniGameResult(bool skipped, bool captured) override { mpResults->push_back({skipped, captured}); }
        std::vector<std::pair<bool, bool>>* mpResults = nullptr;
    };

    void SetUp() override
    {
        GameHudTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadUi({"MtSpritePage", "SpritePic", "Brush", "Brush_dwn", "Timer"}));
        mpCreature = QzMakeScriptObject<Creature>();
        // Must be set before any game starts, because miniGameResult writes through this pointer
        // without a null check.
        mpCreature->mpResults = &mResults;
        QzSetRandomSeed(7);
        // Port 0 holds a Classic Controller: the brush follows the stick.
        WPADHostReset();
        ASSERT_TRUE(InInputDeviceManager::instance().initialize());
        WPADHostState classic;
        classic.mConnected = true;
        classic.mDevType = WPAD_DEV_CLASSIC;
        classic.mDataFormat = WPAD_FMT_CLASSIC_ACC_DPD;
        WPADHostSetState(0, classic);
        // Two seconds of input at 60 frames a second, the host library stepped before the manager
        // each time, so that the manager reads the state of the new frame.
        for (int i = 0; i < 120; ++i)
        {
            WPADHostAdvanceFrame();
            InInputDeviceManager::instance().tick(1.0f / 60.0f, 1.0f / 60.0f);
        }
    }
    void TearDown() override
    {
        InInputDeviceManager::instance().terminate();
        WPADHostReset();
        // The pointer is static and would outlive this test; left set, it would carry this
        // creature into the next one. The game goes next, while its database and the HUD are still
        // there.
        ClSpriteCaptureWidget::smpSprite = nullptr;
        mpGame.reset();
        ClDB::unload(QzMakeSymbol("SpriteCaptureDB"));
        GameHudTest::TearDown();
    }
    void loadRows(const std::vector<float>& targets, float time = 20.0f)
    {
        const std::vector<uint8_t> image = captureRows(targets, time);
        // The rows must lie in a block from ClMemory, because the matching allocator is handed to
        // the database together with the block. The vector they were written to dies at the end of
        // this function.
        auto* block = static_cast<uint8_t*>(ClMemory::allocate(uint32_t(image.size()), 32));
        ASSERT_NE(block, nullptr);
        std::memcpy(block, image.data(), image.size());
        ASSERT_TRUE(
            ClDB::load(QzMakeSymbol("SpriteCaptureDB"), block, uint32_t(image.size()), ClMemory::getAllocator()));
    }
    void makeGame()
    {
        mpGame = std::make_unique<ClSpriteCaptureWidget>();
        // startSpriteCaptureGame is handed only the creature, so it depends on this registration
        // under scType to find the game. The fixture keeps the ownership through mpGame.
        ASSERT_TRUE(Hud::registerNamedElement(ClSpriteCaptureWidget::scType, mpGame->getTopLayer(), Hud::eManager0));
    }
    // Sixteen frames a second: the game's timers add up exactly.
    static void frames(int count, float dt = 0.0625f)
    {
        for (int i = 0; i < count; ++i)
        {
            // The default step of 1/16 has an exact binary form, so sixteen of them add up to 1.0
            // with no rounding error. The tests that count frames to a state change rely on this;
            // 1/60 would make them drift.
            Hud::tick(dt, dt);
        }
    }
    // Ticks until the state is reached; false after `limit` frames.
    bool until(ClSpriteCaptureWidget::eGameState state, int limit = 600)
    {
        // The state is looked at before each tick, so a state already reached costs no frame. The
        // default limit of 600 frames is 37.5 seconds of game time, longer than the 19 seconds the
        // longest watch here runs.
        for (int i = 0; i < limit && mpGame->getGameState() != state; ++i)
        {
            frames(1);
        }
        return mpGame->getGameState() == state;
    }
    void brush(float x, float y, bool down)
    {
        // Only places the brush and sets the button; the paint lands in the HUD tick that follows,
        // which is why paintTargets runs a frame after each call.
        mpGame->getBrushAnchor()->setParentXPos(x);
        mpGame->getBrushAnchor()->setParentYPos(y);
        ClControlState state(0);
        state.updateValue(QzMakeSymbol("SPRITE_CAPTURE_PAINT"), down);
        mpGame->tickInput(state);
    }
    // The brush down for one frame at each target's place on the page: the
    // stamp's centre pixel always takes paint.
    void paintTargets(const std::vector<float>& targets)
    {
        float left, right, top, bottom;
        mpGame->getMargins(left, right, top, bottom);
        for (size_t i = 0; i + 1 < targets.size(); i += 2)
        {
            // Targets are fractions of the picture, while the brush moves in fractions of the
            // page, so the margins are added back. With margins of 0.1 left and right, a target at
            // 0.25 lands at 0.1 + 0.25 x 0.8 = 0.3.
            brush(left + targets[i] * (1.0f - left - right), top + targets[i + 1] * (1.0f - top - bottom), true);
            frames(1);
        }
        // Lifts the brush, so that frames ticked after this call spread the paint already there
        // but add no new stamps.
        brush(0.5f, 0.5f, false);
    }

    std::unique_ptr<ClSpriteCaptureWidget> mpGame;
    Creature* mpCreature = nullptr;
    std::vector<std::pair<bool, bool>> mResults;
};

TEST_F(ClSpriteCaptureWidgetTest, WithoutTheWidgetOrItsMasksTheCreatureIsCaughtAtOnce)
{
    // No widget is registered yet. The creature is told at once that the game was skipped and that
    // it was captured, so a level without the widget does not get stuck.
    ClSpriteCaptureWidget::startSpriteCaptureGame(mpCreature);
    EXPECT_FALSE(ClSpriteCaptureWidget::isGameActive());

    // Built while the heap refuses everything: no masks, so no game.
    ClMemory::lock();
    // The lock must cover only the construction: the masks are allocated there, and the rest of
    // the test needs the heap again.
    makeGame();
    ClMemory::unlock();
    EXPECT_FALSE(mpGame->hasMasks());
    EXPECT_EQ(logCount("the paint masks could not be made"), 1);
    ClSpriteCaptureWidget::startSpriteCaptureGame(mpCreature);
    EXPECT_FALSE(ClSpriteCaptureWidget::isGameActive());
    EXPECT_EQ(Hud::getFocus(), ClHashedString());
    const std::vector<std::pair<bool, bool>> caught = {{true, true}, {true, true}};
    EXPECT_EQ(mResults, caught);
}

TEST_F(ClSpriteCaptureWidgetTest, ThePageSlidesInAndBackEndsTheGameAsLostAndGivesUpTheFocus)
{
    const std::vector<float> targets = {0.3f, 0.3f, 0.7f, 0.7f};
    loadRows(targets);
    makeGame();
    ASSERT_TRUE(mpGame->hasMasks());
    ClSpriteCaptureWidget::startSpriteCaptureGame(mpCreature);
    EXPECT_TRUE(ClSpriteCaptureWidget::isGameActive());
    EXPECT_EQ(Hud::getFocus(), ClSpriteCaptureWidget::scType);
    EXPECT_EQ(mpGame->getGameState(), ClSpriteCaptureWidget::GAME_PREP);
    frames(1);
    EXPECT_EQ(mpGame->getGameState(), ClSpriteCaptureWidget::GAME_ENTER);
    // Over one second to slide in, over one more before play.
    frames(16);
    EXPECT_EQ(mpGame->getGameState(), ClSpriteCaptureWidget::GAME_ENTER);
    // Sixteen frames make exactly 1.0 second, which is not yet over one second; the seventeenth
    // makes it 1.0625 and changes the state. The same count of sixteen and one more returns for
    // the pause before play and for the slide out.
    frames(1);
    EXPECT_EQ(mpGame->getGameState(), ClSpriteCaptureWidget::GAME_PRE_PLAY);
    frames(16);
    EXPECT_EQ(mpGame->getGameState(), ClSpriteCaptureWidget::GAME_PRE_PLAY);
    frames(1);
    EXPECT_EQ(mpGame->getGameState(), ClSpriteCaptureWidget::GAME_PLAY);
    // The watch gets 0.95 of the row's time: 20 seconds become 19, and a row of 2 seconds further
    // down gives 1.9.
    EXPECT_FLOAT_EQ(mpGame->getStopWatch()->mTotalTime, 19.0f);

    // Back is consumed; other bits pass.
    ClSpriteCaptureAction back;
    // trigger returns the bits it did not use. Without a widget there is nothing to end, so even
    // Back comes out again.
    EXPECT_EQ(back.trigger(MASK_BACK), MASK_BACK) << "no widget set";
    back.setSpriteCaptureWidget(mpGame.get());
    EXPECT_EQ(back.trigger(MASK_SELECT), MASK_SELECT);
    EXPECT_EQ(mpGame->getGameState(), ClSpriteCaptureWidget::GAME_PLAY);
    EXPECT_EQ(back.trigger(MASK_BACK | MASK_SELECT), MASK_SELECT);
    EXPECT_EQ(mpGame->getGameState(), ClSpriteCaptureWidget::GAME_PREP_EXIT);
    const std::vector<std::pair<bool, bool>> lost = {{false, false}};
    // The creature is told inside the trigger call, before any further frame; the game gives up
    // its active flag and the focus only with the next tick.
    EXPECT_EQ(mResults, lost);
    frames(1);
    EXPECT_EQ(mpGame->getGameState(), ClSpriteCaptureWidget::GAME_EXIT);
    EXPECT_FALSE(ClSpriteCaptureWidget::isGameActive());
    EXPECT_EQ(Hud::getFocus(), ClHashedString()) << "the focus request is gone";
    frames(16);
    EXPECT_EQ(mpGame->getGameState(), ClSpriteCaptureWidget::GAME_EXIT);
    frames(1);
    EXPECT_EQ(mpGame->getGameState(), ClSpriteCaptureWidget::GAME_PREP);
    EXPECT_EQ(mResults, lost) << "told once";
}

TEST_F(ClSpriteCaptureWidgetTest, PaintingEveryTargetWinsAndTheCreatureIsCaughtTwoSecondsLater)
{
    const std::vector<float> targets = {0.25f, 0.3f, 0.75f, 0.3f, 0.5f, 0.7f, 0.3f, 0.8f};
    loadRows(targets);
    makeGame();
    ClSpriteCaptureWidget::startSpriteCaptureGame(mpCreature);
    ASSERT_TRUE(until(ClSpriteCaptureWidget::GAME_PLAY));
    // The brush up paints nothing.
    brush(0.5f, 0.5f, false);
    frames(10);
    // Both masks are summed because they swap roles from frame to frame, and paint in either one
    // would be wrong here.
    EXPECT_EQ(mpGame->getCanvas().countHits(0) + mpGame->getCanvas().countHits(1), 0);
    for (int i = 0; i < Canvas::scPixels; ++i)
    {
        ASSERT_EQ(mpGame->getCanvas().mask(0)[i], 0);
    }
    // Three of the four points: 3 is not above 0.95 x 4.
    paintTargets({targets.begin(), targets.begin() + 6});
    // The points already painted go on spreading for these frames; that must not carry paint as
    // far as the fourth point.
    frames(30);
    EXPECT_EQ(mpGame->getGameState(), ClSpriteCaptureWidget::GAME_PLAY);
    EXPECT_FALSE(mpGame->isWon());
    paintTargets({targets.begin() + 6, targets.end()});
    frames(1);
    ASSERT_EQ(mpGame->getGameState(), ClSpriteCaptureWidget::GAME_WIN);
    EXPECT_TRUE(mpGame->isWon());
    // The textures hold what the canvas holds.
    const Canvas& canvas = mpGame->getCanvas();
    // The index is read after the last tick, since the masks swap. Only this mask and the trail
    // are compared with their textures, and each third texel in both directions is enough to catch
    // a wrong layout.
    const int draw = mpGame->getDrawMaskIndex();
    for (int y = 0; y < scSize; y += 3)
    {
        for (int x = 0; x < scSize; x += 3)
        {
            ASSERT_EQ(maskAlpha(mpGame->getMaskTexture(draw), x, y), canvas.mask(draw)[y * scSize + x])
                << x << "," << y;
            ASSERT_EQ(maskAlpha(mpGame->getTrailTexture(), x, y), canvas.trail()[y * scSize + x]) << x << "," << y;
        }
    }
    EXPECT_TRUE(mResults.empty());
    // Paint spreads on (at full speed) through the two seconds of the win.
    const int painted =
        int(std::count_if(canvas.mask(0), canvas.mask(0) + Canvas::scPixels, [](uint8_t a) { return a; }));
    // 32 frames are exactly two seconds, so the win still holds; the one after the count goes past
    // them. The canvas is held by reference and therefore shows the paint as it is now, while the
    // earlier count was copied into an int.
    frames(32);
    EXPECT_EQ(mpGame->getGameState(), ClSpriteCaptureWidget::GAME_WIN);
    EXPECT_GT(std::count_if(canvas.mask(0), canvas.mask(0) + Canvas::scPixels, [](uint8_t a) { return a; }),
              painted + 500);
    frames(1);
    EXPECT_EQ(mpGame->getGameState(), ClSpriteCaptureWidget::GAME_PREP_EXIT);
    const std::vector<std::pair<bool, bool>> caught = {{false, true}};
    EXPECT_EQ(mResults, caught);
    EXPECT_FALSE(ClSpriteCaptureWidget::isGameActive());
}

// A creature the level placed is not the character manager's: drawing keeps
// it while the repository holds it, so that a won game reaches it; one the
// repository let go is dropped.
TEST_F(ClSpriteCaptureWidgetTest, DrawingKeepsALevelCreatureTheRepositoryHoldsAndDropsOneItLetGo)
{
    const std::vector<float> targets = {0.5f, 0.5f, 0.52f, 0.5f};
    loadRows(targets);
    makeGame();
    ClObjRepository::addObject(mpCreature);
    ClSpriteCaptureWidget::startSpriteCaptureGame(mpCreature);
    // This row has one stage, whose points fall on pixels 64 and 66 of the same line. Both must be
    // painted, as one hit is not above 0.95 x 2 = 1.9.
    ASSERT_TRUE(until(ClSpriteCaptureWidget::GAME_PLAY));
    mpGame->draw();
    EXPECT_EQ(ClSpriteCaptureWidget::smpSprite, mpCreature);
    paintTargets(targets);
    ASSERT_TRUE(until(ClSpriteCaptureWidget::GAME_PREP_EXIT));
    const std::vector<std::pair<bool, bool>> caught = {{false, true}};
    EXPECT_EQ(mResults, caught);
    // The first round must be back at GAME_PREP before the same widget starts another one.
    ASSERT_TRUE(until(ClSpriteCaptureWidget::GAME_PREP));

    ClSpriteCaptureWidget::startSpriteCaptureGame(mpCreature);
    ASSERT_TRUE(until(ClSpriteCaptureWidget::GAME_PLAY));
    ClObjRepository::removeObject(mpCreature);
    // The check happens in draw, not at the moment of removal, so the pointer stays set until the
    // page is next drawn.
    mpGame->draw();
    EXPECT_EQ(ClSpriteCaptureWidget::smpSprite, nullptr);
    mpGame->exit(false);
    EXPECT_EQ(mResults, caught) << "no one left to tell";
}

TEST_F(ClSpriteCaptureWidgetTest, BackDuringTheWinEndsTheGameAsWonAndTheStopWatchEndsAGameAsLost)
{
    const std::vector<float> targets = {0.5f, 0.5f, 0.52f, 0.5f};
    loadRows(targets, 2.0f);
    makeGame();
    ClSpriteCaptureWidget::startSpriteCaptureGame(mpCreature);
    ASSERT_TRUE(until(ClSpriteCaptureWidget::GAME_PLAY));
    paintTargets(targets);
    ASSERT_TRUE(until(ClSpriteCaptureWidget::GAME_WIN, 2));
    // exit is given false, yet the creature is told it was captured: the targets were already hit,
    // and leaving early only skips the rest of the two seconds.
    mpGame->exit(false);
    std::vector<std::pair<bool, bool>> results = {{false, true}};
    EXPECT_EQ(mResults, results);
    ASSERT_TRUE(until(ClSpriteCaptureWidget::GAME_PREP));

    // Nothing painted: the watch (1.9 s) runs out, then half a second of loss.
    ClSpriteCaptureWidget::startSpriteCaptureGame(mpCreature);
    ASSERT_TRUE(until(ClSpriteCaptureWidget::GAME_PLAY));
    EXPECT_EQ(mpGame->getCanvas().countHits(0) + mpGame->getCanvas().countHits(1), 0) << "the masks were cleared";
    // At 16 frames a second 1.9 seconds take 31 frames, since 31 / 16 = 1.9375, so the limit of 40
    // leaves some room. The creature hears nothing yet; it is told when the half second of loss is
    // over.
    ASSERT_TRUE(until(ClSpriteCaptureWidget::GAME_LOSS, 40));
    EXPECT_EQ(mResults, results);
    ASSERT_TRUE(until(ClSpriteCaptureWidget::GAME_PREP_EXIT, 10));
    results.push_back({false, false});
    EXPECT_EQ(mResults, results);
}

TEST_F(ClSpriteCaptureWidgetTest, TheGameIsWonOnlyPastNinetyFivePercentOfItsPoints)
{
    struct Case
    {
        int mStages, mPainted;
        bool mWon;
    };
    const Case cases[] = {{10, 19, false}, {10, 20, true}, {11, 21, true}, {0, 0, false}};
    makeGame();
    // One widget plays every case, so each pass must leave it in GAME_PREP with the rows unloaded
    // before the next set is loaded.
    for (const Case& c : cases)
    {
        const std::vector<float> targets = captureTargets(c.mStages);
        loadRows(targets);
        ClSpriteCaptureWidget::startSpriteCaptureGame(mpCreature);
        ASSERT_TRUE(until(ClSpriteCaptureWidget::GAME_PLAY)) << c.mStages;
        // Two floats make a point, hence the factor of two: 19 painted points are the first 38
        // values. For the case without stages the range is empty and nothing is painted.
        paintTargets({targets.begin(), targets.begin() + c.mPainted * 2});
        frames(2);
        EXPECT_EQ(mpGame->isWon(), c.mWon) << c.mStages << " stages, " << c.mPainted << " painted";
        EXPECT_EQ(mpGame->getGameState(), c.mWon ? ClSpriteCaptureWidget::GAME_WIN : ClSpriteCaptureWidget::GAME_PLAY);
        mpGame->exit(false);
        ASSERT_TRUE(until(ClSpriteCaptureWidget::GAME_PREP));
        ClDB::unload(QzMakeSymbol("SpriteCaptureDB"));
    }
}

TEST_F(ClSpriteCaptureWidgetTest, AFrozenClockFreezesTheGameAndOneScriptGivesTheSameMasks)
{
    const std::vector<float> targets = {0.2f, 0.2f, 0.8f, 0.8f, 0.4f, 0.6f, 0.9f, 0.1f, 0.6f, 0.4f, 0.1f, 0.9f};
    loadRows(targets);
    makeGame();
    auto run = [&]
    {
        // The seed is set anew for each run, so both start from the same random sequence; without
        // it the masks could differ between two equal scripts.
        QzSetRandomSeed(11);
        ClSpriteCaptureWidget::startSpriteCaptureGame(mpCreature);
        EXPECT_TRUE(until(ClSpriteCaptureWidget::GAME_PLAY));
        paintTargets({targets.begin(), targets.begin() + 6});
        frames(5);
        const Canvas& canvas = mpGame->getCanvas();
        const uint8_t* draw = canvas.mask(mpGame->getDrawMaskIndex());
        const uint8_t* fill = canvas.mask(mpGame->getFillMaskIndex());
        // The masks are stored by role, drawn one first and filled one second, not by index. Two
        // runs then compare equal even if the masks have swapped an odd number of times in
        // between.
        std::vector<uint8_t> masks(draw, draw + Canvas::scPixels);
        masks.insert(masks.end(), fill, fill + Canvas::scPixels);
        masks.insert(masks.end(), mpGame->getCanvas().trail(), mpGame->getCanvas().trail() + Canvas::scPixels);
        return masks;
    };
    const std::vector<uint8_t> first = run();
    const ClClock::RequestId freeze = ClClock::addFreezeRequest();
    // The test ticks the clock after adding the request and again after removing it, so that the
    // HUD frames that follow run with the clock in its new state.
    ClClock::tick();
    ASSERT_TRUE(ClClock::isFrozen());
    brush(0.5f, 0.5f, true);
    // The HUD still gets a normal time step here, 30 frames or 1.875 seconds in all, so it is the
    // frozen clock that holds the game and not a step of zero.
    frames(30);
    EXPECT_EQ(mpGame->getGameState(), ClSpriteCaptureWidget::GAME_PLAY);
    EXPECT_TRUE(mpGame->getStopWatch()->mbFrozen);
    // The saved run begins with the drawn mask, so its first scPixels bytes are the ones to
    // compare.
    EXPECT_EQ(std::memcmp(mpGame->getCanvas().mask(mpGame->getDrawMaskIndex()), first.data(), Canvas::scPixels), 0)
        << "nothing painted";
    ClClock::removeFreezeRequest(freeze);
    ClClock::tick();
    mpGame->exit(false);
    ASSERT_TRUE(until(ClSpriteCaptureWidget::GAME_PREP));
    EXPECT_EQ(run(), first);
}
} // namespace

namespace
{
// A sprite's body on the standard figure's skeleton, its back bone moved.
class ClSpriteCaptureWingsTest : public ClSpriteCaptureWidgetTest
{
protected:
    void SetUp() override
    {
        ClSpriteCaptureWidgetTest::SetUp();
        const std::vector<uint8_t> image = AnimWriter::figure().write();
        auto* bin = static_cast<ClAnimBin*>(ClMemory::allocate(uint32_t(image.size()), 32));
        ASSERT_NE(bin, nullptr);
        std::memcpy(bin, image.data(), image.size());
        ASSERT_TRUE(bin->prepare(uint32_t(image.size()), true));
        // The skeleton and the objects below are built in place in blocks from ClMemory, so no
        // delete may be called on them.
        mpSkeleton = new (ClMemory::allocate(sizeof(ClRuvoSkeleton), 16)) ClRuvoSkeleton(bin, 5, 0);
        mpActor = new (ClMemory::allocate(sizeof(ClRuvoActor), 16)) ClRuvoActor();
        mpActor->mpSkeleton = mpSkeleton;
        mpSprite = QzMakeScriptObject<ClSpriteObj>();
        mpSprite->mpSubObj = new (ClMemory::allocate(sizeof(ClSpriteSubObj), 16)) ClSpriteSubObj(mpSprite);
        mpSprite->mpSubObj->mpRuvoActor = mpActor;
        // The number must match the system started with ParticleMachine below, or there would be
        // no effect for the wings to play.
        mKind.mEffectWingID = 7;
        // The sprite holds a pointer to the fixture's own record, so a test can change mKind
        // between two calls of setSprite and the sprite sees the change.
        mpSprite->mpSpriteRecord = &mKind;
        ASSERT_TRUE(ParticleMachine::start(ParticleMachine::systems({7})));
    }
    void TearDown() override
    {
        ParticleMachine::stop();
        // The links are cut from the sprite inwards before the base fixture tears down, so that
        // nothing reached through the sprite leads to the actor or the skeleton any more.
        mpSprite->mpSubObj->mpRuvoActor = nullptr;
        mpActor->mpSkeleton = nullptr;
        ClSpriteCaptureWidgetTest::TearDown();
    }

    ClRuvoSkeleton* mpSkeleton = nullptr;
    ClRuvoActor* mpActor = nullptr;
    ClSpriteObj* mpSprite = nullptr;
    ClSpriteRecord mKind{};
};

TEST_F(ClSpriteCaptureWingsTest, TheWingsStandOnTheirBoneAndAtTheModelWhenTheSkeletonLacksIt)
{
    loadRows({0.5f, 0.5f, 0.4f, 0.4f});
    makeGame();
    ASSERT_NE(mpGame->getParticleWidget(), nullptr);
    unsigned int count = 0;
    const int back = mpSkeleton->GetBoneIndex(int(AnimBin::scSlotBack), count);
    ASSERT_GE(back, 0);
    // The bone is moved by a different amount on each axis, so a z of 0.75 can only come from this
    // bone, while wings left at the model start at 0.
    mpSkeleton->mpSkeletalHierarchy[back].translate(0.25f, 0.5f, 0.75f);
    const struct
    {
        int mBone;
        float mZ; // where the wings start
    } cases[] = {{int(AnimBin::scSlotBack), 0.75f}, {5, 0.0f}, {-1, 0.0f}, {1000, 0.0f}};
    for (const auto& c : cases)
    {
        mKind.mBoneID = c.mBone;
        // Each call starts the effect for the bone just set, so the handle has to be read again
        // every time round.
        mpGame->setSprite(mpSprite);
        const unsigned int handle = mpGame->getParticleWidget()->getHandle();
        ASSERT_NE(handle, 0u) << c.mBone;
        // The place is checked twice: in the matrix the widget keeps, and in the particle system's
        // spawn position, which shows that the matrix was really used.
        EXPECT_NEAR(mpGame->getWingMatrix().getTranslation().z, c.mZ, 1e-5f) << c.mBone;
        const ClParticleObj* wings = ClParticleManager::getParticleObject(handle);
        ASSERT_NE(wings, nullptr);
        EXPECT_NEAR(wings->mPfxSystem.mSpawnPosition.z, c.mZ, 1e-5f) << c.mBone;
    }
    // Cleared here because the derived TearDown cuts the sprite's links before the base one gets
    // to reset this pointer.
    ClSpriteCaptureWidget::smpSprite = nullptr;
}
} // namespace
