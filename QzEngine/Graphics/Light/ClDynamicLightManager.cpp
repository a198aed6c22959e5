#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"

#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
struct ClDynamicLightData
{
    uint32_t mTickCount;
    ClEngineLightProperties mSun;
    ClEngineLightProperties mAmbient;
};
ClDynamicLightData sData;
} // namespace

void ClDynamicLightManager::initialize()
{
    ClDevConsole::printf("ClDynamicLightManager: Initialize\n");
}

void ClDynamicLightManager::tick(float)
{
    ++sData.mTickCount;
}

uint32_t ClDynamicLightManager::getTickCount()
{
    return sData.mTickCount;
}

void ClDynamicLightManager::setSunProperties(const ClEngineLightProperties& properties)
{
    sData.mSun = properties;
}

void ClDynamicLightManager::setAmbientProperties(const ClEngineLightProperties& properties)
{
    sData.mAmbient = properties;
}

const ClEngineLightProperties& ClDynamicLightManager::getSunProperties()
{
    return sData.mSun;
}

const ClEngineLightProperties& ClDynamicLightManager::getAmbientProperties()
{
    return sData.mAmbient;
}
