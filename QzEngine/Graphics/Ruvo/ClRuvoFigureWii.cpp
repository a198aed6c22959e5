/*
 * Draws a skinned figure through GX, either from a shader pass callback or directly with a
 * caller's matrix and camera. Both routes first set the static figure, camera and world matrix,
 * then reach renderDiffuse, which fills the shared light data, programs the colour channels, loads
 * matrices and hands over to drawPieces. That skins each piece on the CPU into scratch memory,
 * flushes it and runs the piece's display list against it. Because the light data and world matrix
 * are static, figures must be drawn one at a time, and setLights must run before
 * setupLightChannels. GX state is put back to plain defaults after the draw.
 */
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSCache.h"
#include "QzEngine/Assets/ClModelAsset.h"
#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Ruvo/ClModelBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/Ruvo/Morpher/ClMorpher.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureDraw.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"

namespace
{
ClMatrix QzIdentityMatrix()
{
    ClMatrix m;
    m.loadIdentity();
    return m;
}

// The rim light comes from the sun turned 150 degrees about the vertical.
ClMatrix QzSunRotation()
{
    ClMatrix m;
    m.loadIdentity();
    m.rotateZ(2.6179938f);
    return m;
}
} // namespace

// These statics describe the figure now being drawn. beginPass or renderDirect must set them
// before setLights, setupLightChannels or loadMatrices run, as those read the matrix and camera
// from here and not from parameters.
ClRuvoFigureWii* ClRuvoFigureWii::sRUVOFigure = nullptr;
const ClCamera* ClRuvoFigureWii::sRUVOCamera = nullptr;
ClShaderPassItem* ClRuvoFigureWii::sRUVOPass = nullptr;
ClMatrix ClRuvoFigureWii::sRUVOToWorld = QzIdentityMatrix();
ClRuvoFigureWii::ClLightData ClRuvoFigureWii::sRUVOLightData = {};
ClVector3d ClRuvoFigureWii::sSunPosition = ClVector3d(0.0f, 0.0f, 0.0f);
ClMatrix ClRuvoFigureWii::sRotateSunAroundCharacter = QzSunRotation();
float ClRuvoFigureWii::smDeltaTime = 0.0f;
float ClRuvoFigureWii::smTime = 0.0f;

namespace
{
// GX computes a light's direction as its position minus the vertex position. At this distance the
// vertex position makes no difference, so the light acts as a parallel one, while the square,
// 1e36, still fits in a float.
constexpr float scInfiniteLight = 1.0e18f;

// Clamps, then drops the fraction: 127.5 gives 127, 300 gives 255 and -4 gives 0. The argument
// order matters for NaN, which std::max(0.0f, value) turns into 0 before the cast.
uint8_t toByte(float value)
{
    return static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, value)));
}

void writeBE(uint8_t* out, float x, float y, float z)
{
    QzWriteBEFloat(out, x);
    QzWriteBEFloat(out + 4, y);
    QzWriteBEFloat(out + 8, z);
}

// Without a texture or an image the slot keeps whatever was bound before, so the caller has to
// pick a combiner that does not sample it, as QzSetFigureCombiner does with GX_TEXMAP_NULL.
void bindTexture(ClTextureAsset* texture, int slot)
{
    if (ClImageWii* image = texture ? texture->getImage() : nullptr)
    {
        image->set(slot, static_cast<int>(image->mCurrentFrame.get()));
    }
}

// Rounds up to the 32-byte cache line, so arrays laid end to end do not share a line when one is
// flushed. Ten vertices of 12 bytes take 120 bytes and are given 128.
uint32_t align32(uint32_t value)
{
    return (value + 31u) & ~31u;
}
} // namespace

// Reads the draw attribute of the figure's owner. A null figure, a missing actor or owner, or an
// owner without the attribute yields the defaults of ClFigureDrawState, so callers need no checks
// of their own.
ClFigureDrawState QzFigureDrawState(const ClRuvoFigureWii* figure)
{
    ClFigureDrawState state;
    const ClAttributeObj* owner = figure && figure->mpRuvoActor ? figure->mpRuvoActor->mpOwner : nullptr;
    const ClAttribute* attribute = owner ? owner->findAttribute(eAttribDraw) : nullptr;
    if (attribute)
    {
        const ClDrawAttribState& s = static_cast<const ClDrawAttrib*>(attribute)->mState;
        state.mModulation = s.mModulationColor;
        state.mDisintegration = s.mDisintegration;
        // The two alphas multiply: 0.5 and 0.5 give 0.25. The figure therefore counts as opaque in
        // renderDiffuseShaderCB only when the product is exactly 1.
        state.mAlpha = s.mAlpha * s.mAlphaModulation;
        state.mbShadow = s.mEnableShadow;
        state.mbSneaking = s.mEnableSneaking;
        state.mbSelfIllum = s.mSelfIllum;
    }
    return state;
}

