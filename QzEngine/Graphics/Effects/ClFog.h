#pragma once
#include <cstdint>

// Screen effect; set up once at engine start-up.
class ClFog
{
public:
    static void initialize();
    static void setEnable(bool enable);
    static bool isEnabled();
    static void tick(float dt, bool immediate);
    // The sector's fog: its function (and clamp), then its parameters, blended
    // in over `blendTime` seconds.
    static void setFunction(int function, bool clamp);
    static void setParameters(float start, float density, float rampEnd, uint32_t color0, uint32_t color1,
                              float blendTime);
    // Render-queue phase operations; they record their calls until the effect is built.
    static void postPhase();
};
