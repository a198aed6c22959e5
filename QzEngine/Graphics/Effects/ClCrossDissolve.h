#pragma once

// Screen effect; set up once at engine start-up.
class ClCrossDissolve
{
public:
    static void initialize();
    static void tick(float dt);
    // Render-queue phase operations; they record their calls until the effect is built.
    static void postPhase();
};
