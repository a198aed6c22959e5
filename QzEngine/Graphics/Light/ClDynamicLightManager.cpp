#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"

#include "QzMachine/Dev/QzCallLog.h"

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

void ClDynamicLightManager::ClEngineLightList::initialize()
{
    mpListRoot = nullptr;
    for (int i = 0; i < scMaxLights; ++i)
    {
        maLightPool[i] = {i + 1 < scMaxLights ? &maLightPool[i + 1] : nullptr, nullptr};
    }
    mpFreeRoot = &maLightPool[0];
}

void ClDynamicLightManager::addSceneLightsToList(ClEngineLightList* list)
{
    if (list)
    {
        list->reset();
    }
}

int ClDynamicLightManager::pushLightState(ClVector3d&, ClVector3d&, ClEngineLightList*, ClListElement**)
{
    return 0;
}

void ClDynamicLightManager::popLightState(int, ClListElement**, ClEngineLightList*)
{
}

int ClDynamicLightManager::getLightIndex(const ClListElement*)
{
    return -1;
}
