#pragma once
#include <cstdint>

#include "QzMath/ClColor.h"
#include "QzMath/ClVector2d.h"

struct ClImageWii;

// A corner of a 2D quad: pixels from the top left, texture coordinates (texels
// of the bound image for sprites), colour.
struct ClSpriteVertex
{
    float x;
    float y;
    float u;
    float v;
    ClColor mColor;
};

// How a textured 2D draw blends; only the mode and the alpha-write flag are
// read by 2D drawing.
struct ClDrawParams
{
    enum eMode : uint32_t
    {
        eTexture = 0,             // blend by source alpha, colour and alpha written
        eTextureWithoutAlpha = 1, // as eTexture, colour only
        eAlphaMask = 2,           // alpha only, copied
        eDestAlphaBlend = 3,      // blend by destination alpha
        eAlphaTest = 4,           // no blending, alpha >= the alpha test value
    };

    int32_t mReference;
    uint32_t mMode;
    uint32_t mField2;
    uint32_t mField3;
    uint8_t mbAlphaWrite; // false: alpha is never written
};

// Screen-space primitives for the interface, the log page, the fader and the
// letter-box bars: quads between two corners, boxes, gradients, lines and
// strips, untextured or with an image. Pixels of the display, y downward.
class ClDraw2D
{
public:
    static void initialize() {}

    // Top-left and bottom-right corners; the top edge takes a's colour, the bottom b's.
    static void sprite(const ClSpriteVertex& a, const ClSpriteVertex& b);
    static void texturedSprite(ClImageWii* image, const ClSpriteVertex& a, const ClSpriteVertex& b,
                               const ClDrawParams* params);
    static void box(int x, int y, int width, int height, const ClColor& colour);
    static void boxNoSafe(int x, int y, int width, int height, const ClColor& colour);
    static void gradientBox(int x, int y, int width, int height, const ClColor& top, const ClColor& bottom);
    static void line(int x0, int y0, int x1, int y1, const ClColor& colour);

    static void beginStrip(int count);
    static void stripVertex(const ClVector2d& position, const ClColor& colour);
    static void endStrip();
    // Texture coordinates 0..1 over the image.
    static void beginTexturedStrip(int count, ClImageWii* image, const ClDrawParams* params);
    static void texturedStripVertex(const ClVector2d& uv, const ClVector2d& position, const ClColor& colour);
    static void endTexturedStrip();

    // Many quads with one image (glyphs), each pushed out by half a pixel.
    static void beginTexturedSpriteChain(ClImageWii* image);
    static void texturedSpriteChain(const ClSpriteVertex& a, const ClSpriteVertex& b);
    static void endTexturedSpriteChain(ClImageWii*) {}
    static void setStateForTexturedStrip(ClImageWii*, const ClDrawParams*) {}

    // Left, top, right, bottom.
    static void setScissor(unsigned int left, unsigned int top, unsigned int right, unsigned int bottom);
    static void setDefaultScissor();
    static void setAlphaTestValue(int value);
};
