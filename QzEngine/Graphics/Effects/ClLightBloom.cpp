/*
 * Builds a small glow image in the frame buffer's 64 x 64 corner, blurs it there and adds it to
 * the picture. Both glows share that path: captureFrame saves the picture, a quad writes the
 * glow's source into the corner, copyCorner moves it to the work texture, blur filters it, and
 * composite redraws the whole frame with the glow added. postPhase takes its source from the
 * picture's bright pixels, while the geometry pair collects a mask in the frame's alpha between
 * its pre and post operations. Both use the one work texture in sData, so one glow must finish
 * before the other starts.
 */
#include "QzEngine/Graphics/Effects/ClLightBloom.h"

#include "HostSdk/GX/GX.h"
#include "QzEngine/Graphics/Effects/QzScreenPass.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClFrameTextures.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
constexpr int scWorldGeomPhase = 4685;

// The sector's settings and the work texture. The defaults leave the full-screen bloom and the
// background off.
struct ClLightBloomData
{
    bool mbEnable = false;
    uint8_t maColor[3] = {};
    // Exclusive: a green equal to the cutoff does not glow.
    uint8_t mBloomCutoff = 128;
    bool mbBackGroundEnable = false;
    uint8_t mBackGroundIntensity = 128;
    uint8_t maGeomColor[3] = {};
    // Looked up again by each setParams; 0 until the first one.
    int mLightBloomWorldGeomPhaseId = 0;
    GXTexObj mLowResTexture = {};
    // Null before initialize or when the allocation failed; the phase operations then return
    // without drawing.
    void* mpLoResTextureMemory = nullptr;
};
ClLightBloomData sData;

// The taps: offsets in the work texture's coordinates and 8-bit weights.
const float scaTapOffset[ClLightBloom::scTaps] = {-0.08127845f, -0.05147205f, -0.02198956f, 0.0f,
                                                   0.02198956f,  0.05147205f,  0.08127845f};
// Across 64 texels the offsets are about 1.4, 3.3 and 5.2 texels, so each side tap falls between
// two texels and the linear filter mixes both. As the weights sum to 250 out of 255, an even area
// of 255 comes out near 250 after one pass and 245 after two, so the blur cannot brighten the
// image.
const uint8_t scaTapWeight[ClLightBloom::scTaps] = {2, 23, 75, 50, 75, 23, 2};

// A quad from (0, 0) to (w, h) with `sets` texture coordinate sets, set i
// shifted by (du[i], dv[i]).
void quad(float w, float h, float z, int sets, const float* du = nullptr, const float* dv = nullptr)
{
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetNumTexGens(uint8_t(sets));
    for (int i = 0; i < sets; ++i)
    {
        const GXAttr attr = GXAttr(GX_VA_TEX0 + i);
        GXSetVtxDesc(attr, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT0, attr, GX_TEX_ST, GX_F32, 0);
        GXSetTexCoordGen(GXTexCoordID(GX_TEXCOORD0 + i), GX_TG_MTX2x4, GXTexGenSrc(GX_TG_TEX0 + i), GX_IDENTITY);
    }
    // Each row is x, y, s, t, in strip order; the texture spans the quad once whatever its size.
    const float corners[4][4] = {{0, 0, 0, 0}, {w, 0, 1, 0}, {0, h, 0, 1}, {w, h, 1, 1}};
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
    for (const auto& c : corners)
    {
        GXPosition3f32(c[0], c[1], z);
        // Coordinates must follow the position in the order of the sets described above. With 0
        // sets just the position is sent, and du and dv are not read.
        for (int i = 0; i < sets; ++i)
        {
            GXTexCoord2f32(c[2] + (du ? du[i] : 0.0f), c[3] + (dv ? dv[i] : 0.0f));
        }
    }
    GXEnd();
}

// No lighting channels; the stages set their own inputs.
void passState()
{
    QzScreenPassState();
    GXSetNumChans(0);
}

