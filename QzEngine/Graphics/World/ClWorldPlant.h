#pragma once

struct ClShaderPassItem;

// World plants; set up at start-up and before each level load.
class ClWorldPlant
{
public:
    static void initialize();
    static void setWindDirection(float direction);
    static float getWindDirection();
    static void tick(float) {}
    // Render-queue hooks: they record their calls; render callbacks draw nothing yet.
    static void prePhase();
    static void postPhase();
    static int CB(ClShaderPassItem* item);
};
