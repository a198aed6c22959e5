/*
 * Registers the list of render phases with ClShaderSystem and supplies many of the operations that
 * run before or after them, along with the texture operations that shader passes refer to.
 * Initialize walks the phase table, clears the shared statics and creates the callback records;
 * from then on the work is driven through those function pointers. Many operations only set GX
 * state that later draws inherit, so some phases depend on their post operation to put a setting
 * back. The shadow phases also share destination alpha, which is filled at the begin and sampled
 * from a captured frame at the end.
 */
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"

#include "HostSdk/GX/GX.h"
#include "HostSdk/GX/GXMtx.h"
#include "QzEngine/Game/Physics/ClSimulationRenderer.h"
#include "QzEngine/Graphics/Decal/ClDecal.h"
#include "QzEngine/Graphics/Effects/ClContrast.h"
#include "QzEngine/Graphics/Effects/ClCrossDissolve.h"
#include "QzEngine/Graphics/Effects/ClExpandingProp.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzEngine/Graphics/Effects/ClFullScreenShimmer.h"
#include "QzEngine/Graphics/Effects/ClGaussianBlur.h"
#include "QzEngine/Graphics/Effects/ClHeatHaze.h"
#include "QzEngine/Graphics/Effects/ClLightBloom.h"
#include "QzEngine/Graphics/Effects/ClLightning.h"
#include "QzEngine/Graphics/Effects/ClMagicalAttackTrail.h"
#include "QzEngine/Graphics/Effects/ClSoftFocus.h"
#include "QzEngine/Graphics/Effects/ClTint.h"
#include "QzEngine/Graphics/Effects/ClWeaponTrail.h"
#include "QzEngine/Graphics/Light/ClDynamicLightRendererWii.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/Shader/ClAlphaSortRenderer.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Shader/ClUcodeInterfaceWii.h"
#include "QzEngine/Graphics/Sky/ClSkyBox.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldPlant.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClGraphics.h"
#include "QzMachine/Graphics/ClFrameTextures.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"

