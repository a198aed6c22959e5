// Figures drawn after the opaque ones: the deferred queue (far to near, each
// pass after a depth-only pre-pass), the visibility test every figure pass
// makes, and the disintegration that replaces the diffuse drawing.
#include <algorithm>
#include <cstring>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/Ruvo/ClModelBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureDraw.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClGraphics.h"

// Entries below sNumDeferredPasses stay sorted from the largest mSortKey to the smallest, so
// drawing in index order goes far to near. The records hold bare pointers: camera, pass and figure
// must live until the queue is drawn or reset.
ClRuvoFigureWii::ClDeferredPass ClRuvoFigureWii::saDeferredPasses[scMaxDeferredPasses] = {};
int ClRuvoFigureWii::sNumDeferredPasses = 0;
// True while the queue is being drawn; renderShadowShaderCB then returns without drawing a shadow.
bool ClRuvoFigureWii::sbInsideRenderDeferredPasses = false;

void QzFillScreenDepth(float depth)
{
    QzFillScreenDepth(depth, 0.0f, 0.0f, ClDisplay::smWidth, ClDisplay::smHeight);
}

// Draws the rectangle as a strip of two triangles at one constant depth. No depth mode or colour
// mask is set in this body, so the caller has to arrange those beforehand.
void QzFillScreenDepth(float depth, float left, float top, float right, float bottom)
{
    ClGraphics::setScreenSpace();
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetNumChans(1);
    // The vertices carry positions only, so the colour comes from the channel registers with
    // lighting off, and GX_PASSCLR hands it on unchanged.
    GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_REG, GX_SRC_REG, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTexGens(0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetCullMode(GX_CULL_NONE);
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
    GXPosition3f32(left, top, depth);
    GXPosition3f32(right, top, depth);
    GXPosition3f32(left, bottom, depth);
    GXPosition3f32(right, bottom, depth);
    GXEnd();
}

// Tests the figure's box, moved to world space, against the camera frustum. It reads the statics
// sRUVOCamera and sRUVOToWorld, so they must already be those of this figure when it is called.
bool ClRuvoFigureWii::isRuvoCharacterVisible() const
{
    if (!mpSkeleton || !sRUVOCamera)
    {
        return false;
    }
    ClVector3d lo;
    ClVector3d hi;
    // When this returns false, lo and hi hold inverted extremes, so both must be replaced by the
    // skeleton's own box.
    if (!mpSkeleton->getAnimBBox(lo, hi))
    {
        lo = mpSkeleton->mBBoxMin;
        hi = mpSkeleton->mBBoxMax;
    }
    ClVector3d worldMin;
    ClVector3d worldMax;
    // Each bit of i picks a side on one axis: i = 5 (binary 101) gives hi.x, lo.y, hi.z. Corner 0
    // seeds both extremes and the other seven widen them.
    for (int i = 0; i < 8; ++i)
    {
        const ClVector3d corner =
            sRUVOToWorld.transform4x3(ClVector3d(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
        worldMin = i ? ClVector3d(std::min(worldMin.x, corner.x), std::min(worldMin.y, corner.y),
                                  std::min(worldMin.z, corner.z))
                     : corner;
        worldMax = i ? ClVector3d(std::max(worldMax.x, corner.x), std::max(worldMax.y, corner.y),
                                  std::max(worldMax.z, corner.z))
                     : corner;
    }
    int flags = 0;
    return sRUVOCamera->mFrustum.isBoundingBoxVisible(worldMin, worldMax, flags, sRUVOCamera->mWorldToViewMatrix) != 0;
}

// Inserts the pass at its sorted place. A full queue, or a null camera or figure, drops the
// request silently.
void ClRuvoFigureWii::queueDeferredPass(const ClCamera* camera, ClShaderPass* pass, int flags,
                                        const ClRuvoFigureWii* figure, int lightMask)
{
    if (sNumDeferredPasses >= scMaxDeferredPasses || !camera || !figure)
    {
        return;
    }
    const ClVector3d d = camera->mViewToWorldMatrix.getTranslation() - figure->getOwnerMatrix().getTranslation();
    // The squared distance sorts the same way as the distance itself, so no root is taken.
    const float key = dotProduct3d(d, d);
    int at = 0;
    // Equal keys are stepped over, so passes at the same distance keep the order they were queued
    // in: a new 25 among 100, 25, 9 lands at index 2.
    while (at < sNumDeferredPasses && !(saDeferredPasses[at].mSortKey < key))
    {
        ++at;
    }
    // The ranges overlap, so the tail has to move from its end; the capacity check above
    // guarantees the extra slot.
    std::move_backward(saDeferredPasses + at, saDeferredPasses + sNumDeferredPasses,
                       saDeferredPasses + sNumDeferredPasses + 1);
    ClDeferredPass& record = saDeferredPasses[at];
    record.mpCamera = camera;
    record.mpPass = pass;
    record.mFlags = flags;
    record.mpFigure = const_cast<ClRuvoFigureWii*>(figure);
    record.mLightMask = lightMask;
    // The item carries the low six bits of the flags, while mFlags above keeps them whole. The
    // figure travels along as the extra data that renderOcclusion casts back.
    record.mItem = {nullptr, pass, static_cast<uint8_t>(flags & 0x3F), 3, 0, camera, figure};
    record.mSortKey = key;
    ++sNumDeferredPasses;
}

void ClRuvoFigureWii::resetDeferredPassQueue()
{
    sNumDeferredPasses = 0;
}

void ClRuvoFigureWii::renderDeferredPasses()
{
    QzCallLog::record("ClRuvoFigureWii::renderDeferredPasses");
    if (sNumDeferredPasses == 0)
    {
        return;
    }
    sbInsideRenderDeferredPasses = true;
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(true);
    // Phase switches and the passes' texture operations belong to the render
    // queue; records are drawn in order, each after its depth pre-pass.
    for (int i = 0; i < sNumDeferredPasses; ++i)
    {
        ClDeferredPass& record = saDeferredPasses[i];
        renderOcclusion(&record.mItem);
        // renderOcclusion leaves both updates switched off, and without this the diffuse pass
        // would write no colour.
        GXSetColorUpdate(true);
        GXSetAlphaUpdate(true);
        renderDiffuseShaderCB(&record.mItem);
    }
    sNumDeferredPasses = 0;
    sbInsideRenderDeferredPasses = false;
}

// Lays down the figure's depth without touching colour or alpha. With no figure, bones or camera
// it returns before changing any state.
void ClRuvoFigureWii::renderOcclusion(ClShaderPassItem* item)
{
    ClRuvoFigureWii* figure = static_cast<ClRuvoFigureWii*>(const_cast<void*>(item->mpExtraData));
    ClMatrix* bones = figure ? figure->boneMatrices() : nullptr;
    if (!bones || !item->mpCamera)
    {
        return;
    }
    // Pixels with alpha 0 are rejected, and the depth test is moved behind texturing so that they
    // write no depth either; otherwise the holes in a texture would hide what lies behind them.
    // Both settings are put back at the end.
    GXSetAlphaCompare(GX_GREATER, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetZCompLoc(false);
    const ClCamera* camera = sRUVOCamera ? sRUVOCamera : item->mpCamera;
    QzLoadFigureMatrices(figure->getOwnerMatrix(), *item->mpCamera);
    Mtx44 p;
    std::memcpy(p, &camera->mProjectionMatrix, sizeof(p));
    GXSetProjection(p, GX_PERSPECTIVE);
    GXSetColorUpdate(false);
    GXSetAlphaUpdate(false);
    GXSetZMode(true, GX_GEQUAL, true);
    GXSetNumChans(1);
    GXSetNumTexGens(1);
    GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, false, GX_PTIDENTITY);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    // GX_REPLACE passes the texture's alpha through unchanged, which is the value the alpha
    // compare tests.
    GXSetTevOp(GX_TEVSTAGE0, GX_REPLACE);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    figure->drawPieces(bones, eDrawOcclusion, 0);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetZCompLoc(true);
}

void ClRuvoFigureWii::renderDisintegrating(unsigned int, int lightMask)
{
    GXSetZCompLoc(false);
    GXSetZMode(true, GX_GREATER, true);
    ClMatrix* bones = boneMatrices();
    if (!bones || !sRUVOCamera)
    {
        return;
    }
    // Scales the disintegration to an integer reference for drawPieces, dropping the fraction: 0.5
    // gives 64, 0.3 gives 38.
    const int reference = static_cast<int>(128.0f * QzFigureDrawState(this).mDisintegration);
    setLights(lightMask);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    setupLightChannels(255, false);
    loadMatrices();
    GXSetNumTexGens(1);
    GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, false, GX_PTIDENTITY);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
    drawPieces(bones, eDrawDisintegrate, reference);
    QzRestoreFigureState();
    GXSetZMode(true, GX_GEQUAL, true);
}