void QzLoadFigureMatrices(const ClMatrix& toWorld, const ClCamera& camera)
{
    // Points are row vectors here, so the model-to-world matrix comes first in the product and the
    // view matrix second.
    ClMatrix view = toWorld;
    view.multMatrix(camera.mWorldToViewFlippedMatrix);
    Mtx m;
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            // Engine matrices keep the translation in the fourth row, while GX wants it in the
            // fourth column, hence the swapped indices. The projection further down is copied as
            // it stands, without this transpose.
            m[r][c] = view.get(c, r);
        }
        m[r][3] = view.get(3, r);
    }
    GXLoadPosMtxImm(m, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    Mtx44 p;
    std::memcpy(p, &camera.mProjectionMatrix, sizeof(p));
    GXSetProjection(p, GX_PERSPECTIVE);
}

// The descriptors must match how the display lists were built: a 16-bit index each for position,
// normal and texture coordinate, in format 0. The strides are three floats for the first two
// arrays and two floats for the last.
void QzBindFigureArrays(const uint8_t* positions, const uint8_t* normals, const uint8_t* texCoords)
{
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_INDEX16);
    GXSetVtxDesc(GX_VA_NRM, GX_INDEX16);
    GXSetVtxDesc(GX_VA_TEX0, GX_INDEX16);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    GXSetArray(GX_VA_POS, positions, 12);
    GXSetArray(GX_VA_NRM, normals, 12);
    GXSetArray(GX_VA_TEX0, texCoords, 8);
}

ClRuvoFigureWii::ClRuvoFigureWii(ClRuvoActor* actor, ClModelAsset* model, bool uiFigure)
{
    mpRuvoActor = actor;
    mpModelData = model ? model->getModel() : nullptr;
    mbIsUIFigure = uiFigure;
    if (actor)
    {
        // The order has to follow eTexture, because the array is copied slot for slot into
        // maTextures.
        ClTextureAsset* const textures[eNumTextures] = {
            actor->getDiffuseTextureAsset(),   actor->getGlossTextureAsset(),  actor->getHeadDiffuseTextureAsset(),
            actor->getHeadGlossTextureAsset(), actor->getExtra1TextureAsset(), actor->getExtra2TextureAsset(),
            actor->getBurnTextureAsset(),      actor->getFireTextureAsset()};
        std::copy(textures, textures + eNumTextures, maTextures);
    }
    if (mpModelData)
    {
        mSpecularColor = ClVector3d(mpModelData->maSpecularColor[0], mpModelData->maSpecularColor[1],
                                    mpModelData->maSpecularColor[2]);
        mSpecularBrightness =
            mpModelData->hasFlag(ClModelBin::scFlagSpecular) ? mpModelData->mSpecularBrightness.get() : 0.0f;
        mSpecularPower = mpModelData->mSpecularPower;
    }
    sRotateSunAroundCharacter = QzSunRotation();
}

void ClRuvoFigureWii::tick(float dt)
{
    resetDeferredPassQueue();
    smDeltaTime = dt;
    smTime += dt;
}

void ClRuvoFigureWii::activateHighResHead(bool on)
{
    mbHighResHead = on;
    // Switching the high-resolution head off also stops the first two morphs; switching it on does
    // not start them again.
    if (!on && mpMorpher)
    {
        mpMorpher->mabMorphActive[0] = false;
        mpMorpher->mabMorphActive[1] = false;
    }
}

float ClRuvoFigureWii::getAlpha() const
{
    return QzFigureDrawState(this).mAlpha;
}

ClMatrix ClRuvoFigureWii::getOwnerMatrix() const
{
    const ClAttributeObj* owner = mpRuvoActor ? mpRuvoActor->mpOwner : nullptr;
    return owner ? owner->mLocation.mMatrix : QzIdentityMatrix();
}

// Acts as the gate for drawing: a non-null result also proves that mpModelData is set, which
// renderDiffuse and drawPieces rely on when they dereference it without a check.
ClMatrix* ClRuvoFigureWii::boneMatrices() const
{
    if (!mpSkeleton || !mpSkeleton->mpSkeletalHierarchyLOD0 || !mpModelData)
    {
        return nullptr;
    }
    // The pieces index the first bones of the model's level 0; a skeleton built
    // with fewer would leave them unposed.
    if (mpSkeleton->mNumBonesLOD0 < mpModelData->mNumBonesLOD0.get())
    {
        return nullptr;
    }
    return mpSkeleton->GetSkeletalHierarchyLOD0();
}

// Publishes the item's figure and camera in the statics. They are written even when null is
// returned, so a failed call still replaces the previous figure's values.
ClRuvoFigureWii* ClRuvoFigureWii::beginPass(ClShaderPassItem* item)
{
    ClRuvoFigureWii* figure = static_cast<ClRuvoFigureWii*>(const_cast<void*>(item->mpExtraData));
    sRUVOFigure = figure;
    sRUVOCamera = item->mpCamera;
    sRUVOPass = item;
    if (!figure || !sRUVOCamera)
    {
        return nullptr;
    }
    // A UI figure keeps the matrix already in sRUVOToWorld, since its placement comes from the
    // caller of renderDirect and not from an owner.
    if (!figure->mbIsUIFigure)
    {
        sRUVOToWorld = figure->getOwnerMatrix();
    }
    return figure;
}