// Out = texel x konst (stage 0) or the previous stage plus it.
void weightedStage(int stage, GXTevKColorSel konst)
{
    const GXTevStageID s = GXTevStageID(GX_TEVSTAGE0 + stage);
    GXSetTevOrder(s, GXTexCoordID(GX_TEXCOORD0 + stage), GX_TEXMAP0, GX_COLOR_NULL);
    GXSetTevDirect(s);
    GXSetTevSwapMode(s, GX_TEV_SWAP0, GX_TEV_SWAP0);
    GXSetTevKColorSel(s, konst);
    // A stage yields d + b x c when a is zero, here the previous sum plus texel x weight / 255.
    // Stage 0 adds zero instead, because the previous register holds nothing of this pass yet.
    GXSetTevColorIn(s, GX_CC_ZERO, GX_CC_TEXC, GX_CC_KONST, stage == 0 ? GX_CC_ZERO : GX_CC_CPREV);
    GXSetTevAlphaIn(s, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO);
    QzScreenPassSum(s);
}

// Replaces the work texture with the corner's present pixels, so a pass must have finished drawing
// there before its result is read by the next.
void copyCorner()
{
    ClFrameTextures::copy(sData.mpLoResTextureMemory, 0, 0, ClLightBloom::scLowRes, ClLightBloom::scLowRes,
                          ClLightBloom::scLowRes, ClLightBloom::scLowRes, GX_TF_RGBA8);
}

// Seven taps across, then seven down, each pass copied back into the work
// texture.
void blur()
{
    passState();
    GXSetZMode(false, GX_ALWAYS, false);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(false);
    GXLoadTexObj(&sData.mLowResTexture, GX_TEXMAP0);
    // The weights are symmetric, so four constants serve seven stages: K0 = 2, K1 = 23, K2 = 75,
    // and K3 = 50 for the centre.
    for (int k = 0; k < 4; ++k)
    {
        GXSetTevKColor(GXTevKColorID(GX_KCOLOR0 + k),
                       {scaTapWeight[k], scaTapWeight[k], scaTapWeight[k], scaTapWeight[k]});
    }
    const GXTevKColorSel konst[ClLightBloom::scTaps] = {GX_TEV_KCSEL_K0, GX_TEV_KCSEL_K1, GX_TEV_KCSEL_K2,
                                                       GX_TEV_KCSEL_K3, GX_TEV_KCSEL_K2, GX_TEV_KCSEL_K1,
                                                       GX_TEV_KCSEL_K0};
    GXSetNumTevStages(ClLightBloom::scTaps);
    for (int i = 0; i < ClLightBloom::scTaps; ++i)
    {
        weightedStage(i, konst[i]);
    }
    const float zero[ClLightBloom::scTaps] = {};
    // The down pass reads what the across pass copied back, so the copy belongs inside the loop.
    // Together they spread each pixel in both directions with 14 reads instead of the 49 of a
    // single 7 x 7 pass.
    for (const bool across : {true, false})
    {
        quad(float(ClLightBloom::scLowRes), float(ClLightBloom::scLowRes), -0.5f, ClLightBloom::scTaps,
             across ? scaTapOffset : zero, across ? zero : scaTapOffset);
        copyCorner();
    }
    GXSetNumTevStages(1);
    GXSetAlphaUpdate(true);
}

// The frame copy plus the blurred glow in `colour`, over the whole frame
// (which also puts the corner back).
void composite(const uint8_t colour[3])
{
    passState();
    GXSetZMode(false, GX_ALWAYS, false);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(false);
    GXLoadTexObj(&sData.mLowResTexture, GX_TEXMAP0);
    GXLoadTexObj(ClFrameTextures::getColor(), GX_TEXMAP1);
    GXSetNumTevStages(2);
    // The colour scales the glow per channel: a glow of 100 with a colour of 128 adds about 50, so
    // a frame value of 60 becomes 110.
    GXSetTevKColor(GX_KCOLOR0, {colour[0], colour[1], colour[2], 255});
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
    GXSetTevKColorSel(GX_TEVSTAGE0, GX_TEV_KCSEL_K0);
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_TEXC, GX_CC_KONST, GX_CC_ZERO);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO);
    QzScreenPassSum(GX_TEVSTAGE0);
    GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD1, GX_TEXMAP1, GX_COLOR_NULL);
    GXSetTevDirect(GX_TEVSTAGE1);
    GXSetTevSwapMode(GX_TEVSTAGE1, GX_TEV_SWAP0, GX_TEV_SWAP0);
    // With b and c zero the stage is a + d: the coloured glow plus the frame's texel.
    GXSetTevColorIn(GX_TEVSTAGE1, GX_CC_CPREV, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
    GXSetTevAlphaIn(GX_TEVSTAGE1, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_TEXA);
    QzScreenPassSum(GX_TEVSTAGE1);
    quad(ClDisplay::smWidth, ClDisplay::smHeight, -0.5f, 2);
    GXSetNumTevStages(1);
    GXSetAlphaUpdate(true);
}

