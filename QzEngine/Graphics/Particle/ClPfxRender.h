#pragma once
#include <cstdint>

// One particle vertex as the strips send it: position, colour with red in the
// top byte, texture coordinates.
struct ClPfxVertex
{
    float x, y, z;
    uint32_t mColor;
    float u, v;
};
static_assert(sizeof(ClPfxVertex) == 24, "particle vertices are 24 bytes");

// The pieces of particle rendering that tests and benchmarks reach.
namespace ClPfxRender
{
// A strip never holds more; a fuller batch is drawn as further strips.
constexpr unsigned int scMaxVertices = 30000;

// The sort key of a billboard at a depth ahead of the camera: 12 a unit,
// clamped into 0..65535 (behind the camera is 0).
uint16_t depthKey(float depth);
// Colour channels 0..1 as bytes r, g, b, a from the most significant.
uint32_t packColour(float r, float g, float b, float a);
// Sorts `count` 44-byte sort records by key, lowest first, through the two
// arrays; the sorted records are in the array returned.
const uint8_t* radixSort(uint8_t* a, uint8_t* b, unsigned int count);
} // namespace ClPfxRender
