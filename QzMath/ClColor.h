#pragma once
#include <cstdint>

// One colour: the bytes red, green, blue, alpha in that order. mColor overlays
// the same four bytes, so as a number it reads in the host's byte order: compare
// colours through maRgba or whole words, never against a 0xRRGGBBAA literal.
struct ClColor
{
    union
    {
        uint8_t maRgba[4];
        uint32_t mColor;
    };
};

static_assert(sizeof(ClColor) == 4);
