#pragma once
#include <cstdint>

// Screen effect; set up once at engine start-up.
class ClSoftFocus
{
public:
    static void initialize();
    // The world's soft focus: on or off, intensity, radius and colour.
    static void setParameters(bool enabled, float intensity, float radius, uint8_t r, uint8_t g, uint8_t b);
    static bool isEnabled();
};