// The full-size copy, read bilinear by the downsampling passes.
void captureFrame()
{
    ClFrameTextures::captureColor();
    GXInitTexObjFilter(ClFrameTextures::getColor(), GX_LINEAR, GX_LINEAR);
}

// Closes each use begun by captureFrame, since the frame copy belongs to ClFrameTextures and later
// readers would otherwise get it with linear filtering.
void releaseFrame()
{
    GXInitTexObjFilter(ClFrameTextures::getColor(), GX_NEAR, GX_NEAR);
}

// True when no source would write to the mask. Both operations of the phase ask this, and the post
// operation relies on the alpha clear done by the pre operation, so the answer has to be the same
// for both.
bool nothingToGlow()
{
    const int context = ClShaderSystem::getCurrentContext();
    return !sData.mbBackGroundEnable && ClShaderSystem::GetNumQueuedPasses(sData.mLightBloomWorldGeomPhaseId) == 0 &&
           !ClPfxMachine::renderBloom(static_cast<unsigned int>(context));
}
} // namespace

void ClLightBloom::initialize()
{
    ClDevConsole::printf("ClLightBloom: Initialize\n");
    sData = ClLightBloomData();
    // 64 x 64 texels of 4 bytes are 16384 bytes, aligned to 32 as GX textures require.
    sData.mpLoResTextureMemory = ClMemory::permanentAllocate(scLowRes * scLowRes * 4, 32);
    if (!sData.mpLoResTextureMemory)
    {
        ClDevConsole::printf("ClLightBloom: {rERROR}: no memory for the work texture\n");
        return;
    }
    GXInitTexObj(&sData.mLowResTexture, sData.mpLoResTextureMemory, scLowRes, scLowRes, GX_TF_RGBA8, GX_CLAMP,
                 GX_CLAMP, false);
    // Linear filtering is needed by the blur, whose side taps lie between texels.
    GXInitTexObjLOD(&sData.mLowResTexture, GX_LINEAR, GX_LINEAR, 0.0f, 0.0f, 0.0f, false, false, GX_ANISO_1);
}

void ClLightBloom::setParams(unsigned char red, unsigned char green, unsigned char blue, bool enabled,
                             unsigned char cutoff, bool background, unsigned char backgroundIntensity,
                             unsigned char geometryRed, unsigned char geometryGreen, unsigned char geometryBlue)
{
    sData.maColor[0] = red;
    sData.maColor[1] = green;
    sData.maColor[2] = blue;
    sData.mbEnable = enabled;
    sData.mBloomCutoff = cutoff;
    sData.mbBackGroundEnable = background;
    sData.mBackGroundIntensity = backgroundIntensity;
    sData.maGeomColor[0] = geometryRed;
    sData.maGeomColor[1] = geometryGreen;
    sData.maGeomColor[2] = geometryBlue;
    // Keeps the low 16 bits of the id, the form later given to GetNumQueuedPasses.
    sData.mLightBloomWorldGeomPhaseId = ClShaderSystem::GetRegisteredPhaseId(scWorldGeomPhase) & 0xFFFF;
}

const uint8_t* ClLightBloom::getTapWeights()
{
    return scaTapWeight;
}

void ClLightBloom::prePhaseOpLightBloomWorldGeomAndParticles()
{
    QzCallLog::record("ClLightBloom::prePhaseOpLightBloomWorldGeomAndParticles");
    if (!sData.mpLoResTextureMemory || nothingToGlow())
    {
        return;
    }
    // The mask starts empty: alpha 0 everywhere, colour untouched.
    QzScreenPassState();
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetColorUpdate(false);
    GXSetAlphaUpdate(true);
    // With a source alpha of 0 this gives 0 x 1 + old x 0 = 0, so the strip clears the alpha
    // whatever it held.
    GXSetBlendMode(GX_BM_BLEND, GX_BL_INVSRCALPHA, GX_BL_SRCALPHA, GX_LO_CLEAR);
    QzScreenPassStrip({0, 0, 0, 0}, false);
    const int context = ClShaderSystem::getCurrentContext();
    if (ClPfxMachine::renderBloom(static_cast<unsigned int>(context)))
    {
        ClPfxMachine::renderQueuedParticles(context, 3);
    }
    // The phase's own geometry adds its vertex alpha to the mask.
    GXSetColorUpdate(false);
    GXSetAlphaUpdate(true);
    // Set after the particles, so the geometry drawn next does not depend on the state they leave.
    // The sum saturates: a mask of 200 plus a vertex alpha of 100 gives 255.
    GXSetBlendMode(GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_LO_CLEAR);
    // Equal depth passes, so surfaces already in the depth buffer can be drawn again in the same
    // place; depth writes stay off to leave that buffer unchanged.
    GXSetZMode(true, GX_GEQUAL, false);
}