namespace
{
// State shared by the static accessors of ClShaderConfigWii; Initialize resets it to false and
// zeros.
struct ClShaderConfigStatics
{
    bool mbSelfShadowingEnabled;
    // Element 0 is the bias and elements 1 to 8 are the caller's values already multiplied by it.
    float maKValues[9];
};
ClShaderConfigStatics sData;

void QzPrePhaseOp_SkyBox()
{
    ClSkyBox::prePhase();
}
void QzPostPhaseOp_SkyBox()
{
    ClSkyBox::postPhase();
}
// Shared by the four CUSTOM and the four DEFFERED_CUSTOM rows. It is empty, so these phases start
// with whatever GX state the previous work left.
void QzPrePhaseOp_Basepass()
{
}
void QzPostPhaseOp_Basepass()
{
}
// The queued lights are drawn here, in the pre operation, so they come before anything the phase
// itself has queued.
void QzPrePhaseOp_DynamicLighting()
{
    ClDynamicLightRendererWii::renderQueuedData();
}
void QzPostPhaseOp_DynamicLighting()
{
}
void QzPrePhaseOp_RuvoShadow()
{
}
void QzPostPhaseOp_RuvoShadow()
{
}
void QzPrePhaseOp_RuvoSpecular()
{
}
void QzPostPhaseOp_RuvoSpecular()
{
}
void QzPrePhaseOp_RuvoEnvmap()
{
}
void QzPostPhaseOp_RuvoEnvmap()
{
}
void QzPrePhaseOp_RuvoSelfIllum()
{
}
void QzPostPhaseOp_RuvoSelfIllum()
{
}
void QzPrePhaseOp_RuvoDamage()
{
}
void QzPostPhaseOp_RuvoDamage()
{
}
// Like dynamic lighting, this phase does its drawing from the pre operation: the figures' deferred
// passes are rendered when the phase opens.
void QzPrePhaseOp_RuvoDeferred()
{
    ClRuvoFigureWii::renderDeferredPasses();
}
void QzPostPhaseOp_RuvoDeferred()
{
}
void QzPrePhaseOp_RuvoSelfShadow()
{
}
void QzPostPhaseOp_RuvoSelfShadow()
{
}
// The self-shadow stage reads the queued counts and changes nothing.
void QzPrePhaseOp_SelfShadowBegin()
{
    (void)ClShaderSystem::GetNumQueuedPasses(ClShaderSystem::GetRegisteredPhaseId(ClShaderConfigWii::eRuvoSelfShadow));
    (void)ClShaderSystem::GetNumQueuedPasses(ClShaderSystem::GetRegisteredPhaseId(ClShaderConfigWii::ePropSelfShadow));
}
// Performs the same two count queries as the begin stage, so neither end of the self-shadow range
// alters any state.
void QzPrePhaseOp_SelfShadowEnd()
{
    QzPrePhaseOp_SelfShadowBegin();
}
void QzPostPhaseOp_AlphaSort()
{
}

// One phase as handed to RegisterPhase, field by field in this order. Either operation may be null
// when the phase has nothing to do on that side.
struct ClPhaseRow
{
    int mId;
    const char* mName;
    QzPhaseOp mpPre;
    QzPhaseOp mpPost;
    uint32_t mFlags;
    uint32_t mContext;
};
// All 32 bits set; the table's other context value is 1.
constexpr uint32_t scAny = 0xFFFFFFFFu;
using C = ClShaderConfigWii;

// Rows are registered from top to bottom, so moving one changes the registration order.
// SHADOW_BEGIN has to run before the shadow casters and SHADOW_END after them, because the casters
// work on the alpha that the begin stage fills. Some effects sit in the pre column although their
// function is called postPhase, as with CONTRAST and TINT; the column decides when they run, not
// the name.
const ClPhaseRow saPhaseTable[ClShaderConfigWii::scPhaseCount] = {
    {C::eSkyBox, "SKYBOX", QzPrePhaseOp_SkyBox, QzPostPhaseOp_SkyBox, 0, 1},
    {C::eCustom1, "CUSTOM_1", QzPrePhaseOp_Basepass, QzPostPhaseOp_Basepass, 2, scAny},
    {C::eCustom2, "CUSTOM_2", QzPrePhaseOp_Basepass, QzPostPhaseOp_Basepass, 0, scAny},
    {C::eCustom3, "CUSTOM_3", QzPrePhaseOp_Basepass, QzPostPhaseOp_Basepass, 0, scAny},
    {C::eCustom4, "CUSTOM_4", QzPrePhaseOp_Basepass, QzPostPhaseOp_Basepass, 0, scAny},
    {C::eDecal, "DECAL", ClDecal::prePhase, ClDecal::postPhase, 0, scAny},
    {C::eDynamicLighting, "DYNAMIC_LIGHTING", QzPrePhaseOp_DynamicLighting, QzPostPhaseOp_DynamicLighting, 1, scAny},
    {C::ePlants, "PLANTS", ClWorldPlant::prePhase, ClWorldPlant::postPhase, 0, scAny},
    {C::eParticles2, "PARTICLES2", QzPrePhaseOp_Particles2, nullptr, 1, scAny},
    {C::ePropBasepass, "PROP_BASEPASS", ClProp::prePhaseProp, nullptr, 1, scAny},
    {C::ePropVertexLight, "PROP_VERTEX_LIGHT", ClProp::prePhasePropVertLight, nullptr, 0, scAny},
    {C::ePropSpecular, "PROP_SPECULAR", ClProp::prePhasePropSpecular, nullptr, 0, scAny},
    {C::ePropSelfIllumination, "PROP_SELF_ILLUMINATION", nullptr, nullptr, 0, scAny},
    {C::ePropDynamicLight, "PROP_DYNAMIC_LIGHT", nullptr, nullptr, 0, scAny},
    {C::eSimulationBase, "SIMULATION_BASE", nullptr, ClSimulationRenderer::render, 1, scAny},
    {C::eShadowBegin, "SHADOW_BEGIN", QzPrePhaseOp_ShadowBegin, nullptr, 1, 1},
    {C::eRuvoShadow, "RUVO SHADOW", QzPrePhaseOp_RuvoShadow, QzPostPhaseOp_RuvoShadow, 0, 1},
    {C::ePropShadow, "PROP SHADOW", ClProp::prePhasePropShadow, QzPostPhaseOp_PropShadow, 8, 1},
    {C::eShadowEnd, "SHADOW_END", QzPrePhaseOp_ShadowEnd, nullptr, 1, 1},
    {C::ePropBasepassShadowCast, "PROP_BASEPASS_SHADOW_CAST", ClProp::prePhaseProp, nullptr, 1, scAny},
    {C::ePropVertexLightShadowCast, "PROP_VERTEX_LIGHT_SHADOW_CAST", ClProp::prePhasePropVertLight, nullptr, 0, scAny},
    {C::ePropSpecularShadowCast, "PROP_SPECULAR_SHADOW_CAST", ClProp::prePhasePropSpecular, nullptr, 0, scAny},
    {C::ePropSelfIllumShadowCast, "PROP_SELF_ILLUM_SHADOW_CAST", nullptr, nullptr, 0, scAny},
    {C::eRuvoDiffuseOnly, "RUVO DIFFUSE ONLY", QzPrePhaseOp_RuvoDiffuse, QzPostPhaseOp_RuvoDiffuse, 0, scAny},
    {C::eRuvoAdditiveTranslucent, "RUVO ADDITIVE TRANSLUCENT", QzPrePhaseOp_RuvoDiffuse, QzPostPhaseOp_RuvoDiffuse, 0,
     scAny},
    {C::eRuvoDiffuseAndSpecular, "RUVO DIFFUSE AND SPECULAR", QzPrePhaseOp_RuvoSpecular, QzPostPhaseOp_RuvoSpecular, 0,
     scAny},
    {C::eRuvoEnvmap, "RUVO ENVMAP", QzPrePhaseOp_RuvoEnvmap, QzPostPhaseOp_RuvoEnvmap, 0, scAny},
    {C::eRuvoSelfIllum, "RUVO SELF_ILLUM", QzPrePhaseOp_RuvoSelfIllum, QzPostPhaseOp_RuvoSelfIllum, 0, scAny},
    {C::eRuvoDamage, "RUVO DAMAGE", QzPrePhaseOp_RuvoDamage, QzPostPhaseOp_RuvoDamage, 0, scAny},
    {C::eRuvoDeferred, "RUVO DEFERRED", QzPrePhaseOp_RuvoDeferred, QzPostPhaseOp_RuvoDeferred, 1, 1},
    {C::ePropsAlpha, "PROPS ALPHA", ClProp::renderDeferredPasses, nullptr, 1, 1},
    {C::eSelfShadowBegin, "SELF SHADOW BEGIN", QzPrePhaseOp_SelfShadowBegin, nullptr, 1, 1},
    {C::eRuvoSelfShadow, "RUVO SELF SHADOW", QzPrePhaseOp_RuvoSelfShadow, QzPostPhaseOp_RuvoSelfShadow, 0, 1},
    {C::ePropSelfShadow, "PROP SELF SHADOW", QzPrePhaseOp_PropSelfShadow, QzPostPhaseOp_PropSelfShadow, 8, 1},
    {C::eSelfShadowEnd, "SELF SHADOW END", QzPrePhaseOp_SelfShadowEnd, nullptr, 1, 1},
    {C::eDeferredCustom1, "DEFFERED_CUSTOM_1", QzPrePhaseOp_Basepass, QzPostPhaseOp_Basepass, 0, scAny},
    {C::eDeferredCustom2, "DEFFERED_CUSTOM_2", QzPrePhaseOp_Basepass, QzPostPhaseOp_Basepass, 0, scAny},
    {C::eDeferredCustom3, "DEFFERED_CUSTOM_3", QzPrePhaseOp_Basepass, QzPostPhaseOp_Basepass, 0, scAny},
    {C::eDeferredCustom4, "DEFFERED_CUSTOM_4", QzPrePhaseOp_Basepass, QzPostPhaseOp_Basepass, 0, scAny},
    {C::eFog, "FOG", nullptr, ClFog::postPhase, 1, 1},
    {C::eParticles, "PARTICLES", QzPrePhaseOp_Particles, nullptr, 1, scAny},
    {C::eWeaponTrails, "WEAPON TRAILS", ClWeaponTrail::prePhase, ClWeaponTrail::postPhase, 1, 1},
    {C::eMagicalAttackTrails, "MAGICAL ATTACK TRAILS", ClMagicalAttackTrail::prePhase, ClMagicalAttackTrail::postPhase,
     0, 1},
    {C::eAlphaSort, "ALPHASORT", QzPrePhaseOp_AlphaSort, QzPostPhaseOp_AlphaSort, 9, 1},
    {C::eHeatHaze, "HEATHAZE", ClHeatHaze::prePhase, ClHeatHaze::postPhase, 1, 1},
    {C::eFullScreenShimmer, "FULLSCREENSHIMMER", ClFullScreenShimmer::prePhase, ClFullScreenShimmer::postPhase, 1, 1},
    {C::eExpandingProp, "EXPANDING_PROP", ClExpandingProp::prePhase, nullptr, 1, 1},
    {C::eLightning, "LIGHTNING", nullptr, ClLightning::postPhase, 1, 1},
    {C::eContrast, "CONTRAST", ClContrast::postPhase, nullptr, 1, 1},
    {C::eTint, "TINT", ClTint::postPhase, nullptr, 1, 1},
    {C::eAntiAlias, "ANTIALIAS", ClGaussianBlur::draw, nullptr, 1, 1},
    {C::eSoftFocus, "SOFTFOCUS", nullptr, ClSoftFocus::postPhase, 1, 1},
    {C::eCrossDissolve, "CROSS_DISSOLVE", nullptr, ClCrossDissolve::postPhase, 1, 1},
    {C::eLightBloomGeomStart, "LIGHTBLOOM_GEOM_START", ClLightBloom::prePhaseOpLightBloomWorldGeomAndParticles, nullptr,
     9, 1},
    {C::eLightBloomGeomEnd, "LIGHTBLOOM_GEOM_END", nullptr, ClLightBloom::postPhaseOpLightBloomWorldGeomAndParticles, 1,
     1},
    {C::eLightBloomFullScreen, "LIGHTBLOOM_FULLSCREEN", nullptr, ClLightBloom::postPhase, 1, 1},
    {C::eMisc, "MISC", nullptr, nullptr, 5, 1},
};
} // namespace

