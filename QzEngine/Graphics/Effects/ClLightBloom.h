#pragma once

// Screen effect; set up once at engine start-up.
class ClLightBloom
{
public:
    static void initialize();
    // Render-queue phase operations; they record their calls until the effect is built.
    static void prePhaseOpLightBloomWorldGeomAndParticles();
    static void postPhaseOpLightBloomWorldGeomAndParticles();
    static void postPhase();
};
