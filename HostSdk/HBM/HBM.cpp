#include "HostSdk/HBM/HBM.h"

#include "HostSdk/GX/GX.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace
{
constexpr int32_t scChoiceCount = 3;

struct HBMState
{
    bool mCreated = false;
    bool mOpen = false;
    bool mAdjust = false;
    int32_t mHighlight = HBM_SELECT_BACK;
    int32_t mSelected = HBM_SELECT_NULL;
    // Where each remote's pointer was last seen since the menu opened.
    bool mabPointerSeen[4] = {};
    float maPointerX[4] = {};
    float maPointerY[4] = {};
};
HBMState sState;

// Choice rows, top to bottom, in the pointer's -1..1 space (y down).
int32_t choiceAt(float y)
{
    if (y < -0.6f || y > 0.6f)
    {
        return HBM_SELECT_NULL;
    }
    const int32_t row = int32_t((y + 0.6f) / 0.4f);
    return row < scChoiceCount ? row : scChoiceCount - 1;
}

void quad(float left, float top, float right, float bottom, GXColor colour)
{
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    GXPosition3f32(left, top, 0.0f);
    GXColor4u8(colour.r, colour.g, colour.b, colour.a);
    GXPosition3f32(right, top, 0.0f);
    GXColor4u8(colour.r, colour.g, colour.b, colour.a);
    GXPosition3f32(right, bottom, 0.0f);
    GXColor4u8(colour.r, colour.g, colour.b, colour.a);
    GXPosition3f32(left, bottom, 0.0f);
    GXColor4u8(colour.r, colour.g, colour.b, colour.a);
    GXEnd();
}
} // namespace

void HBMCreate(const HBMDataInfo* info)
{
    sState = HBMState();
    sState.mCreated = true;
    (void)info;
}

void HBMDelete()
{
    sState = HBMState();
}

void HBMInit()
{
    sState.mOpen = sState.mCreated;
    if (sState.mOpen)
    {
        std::fprintf(stderr, "HBM: The HOME menu is open\n");
    }
    sState.mHighlight = HBM_SELECT_BACK;
    sState.mSelected = HBM_SELECT_NULL;
    std::fill(std::begin(sState.mabPointerSeen), std::end(sState.mabPointerSeen), false);
}

int32_t HBMCalc(const HBMControllerData* controllers)
{
    if (!sState.mOpen)
    {
        // Without its data the menu cannot show: straight back to the game.
        sState.mSelected = HBM_SELECT_BACK;
        return sState.mSelected;
    }
    for (int i = 0; controllers && i < 4; ++i)
    {
        const HBMKPadData& pad = controllers->maWiiCon[i];
        const KPADStatus* status = pad.mpKpad;
        if (!status)
        {
            continue;
        }
        // A pointer takes the highlight as it moves: one at rest (a mouse left
        // over the window) leaves it where up and down put it.
        if (status->mPointerValid > 0)
        {
            const bool moved = sState.mabPointerSeen[i] &&
                               (pad.mPosX != sState.maPointerX[i] || pad.mPosY != sState.maPointerY[i]);
            sState.mabPointerSeen[i] = true;
            sState.maPointerX[i] = pad.mPosX;
            sState.maPointerY[i] = pad.mPosY;
            const int32_t under = choiceAt(pad.mPosY);
            if (moved && under != HBM_SELECT_NULL)
            {
                sState.mHighlight = under;
            }
        }
        const uint32_t pressed = status->mTrigger;
        if (pressed & WPAD_BUTTON_UP)
        {
            sState.mHighlight = (sState.mHighlight + scChoiceCount - 1) % scChoiceCount;
        }
        if (pressed & WPAD_BUTTON_DOWN)
        {
            sState.mHighlight = (sState.mHighlight + 1) % scChoiceCount;
        }
        if (pressed & (WPAD_BUTTON_HOME | WPAD_BUTTON_B))
        {
            sState.mSelected = HBM_SELECT_BACK;
        }
        else if (pressed & WPAD_BUTTON_A)
        {
            sState.mSelected = sState.mHighlight;
        }
    }
    if (sState.mSelected != HBM_SELECT_NULL)
    {
        static const char* const scaChoices[scChoiceCount] = {"back to the game", "to the system menu", "reset"};
        std::fprintf(stderr, "HBM: The HOME menu closes: %s\n", scaChoices[sState.mSelected]);
        sState.mOpen = false;
    }
    return sState.mSelected;
}

void HBMDraw()
{
    if (!sState.mOpen)
    {
        return;
    }
    // A dark panel with a bar per choice: green back, blue system menu, red reset.
    const float half = 180.0f;
    quad(-half - 20.0f, -150.0f, half + 20.0f, 150.0f, GXColor{24, 24, 32, 255});
    const GXColor colours[scChoiceCount] = {{40, 150, 70, 255}, {50, 90, 170, 255}, {170, 50, 50, 255}};
    for (int32_t i = 0; i < scChoiceCount; ++i)
    {
        const float top = 110.0f - 80.0f * float(i);
        if (i == sState.mHighlight)
        {
            quad(-half - 8.0f, top + 8.0f, half + 8.0f, top - 68.0f, GXColor{255, 255, 255, 255});
        }
        quad(-half, top, half, top - 60.0f, colours[i]);
    }
}

int32_t HBMGetSelectBtnNum()
{
    return sState.mSelected;
}

void HBMSetAdjustFlag(bool adjust)
{
    sState.mAdjust = adjust;
}

void HBMCreateMemorySound(const void*, void*, uint32_t)
{
}

void HBMDeleteSound()
{
}

void HBMUpdateSound()
{
}

int32_t HBMHostGetHighlight()
{
    return sState.mHighlight;
}

bool HBMHostIsOpen()
{
    return sState.mOpen;
}
