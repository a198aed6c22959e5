#include "QzEngine/EngineGUI/QzHudDisplay.h"

#include "HostSdk/GX/GX.h"
#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "QzMachine/Graphics/ClDraw2D.h"

namespace
{
enum eStripType
{
    STRIP_NONE,
    STRIP_COLOURED,
    STRIP_TEXTURED
};

struct ClStripState
{
    eStripType mType = STRIP_NONE;
    unsigned int mAnnounced = 0;
    unsigned int mGiven = 0;
    ClHudVertex mLast;
};
ClStripState sStrip;

ClDrawParams drawParams(QzHudDisplay::eDrawMode mode, int reference)
{
    ClDrawParams params{};
    params.mReference = reference;
    params.mMode = mode == QzHudDisplay::DRAW_MODE_TEXTURE_NO_ALPHA ? ClDrawParams::eTexture : uint32_t(mode);
    params.mField2 = 1;
    params.mField3 = 1;
    params.mbAlphaWrite = mode != QzHudDisplay::DRAW_MODE_TEXTURE_NO_ALPHA;
    return params;
}

ClSpriteVertex spriteVertex(const ClHudVertex& vertex, float width, float height)
{
    return {vertex.mX, vertex.mY, vertex.mU * width, vertex.mV * height, vertex.mColor};
}
} // namespace

float QzHudDisplay::getDisplayWidth()
{
    return ClDisplay::smWidth > 0.0f ? ClDisplay::smWidth : 0.0f;
}

float QzHudDisplay::getDisplayHeight()
{
    return ClDisplay::smHeight > 0.0f ? ClDisplay::smHeight : 0.0f;
}

void QzHudDisplay::drawBox(const ClHudVertex& topLeft, const ClHudVertex& bottomRight, const ClTextureAsset* texture,
                           eDrawMode mode)
{
    if (!texture)
    {
        ClDraw2D::sprite(spriteVertex(topLeft, 0.0f, 0.0f), spriteVertex(bottomRight, 0.0f, 0.0f));
        return;
    }
    // The texture interface's queries are not const; reading them changes nothing.
    auto* asset = const_cast<ClTextureAsset*>(texture);
    ClImageWii* image = asset->getImage();
    int width = 0, height = 0;
    if (!image || !asset->getSize(width, height))
    {
        return;
    }
    ClSpriteVertex a = spriteVertex(topLeft, float(width), float(height));
    ClSpriteVertex b = spriteVertex(bottomRight, float(width), float(height));
    int reference = 0;
    if (mode == DRAW_MODE_ALPHA_TEST)
    {
        reference = bottomRight.mColor.maRgba[3];
        b.mColor = a.mColor;
    }
    const ClDrawParams params = drawParams(mode, reference);
    ClDraw2D::texturedSprite(image, a, b, &params);
}

void QzHudDisplay::drawBox(float left, float top, float right, float bottom, const ClColor& colour,
                           const ClTextureAsset* texture, eDrawMode mode)
{
    drawBox(ClHudVertex(left, top, 0.0f, 0.0f, colour), ClHudVertex(right, bottom, 1.0f, 1.0f, colour), texture, mode);
}

void QzHudDisplay::beginStrip(unsigned int count, ClTextureAsset* texture, eDrawMode mode, eTextureSharingMode)
{
    endStrip();
    ClImageWii* image = texture ? texture->getImage() : nullptr;
    if (texture && !image)
    {
        // Nothing to draw with: the vertices are dropped.
        return;
    }
    sStrip.mAnnounced = count;
    sStrip.mGiven = 0;
    // A strip turned in 3D (a tumbling leaf) shows either face.
    GXSetCullMode(GX_CULL_NONE);
    if (image)
    {
        const ClDrawParams params = drawParams(mode, 0);
        ClDraw2D::beginTexturedStrip(int(count), image, &params);
        sStrip.mType = STRIP_TEXTURED;
    }
    else
    {
        ClDraw2D::beginStrip(int(count));
        sStrip.mType = STRIP_COLOURED;
    }
}

void QzHudDisplay::stripVertex(const ClHudVertex& vertex)
{
    if (sStrip.mType == STRIP_NONE || sStrip.mGiven >= sStrip.mAnnounced)
    {
        return;
    }
    ++sStrip.mGiven;
    sStrip.mLast = vertex;
    if (sStrip.mType == STRIP_TEXTURED)
    {
        ClDraw2D::texturedStripVertex(ClVector2d(vertex.mU, vertex.mV), ClVector2d(vertex.mX, vertex.mY),
                                      vertex.mColor);
    }
    else
    {
        ClDraw2D::stripVertex(ClVector2d(vertex.mX, vertex.mY), vertex.mColor);
    }
}

void QzHudDisplay::endStrip(eTextureSharingMode)
{
    if (sStrip.mType == STRIP_NONE)
    {
        return;
    }
    // A short strip is finished with copies of its last vertex (degenerate
    // triangles): the graphics library drops a list whose count is wrong.
    const ClHudVertex last = sStrip.mLast;
    while (sStrip.mGiven > 0 && sStrip.mGiven < sStrip.mAnnounced)
    {
        stripVertex(last);
    }
    if (sStrip.mType == STRIP_TEXTURED)
    {
        ClDraw2D::endTexturedStrip();
    }
    else
    {
        ClDraw2D::endStrip();
    }
    sStrip.mType = STRIP_NONE;
}

void QzHudDisplay::setReferenceAlpha(unsigned char alpha)
{
    ClDraw2D::setAlphaTestValue(alpha);
}

void QzHudDisplay::drawString(float x, float y, const ClStringExpander& from, const ClStringExpander& to,
                              ClStringExpander::Context* context)
{
    QzTextStyleManagement::setMarker(QzTextStyleManagement::MARKER_LINE);
    // Only the line itself: the development font would print on to the end of
    // the text, over the lines below. Its own colour markup is escaped, and it
    // knows printable ASCII only.
    char line[512];
    unsigned int used = 0;
    ClStringExpander at = from;
    while (at != to && used + 3 < sizeof(line))
    {
        const uint32_t c = at.getCodepointAndIncrement(context);
        if (c == 0)
        {
            break;
        }
        if (ClUtf8Ptr::isNewline(c))
        {
            continue;
        }
        const char printable = c >= 32 && c <= 127 ? char(c) : ' ';
        line[used++] = printable;
        if (printable == '{' || printable == '}')
        {
            line[used++] = printable;
        }
    }
    line[used] = 0;
    ClDevFont::beginDraw();
    ClDevFont::print(x, y, line);
    ClDevFont::draw(float(QzTextStyleManagement::getColor().maRgba[3]) / 255.0f);
    ClDevFont::endDraw();
}
