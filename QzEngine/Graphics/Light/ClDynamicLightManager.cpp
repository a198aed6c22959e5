#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"

#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
struct ClDynamicLightData
{
    uint32_t mTickCount;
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