void ClShaderConfigWii::Initialize()
{
    ClDevConsole::printf("ClShaderConfigWii: Initialize\n");
    for (const ClPhaseRow& row : saPhaseTable)
    {
        ClShaderSystem::RegisterPhase(row.mId, row.mName, row.mpPre, row.mpPost, row.mFlags, row.mContext);
    }
    // Value-initialising the whole struct turns self-shadowing off and zeroes all nine K values,
    // so calling Initialize again discards anything SetKValues stored.
    sData = {};
    for (QzTextureOp op : {SetSingleTexturePreOp, SetSingleTextureModulatePreOp, SetDualTextureDecalPreOp,
                           SetDevSingleTextureModulatePreOp, SetSingleTexturePostOp, SetDevSingleTexturePostOp})
    {
        // Creates the records up front for the texture operations that passes can name; slotOf
        // goes through the same add call when it needs the slot of one of them.
        ClShaderCallbacks::add(op);
    }
}

bool ClShaderConfigWii::isSelfShadowingEnabled()
{
    return sData.mbSelfShadowingEnabled;
}

// Stores the bias and eight scaled values. With bias 0.5 and values[0] of 2.0, element 0 becomes
// 0.5 and element 1 becomes 1.0. A null pointer zeroes the eight values but still stores the bias;
// otherwise the array must hold at least eight floats.
void ClShaderConfigWii::SetKValues(float bias, const float* values)
{
    sData.maKValues[0] = bias;
    for (int i = 0; i < 8; ++i)
    {
        sData.maKValues[1 + i] = values ? values[i] * bias : 0.0f;
    }
}

