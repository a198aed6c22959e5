#pragma once

struct ClShaderPassItem;

// A prop binary. Its relocation belongs to the world's props; until they land,
// nothing is relocated.
class ClProp
{
public:
    static void correctPointers(void* data, void* base);
    // Render-queue hooks: they record their calls; render callbacks draw nothing yet.
    static void prePhaseProp();
    static void prePhasePropVertLight();
    static void prePhasePropSpecular();
    static void prePhasePropShadow();
    static void renderDeferredPasses();
    static int RenderPropCB(ClShaderPassItem* item);
    static int RenderPropSpecularCB(ClShaderPassItem* item);
    static int RenderPropDynLightCB(ClShaderPassItem* item);
    static int RenderPropSelfIllumCB(ClShaderPassItem* item);
    static int RenderPropVertLightCB(ClShaderPassItem* item);
    static int RenderPropShadowCB(ClShaderPassItem* item);
};
