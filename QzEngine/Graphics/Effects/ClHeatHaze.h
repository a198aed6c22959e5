#pragma once

// Screen effect; set up at engine start-up, released at shut-down.
class ClHeatHaze
{
public:
    static void initialize();
    static void terminate();
    static void tick(float dt);
    static void cycle();
    // Render-queue phase operations; they record their calls until the effect is built.
    static void prePhase();
    static void postPhase();
};
