/*
 * Draws props through GX in two steps. ClProp::draw queues the passes of each object with the
 * instance as extra data, and the render callbacks later read matrix, colour and alpha back from
 * that instance. Lit and specular passes with an alpha below one are copied into a fixed list,
 * which renderDeferredPasses replays first for depth, then for colour, and empties. Shadow passes
 * bypass the list and count a volume into the destination alpha. The list, the shadow buffers and
 * the GX state are shared, and instances must stay alive until their passes are drawn.
 */
#include "QzEngine/Graphics/Prop/ClProp.h"

#include <cmath>
#include <cstring>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Shader/ClUcodeInterfaceWii.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMath/QzMathFunc.h"

namespace
{
// Puts a light so far along its direction that its rays are practically parallel over a prop. For
// a unit direction the squared distance is 1e36, which still fits in a float.
constexpr float scFarLight = 1e18f;

// Translucent passes held back until renderDeferredPasses. Items are stored by value, but the
// instance, pass and camera they point to are not, so those must outlive the replay.
struct ClDeferredList
{
    ClShaderPassItem maPasses[ClProp::scMaxDeferredPasses];
    int mCount = 0;
    // True while the list is replayed, so that the same callbacks draw instead of deferring again.
    bool mbRendering = false;
    // Limits the overflow warning to one until the list is next emptied.
    bool mbFullLogged = false;
};
ClDeferredList sDeferred;

// Direction towards the light for shadows when ClWorld has no status. Its length is irrelevant, as
// the shadow callback normalizes it.
const ClVector3d scShadowVector(50.0f, 0.0f, -50.0f);

// The cast relies on the extra data being the ClPropInstance that draw handed to QueueShader. A
// null item gives null, which the callers test.
const ClPropInstance* instanceOf(const ClShaderPassItem* item)
{
    return item ? static_cast<const ClPropInstance*>(item->mpExtraData) : nullptr;
}

// Clamps before the cast, since colours times a modulation can pass one: 1.5 gives 382.5 and is
// stored as 255, while 0.5 gives 127.5 and is cut to 127. Negative values become 0.
GXColor bytes(const ClVector3d& c, float alpha = 1.0f)
{
    const auto channel = [](float v)
    {
        const float x = v * 255.0f;
        return uint8_t(x > 0.0f ? (x < 255.0f ? x : 255.0f) : 0.0f);
    };
    return GXColor{channel(c.x), channel(c.y), channel(c.z), channel(alpha)};
}

ClVector3d times(const ClVector3d& a, const ClVector4d& b)
{
    return ClVector3d(a.x * b.x, a.y * b.y, a.z * b.z);
}

// Loads a light that acts as a direction; the caller gives the direction towards the light, in the
// same space as the normals.
void loadDirectional(GXLightID id, const ClVector3d& direction, const ClVector3d& colour)
{
    GXLightObj light;
    GXInitLightPos(&light, direction.x * scFarLight, direction.y * scFarLight, direction.z * scFarLight);
    // No alpha from the lights: the channel's alpha stays the instance's, kept
    // in the ambient, so translucent props blend.
    GXInitLightColor(&light, bytes(colour, 0.0f));
    // Constant terms of one and no others: neither angle nor distance weakens the light.
    GXInitLightAttn(&light, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    GXLoadLightObjImm(&light, id);
}

// The pass's display list (a prop's render data is the list itself).
void callList(const ClShaderPass& pass)
{
    const uint32_t size = pass.mRenderDataSize;
    const void* list = QzFromAddress(pass.mpRenderData.raw(), size);
    if (list && size)
    {
        GXCallDisplayList(list, size);
    }
}

// Must match the vertices stored in the display lists: position, normal and texture coordinate as
// direct floats, 12 + 12 + 8 = 32 bytes each. A different layout would make GX misread the rest of
// the list.
void propVertexFormat()
{
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
}

// The camera and the instance's matrix as the position matrix; normals stay
// in object space, where the lights are given.
void loadTransform(const ClShaderPassItem* item, const ClPropInstance& prop)
{
    // Passes are drawn after draw has moved on, when mpCurrentSubobjectMatrix already names the
    // last object. With three objects, a pass of object 0 would get matrix 2, so the object is
    // looked up from the pass whenever a matrix array was given.
    const ClMatrix* object = prop.mpCurrentSubobjectMatrix ? prop.mpCurrentSubobjectMatrix : &prop.mInstanceMatrix;
    const int index = prop.mpSubobjectMatrices && prop.mpDrawData ? prop.mpDrawData->objectOfPass(item->mpPass) : -1;
    if (index >= 0)
    {
        object = &prop.mpSubobjectMatrices[index];
    }
    ClUcodeInterfaceWii::SetObjectTransform(item->mpCamera, object);
    ClUcodeInterfaceWii::loadMatrices();
    Mtx identity = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    GXLoadNrmMtxImm(identity, GX_PNMTX0);
}

// Inverts a copy, so the instance keeps its matrix. The result takes world directions and
// positions into the instance's space for lighting.
ClMatrix inverseOf(const ClPropInstance& prop)
{
    ClMatrix inverse = prop.mInstanceMatrix;
    inverse.fastInverse();
    return inverse;
}

ClVector3d sunColour()
{
    return ClDynamicLightManager::getSun()->mCurColor;
}

ClVector3d ambientColour()
{
    return ClDynamicLightManager::getAmbient()->mCurColor;
}

// The sun's mPosition serves as the direction its light travels, so the negated vector points back
// at it.
ClVector3d toSun()
{
    return ClDynamicLightManager::getSun()->mPosition * -1.0f;
}

// Lights 0 (the sun) and 1 (a rim light turned from it), the ambient, the
// blend and the textured stage of every lit prop pass.
void litState(const ClShaderPassItem* item, const ClPropInstance& prop, uint32_t lights)
{
    // Depth is compared after texturing, so texels dropped by the alpha test leave no depth
    // behind.
    GXSetZCompLoc(false);
    const ClMatrix inverse = inverseOf(prop);
    const ClVector3d sun = times(sunColour(), prop.mModulationColor);
    loadDirectional(GX_LIGHT0, inverse.transform3x3(toSun()), sun);
    loadDirectional(GX_LIGHT1, inverse.transform3x3(ClProp::getRotateSunAroundCharacter().transform3x3(toSun())),
                    sun * 0.2f);
    // The lights add no alpha and the material is white, so the channel's alpha is exactly this
    // one: an mAlpha of 0.5 gives 127, whatever the lighting.
    GXSetChanAmbColor(GX_COLOR0A0, bytes(times(ambientColour(), prop.mModulationColor), prop.mAlpha));
    GXSetChanMatColor(GX_COLOR0A0, GXColor{255, 255, 255, 255});
    if (prop.mAlpha < 1.0f)
    {
        GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    }
    else
    {
        GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    }
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, true, GX_SRC_REG, GX_SRC_REG, lights, GX_DF_CLAMP, GX_AF_NONE);
    loadTransform(item, prop);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    // Without a texture the stage passes the lit colour on instead of multiplying it by whatever
    // is bound.
    GXSetTevOp(GX_TEVSTAGE0, item->mpPass->mTexture.tex0.raw() ? GX_MODULATE : GX_PASSCLR);
    propVertexFormat();
}

// Puts the channel back to unlit vertex colour and depth back before texturing, so later drawing
// does not inherit the prop's lighting.
void restoreLitState()
{
    GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_VTX, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetChanAmbColor(GX_COLOR0A0, GXColor{0, 0, 0, 0});
    GXSetZCompLoc(true);
}

void renderProp(const ClShaderPassItem* item)
{
    const ClPropInstance* prop = instanceOf(item);
    if (!prop)
    {
        return;
    }
    litState(item, *prop, GX_LIGHT0 | GX_LIGHT1);
    callList(*item->mpPass);
    restoreLitState();
}

// Up to two of the instance's dynamic lights as lights 2 and 3.
void renderPropVertLight(const ClShaderPassItem* item)
{
    const ClPropInstance* prop = instanceOf(item);
    if (!prop)
    {
        return;
    }
    litState(item, *prop, GX_LIGHT0 | GX_LIGHT1);
    uint32_t lights = GX_LIGHT0 | GX_LIGHT1;
    const int added = ClProp::loadDynamicLights(*prop, inverseOf(*prop));
    // One light found enables light 2 alone, two enable lights 2 and 3. An unfilled slot stays
    // off, as it may still hold an earlier prop's light.
    lights |= added > 0 ? GX_LIGHT2 : 0;
    lights |= added > 1 ? GX_LIGHT3 : 0;
    // litState enabled just the first two lights, so the channel is set again with the wider mask
    // before the list is called.
    GXSetChanCtrl(GX_COLOR0A0, true, GX_SRC_REG, GX_SRC_REG, lights, GX_DF_CLAMP, GX_AF_NONE);
    callList(*item->mpPass);
    restoreLitState();
}

void renderPropSpecular(const ClShaderPassItem* item)
{
    const ClPropInstance* prop = instanceOf(item);
    if (!prop || !item->mpCamera)
    {
        return;
    }
    const ClMatrix inverse = inverseOf(*prop);
    ClVector3d sun = inverse.transform3x3(toSun());
    normalize3d(sun);
    // The camera's position in the instance's space, normalized, is the direction from the prop's
    // origin to the eye. One highlight direction thus serves the whole prop.
    ClVector3d eye = inverse.transform4x3(item->mpCamera->getCamPosition());
    normalize3d(eye);
    GXLightObj light;
    // Both vectors have unit length, so their sum halves the angle between them; unequal lengths
    // would tilt it towards the longer one.
    GXInitSpecularDirHA(&light, sun.x, sun.y, sun.z, sun.x + eye.x, sun.y + eye.y, sun.z + eye.z);
    GXInitLightColor(&light,
                     bytes(ClVector3d(prop->mModulationColor.x, prop->mModulationColor.y, prop->mModulationColor.z)));
    // With c as the cosine between normal and half vector, the strength is c² / (8 - 7c²): 1 at c
    // = 1, but about 0.11 at c = 0.7, which keeps the highlight small.
    GXInitLightAttn(&light, 0.0f, 0.0f, 1.0f, 8.0f, 0.0f, -7.0f);
    GXLoadLightObjImm(&light, GX_LIGHT0);
    GXSetChanAmbColor(GX_COLOR0A0, GXColor{0, 0, 0, 0});
    GXSetChanMatColor(GX_COLOR0A0, GXColor{255, 255, 255, 255});
    GXSetNumChans(1);
    // No diffuse term and a black ambient leave the highlight alone in the channel.
    GXSetChanCtrl(GX_COLOR0A0, true, GX_SRC_REG, GX_SRC_REG, GX_LIGHT0, GX_DF_NONE, GX_AF_SPEC);
    loadTransform(item, *prop);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    propVertexFormat();
    callList(*item->mpPass);
    restoreLitState();
}

// A translucent instance waits for "PROPS ALPHA"; every other draws now.
int renderOrDefer(ClShaderPassItem* item, void (*render)(const ClShaderPassItem*))
{
    // Alpha is read when the callback runs, not when the pass was queued. Both outcomes return 1,
    // so the caller cannot tell a deferred pass from a drawn one.
    const ClPropInstance* prop = instanceOf(item);
    if (prop && prop->mAlpha < 1.0f && !sDeferred.mbRendering)
    {
        // Once 64 passes are held, a further one is not drawn this frame.
        if (sDeferred.mCount < ClProp::scMaxDeferredPasses)
        {
            sDeferred.maPasses[sDeferred.mCount++] = *item;
        }
        else if (!sDeferred.mbFullLogged)
        {
            ClDevConsole::printf("ClProp: {rWARNING}: more than %d translucent prop passes this frame\n",
                                 ClProp::scMaxDeferredPasses);
            sDeferred.mbFullLogged = true;
        }
        return 1;
    }
    render(item);
    return 1;
}

// Depth grows towards the viewer here, so GX_GEQUAL keeps the nearest surface. The equal case
// matters: it lets a colour pass draw over the depth the same prop laid down before. The alpha
// test drops fully transparent pixels.
void commonPhaseState()
{
    GXSetCullMode(GX_CULL_NONE);
    GXSetZMode(true, GX_GEQUAL, true);
    GXSetAlphaCompare(GX_GREATER, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
}
} // namespace

// Picks lights by the instance's origin and loads each as a direction, so the whole prop is lit
// from one side per light. Callers must enable as many lights as the returned count.
int ClProp::loadDynamicLights(const ClPropInstance& prop, const ClMatrix& inverse)
{
    ClDynamicLightManager::ClMaskLight lights[2];
    const int count = ClDynamicLightManager::getMaskLights(uint32_t(prop.mDynamicLightMask),
                                                           prop.mInstanceMatrix.getTranslation(), inverse, lights, 2);
    for (int i = 0; i < count; ++i)
    {
        loadDirectional(i == 0 ? GX_LIGHT2 : GX_LIGHT3, lights[i].mDirection, lights[i].mColor);
    }
    return count;
}

int ClProp::getNumDeferredPasses()
{
    return sDeferred.mCount;
}

void ClProp::prePhaseProp()
{
    QzCallLog::record("ClProp::prePhaseProp");
    GXSetColorUpdate(true);
    commonPhaseState();
}

void ClProp::prePhasePropVertLight()
{
    GXSetColorUpdate(true);
    commonPhaseState();
}

void ClProp::prePhasePropSpecular()
{
    GXSetColorUpdate(true);
    commonPhaseState();
}

// Leaves colour writes as they are, unlike the other phases; renderDeferredPasses switches them
// off itself.
void ClProp::prePhasePropOcclusion()
{
    commonPhaseState();
}

// Nothing to prepare: RenderPropShadowCB sets depth, culling and blending for each volume.
void ClProp::prePhasePropShadow()
{
}

void ClProp::renderDeferredPasses()
{
    QzCallLog::record("ClProp::renderDeferredPasses");
    // Depth first, so the translucent passes blend over their own nearest surface only.
    prePhasePropOcclusion();
    GXSetColorUpdate(false);
    GXSetAlphaUpdate(false);
    GXSetZCompLoc(false);
    for (int i = 0; i < sDeferred.mCount; ++i)
    {
        const ClShaderPassItem* item = &sDeferred.maPasses[i];
        if (const ClPropInstance* prop = instanceOf(item))
        {
            loadTransform(item, *prop);
            GXSetNumChans(1);
            GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_REG, GX_SRC_REG, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
            GXSetNumTevStages(1);
            GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
            GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
            propVertexFormat();
            callList(*item->mpPass);
        }
    }
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(true);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    // From here renderOrDefer draws at once. Without the flag each replayed pass would be appended
    // to the list being walked, and nothing would be drawn.
    sDeferred.mbRendering = true;
    const ClPhase* current = nullptr;
    const ClShaderPass* previous = nullptr;
    for (int i = 0; i < sDeferred.mCount; ++i)
    {
        ClShaderPassItem* item = &sDeferred.maPasses[i];
        const ClShaderPass* pass = item->mpPass;
        const ClPhase* phase = ClShaderSystem::getRegisteredPhase(pass->mPhaseId);
        // Passes keep their queue order, so a phase may open more than once: A, A, B, A runs the
        // pre-op of A, then B, then A again, each closed by its post-op. A phase without a pre-op
        // leaves the current one open.
        if (phase && phase != current && phase->mpPreOp)
        {
            if (current && current->mpPostOp)
            {
                current->mpPostOp();
            }
            phase->mpPreOp();
            current = phase;
        }
        // Neighbours with the same texture and operations share one setup. On a change the
        // previous pass is closed with its own texture before the next one is opened.
        if (!previous || previous->mFnPrePass != pass->mFnPrePass || previous->mFnPostPass != pass->mFnPostPass ||
            previous->mTexture.tex0.raw() != pass->mTexture.tex0.raw())
        {
            if (previous)
            {
                if (QzTextureOp post = ClShaderCallbacks::texture(previous->mFnPostPass))
                {
                    post(const_cast<ClShaderTex*>(&previous->mTexture));
                }
            }
            if (QzTextureOp pre = ClShaderCallbacks::texture(pass->mFnPrePass))
            {
                pre(const_cast<ClShaderTex*>(&pass->mTexture));
            }
        }
        if (QzRenderCallback render = ClShaderCallbacks::render(pass->mFnRender))
        {
            render(item);
        }
        previous = pass;
    }
    // The loop closes a pass only when a different one follows, so the last pass and the last
    // phase are closed here.
    if (previous)
    {
        if (QzTextureOp post = ClShaderCallbacks::texture(previous->mFnPostPass))
        {
            post(const_cast<ClShaderTex*>(&previous->mTexture));
        }
    }
    if (current && current->mpPostOp)
    {
        current->mpPostOp();
    }
    // Clearing the count and flags lets the next frame's passes be deferred again.
    sDeferred.mCount = 0;
    sDeferred.mbRendering = false;
    sDeferred.mbFullLogged = false;
}

int ClProp::RenderPropCB(ClShaderPassItem* item)
{
    return renderOrDefer(item, renderProp);
}

int ClProp::RenderPropSpecularCB(ClShaderPassItem* item)
{
    return renderOrDefer(item, renderPropSpecular);
}

int ClProp::RenderPropVertLightCB(ClShaderPassItem* item)
{
    return renderOrDefer(item, renderPropVertLight);
}

int ClProp::RenderPropDynLightCB(ClShaderPassItem*)
{
    return 1;
}

int ClProp::RenderPropSelfIllumCB(ClShaderPassItem*)
{
    return 1;
}

int ClProp::RenderPropShadowCB(ClShaderPassItem* item)
{
    const ClPropInstance* prop = instanceOf(item);
    // For a shadow pass the render data is a ClShadow mesh, not a display list.
    const ClShadow* shadow =
        item && item->mpPass ? reinterpret_cast<const ClShadow*>(item->mpPass->mpRenderData.get()) : nullptr;
    if (!prop || !shadow)
    {
        return 1;
    }
    ClVector3d light = ClWorld::getStatus() ? ClWorld::getShadowVector() * -1.0f : scShadowVector;
    // The light is brought to the mesh rather than the mesh to the light, so the stored vertices
    // and face normals are used as they are.
    light = inverseOf(*prop).transform3x3(light);
    normalize3d(light);
    ClShadowBuffers& buffers = getShadowBuffers();
    // Must come before buildSides and buildCaps, which use the face flags and vertex pairs it
    // writes. The buffers are shared, so the next volume overwrites them.
    shadow->extrude(light, buffers);

    GXSetColorUpdate(false);
    GXSetAlphaUpdate(true);
    // As nearer means greater, GX_LESS passes where the volume lies behind the surface already
    // drawn. Depth is not written, so the volume hides nothing.
    GXSetZMode(true, GX_LESS, false);
    loadTransform(item, *prop);
    GXSetNumChans(0);
    GXSetNumTexGens(0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL);
    // With colour writes off just the alpha of 4 counts: it is the step for each volume face
    // covering a pixel.
    GXSetTevColor(GX_TEVREG0, GXColor{16, 16, 16, 4});
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_C0);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_A0);
    GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    const auto send = [&](GXPrimitive primitive, int count)
    {
        // Front faces subtract 4 and back faces add 4. A surface inside the volume has just the
        // back face behind it and gains 4; one in front of the volume has both, so an alpha of 8
        // goes to 4 and back to 8; one beyond it has neither.
        const GXCullMode culls[2] = {GX_CULL_BACK, GX_CULL_FRONT};
        const GXBlendMode modes[2] = {GX_BM_SUBTRACT, GX_BM_BLEND};
        for (int way = 0; way < 2 && count > 0; ++way)
        {
            GXSetCullMode(culls[way]);
            GXSetBlendMode(modes[way], GX_BL_ONE, GX_BL_ONE, GX_LO_CLEAR);
            // The cast loses nothing: maIndices holds at most 6 * 3072 = 18432 entries, below the
            // 65535 limit.
            GXBegin(primitive, GX_VTXFMT2, uint16_t(count));
            for (int i = 0; i < count; ++i)
            {
                const ClVector3d& p = buffers.maProjVerts[buffers.maIndices[i]];
                GXPosition3f32(p.x, p.y, p.z);
            }
            GXEnd();
        }
    };
    // Sides and caps are built in the same maIndices, so the sides must be sent before buildCaps
    // runs.
    send(GX_TRIANGLESTRIP, shadow->buildSides(buffers));
    send(GX_TRIANGLES, shadow->buildCaps(buffers));
    // Brings culling and depth back to the values of commonPhaseState for the passes that follow.
    GXSetCullMode(GX_CULL_NONE);
    GXSetColorUpdate(true);
    GXSetZMode(true, GX_GEQUAL, true);
    return 1;
}

