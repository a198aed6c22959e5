#pragma once
#include <cstdint>

// Screen effect; set up once at engine start-up.
class ClLightBloom
{
public:
    static void initialize();
    // The sector's bloom: colour, switch, cutoff, background switch and
    // intensity, and the geometry colour.
    static void setParameters(uint8_t red, uint8_t green, uint8_t blue, bool enabled, uint32_t cutoff, bool background,
                              uint32_t backgroundIntensity, uint8_t geometryRed, uint8_t geometryGreen,
                              uint8_t geometryBlue);
    // Render-queue phase operations; they record their calls until the effect is built.
    static void prePhaseOpLightBloomWorldGeomAndParticles();
    static void postPhaseOpLightBloomWorldGeomAndParticles();
    static void postPhase();
};
