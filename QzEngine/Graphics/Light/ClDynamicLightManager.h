#pragma once
#include <cstdint>

// The scene's dynamic lights: set up before each level load, advanced first in
// every frame.
class ClDynamicLightManager
{
public:
    static void initialize();
    static void tick(float dt);
    static uint32_t getTickCount();
};
