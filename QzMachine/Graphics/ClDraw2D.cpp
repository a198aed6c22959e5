/*
 * Draws coloured or textured 2D shapes by sending vertices directly to the graphics processor. A
 * drawing sequence first puts ClGraphics in its 2D state, then declares the vertex format, then
 * sends vertices that must match it. Sprites and lines are complete in one call, while strips need
 * a begin, the announced number of vertices and an end. Optional draw parameters replace blending
 * and write masks after the image is bound.
 */
#include "QzMachine/Graphics/ClDraw2D.h"

#include "HostSdk/GX/GX.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClGraphics.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"

namespace
{
// Read when an eAlphaTest draw is set up; only the low eight bits count, so values belong in 0 to
// 255.
int sAlphaTestValue = 0;

// With true, each vertex must carry position, colour and coordinate, in that order; with false,
// only the first two. A mismatch makes the processor misread the commands that follow.
void setFormat(bool texCoord)
{
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    if (texCoord)
    {
        GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    }
}

void vertex(float x, float y, const ClColor& colour)
{
    GXPosition3f32(x, y, 1.0f);
    GXColor4u8(colour.maRgba[0], colour.maRgba[1], colour.maRgba[2], colour.maRgba[3]);
}

void vertex(float x, float y, const ClColor& colour, float u, float v)
{
    vertex(x, y, colour);
    GXTexCoord2f32(u, v);
}

// a is the top-left corner and colours the upper edge, b the bottom-right and colours the lower
// one. grow moves the edges outward but leaves the texture coordinates alone.
void quad(const ClSpriteVertex& a, const ClSpriteVertex& b, float grow)
{
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
    vertex(a.x - grow, a.y - grow, a.mColor, a.u, a.v);
    vertex(b.x + grow, a.y - grow, a.mColor, b.u, a.v);
    vertex(a.x - grow, b.y + grow, b.mColor, a.u, b.v);
    vertex(b.x + grow, b.y + grow, b.mColor, b.u, b.v);
    GXEnd();
}

// The image's current frame on texture map 0; with `texels`, coordinates are
// given in texels of the image.
void setImage(ClImageWii* image, bool texels)
{
    if (!image)
    {
        ClGraphics::setState2d(false);
        return;
    }
    ClGraphics::setState2d(true);
    if (texels)
    {
        // A width of 64 turns u = 32 into 0.5; a size of zero is replaced by one to avoid dividing
        // by it.
        const float width = image->mWidth.get() ? float(image->mWidth.get()) : 1.0f;
        const float height = image->mHeight.get() ? float(image->mHeight.get()) : 1.0f;
        Mtx scale = {{1.0f / width, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f / height, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}};
        GXLoadTexMtxImm(scale, GX_TEXMTX0, GX_MTX2x4);
    }
    image->set(0, int(image->mCurrentFrame.get()));
}

void setDrawMode(const ClDrawParams* params)
{
    if (!params)
    {
        return;
    }
    switch (params->mMode)
    {
    case ClDrawParams::eTexture:
    case ClDrawParams::eTextureWithoutAlpha:
        GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
        GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_OR, GX_NEVER, 0);
        GXSetColorUpdate(true);
        GXSetAlphaUpdate(params->mMode == ClDrawParams::eTexture);
        break;
    case ClDrawParams::eAlphaMask:
        // Copies the source alpha alone into the frame buffer, where a later eDestAlphaBlend can
        // use it as its weight.
        GXSetBlendMode(GX_BM_LOGIC, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY);
        GXSetColorUpdate(false);
        GXSetAlphaUpdate(true);
        break;
    case ClDrawParams::eDestAlphaBlend:
        GXSetBlendMode(GX_BM_BLEND, GX_BL_DSTALPHA, GX_BL_INVDSTALPHA, GX_LO_CLEAR);
        GXSetColorUpdate(true);
        GXSetAlphaUpdate(true);
        break;
    case ClDrawParams::eAlphaTest:
        GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
        // The second comparison never passes, so the first decides: a value of 128 keeps alpha 128
        // and drops 127.
        GXSetAlphaCompare(GX_GEQUAL, uint8_t(sAlphaTestValue), GX_AOP_OR, GX_NEVER, 0);
        GXSetColorUpdate(true);
        GXSetAlphaUpdate(true);
        break;
    default:
        break;
    }
    // Comes last so that it overrides the mode; with eAlphaMask neither colour nor alpha is then
    // written.
    if (!params->mbAlphaWrite)
    {
        GXSetAlphaUpdate(false);
    }
}
} // namespace