int ClProp::objectOfPass(const ClShaderPass* pass) const
{
    for (int o = 0; pass && o < mNumObjects; ++o)
    {
        const ClObject* object = getSubObject(o);
        for (int i = 0; object && i < object->mNumShaderInstances; ++i)
        {
            // Compares addresses, not contents, so a copied ClShaderPass is not found. A null pass
            // skips the loop and gives -1, and loadTransform then keeps its default matrix.
            if (&object->mppShaderInstances.get()[i].get()->mPass == pass)
            {
                return o;
            }
        }
    }
    return -1;
}

void ClProp::draw(int flags, ClPropInstance* instance, int lightMask, const ClMatrix* matrices) const
{
    if (instance)
    {
        // Just the pointer is kept, so the array must live until the queued passes, deferred ones
        // included, are drawn. Storing null as well clears the array of an earlier draw.
        instance->mpSubobjectMatrices = matrices;
    }
    for (int o = 0; instance && o < mNumObjects; ++o)
    {
        const ClObject* object = getSubObject(o);
        instance->mpCurrentSubobjectMatrix = matrices ? &matrices[o] : &instance->mInstanceMatrix;
        for (int i = 0; i < object->mNumShaderInstances; ++i)
        {
            ClShaderSystem::QueueShader(&object->mppShaderInstances.get()[i].get()->mInstance, flags, instance,
                                        lightMask);
        }
    }
}
