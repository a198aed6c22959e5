#include "QzMachine/Graphics/ClGraphics.h"

#include "HostSdk/GX/GX.h"
#include "QzMachine/Graphics/ClDisplay.h"

void ClGraphics::setScreenSpace()
{
    Mtx44 projection;
    C_MTXOrtho(projection, 0.0f, ClDisplay::smHeight, 0.0f, ClDisplay::smWidth, 0.0f, -16777215.0f);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    Mtx identity;
    PSMTXIdentity(identity);
    GXLoadPosMtxImm(identity, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
}

void ClGraphics::setState2d(bool textured)
{
    setScreenSpace();
    GXSetZMode(true, GX_ALWAYS, true);
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(true);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);

    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTevStages(1);
    if (textured)
    {
        GXSetNumTexGens(1);
        GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_TEXMTX0);
        Mtx identity;
        PSMTXIdentity(identity);
        GXLoadTexMtxImm(identity, GX_TEXMTX0, GX_MTX2x4);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
        GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
    }
    else
    {
        GXSetNumTexGens(0);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
        GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    }
}

void ClGraphics::setSystemDefaults()
{
    Mtx identity;
    PSMTXIdentity(identity);
    for (uint32_t i = 0; i < 8; ++i)
    {
        GXSetTexCoordGen(GXTexCoordID(GX_TEXCOORD0 + i), GX_TG_MTX2x4, GXTexGenSrc(GX_TG_TEX0 + i), GX_IDENTITY);
    }
    GXSetNumTexGens(1);
    GXSetLineWidth(6, 0); // sixths of a pixel, texture offsets off
    GXSetPointSize(6, 0);
    GXLoadPosMtxImm(identity, GX_PNMTX0);
    GXLoadNrmMtxImm(identity, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    for (uint32_t i = 0; i < 10; ++i)
    {
        GXLoadTexMtxImm(identity, GX_TEXMTX0 + 3 * i, GX_MTX3x4);
    }
    GXSetCullMode(GX_CULL_BACK);
    GXSetClipMode(GX_CLIP_ENABLE);
    GXSetNumChans(0);
    GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetChanCtrl(GX_COLOR1A1, false, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetChanAmbColor(GX_COLOR0A0, GXColor{0, 0, 0, 0});
    GXSetChanAmbColor(GX_COLOR1A1, GXColor{0, 0, 0, 0});
    GXInvalidateTexAll();
    for (uint32_t i = 0; i < 16; ++i)
    {
        const bool paired = i < 8;
        GXSetTevOrder(GXTevStageID(GX_TEVSTAGE0 + i), paired ? GXTexCoordID(GX_TEXCOORD0 + i) : GX_TEXCOORD_NULL,
                      paired ? uint32_t(GX_TEXMAP0 + i) : uint32_t(GX_TEXMAP_NULL),
                      paired ? GX_COLOR0A0 : GX_COLOR_NULL);
        GXSetTevKColorSel(GXTevStageID(GX_TEVSTAGE0 + i), GX_TEV_KCSEL_8_8);
        GXSetTevKAlphaSel(GXTevStageID(GX_TEVSTAGE0 + i), GX_TEV_KASEL_8_8);
        GXSetTevSwapMode(GXTevStageID(GX_TEVSTAGE0 + i), GX_TEV_SWAP0, GX_TEV_SWAP0);
        GXSetTevDirect(GXTevStageID(GX_TEVSTAGE0 + i));
    }
    GXSetNumTevStages(1);
    GXSetTevOp(GX_TEVSTAGE0, GX_REPLACE);
    GXSetTevSwapModeTable(GX_TEV_SWAP0, GX_CH_RED, GX_CH_GREEN, GX_CH_BLUE, GX_CH_ALPHA);
    GXSetTevSwapModeTable(GX_TEV_SWAP1, GX_CH_RED, GX_CH_RED, GX_CH_RED, GX_CH_ALPHA);
    GXSetTevSwapModeTable(GX_TEV_SWAP2, GX_CH_GREEN, GX_CH_GREEN, GX_CH_GREEN, GX_CH_ALPHA);
    GXSetTevSwapModeTable(GX_TEV_SWAP3, GX_CH_BLUE, GX_CH_BLUE, GX_CH_BLUE, GX_CH_ALPHA);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetNumIndStages(0);
    GXSetFog(GX_FOG_NONE, 0.0f, 1.0f, 0.1f, 1.0f, GXColor{0, 0, 0, 0});
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(true);
    GXSetZMode(true, GX_GEQUAL, true);
    GXSetZCompLoc(true);
    GXSetDither(true);
    GXSetDstAlpha(false, 0);
}
