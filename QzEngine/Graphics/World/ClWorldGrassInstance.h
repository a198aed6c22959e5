#pragma once
#include <cstdint>

// The world's grass, advanced last in every frame.
class ClWorldGrassInstance
{
public:
    static void tick(float dt);
    static uint32_t getTickCount();
};