int ClRuvoFigureWii::renderDiffuseShaderCB(ClShaderPassItem* item)
{
    ClRuvoFigureWii* figure = beginPass(item);
    if (!figure)
    {
        return 1;
    }
    // UI figures are drawn through renderDirect, so the scene pass passes over them.
    if (figure->mbIsUIFigure || !figure->isRuvoCharacterVisible())
    {
        return 1;
    }
    const ClFigureDrawState state = QzFigureDrawState(figure);
    const int lightMask = figure->mpRuvoActor ? figure->mpRuvoActor->mDynamicLightMask : 0;
    // Disintegration is tested before alpha, so a dissolving figure takes its own path even when
    // it is also translucent or additive.
    if (state.mDisintegration > 0.0f)
    {
        figure->renderDisintegrating(0, lightMask);
        return 1;
    }
    // An opaque figure is drawn at once, unless its model is additive: then it is queued, and
    // drawn when this callback runs again with sbInsideRenderDeferredPasses set. Without that flag
    // in the test, the second run would queue it again instead of drawing it.
    if (state.mAlpha == 1.0f)
    {
        if (figure->mpModelData && figure->mpModelData->hasFlag(ClModelBin::scFlagAdditive) &&
            !sbInsideRenderDeferredPasses)
        {
            queueDeferredPass(item->mpCamera, item->mpPass, 0, figure, lightMask);
        }
        else
        {
            figure->renderDiffuse(0, lightMask);
        }
    }
    else if (sbInsideRenderDeferredPasses)
    {
        figure->renderDiffuse(0, lightMask);
    }
    return 1;
}

// Fills sRUVOLightData with directions in model space: slot 0 is the sun, slot 1 the rim light,
// slots 2 and 3 the dynamic lights. Needs sRUVOToWorld to be set for this figure, as its inverse
// brings the world directions into model space.
void ClRuvoFigureWii::setLights(int lightMask)
{
    ClLightData& data = sRUVOLightData;
    const ClFigureDrawState state = QzFigureDrawState(this);
    std::memset(&data, 0, sizeof(data));
    if (state.mbSelfIllum)
    {
        // The colours were just cleared to black, so setupLightChannels skips the four slots and
        // the full ambient alone lights the figure. The modulation colour is not applied on this
        // path.
        data.maAmbient[0] = data.maAmbient[1] = data.maAmbient[2] = data.maAmbient[3] = 1.0f;
        return;
    }
    const bool ui = mpRuvoActor && mpRuvoActor->mbIsUICharacter;
    const ClEngineLight* sun = ui ? ClDynamicLightManager::getUISun() : ClDynamicLightManager::getSun();
    const ClEngineLight* ambient = ui ? ClDynamicLightManager::getUIAmbient() : ClDynamicLightManager::getAmbient();
    sSunPosition = sun->mPosition * 10.0f;
    ClMatrix inverse = sRUVOToWorld;
    inverse.fastInverse();
    const ClVector3d& mod = state.mModulation;
    const ClVector3d sunColor(sun->mCurColor.x * mod.x, sun->mCurColor.y * mod.y, sun->mCurColor.z * mod.z);
    const ClVector3d toSun = ClVector3d(0.0f, 0.0f, 0.0f) - sun->mPosition;
    auto setSlot = [](int slot, const ClVector3d& direction, const ClVector3d& color)
    {
        sRUVOLightData.maDirection[slot][0] = direction.x;
        sRUVOLightData.maDirection[slot][1] = direction.y;
        sRUVOLightData.maDirection[slot][2] = direction.z;
        sRUVOLightData.maDirection[slot][3] = 1.0f;
        sRUVOLightData.maColor[slot][0] = color.x;
        sRUVOLightData.maColor[slot][1] = color.y;
        sRUVOLightData.maColor[slot][2] = color.z;
        sRUVOLightData.maColor[slot][3] = 1.0f;
    };
    setSlot(0, inverse.transform3x3(toSun), sunColor);
    data.maAmbient[0] = ambient->mCurColor.x * mod.x;
    data.maAmbient[1] = ambient->mCurColor.y * mod.y;
    data.maAmbient[2] = ambient->mCurColor.z * mod.z;
    data.maAmbient[3] = 1.0f;
    // The rim light is turned in world space first and then moved to model space, so it keeps its
    // angle to the sun whichever way the figure faces. It has a fifth of the modulated sun colour:
    // a sun of 1.0 with modulation 0.5 gives 0.5 for the sun and 0.1 for the rim.
    setSlot(1, inverse.transform3x3(sRotateSunAroundCharacter.transform3x3(toSun)), sunColor * scHackSunAmt);
    // Black marks a slot as unused for setupLightChannels; the direction is a mere placeholder
    // until a dynamic light replaces it.
    setSlot(2, ClVector3d(0.0f, 0.0f, -1.0f), ClVector3d(0.0f, 0.0f, 0.0f));
    setSlot(3, ClVector3d(0.0f, 0.0f, -1.0f), ClVector3d(0.0f, 0.0f, 0.0f));
    ClDynamicLightManager::ClMaskLight lights[2];
    // The limit of 2 matches the two slots left, 2 and 3. The inverse goes in with the call, and
    // the directions that come back are stored with no further transform.
    const int count = ClDynamicLightManager::getMaskLights(static_cast<unsigned int>(lightMask),
                                                           sRUVOToWorld.getTranslation(), inverse, lights, 2);
    for (int i = 0; i < count; ++i)
    {
        setSlot(2 + i, lights[i].mDirection, lights[i].mColor);
    }
}

