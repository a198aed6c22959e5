#pragma once
#include <cstdint>

// Multiplies the picture by a colour: each channel by min(2 x tint / 255, 1),
// so 128 and above leave it as it is.
class ClTint
{
public:
    // Off, white; before each level load.
    static void initialize();
    // The sector's tint: on with a colour, or off.
    static void setParams(bool enabled, uint8_t red, uint8_t green, uint8_t blue);
    // A cinematic's tint: while on it is drawn instead of the sector's, which
    // the world sets again every frame.
    static void setCinematicParams(bool enabled, uint8_t red, uint8_t green, uint8_t blue);
    // The tint pass, the pre-operation of the "TINT" phase.
    static void postPhase();
    static bool isEnabled();
};
