#pragma once
#include <cstdint>

// Makes bright things glow: the full-screen bloom (pixels whose green is
// above a cutoff) and the geometry and particle bloom (an alpha mask that
// marked geometry, bloom particles and the background write into), each
// blurred at 64 x 64 in the frame's corner and added back in its colour.
class ClLightBloom
{
public:
    static constexpr int scLowRes = 64;
    static constexpr int scTaps = 7;

    // The work texture; once at engine start-up.
    static void initialize();
    // The sector's bloom: full-screen colour, switch, cutoff, background
    // switch and intensity, and the geometry colour.
    static void setParams(unsigned char red, unsigned char green, unsigned char blue, bool enabled,
                          unsigned char cutoff, bool background, unsigned char backgroundIntensity,
                          unsigned char geometryRed, unsigned char geometryGreen, unsigned char geometryBlue);
    // The geometry glow's mask, started before phase 4685's geometry and
    // blurred and added after it.
    static void prePhaseOpLightBloomWorldGeomAndParticles();
    static void postPhaseOpLightBloomWorldGeomAndParticles();
    // The full-screen bloom.
    static void postPhase();
    // The 8-bit weights of the blur's taps: they sum to 250.
    static const uint8_t* getTapWeights();
};
