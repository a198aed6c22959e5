#include "HostSdk/HBM/HBM.h"

#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSFont.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace
{
constexpr int32_t scChoiceCount = 3;
// Each bar's label, and the log's words for the choice.
const char* const scaLabels[scChoiceCount] = {"Back to the game", "System menu", "Reset"};
const char* const scaChoices[scChoiceCount] = {"back to the game", "to the system menu", "reset"};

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

// One line in the boot-ROM font, white, centred on (x, y); a texel a pixel
// of the 4:3 frame (608 units over 640 pixels), so nearest sampling keeps
// the strokes even.
void label(const char* text, float x, float y)
{
    const OSFontHeader& font = OSHostBuiltInFont();
    constexpr float scUnitsPerTexel = 608.0f / 640.0f;
    const float cell = float(font.mCellWidth) * scUnitsPerTexel;
    float width = 0.0f;
    for (const char* p = text; *p;)
    {
        const void* image = nullptr;
        int32_t u = 0, v = 0, advance = 0;
        p = OSHostGetBuiltInGlyph(p, &image, &u, &v, &advance);
        width += float(advance) * scUnitsPerTexel;
    }
    // The bars are drawn untextured; the glyphs blend their coverage over them.
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    GXSetZMode(false, GX_ALWAYS, false);
    const void* bound = nullptr;
    GXTexObj sheet;
    float penX = x - 0.5f * width;
    const float top = y + 0.5f * cell, bottom = y - 0.5f * cell;
    for (const char* p = text; *p;)
    {
        const void* image = nullptr;
        int32_t u = 0, v = 0, advance = 0;
        p = OSHostGetBuiltInGlyph(p, &image, &u, &v, &advance);
        if (image != bound)
        {
            GXInitTexObj(&sheet, image, font.mSheetWidth, font.mSheetHeight, GX_TF_I4, GX_CLAMP, GX_CLAMP, false);
            GXInitTexObjLOD(&sheet, GX_NEAR, GX_NEAR, 0.0f, 0.0f, 0.0f, false, false, GX_ANISO_1);
            GXLoadTexObj(&sheet, GX_TEXMAP0);
            bound = image;
        }
        const float u0 = float(u) / float(font.mSheetWidth), u1 = float(u + font.mCellWidth) / float(font.mSheetWidth);
        const float v0 = float(v) / float(font.mSheetHeight), v1 = float(v + font.mCellHeight) / float(font.mSheetHeight);
        const float corners[4][4] = {
            {penX, top, u0, v0}, {penX + cell, top, u1, v0}, {penX + cell, bottom, u1, v1}, {penX, bottom, u0, v1}};
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        for (const auto& c : corners)
        {
            GXPosition3f32(c[0], c[1], 0.0f);
            GXColor4u8(255, 255, 255, 255);
            GXTexCoord2f32(c[2], c[3]);
        }
        GXEnd();
        penX += float(advance) * scUnitsPerTexel;
    }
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
    // The labels go last: they change the vertex format and blending, which
    // the caller sets again before the next frame's menu.
    for (int32_t i = 0; i < scChoiceCount; ++i)
    {
        label(scaLabels[i], 0.0f, 80.0f - 80.0f * float(i));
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
