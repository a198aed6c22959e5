#pragma once
#include <cstdint>

// Screen effect; set up at engine start-up, released at shut-down.
class ClContrast
{
public:
    static void initialize();
    static void terminate();
    // The world's contrast: on or off and its colour.
    static void setParameters(bool enabled, uint8_t r, uint8_t g, uint8_t b);
    static bool isEnabled();
    // Render-queue phase operations; they record their calls until the effect is built.
    static void postPhase();
};