void ClLightBloom::postPhaseOpLightBloomWorldGeomAndParticles()
{
    QzCallLog::record("ClLightBloom::postPhaseOpLightBloomWorldGeomAndParticles");
    if (!sData.mpLoResTextureMemory || nothingToGlow())
    {
        return;
    }
    if (sData.mbBackGroundEnable)
    {
        // The background adds its intensity where its far quad passes the depth test.
        QzScreenPassState();
        QzScreenPassFarProjection();
        GXSetNumChans(0);
        const uint8_t i = sData.mBackGroundIntensity;
        GXSetTevKColor(GX_KCOLOR0, {i, i, i, i});
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL);
        GXSetTevKColorSel(GX_TEVSTAGE0, GX_TEV_KCSEL_K0);
        GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_K0_A);
        GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_KONST);
        GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST);
        QzScreenPassSum(GX_TEVSTAGE0);
        GXSetZMode(true, GX_GEQUAL, false);
        GXSetColorUpdate(false);
        GXSetAlphaUpdate(true);
        // Added to what geometry and particles left: an intensity of 128 gives 128 on an empty
        // mask and 255 over a mask of 200.
        GXSetBlendMode(GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_LO_CLEAR);
        quad(ClDisplay::smWidth, ClDisplay::smHeight, -0.99999899f, 0);
    }
    // Has to come after the last write to the mask and before the corner is drawn over, because
    // this one copy supplies both the mask's alpha here and the picture in composite.
    captureFrame();
    // The mask's alpha into the corner's colour.
    passState();
    GXSetZMode(false, GX_ALWAYS, false);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(false);
    GXLoadTexObj(ClFrameTextures::getColor(), GX_TEXMAP0);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
    // All three colour channels take the texture's alpha, so a mask value of 90 becomes a grey of
    // 90 that the blur can process as colour.
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXA);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_TEXA);
    QzScreenPassSum(GX_TEVSTAGE0);
    quad(float(scLowRes), float(scLowRes), -0.5f, 1);
    copyCorner();
    blur();
    composite(sData.maGeomColor);
    releaseFrame();
}

void ClLightBloom::postPhase()
{
    QzCallLog::record("ClLightBloom::postPhase");
    if (!sData.mbEnable || !sData.mpLoResTextureMemory)
    {
        return;
    }
    // Taken before the bright pass overwrites the corner, which composite later restores from this
    // copy.
    captureFrame();
    // The bright pass: 255 where green is above the cutoff, read through a
    // (green, green, green, alpha) swap.
    passState();
    GXSetZMode(false, GX_ALWAYS, false);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(false);
    GXLoadTexObj(ClFrameTextures::getColor(), GX_TEXMAP0);
    const uint8_t cutoff = sData.mBloomCutoff;
    GXSetTevColor(GX_TEVREG0, {cutoff, cutoff, cutoff, cutoff});
    GXSetTevSwapModeTable(GX_TEV_SWAP1, GX_CH_GREEN, GX_CH_GREEN, GX_CH_GREEN, GX_CH_ALPHA);
    GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP0, GX_TEV_SWAP1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
    // The compare gives c where a > b and 0 elsewhere, for each channel. With a cutoff of 128, a
    // green of 129 gives 255 and 128 gives 0; pure red has no green and never glows. The texel is
    // filtered before it is compared.
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_TEXC, GX_CC_C0, GX_CC_ONE, GX_CC_ZERO);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_TEXA);
    GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_COMP_RGB8_GT, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    quad(float(scLowRes), float(scLowRes), -0.5f, 1);
    // Stage 0 reads the texture's own channels again, instead of green in all three.
    GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP0, GX_TEV_SWAP0);
    copyCorner();
    blur();
    composite(sData.maColor);
    releaseFrame();
}