// Turns sRUVOLightData into GX lights. Channel 0 carries ambient plus diffuse light, with the
// figure's alpha in the ambient alpha; channel 1, enabled on request, carries the highlight
// separately so that the combiner can scale it by the gloss map.
void ClRuvoFigureWii::setupLightChannels(int ambientAlpha, bool specular)
{
    const ClLightData& data = sRUVOLightData;
    GXSetChanAmbColor(GX_COLOR0A0, {toByte(data.maAmbient[0] * 255.0f), toByte(data.maAmbient[1] * 255.0f),
                                    toByte(data.maAmbient[2] * 255.0f), toByte(float(ambientAlpha))});
    GXSetChanAmbColor(GX_COLOR1A1, {0, 0, 0, 0});
    uint32_t lights = 0;
    if (!(mDistanceToCam > scLightFadeEnd))
    {
        float intensity = 255.0f;
        if (mDistanceToCam > scLightFadeStart)
        {
            // Fades the lights linearly between the two distances: at 20 the intensity is 255, at
            // 25 it is 127.5 and at 30 it reaches 0. Beyond that no slot is loaded and the ambient
            // colour remains. The slope 25.5 is 255 over the 10 units of the range and must change
            // with them.
            intensity = 255.0f - 25.5f * (mDistanceToCam - scLightFadeStart);
        }
        for (int slot = 0; slot < 4; ++slot)
        {
            const float* color = data.maColor[slot];
            if (color[0] == 0.0f && color[1] == 0.0f && color[2] == 0.0f)
            {
                continue;
            }
            GXLightObj light;
            const float* d = data.maDirection[slot];
            GXInitLightPos(&light, d[0] * scInfiniteLight, d[1] * scInfiniteLight, d[2] * scInfiniteLight);
            GXInitLightColor(&light, {toByte(color[0] * intensity), toByte(color[1] * intensity),
                                      toByte(color[2] * intensity), 255});
            GXInitLightAttn(&light, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
            GXLoadLightObjImm(&light, GX_LIGHT0 << slot);
            // Only lights loaded for this figure enter the mask; a skipped slot may still hold
            // another figure's light in the hardware.
            lights |= GX_LIGHT0 << slot;
        }
    }
    GXSetNumChans(specular ? 2 : 1);
    GXSetChanCtrl(GX_COLOR0, true, GX_SRC_REG, GX_SRC_REG, lights, GX_DF_CLAMP, GX_AF_NONE);
    // No light feeds the alpha channel, so its result comes from the ambient alpha set above, and
    // light and distance do not change the figure's opacity.
    GXSetChanCtrl(GX_ALPHA0, true, GX_SRC_REG, GX_SRC_REG, 0, GX_DF_NONE, GX_AF_NONE);
    if (!specular)
    {
        return;
    }
    // One light for the highlight, in the direction of the sun slot.
    const ClFigureDrawState state = QzFigureDrawState(this);
    ClMatrix inverse = sRUVOToWorld;
    inverse.fastInverse();
    // The half vector lies midway between the directions to the camera and to the light. The
    // camera direction is taken in world space and rotated into model space, where the sun slot
    // and the normals already are.
    ClVector3d toCamera = sRUVOCamera->mViewToWorldMatrix.getTranslation() - getOwnerMatrix().getTranslation();
    normalize3d(toCamera);
    toCamera = inverse.transform3x3(toCamera);
    const ClVector3d sunDir(data.maDirection[0][0], data.maDirection[0][1], data.maDirection[0][2]);
    ClVector3d half = toCamera + sunDir;
    normalize3d(half);
    GXLightObj light;
    // GX expects the direction in which the light travels, so the direction towards the sun is
    // negated.
    GXInitSpecularDirHA(&light, -sunDir.x, -sunDir.y, -sunDir.z, half.x, half.y, half.z);
    GXInitLightColor(&light, {toByte(mSpecularColor.x * state.mModulation.x * 255.0f),
                              toByte(mSpecularColor.y * state.mModulation.y * 255.0f),
                              toByte(mSpecularColor.z * state.mModulation.z * 255.0f), 255});
    // With GX_AF_SPEC these factors give c*c / (8 - 7*c*c), where c is the cosine between normal
    // and half vector. It is 1 at c = 1, about 0.35 at c = 0.9 and 0.04 at c = 0.5, which makes a
    // narrow highlight.
    GXInitLightAttn(&light, 0.0f, 0.0f, 1.0f, 8.0f, 0.0f, -7.0f);
    // Slot 4 lies outside the four diffuse slots, so the highlight does not overwrite one of them.
    GXLoadLightObjImm(&light, GX_LIGHT4);
    GXSetChanCtrl(GX_COLOR1, true, GX_SRC_REG, GX_SRC_REG, GX_LIGHT4, GX_DF_CLAMP, GX_AF_SPEC);
    GXSetChanCtrl(GX_ALPHA1, false, GX_SRC_REG, GX_SRC_REG, 0, GX_DF_NONE, GX_AF_NONE);
}

void ClRuvoFigureWii::loadMatrices() const
{
    QzLoadFigureMatrices(sRUVOToWorld, *sRUVOCamera);
    Mtx identity;
    PSMTXIdentity(identity);
    // Lights and normals both live in model space.
    GXLoadNrmMtxImm(identity, GX_PNMTX0);
}

// Draws the whole figure with its lights, blend mode and combiner. The callers have already chosen
// the moment, so neither visibility nor the deferred queue is looked at here.
void ClRuvoFigureWii::renderDiffuse(unsigned int, int lightMask)
{
    // Pixels with alpha 0 are dropped. The depth test has to move behind texturing for this, or
    // the dropped pixels would still write depth and hide what lies behind them.
    GXSetAlphaCompare(GX_GREATER, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetZCompLoc(false);
    ClMatrix* bones = boneMatrices();
    if (!bones || !sRUVOCamera)
    {
        return;
    }
    const ClFigureDrawState state = QzFigureDrawState(this);
    const bool specular = mpModelData->hasFlag(ClModelBin::scFlagSpecular);
    const bool additive = mpModelData->hasFlag(ClModelBin::scFlagAdditive);
    setLights(lightMask);
    // Additive wins over translucency: the source is scaled by its alpha and added to the screen.
    // Otherwise alpha below 1 mixes with the screen, and an opaque figure replaces it.
    if (additive)
    {
        GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_ONE, GX_LO_CLEAR);
    }
    else if (state.mAlpha < 1.0f)
    {
        GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    }
    else
    {
        GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    }
    setupLightChannels(static_cast<int>(toByte(255.0f * state.mAlpha)), specular);
    loadMatrices();
    drawPieces(bones, eDrawDiffuse, 0);
    QzRestoreFigureState();
}

// Returns channels, combiner stage count, alpha test and depth test position to plain defaults:
// one unlit channel that takes the vertex colour. Blend mode, vertex descriptors, arrays and
// matrices stay as the figure left them, so the next drawing code has to set its own.
void QzRestoreFigureState()
{
    GXSetNumTexGens(1);
    GXSetNumChans(1);
    GXSetNumTevStages(1);
    GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetChanCtrl(GX_COLOR1A1, false, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetChanAmbColor(GX_COLOR0A0, {0, 0, 0, 0});
    GXSetChanAmbColor(GX_COLOR1A1, {0, 0, 0, 0});
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetZCompLoc(true);
}

// Walks the raw targets once across the whole model, which needs them sorted by mesh id and the
// meshes asked for in rising order. With target mesh ids 0, 0, 2, mesh 0 moves the cursor to 2,
// mesh 1 leaves it there and mesh 2 takes the last one.
void ClRuvoFigureWii::selectMorphTargets(uint32_t mesh, int& cursor, ClMorphSelection& selection) const
{
    int found = 0;
    float least = 0.0f;
    selection.mCount = 0;
    for (int i = 0; i < ClMorphSelection::scSlots; ++i)
    {
        selection.maId[i] = -1;
        selection.maWeight[i] = 0.0f;
    }
    const ClRawTarget* targets = mpMorpher ? mpMorpher->mpRawTargets : nullptr;
    const int count = targets ? mpMorpher->mNumRawTargets : 0;
    for (; cursor < count && targets[cursor].mMeshId <= mesh; ++cursor)
    {
        const ClRawTarget& target = targets[cursor];
        // The negated comparison drops zero, negative and NaN weights alike.
        if (target.mMeshId != mesh || !(target.mWeights[0] > 0.0f))
        {
            continue;
        }
        least = found == 0 ? target.mWeights[0] : std::min(least, target.mWeights[0]);
        // The first eleven active targets are kept in list order, not the eleven strongest.
        // Further ones are merely counted, and the smallest weight is tracked for the log line.
        if (found < ClMorphSelection::scMaxActive)
        {
            selection.maId[found] = static_cast<int16_t>(target.mTargetId);
            selection.maWeight[found] = target.mWeights[0];
        }
        ++found;
    }
    if (found > ClMorphSelection::scMaxActive)
    {
        ClDevConsole::printf("Too Many Morph Targets!!! %d -- Least Weight: %g\n", found, double(least));
    }
    selection.mCount = std::min(found, ClMorphSelection::scMaxActive);
    if (selection.mCount == 0)
    {
        // skinPiece reads mCount slots, so with a count of 0 this id applies no target.
        selection.maId[0] = 0;
    }
}

// Writes model-space vertices by blending four bone matrices per vertex. Both output arrays need
// 12 bytes per vertex; normals may be null. Morph deltas move positions only, and normals are not
// renormalised after the blend.
void ClRuvoFigureWii::skinPiece(const ClModelPiece& piece, const ClMatrix* bones, const ClMorphSelection* morph,
                                uint8_t* positions, uint8_t* normals)
{
    const ClMatrix* stack[ClModelPiece::scMaxBones];
    const uint8_t* table = piece.mpBoneTable.get();
    const uint32_t numBones = std::min<uint32_t>(piece.mNumBones, ClModelPiece::scMaxBones);
    for (uint32_t i = 0; i < numBones; ++i)
    {
        // Vertices number their bones within the piece; the table maps those numbers to the
        // skeleton's. If entry 2 holds 17, a vertex index of 2 uses bones[17].
        stack[i] = &bones[table[i]];
    }
    const uint8_t* deltas[ClMorphSelection::scSlots] = {};
    float weights[ClMorphSelection::scSlots] = {};
    int active = 0;
    for (int i = 0; morph && i < morph->mCount; ++i)
    {
        // A figure of another level of detail may number fewer targets than the morpher.
        if (morph->maId[i] >= 0 && uint32_t(morph->maId[i]) < piece.mNumMorphTargets.get())
        {
            // Accepted targets are packed to the front, so the vertex loop runs over `active`
            // entries and needs no test for skipped ones.
            deltas[active] = piece.morphDeltas(uint32_t(morph->maId[i]));
            weights[active] = morph->maWeight[i];
            ++active;
        }
    }
    const ClModelSkinnedVertex* vertices = piece.vertices();
    const uint32_t n = piece.numVertices();
    for (uint32_t v = 0; v < n; ++v)
    {
        const ClModelSkinnedVertex& vertex = vertices[v];
        float x = vertex.maPosition[0];
        float y = vertex.maPosition[1];
        float z = vertex.maPosition[2];
        for (int t = 0; t < active; ++t)
        {
            // Each target stores one delta of three big-endian floats per vertex, in vertex order,
            // which gives the step of 12 bytes.
            const uint8_t* d = deltas[t] + 12 * v;
            x += weights[t] * QzReadBEFloat(d);
            y += weights[t] * QzReadBEFloat(d + 4);
            z += weights[t] * QzReadBEFloat(d + 8);
        }
        // Blend of the first three columns of the four influences.
        float m[4][3] = {};
        for (int k = 0; k < 4; ++k)
        {
            const float w = vertex.maWeight[k];
            // The matrix is fetched even when the weight is 0, so all four indices must be below
            // the piece's bone count.
            const ClMatrix& b = *stack[vertex.maBoneIndex[k]];
            for (int r = 0; r < 4; ++r)
            {
                // Row 3 is the translation. Weights 0.75 and 0.25 on bones shifted by 0 and 4
                // along x give a shift of 1. The weights are used as stored, so they have to add
                // up to 1 for the figure to keep its size.
                m[r][0] += w * b.m4x4[r][0];
                m[r][1] += w * b.m4x4[r][1];
                m[r][2] += w * b.m4x4[r][2];
            }
        }
        writeBE(positions + 12 * v, x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0],
                x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1], x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2]);
        if (normals)
        {
            const float nx = vertex.maNormal[0];
            const float ny = vertex.maNormal[1];
            const float nz = vertex.maNormal[2];
            // Row 3 is left out because a normal is a direction and must not be shifted.
            writeBE(normals + 12 * v, nx * m[0][0] + ny * m[1][0] + nz * m[2][0],
                    nx * m[0][1] + ny * m[1][1] + nz * m[2][1], nx * m[0][2] + ny * m[1][2] + nz * m[2][2]);
        }
    }
    // The graphics processor reads what the CPU wrote only once it is flushed.
    DCFlushRange(positions, n * 12);
    if (normals)
    {
        DCFlushRange(normals, n * 12);
    }
}

