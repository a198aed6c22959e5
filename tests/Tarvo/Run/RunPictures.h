#pragma once
// Pixel probes of a run's shots.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "RunTarvo.h"

namespace tarvorun
{
using Rgb = std::array<int, 3>;

inline Rgb at(const Picture& p, uint32_t x, uint32_t y)
{
    const uint8_t* c = &p.mRgba[(size_t(y) * p.mWidth + x) * 4];
    return {c[0], c[1], c[2]};
}

// The sample child's dark blue body (the far rooms' bluish fog is lighter)
// and its pink face (lighter and redder than the walls).
inline bool childBodyAt(const Picture& p, uint32_t x, uint32_t y)
{
    const Rgb c = at(p, x, y);
    return c[0] < 50 && c[1] < 50 && c[2] > c[0] + 15 && c[2] < 80;
}

inline bool childFaceAt(const Picture& p, uint32_t x, uint32_t y)
{
    const Rgb c = at(p, x, y);
    return c[0] > 200 && c[0] > c[1] + 40 && c[1] > c[2] + 10 && c[1] < c[2] + 40;
}

// The child's body and face, every other pixel of every other row.
inline int childPixels(const Picture& p)
{
    int count = 0;
    for (uint32_t y = 0; y < p.mHeight; y += 2)
    {
        for (uint32_t x = 0; x < p.mWidth; x += 2)
        {
            count += childBodyAt(p, x, y) || childFaceAt(p, x, y);
        }
    }
    return count;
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

// How far a spot's middle lies from another's, in pixels across plus down.
inline double movedBy(const Spot& a, const Spot& b)
{
    return std::abs(a.mX - b.mX) + std::abs(a.mY - b.mY);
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
// WCAG's relative luminance of an sRGB colour, and the contrast ratio of two.
inline double luminance(const Rgb& c)
{
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    double sum = 0.0;
    for (size_t i = 0; i < 3; ++i)
    {
        const double v = c[i] / 255.0;
        sum += weights[i] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

inline double contrast(const Rgb& a, const Rgb& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text read on its pixels in a box that holds it and nothing else drawn
// over what lies behind it: its colour is the box's darkest pixel for dark
// text, its lightest for light (an outline round it is darker); its glyphs
// are the pixels of about that colour; behind it are the pixels three away
// from a glyph (up to two away, its edges blend into them: a glyph drawn a
// little larger than its texels doubles a column or row of its soft edge).
// The ratio is the one that 95 of every 100 pixels behind it reach; on the
// edge, the glyph pixels on the box's border (a text that runs off it).
struct TextRead
{
    int mGlyphs = 0, mOnEdge = 0;
    Rgb mGlyph{}, mBehind{};
    double mRatio = 0.0;
};

inline TextRead readText(const Picture& p, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, bool dark)
{
    TextRead read;
    x1 = std::min(x1, p.mWidth);
    y1 = std::min(y1, p.mHeight);
    if (x1 < x0 + 6 || y1 < y0 + 6)
    {
        return read;
    }
    const uint32_t w = x1 - x0, h = y1 - y0;
    const auto edge = [&](uint32_t x, uint32_t y) { return x == x0 || y == y0 || x == x1 - 1 || y == y1 - 1; };
    read.mGlyph = at(p, x0, y0);
    for (uint32_t y = y0; y < y1; ++y)
    {
        for (uint32_t x = x0; x < x1; ++x)
        {
            const double l = luminance(at(p, x, y));
            if (dark ? l < luminance(read.mGlyph) : l > luminance(read.mGlyph))
            {
                read.mGlyph = at(p, x, y);
            }
        }
    }
    std::vector<uint8_t> glyph(size_t(w) * h);
    for (uint32_t y = y0; y < y1; ++y)
    {
        for (uint32_t x = x0; x < x1; ++x)
        {
            const bool is = contrast(at(p, x, y), read.mGlyph) < 1.25;
            glyph[size_t(y - y0) * w + (x - x0)] = is;
            read.mGlyphs += is;
            read.mOnEdge += is && edge(x, y);
        }
    }
    // Chebyshev distance to the nearest glyph pixel, up to 3.
    const auto near = [&](uint32_t x, uint32_t y, int d)
    {
        for (int dy = -d; dy <= d; ++dy)
        {
            for (int dx = -d; dx <= d; ++dx)
            {
                const int gx = int(x - x0) + dx, gy = int(y - y0) + dy;
                if (gx >= 0 && gy >= 0 && gx < int(w) && gy < int(h) && glyph[size_t(gy) * w + size_t(gx)])
                {
                    return true;
                }
            }
        }
        return false;
    };
    std::vector<Rgb> behind;
    for (uint32_t y = y0; y < y1; ++y)
    {
        for (uint32_t x = x0; x < x1; ++x)
        {
            if (near(x, y, 3) && !near(x, y, 2))
            {
                behind.push_back(at(p, x, y));
            }
        }
    }
    if (read.mGlyphs == 0 || behind.empty())
    {
        return read;
    }
    const Rgb g = read.mGlyph;
    std::sort(behind.begin(), behind.end(),
              [&](const Rgb& a, const Rgb& b) { return contrast(a, g) < contrast(b, g); });
    read.mBehind = behind[behind.size() / 20];
    read.mRatio = contrast(g, read.mBehind);
    return read;
}
} // namespace tarvorun
