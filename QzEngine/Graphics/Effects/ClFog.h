#pragma once

// Screen effect; set up once at engine start-up.
class ClFog
{
public:
    static void initialize();
    static void setEnable(bool enable);
    static bool isEnabled();
    static void tick(float dt, bool immediate);
    // Render-queue phase operations; they record their calls until the effect is built.
    static void postPhase();
};