bool ClRuvoFigureWii::drawPieces(const ClMatrix* bones, eDrawMode mode, int reference)
{
    const ClModelBin& model = *mpModelData;
    const bool normals = mode != eDrawOcclusion;
    // Head parts exist in two versions, and the one matching mbHighResHead is drawn; other meshes
    // always pass. Disintegration takes both versions.
    auto drawn = [this, mode](const ClModelMesh& mesh)
    {
        if (mode == eDrawDisintegrate || !(mesh.mFlags.get() & ClModelMesh::scHeadPart))
        {
            return true;
        }
        return ((mesh.mFlags.get() & ClModelMesh::scHighResHead) != 0) == mbHighResHead;
    };
    // All arrays of the figure are taken at once, so a full scratch ring skips
    // the whole figure before anything is drawn.
    uint32_t total = 0;
    // This sizing loop must pick the same meshes and round the same way as the drawing loop below,
    // which advances `scratch` with no bounds check. A 10-vertex piece counts 256 bytes with
    // normals and 128 without.
    for (uint32_t m = 0; m < model.mNumMeshes.get(); ++m)
    {
        const ClModelMesh& mesh = model.mesh(m);
        for (uint32_t p = 0; drawn(mesh) && p < mesh.mNumPieces.get(); ++p)
        {
            const uint32_t bytes = align32(mesh.mpPieces.get()[p].numVertices() * 12u);
            total += normals ? 2 * bytes : bytes;
        }
    }
    uint8_t* scratch = total ? static_cast<uint8_t*>(ClMemoryArena1::scratchAllocate(total, 32)) : nullptr;
    if (total && !scratch)
    {
        ClDevConsole::printf("ClRuvoFigureWii: {yWARNING}: the scratch ring cannot hold %u bytes of skinned "
                             "vertices: figure skipped this frame\n",
                             total);
        return false;
    }
    int cursor = 0;
    for (uint32_t m = 0; m < model.mNumMeshes.get(); ++m)
    {
        const ClModelMesh& mesh = model.mesh(m);
        ClMorphSelection selection;
        // Targets of a mesh that is not drawn are consumed all the same.
        selectMorphTargets(m, cursor, selection);
        if (!drawn(mesh))
        {
            continue;
        }
        // The other modes use the combiner their caller has set up. They also skin without morph
        // targets, as the call below shows.
        if (mode == eDrawDiffuse)
        {
            const bool head = (mesh.mFlags.get() & ClModelMesh::scHeadPart) && mbHighResHead;
            QzSetFigureCombiner(model, head ? maTextures[eTextureHeadDiffuse] : maTextures[eTextureDiffuse],
                                head ? maTextures[eTextureHeadGloss] : maTextures[eTextureGloss]);
        }
        for (uint32_t p = 0; p < mesh.mNumPieces.get(); ++p)
        {
            const ClModelPiece& piece = mesh.mpPieces.get()[p];
            const uint32_t bytes = align32(piece.numVertices() * 12u);
            uint8_t* positions = scratch;
            // The vertex format still has a normal index in occlusion mode, so GX needs some array
            // there. The positions serve, having the same stride and count.
            uint8_t* normalArray = normals ? scratch + bytes : scratch;
            // Each piece gets its own memory instead of reusing one buffer, because the graphics
            // processor may still be reading the arrays of the piece before.
            scratch += normals ? 2 * bytes : bytes;
            skinPiece(piece, bones, mode == eDrawDiffuse && selection.mCount ? &selection : nullptr, positions,
                      normals ? normalArray : nullptr);
            QzBindFigureArrays(positions, normalArray, piece.texCoords());
            const ClModelVertexStream& stream = piece.stream();
            if (mode != eDrawDisintegrate)
            {
                GXCallDisplayList(stream.mpDisplayList.get(), stream.mDisplayListSize);
                continue;
            }
            GXSetAlphaCompare(GX_GREATER, toByte(float(reference)), GX_AOP_AND, GX_ALWAYS, 0);
            bindTexture(maTextures[eTextureBurn], GX_TEXMAP0);
            GXCallDisplayList(stream.mpDisplayList.get(), stream.mDisplayListSize);
            // The second draw lowers the alpha threshold by 15, so the fire texture reaches texels
            // the burn texture's test would reject. A reference of 100 gives thresholds 100 and
            // 85; a reference of 10 gives 10 and 0, since the difference is held at 0.
            GXSetAlphaCompare(GX_GREATER, toByte(float(std::max(0, reference - 15))), GX_AOP_AND, GX_ALWAYS, 0);
            bindTexture(maTextures[eTextureFire], GX_TEXMAP0);
            GXCallDisplayList(stream.mpDisplayList.get(), stream.mDisplayListSize);
        }
    }
    return true;
}

