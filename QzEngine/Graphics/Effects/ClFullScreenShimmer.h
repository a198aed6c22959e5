#pragma once

// Screen effect; reset before each level load.
class ClFullScreenShimmer
{
public:
    static void initialize();
    static void tick(float dt);
    // Render-queue phase operations; they record their calls until the effect is built.
    static void prePhase();
    static void postPhase();
    // No shimmer is drawn on this console; the settings are taken and kept out.
    static void enable(bool on);
    static void setAmplitude(float amplitude);
    static void setDelay(float delay);
};
