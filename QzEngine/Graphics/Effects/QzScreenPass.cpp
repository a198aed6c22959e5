/*
 * Supplies the shared steps of drawing a rectangle over the whole display with GX.
 * QzScreenPassState comes first, QzScreenPassFarProjection may then replace its projection, and
 * QzScreenPassStrip sends the four vertices. Blend mode, TEV order and the stage's inputs are set
 * by none of them, so a pass must choose those itself before the strip.
 */
#include "QzEngine/Graphics/Effects/QzScreenPass.h"

#include "HostSdk/GX/GXMtx.h"
#include "QzMachine/Graphics/ClDisplay.h"

void QzScreenPassState()
{
    Mtx44 projection;
    // Top is 0 and bottom is the height, so y runs downwards from the upper left corner in display
    // units.
    C_MTXOrtho(projection, 0.0f, ClDisplay::smHeight, 0.0f, ClDisplay::smWidth, 0.0f, 1.0f);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    Mtx identity;
    PSMTXIdentity(identity);
    GXLoadPosMtxImm(identity, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    GXSetZMode(false, GX_ALWAYS, false);
    GXSetCullMode(GX_CULL_NONE);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(true);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTevStages(1);
    GXSetNumIndStages(0);
    GXSetTevDirect(GX_TEVSTAGE0);
    GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP0, GX_TEV_SWAP0);
}

void QzScreenPassFarProjection()
{
    Mtx44 projection;
    // Only the near and far arguments are swapped. QzScreenPassState loads its own projection, so
    // calling it afterwards undoes this one.
    C_MTXOrtho(projection, 0.0f, ClDisplay::smHeight, 0.0f, ClDisplay::smWidth, 1.0f, 0.0f);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
}

void QzScreenPassStrip(GXColor colour, bool textured)
{
    // Clearing first drops a texture coordinate left enabled by an earlier draw, which an
    // untextured strip would not send.
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    if (textured)
    {
        GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
        GXSetNumTexGens(1);
        GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    }
    else
    {
        GXSetNumTexGens(0);
    }
    const float w = ClDisplay::smWidth;
    const float h = ClDisplay::smHeight;
    // Each row is x, y, u, v. The order upper left, upper right, lower left, lower right lets a
    // four-vertex strip cover the display with two triangles.
    const float corners[4][4] = {{0, 0, 0, 0}, {w, 0, 1, 0}, {0, h, 0, 1}, {w, h, 1, 1}};
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
    for (const auto& c : corners)
    {
        // The data must follow the descriptor's order: position, colour, then texture coordinate.
        GXPosition3f32(c[0], c[1], -0.5f);
        GXColor4u8(colour.r, colour.g, colour.b, colour.a);
        if (textured)
        {
            GXTexCoord2f32(c[2], c[3]);
        }
    }
    GXEnd();
}

void QzScreenPassSum(GXTevStageID stage)
{
    GXSetTevColorOp(stage, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    GXSetTevAlphaOp(stage, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
}