void ClDraw2D::sprite(const ClSpriteVertex& a, const ClSpriteVertex& b)
{
    ClGraphics::setState2d(false);
    // quad sends coordinates even for an untextured sprite, so the format must include them.
    setFormat(true);
    quad(a, b, 0.0f);
}

void ClDraw2D::texturedSprite(ClImageWii* image, const ClSpriteVertex& a, const ClSpriteVertex& b,
                              const ClDrawParams* params)
{
    setImage(image, true);
    setFormat(true);
    setDrawMode(params);
    quad(a, b, 0.0f);
}

void ClDraw2D::box(int x, int y, int width, int height, const ClColor& colour)
{
    const ClSpriteVertex a = {float(x), float(y), 0.0f, 0.0f, colour};
    const ClSpriteVertex b = {float(x + width), float(y + height), 0.0f, 0.0f, colour};
    sprite(a, b);
}

void ClDraw2D::boxNoSafe(int x, int y, int width, int height, const ClColor& colour)
{
    box(x, y, width, height, colour);
}

void ClDraw2D::gradientBox(int x, int y, int width, int height, const ClColor& top, const ClColor& bottom)
{
    const ClSpriteVertex a = {float(x), float(y), 0.0f, 0.0f, top};
    const ClSpriteVertex b = {float(x + width), float(y + height), 0.0f, 0.0f, bottom};
    sprite(a, b);
}

void ClDraw2D::line(int x0, int y0, int x1, int y1, const ClColor& colour)
{
    ClGraphics::setState2d(false);
    setFormat(false);
    GXBegin(GX_LINES, GX_VTXFMT0, 2);
    vertex(float(x0), float(y0), colour);
    vertex(float(x1), float(y1), colour);
    GXEnd();
}

void ClDraw2D::beginStrip(int count)
{
    ClGraphics::setState2d(false);
    setFormat(false);
    // The processor expects exactly count vertices, so the stripVertex calls before endStrip must
    // match it.
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, uint16_t(count));
}

void ClDraw2D::stripVertex(const ClVector2d& position, const ClColor& colour)
{
    vertex(position.x, position.y, colour);
}

void ClDraw2D::endStrip()
{
    GXEnd();
}

void ClDraw2D::beginTexturedStrip(int count, ClImageWii* image, const ClDrawParams* params)
{
    setImage(image, false);
    setFormat(true);
    setDrawMode(params);
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, uint16_t(count));
}

void ClDraw2D::texturedStripVertex(const ClVector2d& uv, const ClVector2d& position, const ClColor& colour)
{
    vertex(position.x, position.y, colour, uv.x, uv.y);
}

void ClDraw2D::endTexturedStrip()
{
    GXEnd();
}

void ClDraw2D::beginTexturedSpriteChain(ClImageWii* image)
{
    // Sets up the state once for the whole chain; another draw in between replaces it, and the
    // chain must then be begun again.
    setImage(image, true);
    setFormat(true);
}

void ClDraw2D::texturedSpriteChain(const ClSpriteVertex& a, const ClSpriteVertex& b)
{
    // Each side moves out by half a pixel: sprites that meet at x = 10 overlap from 9.5 to 10.5,
    // which covers the seam.
    quad(a, b, 0.5f);
}

void ClDraw2D::setScissor(unsigned int left, unsigned int top, unsigned int right, unsigned int bottom)
{
    // right and bottom are exclusive: left 10 and right 110 give a width of 100. Reversed edges
    // give zero, where the unsigned subtraction would wrap to a huge size.
    GXSetScissor(left, top, right > left ? right - left : 0, bottom > top ? bottom - top : 0);
}

void ClDraw2D::setDefaultScissor()
{
    GXSetScissor(0, 0, uint32_t(ClDisplay::smWidthInt), uint32_t(ClDisplay::smHeightInt));
}

void ClDraw2D::setAlphaTestValue(int value)
{
    sAlphaTestValue = value;
}
