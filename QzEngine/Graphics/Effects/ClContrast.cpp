/*
 * Brightens the frame by adding a tinted copy of itself. The setters store the switch and the
 * colour in shared state, and postPhase reads them when its phase comes: it captures the frame,
 * then draws the copy back over it. While the effect is off the frame is neither captured nor
 * drawn on.
 */
#include "QzEngine/Graphics/Effects/ClContrast.h"

#include "QzEngine/Graphics/Effects/QzScreenPass.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Graphics/ClFrameTextures.h"

namespace
{
struct ClContrastData
{
    bool mbContrastEnabled = false;
    uint8_t maContrast[3] = {0, 0, 0};
};
ClContrastData sData;
} // namespace

void ClContrast::initialize()
{
    ClDevConsole::printf("ClContrast: Initialize\n");
    sData = ClContrastData();
}

void ClContrast::terminate()
{
    ClDevConsole::printf("ClContrast: Terminate\n");
}

void ClContrast::enable(bool enabled)
{
    sData.mbContrastEnabled = enabled;
}

void ClContrast::setColor(uint8_t red, uint8_t green, uint8_t blue)
{
    sData.maContrast[0] = red;
    sData.maContrast[1] = green;
    sData.maContrast[2] = blue;
}

bool ClContrast::isEnabled()
{
    return sData.mbContrastEnabled;
}

void ClContrast::postPhase()
{
    QzCallLog::record("ClContrast::postPhase");
    if (!sData.mbContrastEnabled)
    {
        return;
    }
    // Captured before the strip is drawn, because the strip samples the frame it is added to.
    ClFrameTextures::captureColor();
    QzScreenPassState();
    GXLoadTexObj(ClFrameTextures::getColor(), GX_TEXMAP0);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    // The copy read as (green, green, green, alpha), times the colour.
    GXSetTevSwapModeTable(GX_TEV_SWAP1, GX_CH_GREEN, GX_CH_GREEN, GX_CH_GREEN, GX_CH_ALPHA);
    GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP0, GX_TEV_SWAP1);
    GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
    // One and one adds the result to the frame. A pixel with green 128 and a red setting of 64
    // gains about 32 red.
    GXSetBlendMode(GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_LO_CLEAR);
    QzScreenPassStrip({sData.maContrast[0], sData.maContrast[1], sData.maContrast[2], 255}, true);
    // GX state outlives the pass, so the stage goes back to the plain swap table; otherwise a
    // later texture on it could still be read as green only.
    GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP0, GX_TEV_SWAP0);
}
