#pragma once

#include "QzEngine/Graphics/World/ClWindNoise.h"

struct ClShaderPassItem;

// World plants: two wind-noise generators sway them; nothing draws them on
// this console.
class ClWorldPlant
{
public:
    static void initialize();
    static void setWindDirection(float direction);
    static float getWindDirection();
    static void tick(float dt);
    // Render-queue hooks.
    static void prePhase();
    static void postPhase();
    static int CB(ClShaderPassItem* item);
    static const ClWindNoise& getNoise(int i);
};
