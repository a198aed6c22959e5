#pragma once
#include <cstdint>

// Adds a colour in proportion to each pixel's brightness (its green): bright
// pixels take more of it, black ones none.
class ClContrast
{
public:
    // Off, black; at engine start-up.
    static void initialize();
    static void terminate();
    // The world's options, after its load.
    static void enable(bool enabled);
    static void setColor(uint8_t red, uint8_t green, uint8_t blue);
    static bool isEnabled();
    // The contrast pass, the pre-operation of the "CONTRAST" phase.
    static void postPhase();
};
