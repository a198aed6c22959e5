#pragma once
// Pixel probes of a run's shots.
#include <array>
#include <cstdint>

#include "RunTarvo.h"

namespace tarvorun
{
using Rgb = std::array<int, 3>;

inline Rgb at(const Picture& p, uint32_t x, uint32_t y)
{
    const uint8_t* c = &p.mRgba[(size_t(y) * p.mWidth + x) * 4];
    return {c[0], c[1], c[2]};
}

// Pixels in the box from (x0, y0) to (x1, y1) that `is` takes.
template <typename F> int countIn(const Picture& p, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, F is)
{
    int count = 0;
    for (uint32_t y = y0; y < y1; ++y)
    {
        for (uint32_t x = x0; x < x1; ++x)
        {
            count += is(at(p, x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Pixels in the columns x0..x1 and rows y0..y1 (cut to the frame) that
// `test` takes, given each pixel's RGBA bytes.
inline int countPixels(const Picture& frame, uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1,
                       bool (*test)(const uint8_t*))
{
    int count = 0;
    for (uint32_t y = y0; y < y1 && y < frame.mHeight; ++y)
    {
        for (uint32_t x = x0; x < x1 && x < frame.mWidth; ++x)
        {
            count += test(&frame.mRgba[(size_t(y) * frame.mWidth + x) * 4]);
        }
    }
    return count;
}

// The child's dark blue body, unblended with what is behind it.
inline bool childAt(const Picture& p, uint32_t x, uint32_t y)
{
    const Rgb c = at(p, x, y);
    return c[0] < 50 && c[1] < 50 && c[2] > c[0] + 15 && c[2] < 80;
}

// The pixels in the box from (x0, y0) to (x1, y1) (cut to the frame) that
// `is` takes, and their middle.
struct Spot
{
    int mPixels = 0;
    double mX = 0.0, mY = 0.0;
};

template <typename F> Spot spotIn(const Picture& p, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, F is)
{
    Spot spot;
    for (uint32_t y = y0; y < y1 && y < p.mHeight; ++y)
    {
        for (uint32_t x = x0; x < x1 && x < p.mWidth; ++x)
        {
            if (is(at(p, x, y)))
            {
                ++spot.mPixels;
                spot.mX += x;
                spot.mY += y;
            }
        }
    }
    if (spot.mPixels > 0)
    {
        spot.mX /= spot.mPixels;
        spot.mY /= spot.mPixels;
    }
    return spot;
}

// Near-white pixels: glowing panels, white text.
inline Spot whiteIn(const Picture& p, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
{
    return spotIn(p, x0, y0, x1, y1, [](const Rgb& c) { return c[0] > 240 && c[1] > 240 && c[2] > 240; });
}

// Dark text (on paper, a dialog's cream) in the box.
inline int inkIn(const Picture& p, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
{
    return countIn(p, x0, y0, x1, y1, [](const Rgb& c) { return c[0] < 90 && c[1] < 90 && c[2] < 90; });
}
} // namespace tarvorun
