#pragma once
#include <cstdint>

// Screen effect; reset before each level load.
class ClTint
{
public:
    static void initialize();
    // The sector's tint: on with a colour, or off.
    static void setTint(bool on, uint8_t red, uint8_t green, uint8_t blue);
    // Render-queue phase operations; they record their calls until the effect is built.
    static void postPhase();
};