// Chooses how texture and light are combined. Specular is tested first, so a model with both flags
// gets the two-stage setup and not the additive one.
void QzSetFigureCombiner(const ClModelBin& model, ClTextureAsset* diffuse, ClTextureAsset* gloss)
{
    GXSetNumTexGens(1);
    GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, false, GX_PTIDENTITY);
    bindTexture(diffuse, GX_TEXMAP0);
    const bool textured = diffuse && diffuse->getImage();
    if (model.hasFlag(ClModelBin::scFlagSpecular))
    {
        bindTexture(gloss, GX_TEXMAP1);
        GXSetNumTevStages(2);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, textured ? GX_TEXMAP0 : GX_TEXMAP_NULL, GX_COLOR0A0);
        // A stage computes d + (1 - c) * a + c * b, so this is texture times diffuse light.
        // Without a texture, the constant one leaves the light colour unchanged.
        GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, textured ? GX_CC_TEXC : GX_CC_ONE, GX_CC_RASC, GX_CC_ZERO);
        GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, textured ? GX_CA_TEXA : GX_CA_KONST, GX_CA_RASA, GX_CA_ZERO);
        GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_8_8);
        // The lit colour is parked in register 0 for the second stage to add to.
        GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVREG0);
        GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVREG0);
        const bool glossy = gloss && gloss->getImage();
        GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD0, glossy ? GX_TEXMAP1 : GX_TEXMAP_NULL, GX_COLOR1A1);
        // Adds highlight times gloss alpha to the parked colour: 0.4 lit, with highlight 0.5 and
        // gloss 0.6, gives 0.7. The clamp holds sums at 1. The alpha is passed on from stage 0, so
        // the highlight does not affect opacity.
        GXSetTevColorIn(GX_TEVSTAGE1, GX_CC_ZERO, GX_CC_RASC, glossy ? GX_CC_TEXA : GX_CC_ONE, GX_CC_C0);
        GXSetTevAlphaIn(GX_TEVSTAGE1, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_A0);
        GXSetTevColorOp(GX_TEVSTAGE1, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
        GXSetTevAlphaOp(GX_TEVSTAGE1, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
        return;
    }
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, textured ? GX_TEXMAP0 : GX_TEXMAP_NULL, GX_COLOR0A0);
    if (model.hasFlag(ClModelBin::scFlagAdditive))
    {
        // Additive models ignore the lights and the figure's alpha: colour is the bare texture and
        // alpha the constant 64. With the additive blend of renderDiffuse, a texel of 200 adds
        // about 200 * 64 / 255, or 50, to the screen.
        GXSetTevColor(GX_TEVREG1, {64, 64, 64, 64});
        GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, textured ? GX_CC_TEXC : GX_CC_ONE);
        GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_A1);
        GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
        GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
        return;
    }
    GXSetTevOp(GX_TEVSTAGE0, textured ? GX_MODULATE : GX_PASSCLR);
}