// Returns the shared array of nine floats itself, so a later SetKValues changes what an already
// held pointer shows.
const float* ClShaderConfigWii::getKValues()
{
    return sData.maKValues;
}

// Binds the image's current animation frame to texture unit 0. Without a texture or image nothing
// is bound, and unit 0 keeps what it had.
void ClShaderConfigWii::SetSingleTexturePreOp(ClShaderTex* texture)
{
    ClImageWii* image = texture ? texture->tex0.get() : nullptr;
    if (image)
    {
        image->set(0, int(image->mCurrentFrame.get()));
    }
}

void ClShaderConfigWii::SetSingleTextureModulatePreOp(ClShaderTex* texture)
{
    // World geometry: its display lists hold positions and one pair of
    // texture coordinates; the texture is modulated by the vertex colour.
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    // Greater-or-equal means that larger depth values are nearer here. Equality also passes, so a
    // second pass over the same geometry is not rejected.
    GXSetZMode(true, GX_GEQUAL, true);
    // Testing depth before texturing is valid because the alpha compare below always passes. If it
    // could discard pixels, they would already have written their depth.
    GXSetZCompLoc(true);
    GXSetBlendMode(GX_BM_NONE, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(true);
    GXSetCullMode(GX_CULL_NONE);
    GXSetNumTevStages(1);
    GXSetCurrentMtx(GX_PNMTX0);
    ClImageWii* image = texture ? texture->tex0.get() : nullptr;
    if (image)
    {
        GXSetNumTexGens(1);
        // The identity matrix hands the stored texture coordinates through unchanged.
        GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
        GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
        SetSingleTexturePreOp(texture);
    }
    else
    {
        // With no image the stage just passes the rasterised colour. The vertex descriptor still
        // lists texture coordinates, because the display lists contain them and the vertex size
        // must match; they are read and not used.
        GXSetNumTexGens(0);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
        GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    }
}

// A null operation gives slot 0, the same value RegisterShader uses for a pass without a callback.
QzAddress ClShaderConfigWii::slotOf(void (*operation)(ClShaderTex*))
{
    return operation ? ClShaderCallbacks::add(operation) : 0;
}

// Maps a translucency of 0 to 127 onto an alpha of 0 to 254. Clamping comes first so that the
// doubling fits in a byte: 64 gives 128, 200 is held at 127 and gives 254, and -5 gives 0.
uint8_t QzShadowDarkeningAlpha(int translucency)
{
    const int t = translucency < 0 ? 0 : translucency > 127 ? 127 : translucency;
    return uint8_t(2 * t);
}

void QzPrePhaseOp_ShadowBegin()
{
    // Destination alpha of the whole screen to 127: shadow casters lower it.
    ClGraphics::setScreenSpace();
    // The fill must reach every pixel whatever its depth and must leave the depth buffer intact
    // for the casters drawn next.
    GXSetZMode(false, GX_ALWAYS, false);
    // With colour writes off and alpha writes on, the quad changes only destination alpha and the
    // visible picture stays as it is.
    GXSetColorUpdate(false);
    GXSetAlphaUpdate(true);
    GXSetBlendMode(GX_BM_NONE, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    GXSetNumChans(1);
    GXSetNumTexGens(0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevColor(GX_TEVREG0, GXColor{0, 0, 0, 127});
    GXSetCullMode(GX_CULL_NONE);
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_C0);
    // The first three inputs are zero, so the stage outputs its last input, register 0 alpha,
    // which was set to 127 above. Blending is off, so that value replaces the old alpha.
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_A0);
    GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    const float w = ClDisplay::smWidth;
    const float h = ClDisplay::smHeight;
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
    GXPosition3f32(0.0f, 0.0f, 1.0f);
    GXPosition3f32(w, 0.0f, 1.0f);
    GXPosition3f32(0.0f, h, 1.0f);
    GXPosition3f32(w, h, 1.0f);
    GXEnd();
}

void QzPrePhaseOp_ShadowEnd()
{
    // Black with alpha 2t wherever a shadow caster lowered the captured alpha
    // below 127.
    ClFrameTextures::captureColor();
    // The frame is captured before this quad is set up, so the quad samples the alpha the casters
    // left and not its own output.
    ClGraphics::setScreenSpace();
    GXSetZMode(false, GX_ALWAYS, false);
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(true);
    GXSetCullMode(GX_CULL_NONE);
    GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP0, GX_TEV_SWAP0);
    GXSetNumChans(0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
    // Starting from 0 means that, if the world leaves the value untouched, the quad's alpha is 0
    // and the picture is not darkened.
    int translucency = 0;
    ClWorld::getShadowTranslucency(translucency);
    GXSetTevColor(GX_TEVREG0, GXColor{0, 0, 0, QzShadowDarkeningAlpha(translucency)});
    GXSetTevColor(GX_TEVREG1, GXColor{0, 0, 0, 127});
    // alpha = texture alpha > register 1 alpha ? register 0 alpha : 0
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_TEXA, GX_CA_A1, GX_CA_A0, GX_CA_ZERO);
    GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_COMP_A8_GT, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_C0);
    GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    // The source is black, so blending only scales the picture by one minus alpha. A translucency
    // of 64 gives alpha 128 and leaves about half the brightness, while 127 gives 254 and leaves
    // almost none.
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    if (GXTexObj* frame = ClFrameTextures::getColor())
    {
        GXLoadTexObj(frame, GX_TEXMAP0);
    }
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    const float w = ClDisplay::smWidth;
    const float h = ClDisplay::smHeight;
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
    GXPosition3f32(-0.5f, -0.5f, 1.0f);
    // Both attributes are sent directly, so each position must be followed by its texture
    // coordinate, in the order of the vertex descriptor. The coordinates run from 0 to 1 and
    // stretch the whole captured frame over the screen.
    GXTexCoord2f32(0.0f, 0.0f);
    GXPosition3f32(w - 0.5f, 0.0f, 1.0f);
    GXTexCoord2f32(1.0f, 0.0f);
    GXPosition3f32(0.0f, h - 0.5f, 1.0f);
    GXTexCoord2f32(0.0f, 1.0f);
    GXPosition3f32(w - 0.5f, h - 0.5f, 1.0f);
    GXTexCoord2f32(1.0f, 1.0f);
    GXEnd();
}

