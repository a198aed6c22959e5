#pragma once
#include <cstdint>

class ClCamera;

// The world's grass, advanced last in every frame.
class ClWorldGrassInstance
{
public:
    static void tick(float dt);
    // Queues a grass instance of a chunk (its record) for a camera.
    static void draw(const uint8_t* instance, const ClCamera& camera, unsigned int clipFlags, unsigned int lightMask);
    static uint32_t getTickCount();
};
