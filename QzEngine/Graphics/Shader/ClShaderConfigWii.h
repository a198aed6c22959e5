#pragma once
#include <cstdint>

#include "QzMachine/Memory/QzAddress.h"

struct ClShaderInstance;
struct ClShaderTex;

// The console's render phases, registered once at start-up in the order they
// draw, with their operations, and the texture operations that passes name.
class ClShaderConfigWii
{
public:
    // Phase ids (a number space of their own).
    enum eShaderPhase : int
    {
        eSkyBox = 0x0010,
        eCustom1 = 0x1240,
        eCustom2 = 0x1244,
        eCustom3 = 0x1248,
        eCustom4 = 0x124C,
        eDecal = 0x1038,
        eDynamicLighting = 0x11D0,
        ePlants = 0x1170,
        eParticles2 = 0x4020,
        ePropBasepass = 0xA010,
        ePropVertexLight = 0xA030,
        ePropSpecular = 0xA020,
        ePropSelfIllumination = 0xA040,
        ePropDynamicLight = 0xA060,
        eSimulationBase = 0xB010,
        eShadowBegin = 0x2004,
        eRuvoShadow = 0x2010,
        ePropShadow = 0x2080,
        eShadowEnd = 0x2008,
        ePropBasepassShadowCast = 0xA070,
        ePropVertexLightShadowCast = 0xA090,
        ePropSpecularShadowCast = 0xA080,
        ePropSelfIllumShadowCast = 0xA0A0,
        eRuvoDiffuseOnly = 0x2020,
        eRuvoAdditiveTranslucent = 0x2028,
        eRuvoDiffuseAndSpecular = 0x2030,
        eRuvoEnvmap = 0x2040,
        eRuvoSelfIllum = 0x2050,
        eRuvoDamage = 0x2070,
        eRuvoDeferred = 0x2060,
        ePropsAlpha = 0xA0B0,
        eSelfShadowBegin = 0x2090,
        eRuvoSelfShadow = 0x2093,
        ePropSelfShadow = 0x2096,
        eSelfShadowEnd = 0x2098,
        eDeferredCustom1 = 0x1250,
        eDeferredCustom2 = 0x1254,
        eDeferredCustom3 = 0x1258,
        eDeferredCustom4 = 0x125C,
        eFog = 0x3010,
        eParticles = 0x4010,
        eWeaponTrails = 0x8030,
        eMagicalAttackTrails = 0x8040,
        eAlphaSort = 0x1110,
        eHeatHaze = 0x8020,
        eFullScreenShimmer = 0x8028,
        eExpandingProp = 0x8055,
        eLightning = 0x8060,
        eContrast = 0x807C,
        eTint = 0x807B,
        eAntiAlias = 0x807D,
        eSoftFocus = 0x8070,
        eCrossDissolve = 0x807E,
        eLightBloomGeomStart = 0x124D,
        eLightBloomGeomEnd = 0x4030,
        eLightBloomFullScreen = 0x8074,
        eMisc = 0xF000,
    };
    static constexpr int scPhaseCount = 57;

    static void Initialize();
    static void RegisterShader(ClShaderInstance*) {}
    static bool isSelfShadowingEnabled();
    static void SetKValues(float bias, const float* values);
    static const float* getKValues(); // nine: the bias, then the eight scaled

    static void SetSingleTexturePreOp(ClShaderTex* texture);
    static void SetSingleTextureModulatePreOp(ClShaderTex* texture);
    static void SetDualTextureDecalPreOp(ClShaderTex*) {}
    static void SetDevSingleTextureModulatePreOp(ClShaderTex*) {}
    static void SetSingleTexturePostOp(ClShaderTex*) {}
    static void SetDevSingleTexturePostOp(ClShaderTex*) {}

    // The record address a pass's texture slot holds for an operation (0 for null).
    static QzAddress slotOf(void (*operation)(ClShaderTex*));
};

// Phase operations of the render queue's own phases.
void QzPrePhaseOp_ShadowBegin();
void QzPrePhaseOp_ShadowEnd();
void QzPostPhaseOp_PropShadow();
void QzPrePhaseOp_PropSelfShadow();
void QzPostPhaseOp_PropSelfShadow();
void QzPrePhaseOp_RuvoDiffuse();
void QzPostPhaseOp_RuvoDiffuse();
void QzPrePhaseOp_Particles();
void QzPrePhaseOp_Particles2();
void QzPrePhaseOp_AlphaSort();
// The darkening alpha of the shadow stage for a translucency (clamped to 127, doubled).
uint8_t QzShadowDarkeningAlpha(int translucency);
