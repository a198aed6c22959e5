/*
 * Mixes a stored copy of the last drawn frame into the present one, then stores the mixture for
 * the next call. Because the mixture is what gets stored, older frames fade step by step: at a
 * blur of 0.5 the frame two calls back still counts for about a quarter.
 */
#include "QzEngine/Graphics/Effects/ClMotionBlur.h"

#include "QzEngine/Graphics/Effects/QzScreenPass.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClFrameTextures.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
struct ClMotionBlurData
{
    float mBlur = 0.0f;
    // False until a frame is stored, and again after a draw with no blur, so an outdated picture
    // is not mixed in when blur returns.
    bool mbFrameCaptured = false;
    GXTexObj mTexture = {};
    void* mpTexels = nullptr;
    uint16_t mWidth = 0;
    uint16_t mHeight = 0;
};
ClMotionBlurData sData;
} // namespace

void ClMotionBlur::initialize()
{
    ClDevConsole::printf("ClMotionBlur: Initialize\n");
    sData = ClMotionBlurData();
    sData.mWidth = uint16_t(ClDisplay::smWidthInt);
    sData.mHeight = uint16_t(ClDisplay::smHeightInt);
    sData.mpTexels =
        ClMemory::permanentAllocate(GXGetTexBufferSize(sData.mWidth, sData.mHeight, GX_TF_RGBA8, false, 0), 32);
    if (!sData.mpTexels)
    {
        ClDevConsole::printf("ClMotionBlur: {rERROR}: no memory for a %u x %u frame\n", sData.mWidth, sData.mHeight);
        return;
    }
    GXInitTexObj(&sData.mTexture, sData.mpTexels, sData.mWidth, sData.mHeight, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP,
                 false);
    GXInitTexObjLOD(&sData.mTexture, GX_NEAR, GX_NEAR, 0.0f, 0.0f, 0.0f, false, false, GX_ANISO_1);
}

void ClMotionBlur::setBlur(float amount)
{
    sData.mBlur = amount;
}

float ClMotionBlur::getBlur()
{
    return sData.mBlur;
}

void ClMotionBlur::draw()
{
    QzCallLog::record("ClMotionBlur::draw");
    // Written as a negated test so that a NaN amount also counts as no blur.
    if (!(sData.mBlur > 0.0f) || !sData.mpTexels)
    {
        sData.mbFrameCaptured = false;
        return;
    }
    if (sData.mbFrameCaptured)
    {
        // The limit keeps the alpha below within a byte. At 1 the stored frame covers the new one
        // completely and the picture stands still.
        const float blur = sData.mBlur < 1.0f ? sData.mBlur : 1.0f;
        QzScreenPassState();
        GXLoadTexObj(&sData.mTexture, GX_TEXMAP0);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
        // The stored colour with the blur's share as its alpha.
        GXSetTevKColor(GX_KCOLOR0, {255, 255, 255, uint8_t(255.0f * blur)});
        GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_K0_A);
        GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
        GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST);
        QzScreenPassSum(GX_TEVSTAGE0);
        // Result = stored x alpha + present x (1 - alpha). A blur of 0.5 gives alpha 127, so
        // stored 200 over present 100 becomes about 150.
        GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
        QzScreenPassStrip({255, 255, 255, 255}, true);
    }
    ClFrameTextures::copy(sData.mpTexels, 0, 0, sData.mWidth, sData.mHeight, sData.mWidth, sData.mHeight,
                          GX_TF_RGBA8);
    sData.mbFrameCaptured = true;
}
