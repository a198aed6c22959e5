// The capture game over a "SpriteCaptureDB" image: the game is set up on the
// "default" row (none without one), the brush paints at every target and across
// them, and the paint spreads and is tested for a win each frame.
#include <cstring>
#include <new>
#include <vector>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/DB/ClSpriteCaptureDB.h"
#include "Tarvo/GameUI2/ClSpriteCaptureWidget.h"
#include "fuzz/FuzzTarget.h"
#include "support/DbWriter.h"

namespace
{
void setUp()
{
    QzFuzz::startMemory();
    QzHudManagement::hostResetElements();
}

// The anchor is moved first, as paint works from where the brush stands. The anchor is used
// without a null check, so callers test getBrushAnchor() beforehand.
void paintAt(ClSpriteCaptureWidget& game, float x, float y)
{
    game.getBrushAnchor()->setParentXPos(x);
    game.getBrushAnchor()->setParentYPos(y);
    game.paint(0.0625f);
    game.fillSprite();
}

void run(const uint8_t* data, size_t size)
{
    QzHudManagement::hostResetElements();
    // An empty input or one above 1048576 bytes is dropped before anything is loaded; exactly
    // 1048576 bytes still runs.
    if (size == 0 || size > (1u << 20))
    {
        return;
    }
    // A refused image is unloaded as well, so nothing of it is left for the next input.
    if (!loadDbImage("SpriteCaptureDB", std::vector<uint8_t>(data, data + size)))
    {
        ClDB::unload(QzMakeSymbol("SpriteCaptureDB"));
        return;
    }
    // Seeding from the input's size makes a rerun of the same input draw the same random numbers.
    QzSetRandomSeed(size);
    void* memory = ClMemory::allocate(sizeof(ClSpriteCaptureWidget), alignof(ClSpriteCaptureWidget));
    if (memory)
    {
        // Placement new builds the widget in the block from ClMemory, so its destructor has to be
        // called by hand below.
        auto* game = new (memory) ClSpriteCaptureWidget();
        game->setSprite(nullptr);
        ClControlState state(0);
        state.updateValue(QzMakeSymbol("SPRITE_CAPTURE_PAINT"), true);
        state.updateValue(QzMakeSymbol("SPRITE_CAPTURE_X"), 0.5f);
        game->tickInput(state);
        if (game->getBrushAnchor())
        {
            const ClSpriteCaptureCanvas& canvas = game->getCanvas();
            for (int i = 0; i < canvas.getTargetCount(); ++i)
            {
                const ClSpriteCaptureCanvas::ClTarget& target = canvas.getTarget(i);
                // Canvas units become fractions of the canvas: a target at half of scSize puts the
                // brush at 0.5.
                paintAt(*game, target.mX / float(ClSpriteCaptureCanvas::scSize),
                        target.mY / float(ClSpriteCaptureCanvas::scSize));
            }
            for (int i = 0; i < 4; ++i)
            {
                // The four points run down a diagonal: (-0.1, 1.1), (0.3, 0.7), (0.7, 0.3), (1.1,
                // -0.1). The first and last lie outside 0 to 1 on both axes.
                paintAt(*game, float(i) * 0.4f - 0.1f, 1.1f - float(i) * 0.4f);
            }
        }
        (void)game->isWon();
        game->~ClSpriteCaptureWidget();
    }
    const ClSpriteCaptureDB& table = ClSpriteCaptureDB::instance();
    // Rows are read while the table is still loaded, even when no widget could be allocated, and
    // at most 64 of them.
    for (uint32_t i = 0; i < table.getRecordCount() && i < 64; ++i)
    {
        const ClSpriteCaptureRecord* record = table.getRow(i);
        (void)record->getOffset();
        (void)record->getScale();
        (void)record->getOrientation();
    }
    ClDB::unload(QzMakeSymbol("SpriteCaptureDB"));
}

std::vector<std::vector<uint8_t>> seeds()
{
    return {
        writeCaptureRows({{"default", "SpritePic", 20.0f, captureTargets(1)}}),
        // Points at 1.0 and below 0.
        writeCaptureRows({{"default", "SpritePic", 5.0f, {1.0f, 0.5f, 0.5f, -0.25f, 0.5f, 0.5f, 0.2f, 0.9f}}}),
        writeCaptureRows({{"default", "", 1.0f, {}}, {"Flit", "SpritePic", 30.0f, captureTargets(10)}}),
        writeCaptureRows({{"Other", "SpritePic", 30.0f, captureTargets(11)}}),
    };
}
} // namespace

TARVO_FUZZ_TARGET(SpriteCapture, setUp, run, seeds)
