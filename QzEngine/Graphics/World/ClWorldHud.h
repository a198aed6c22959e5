#pragma once

#include "QzMachine/Graphics/ClFader.h"

// The world's debug overlay: a strip over the lower half of the display,
// toggled by "DRAW_WORLD_HUD" or the developer. Nothing draws it on this
// console; its layout and fade state are kept.
class ClWorldHud
{
public:
    struct ClData
    {
        int mLeft = 0;
        int mTop = 0;
        int mBorder = 0;
        int mBottom = 0;
        int mWidth = 0;
        int mHeight = 0;
        bool mbOn = false;
        ClFader mFader;
    };

    static void initialize();
    static void toggleDraw();
    static const ClData& getData();
};
