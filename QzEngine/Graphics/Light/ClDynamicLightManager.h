#pragma once
#include <cstdint>

#include "QzEngine/Graphics/Light/ClEngineLightProperties.h"

// The scene's dynamic lights: set up before each level load, advanced first in
// every frame.
class ClDynamicLightManager
{
public:
    static void initialize();
    static void tick(float dt);
    static uint32_t getTickCount();
    static void setSunProperties(const ClEngineLightProperties& properties);
    static void setAmbientProperties(const ClEngineLightProperties& properties);
    static const ClEngineLightProperties& getSunProperties();
    static const ClEngineLightProperties& getAmbientProperties();
};
