#pragma once
#include "QzMath/ClColor.h"

// A 2D vertex of HUD drawing: display pixels, texture coordinates 0..1 across
// the texture, colour. The default is all zero and opaque white.
struct ClHudVertex
{
    float mX = 0.0f;
    float mY = 0.0f;
    float mU = 0.0f;
    float mV = 0.0f;
    ClColor mColor{{255, 255, 255, 255}};

    ClHudVertex() = default;
    ClHudVertex(float x, float y, const ClColor& colour) : mX(x), mY(y), mColor(colour) {}
    ClHudVertex(float x, float y, float u, float v, const ClColor& colour) : mX(x), mY(y), mU(u), mV(v), mColor(colour)
    {
    }
};
