#include "QzEngine/Graphics/Prop/ClProp.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClProp::correctPointers(void*, void*)
{
}

void ClProp::prePhaseProp()
{
    QzCallLog::record("ClProp::prePhaseProp");
}

void ClProp::prePhasePropVertLight()
{
    QzCallLog::record("ClProp::prePhasePropVertLight");
}

void ClProp::prePhasePropSpecular()
{
    QzCallLog::record("ClProp::prePhasePropSpecular");
}

void ClProp::prePhasePropShadow()
{
    QzCallLog::record("ClProp::prePhasePropShadow");
}

void ClProp::renderDeferredPasses()
{
    QzCallLog::record("ClProp::renderDeferredPasses");
}

int ClProp::RenderPropCB(ClShaderPassItem*)
{
    QzCallLog::record("ClProp::RenderPropCB");
    return 1;
}

int ClProp::RenderPropSpecularCB(ClShaderPassItem*)
{
    QzCallLog::record("ClProp::RenderPropSpecularCB");
    return 1;
}

int ClProp::RenderPropDynLightCB(ClShaderPassItem*)
{
    QzCallLog::record("ClProp::RenderPropDynLightCB");
    return 1;
}

int ClProp::RenderPropSelfIllumCB(ClShaderPassItem*)
{
    QzCallLog::record("ClProp::RenderPropSelfIllumCB");
    return 1;
}

int ClProp::RenderPropVertLightCB(ClShaderPassItem*)
{
    QzCallLog::record("ClProp::RenderPropVertLightCB");
    return 1;
}

int ClProp::RenderPropShadowCB(ClShaderPassItem*)
{
    QzCallLog::record("ClProp::RenderPropShadowCB");
    return 1;
}