namespace
{
// The screen rectangle a figure can draw into: the corners of its animated
// bounds projected through the camera, a pixel wider each way, held to the
// screen. The whole screen without bounds (or empty ones), or with a corner
// at or behind the near plane, or for a viewport off the screen's origin.
void figureScreenRect(const ClCamera& camera, const ClRuvoSkeleton* skeleton, const ClMatrix& toWorld, float& left,
                      float& top, float& right, float& bottom)
{
    // The full screen is stored first, so each early return below leaves a valid answer that is
    // merely larger than needed.
    left = top = 0.0f;
    right = ClDisplay::smWidth;
    bottom = ClDisplay::smHeight;
    ClVector3d lo;
    ClVector3d hi;
    if (!skeleton || camera.mViewport.mScreenX != 0 || camera.mViewport.mScreenY != 0)
    {
        return;
    }
    // Falls back to the skeleton's fixed bounds when there are none for the current animation.
    if (!skeleton->getAnimBBox(lo, hi))
    {
        lo = skeleton->mBBoxMin;
        hi = skeleton->mBBoxMax;
    }
    // Written as a negated test so that NaN bounds are rejected along with empty or inverted ones.
    if (!(lo.x < hi.x && lo.y < hi.y && lo.z < hi.z))
    {
        return;
    }
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    for (int i = 0; i < 8; ++i)
    {
        // The three low bits of i choose the corner: i = 5 takes hi.x, lo.y and hi.z.
        ClVector3d p = toWorld.transform4x3(ClVector3d(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
        camera.xformGlobalToScreen(p);
        // One bad corner gives up the whole rectangle, since a point at or behind the near plane
        // has no usable projection and would shrink or flip the result.
        if (!(p.z > camera.mNearPlane) || !std::isfinite(p.x) || !std::isfinite(p.y))
        {
            return;
        }
        x0 = i ? std::min(x0, p.x) : p.x;
        y0 = i ? std::min(y0, p.y) : p.y;
        x1 = i ? std::max(x1, p.x) : p.x;
        y1 = i ? std::max(y1, p.y) : p.y;
    }
    // Left and top go first, while right and bottom still hold the screen size. The later clamps
    // then use the new left and top as lower limits, so a figure off the screen gives an empty
    // rectangle and not an inverted one. Corners from 10.4 to 20.2 give 9 to 22.
    left = std::clamp(std::floor(x0) - 1.0f, 0.0f, right);
    top = std::clamp(std::floor(y0) - 1.0f, 0.0f, bottom);
    right = std::clamp(std::ceil(x1) + 1.0f, left, right);
    bottom = std::clamp(std::ceil(y1) + 1.0f, top, bottom);
}
} // namespace

// Draws at the given matrix, bypassing beginPass and the visibility, disintegration and queue
// decisions of the callback. A diffuse texture passed in stays in maTextures for later draws.
void ClRuvoFigureWii::renderDirect(const ClCamera* camera, ClMatrix& toWorld, ClTextureAsset* diffuse, int lightMask)
{
    if (!camera)
    {
        return;
    }
    sRUVOToWorld = toWorld;
    sRUVOCamera = camera;
    sRUVOFigure = this;
    if (diffuse)
    {
        maTextures[eTextureDiffuse] = diffuse;
    }
    // The depth under the figure is set to the far plane first, so the figure
    // shows in front of whatever the scene drew; only where it can draw, as a
    // whole-screen fill per figure is most of the cost of a small one.
    GXSetColorUpdate(false);
    GXSetAlphaUpdate(false);
    GXSetZMode(true, GX_ALWAYS, true);
    float left, top, right, bottom;
    figureScreenRect(*camera, mpSkeleton, toWorld, left, top, right, bottom);
    QzFillScreenDepth(static_cast<float>(camera->getZBufferValue(camera->mFarPlane)), left, top, right, bottom);
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(true);
    // Greater-or-equal passes what is nearer because depth values grow towards the camera here;
    // the fill with the far plane's value therefore lets the figure through while its own parts
    // still hide each other.
    GXSetZMode(true, GX_GEQUAL, true);
    renderDiffuse(0, lightMask);
}
