#include "QzEngine/Graphics/World/ClWorldDrawData.h"

#include "QzMachine/Wii/Graphics/ClImageWii.h"

namespace
{
struct ClWorldDrawDataStatics
{
    float mTime;
    float mDeltaTime;
    float mKValueBias;
    float maSpecular[5];
};
ClWorldDrawDataStatics sData;
} // namespace

void ClWorldDrawData::correctPointers(ClStreamingDataHeader*, bool)
{
}

void ClWorldDrawData::initialize()
{
    sData.mTime = 0.0f;
    sData.mDeltaTime = 0.0f;
}

void ClWorldDrawData::tick(float dt)
{
    sData.mDeltaTime = dt;
    sData.mTime += dt;
}

void ClWorldDrawData::setKValueBias(float bias)
{
    sData.mKValueBias = -bias;
    ClImageWii::setMipBias(-bias);
}

float ClWorldDrawData::getKValueBias()
{
    return sData.mKValueBias;
}

void ClWorldDrawData::setDefaultSpecular(float r, float g, float b, float brightness, float power)
{
    sData.maSpecular[0] = r;
    sData.maSpecular[1] = g;
    sData.maSpecular[2] = b;
    sData.maSpecular[3] = brightness;
    sData.maSpecular[4] = power;
}

void ClWorldDrawData::resetCustomStateData()
{
}

int ClWorldDrawData::RenderBasePassCB(ClShaderPassItem*)
{
    return 0;
}

int ClWorldDrawData::RenderFoliageShaderCB(ClShaderPassItem*)
{
    return 0;
}

int ClWorldDrawData::RenderFoliageSpecularShaderCB(ClShaderPassItem*)
{
    return 0;
}

int ClWorldDrawData::RenderEnvmapCB(ClShaderPassItem*)
{
    return 0;
}

int ClWorldDrawData::RenderSelfIllumCB(ClShaderPassItem*)
{
    return 0;
}

int ClWorldDrawData::RenderAnimUvCB(ClShaderPassItem*)
{
    return 0;
}

int ClWorldDrawData::RenderPerPixelSpecularCB(ClShaderPassItem*)
{
    return 0;
}

int ClWorldDrawData::RenderUnsortedTranslucentAnimUvCB(ClShaderPassItem*)
{
    return 0;
}

int ClWorldDrawData::RenderSpecularCB(ClShaderPassItem*)
{
    return 0;
}

int ClWorldDrawData::RenderCustomCB(ClShaderPassItem*)
{
    return 0;
}
