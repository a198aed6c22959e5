/*
 * Keeps the overlay's layout and on state in one record that getData hands out read-only.
 * initialize works the layout out from the display's size, then switches the overlay on through
 * toggleDraw if configured.
 */
#include "QzEngine/Graphics/World/ClWorldHud.h"

#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"

namespace
{
ClWorldHud::ClData sWorldHudData;
} // namespace

void ClWorldHud::initialize()
{
    ClDevConsole::printf("ClWorldHud: Initialize\n");
    const int height = ClDisplay::smHeightInt;
    sWorldHudData.mLeft = 0;
    // Subtracting the half keeps odd heights whole: 481 gives a top of 241 and a height of 240.
    sWorldHudData.mTop = height - height / 2;
    sWorldHudData.mBorder = ClDisplay::smBorderSizeX;
    sWorldHudData.mBottom = sWorldHudData.mTop + 3;
    sWorldHudData.mWidth = ClDisplay::smWidthInt;
    sWorldHudData.mHeight = height / 2;
    const int* draw = static_cast<const int*>(ClDevConfiguration::get("DRAW_WORLD_HUD"));
    if (draw && *draw != 0)
    {
        toggleDraw();
    }
}

void ClWorldHud::toggleDraw()
{
    // The fade direction depends on the old state, so it is chosen before the flag flips.
    sWorldHudData.mFader.mState = sWorldHudData.mbOn ? ClFader::eFadingOut : ClFader::eFadingIn;
    sWorldHudData.mbOn = !sWorldHudData.mbOn;
}

const ClWorldHud::ClData& ClWorldHud::getData()
{
    return sWorldHudData;
}