// Turns the prop shadow mode off once the shadow phase is done, so that prop phases drawn later do
// not inherit it.
void QzPostPhaseOp_PropShadow()
{
    ClUcodeInterfaceWii::SetPropShadowMode(false);
}

// Switches the mode on for this phase only; the post operation below must run to switch it off
// again.
void QzPrePhaseOp_PropSelfShadow()
{
    ClUcodeInterfaceWii::SetPropShadowMode(true);
}

void QzPostPhaseOp_PropSelfShadow()
{
    ClUcodeInterfaceWii::SetPropShadowMode(false);
}

void QzPrePhaseOp_RuvoDiffuse()
{
    GXSetZMode(true, GX_GEQUAL, true);
    GXSetCullMode(GX_CULL_NONE);
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(true);
    GXSetBlendMode(GX_BM_NONE, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    // Depth is compared after texturing here, so a pixel that an alpha test discards leaves no
    // depth behind. This is global GX state, which is why the post operation returns to the early
    // compare that world geometry uses.
    GXSetZCompLoc(false);
}

void QzPostPhaseOp_RuvoDiffuse()
{
    GXSetZCompLoc(true);
}

// Draws particle group 2 of the current context; groups 0 and 1 belong to the PARTICLES2 phase,
// whose row comes much earlier in the table.
void QzPrePhaseOp_Particles()
{
    ClPfxMachine::renderQueuedParticles(ClShaderSystem::getCurrentContext(), 2);
}

void QzPrePhaseOp_Particles2()
{
    // Group 1 is drawn before group 0, so group 0 lands on top where blended particles overlap.
    ClPfxMachine::renderQueuedParticles(ClShaderSystem::getCurrentContext(), 1);
    ClPfxMachine::renderQueuedParticles(ClShaderSystem::getCurrentContext(), 0);
}

void QzPrePhaseOp_AlphaSort()
{
    // The renderer is entered only when the current context has something queued. The inline
    // isDataQueued answers false for every context, so this phase draws nothing.
    if (ClAlphaSortRenderer::isDataQueued(ClShaderSystem::getCurrentContext()))
    {
        ClAlphaSortRenderer::renderQueuedData(ClShaderSystem::getCurrentContext());
    }
}
