/*
 * Draws one placed prop either by handing it to the prop's own draw, which queues its passes, or
 * at once through drawDirect. Both store the light mask, matrix and shadow position in the
 * instance first, because the drawing code is handed the instance itself. The immediate path walks
 * every object and shader instance, runs the pre-operations, resets the depth buffer and calls the
 * render callback that belongs to the phase. Without a prop from initialize, neither path draws.
 */
#include "QzEngine/Graphics/Prop/ClPropInstance.h"

#include "HostSdk/GX/GX.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "HostSdk/GX/GXMtx.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMath/QzMathFunc.h"

namespace
{
// The whole screen at one stored depth value, colour and alpha untouched.
void resetDepth(unsigned int depth)
{
    Mtx44 projection;
    // With near at 0 and far at -16777215 the vertex z is the stored depth itself: 0 lands on the
    // nearest value and 16777215 on the farthest. Top is 0 and bottom the screen height, so y runs
    // downwards.
    C_MTXOrtho(projection, 0.0f, ClDisplay::smHeight, 0.0f, ClDisplay::smWidth, 0.0f, -16777215.0f);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    Mtx identity;
    PSMTXIdentity(identity);
    GXLoadPosMtxImm(identity, GX_PNMTX0);
    GXSetColorUpdate(false);
    GXSetAlphaUpdate(false);
    // GX_ALWAYS with writing on replaces whatever depth is there; a real compare would keep some
    // of the old values.
    GXSetZMode(true, GX_ALWAYS, true);
    GXSetCullMode(GX_CULL_NONE);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    const float z = float(depth);
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
    GXPosition3f32(0.0f, 0.0f, z);
    GXPosition3f32(ClDisplay::smWidth, 0.0f, z);
    GXPosition3f32(0.0f, ClDisplay::smHeight, z);
    GXPosition3f32(ClDisplay::smWidth, ClDisplay::smHeight, z);
    GXEnd();
    // Only the colour and alpha writes are switched back; projection, position matrix, depth mode,
    // culling and vertex format stay as set above for what draws next.
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(true);
}
} // namespace

// mLastRefUpdate starts at a random value, so instances built together do not all start level.
ClPropInstance::ClPropInstance()
    : mpCurrentSubobjectMatrix(nullptr), mpSubobjectMatrices(nullptr), mModulationColor(1.0f, 1.0f, 1.0f, 1.0f), mDynamicLightMask(0),
      mpDrawData(nullptr), mpWorldPropDefinition(nullptr), mpRefPatch(nullptr), mPatchIndex(-1), mRefHeight(0.0f),
      mLastRefUpdate(QzRandf()), mDrawReflection(0), mDrawShadow(1), mShadowPosition(0.0f, 0.0f, 0.0f),
      mScriptIlluminationOverride(0), mIlluminationCeilingTarget(1.0f), mIlluminationFloorTarget(0.0f),
      mIlluminationSpeed(1.0f), mAlpha(1.0f), mShadeParams(0.0f, 0.0f, 0.0f, 0.0f)
{
    mInstanceMatrix.loadIdentity();
}

void ClPropInstance::initialize(ClProp* prop)
{
    mAlpha = 1.0f;
    mpDrawData = prop;
}

void ClPropInstance::setIlluminationTargets(float ceiling, float floor, float speed)
{
    mIlluminationCeilingTarget = ceiling;
    mIlluminationFloorTarget = floor;
    mIlluminationSpeed = speed;
    mScriptIlluminationOverride = 1;
}

void ClPropInstance::draw(const ClCamera& camera, const ClMatrix& matrix, int lightMask, int flags,
                          const ClVector3d& shadowPosition, const ClMatrix* subObjectMatrices)
{
    ClShaderSystem::SetCamera(camera, false);
    mDynamicLightMask = lightMask;
    mInstanceMatrix = matrix;
    mShadowPosition = shadowPosition;
    if (mpDrawData)
    {
        mpDrawData->draw(flags, this, lightMask, subObjectMatrices);
    }
}

void ClPropInstance::drawDirect(const ClCamera& camera, const ClMatrix& matrix, int lightMask, int flags,
                                const ClVector3d& shadowPosition, const ClMatrix* subObjectMatrices)
{
    mDynamicLightMask = lightMask;
    mInstanceMatrix = matrix;
    mShadowPosition = shadowPosition;
    // Drawn at once: the current object's matrix is the one.
    mpSubobjectMatrices = nullptr;
    const ClProp* prop = mpDrawData;
    for (int o = 0; prop && o < prop->mNumObjects; ++o)
    {
        const ClProp::ClObject* object = prop->getSubObject(o);
        // Without a matrix array each object uses the instance matrix; otherwise the pointer
        // refers to the caller's array, which is not copied.
        mpCurrentSubobjectMatrix = subObjectMatrices ? &subObjectMatrices[o] : &mInstanceMatrix;
        for (int i = 0; i < object->mNumShaderInstances; ++i)
        {
            ClShaderPass* pass = &object->mppShaderInstances.get()[i].get()->mPass;
            ClShaderPassItem item{nullptr,
                                  pass,
                                  uint8_t(flags & ClShaderSystem::eClipMask),
                                  object->mppShaderInstances.get()[i].get()->mInstance.mInstType,
                                  0,
                                  &camera,
                                  this};
            const ClPhase* phase = ClShaderSystem::getRegisteredPhase(pass->mPhaseId);
            if (phase && phase->mpPreOp)
            {
                phase->mpPreOp();
            }
            if (QzTextureOp pre = ClShaderCallbacks::texture(pass->mFnPrePass))
            {
                pre(&pass->mTexture);
            }
            // The depth under the prop goes back to the far plane first.
            resetDepth(camera.getZBufferValue(camera.mFarPlane));
            // Each id pair lies 96 apart and shares one callback: 40976 and 41072 both go to
            // RenderPropCB. An unregistered phase gives -1, which matches none, so nothing is
            // drawn for that pass.
            const int id = phase ? phase->mId : -1;
            if (id == 40976 || id == 41072)
            {
                ClProp::prePhaseProp();
                ClProp::RenderPropCB(&item);
            }
            else if (id == 40992 || id == 41088)
            {
                ClProp::prePhasePropSpecular();
                ClProp::RenderPropSpecularCB(&item);
            }
            else if (id == 41008 || id == 41104)
            {
                ClProp::prePhasePropVertLight();
                ClProp::RenderPropVertLightCB(&item);
            }
        }
    }
}
