/*
 * Translates the render-function ids stored in shader passes into callbacks of the drawing
 * modules. Initialize creates a callback record for the table's entries, and RegisterShader later
 * rewrites the passes of a loaded shader through lookup. Both work from one constant table, so a
 * new render function needs a row there and a matching scEntryCount.
 */
#include "QzEngine/Graphics/Shader/ClRenderFuncWii.h"

#include "QzEngine/Game/Physics/ClMeshSimulation.h"
#include "QzEngine/Graphics/Decal/ClDecal.h"
#include "QzEngine/Graphics/Effects/ClLava.h"
#include "QzEngine/Graphics/Effects/ClMagicalAttackTrail.h"
#include "QzEngine/Graphics/Effects/ClPortalRipple.h"
#include "QzEngine/Graphics/Effects/ClWeaponTrail.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/Sky/ClCloud.h"
#include "QzEngine/Graphics/World/ClGrass.h"
#include "QzEngine/Graphics/Sky/ClSkyBox.h"
#include "QzEngine/Graphics/World/ClWorldDrawData.h"
#include "QzEngine/Graphics/World/ClWorldPlant.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"
#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
using D = ClWorldDrawData;
using F = ClRuvoFigureWii;

// Row 0 must stay the empty entry, because getEntry falls back to it. Ids must be unique, since
// lookup stops at the first match; the order of the other rows carries no meaning for it.
const ClRenderFuncWii::Entry saRenderFuncMap[ClRenderFuncWii::scEntryCount] = {
    {"RENDERFUNC_NONE", 0x0000, nullptr},
    {"RENDERFUNC_BASEPASS", 0x1008, D::RenderBasePassCB},
    {"RENDERFUNC_WORLD_FOLIAGE", 0x1110, D::RenderFoliageShaderCB},
    {"RENDERFUNC_WORLD_FOLIAGE_SPECULAR", 0x1180, D::RenderFoliageSpecularShaderCB},
    {"RENDERFUNC_ENVMAP", 0x1120, D::RenderEnvmapCB},
    {"RENDERFUNC_WORLD_SELF_ILLUM", 0x1130, D::RenderSelfIllumCB},
    {"RENDERFUNC_ANIM_UV", 0x1140, D::RenderAnimUvCB},
    {"RENDERFUNC_PERPIXEL_SPECULAR", 0x1150, D::RenderPerPixelSpecularCB},
    {"RENDERFUNC_TRANSLUCENT_ANIM_UV", 0x1160, D::RenderUnsortedTranslucentAnimUvCB},
    {"RENDERFUNC_SPECULAR", 0x1170, D::RenderSpecularCB},
    {"RENDERFUNC_RUVO_DIFFUSE", 0x2010, F::renderDiffuseShaderCB},
    {"RENDERFUNC_RUVO_ADDITIVE_TRANSLUCENT", 0x2028, F::renderAdditiveTranslucentShaderCB},
    {"RENDERFUNC_RUVO_SPECULAR", 0x2020, F::renderSpecularShaderCB},
    {"RENDERFUNC_RUVO_ENVMAP", 0x2030, F::renderEnvmapShaderCB},
    {"RENDERFUNC_RUVO_SELF_ILLUM", 0x2040, F::renderSelfIllumShaderCB},
    {"RENDERFUNC_RUVO_SHADOW", 0x2080, F::renderShadowShaderCB},
    {"RENDERFUNC_RUVO_DAMAGE", 0x2070, F::renderDamageShaderCB},
    {"RENDERFUNC_PROP_BASEPASS", 0x3010, ClProp::RenderPropCB},
    {"RENDERFUNC_PROP_SPECULAR", 0x3040, ClProp::RenderPropSpecularCB},
    {"RENDERFUNC_PROP_DYNLIGHT", 0x3050, ClProp::RenderPropDynLightCB},
    {"RENDERFUNC_PROP_SELF_ILLUM", 0x3070, ClProp::RenderPropSelfIllumCB},
    {"RENDERFUNC_PROP_DYNLIGHT_VERTEX", 0x3060, ClProp::RenderPropVertLightCB},
    {"RENDERFUNC_PROP_SHADOW", 0x3080, ClProp::RenderPropShadowCB},
    {"RENDERFUNC_SKYBOX_RENDER", 0x4010, ClSkyBox::RenderSkyboxCB},
    {"RENDERFUNC_SIMULATION_BASE", 0x5010, ClMeshSimulation::renderBaseCB},
    {"RENDERFUNC_SIMULATION_SPEC", 0x5020, ClMeshSimulation::renderSpecCB},
    {"RENDER_FN_LAVA", 0x6060, ClLava::lavaCB},
    {"RENDER_FN_PORTAL_RIPPLE", 0x7010, ClPortalRipple::CB},
    {"RENDER_FN_WEAPON_TRAILS", 0x8030, ClWeaponTrail::CB},
    {"RENDER_FN_MAGICAL_ATTACK_TRAILS", 0x8040, ClMagicalAttackTrail::CB},
    {"RENDER_FN_CLOUDS", 0x9010, ClCloud::CB},
    {"RENDER_FN_GRASS", 0x60B0, ClGrass::CB},
    {"RENDER_FN_GRASS_GEOM", 0x60A0, ClGrass::geomCB},
    {"RENDER_FN_DECAL", 0x1038, ClDecal::CB},
    {"RENDER_FN_PLANTS", 0x119A, ClWorldPlant::CB},
    {"RENDER_FN_CUSTOM", 0x11A0, D::RenderCustomCB},
};
} // namespace

void ClRenderFuncWii::Initialize()
{
    ClDevConsole::printf("ClRenderFuncWii: Initialize\n");
    for (const Entry& entry : saRenderFuncMap)
    {
        ClShaderCallbacks::add(entry.mpCallback);
    }
}

// An index outside the table, such as -1 or 36, yields the empty row 0, so the returned reference
// is valid for any argument.
const ClRenderFuncWii::Entry& ClRenderFuncWii::getEntry(int index)
{
    return saRenderFuncMap[index < 0 || index >= scEntryCount ? 0 : index];
}

// A null result alone is ambiguous: id 0 is in the table with a null callback, while an unknown id
// also gives null. Callers that must tell the two apart pass found.
QzRenderCallback ClRenderFuncWii::lookup(uint32_t id, bool* found)
{
    for (const Entry& entry : saRenderFuncMap)
    {
        if (entry.mId == id)
        {
            if (found)
            {
                *found = true;
            }
            return entry.mpCallback;
        }
    }
    if (found)
    {
        *found = false;
    }
    return nullptr;
}

// The same field holds the id before this call and the value from ClShaderCallbacks::add after it,
// so a shader should be registered once, before its passes are drawn. A null instance or one
// without passes is ignored.
void ClRenderFuncWii::RegisterShader(ClShaderInstance* instance)
{
    ClShaderPass* passes = instance ? instance->mpPasses.get() : nullptr;
    const int count = passes ? int(instance->mNumPasses) : 0;
    for (int p = 0; p < count; ++p)
    {
        bool found = false;
        const QzRenderCallback callback = lookup(passes[p].mFnRender, &found);
        if (found)
        {
            // A known id with no callback becomes 0. For example, 0x2010 becomes the record of
            // renderDiffuseShaderCB, while an id such as 0x1234 fails the found test and is kept.
            passes[p].mFnRender = callback ? ClShaderCallbacks::add(callback) : 0;
        }
    }
}
