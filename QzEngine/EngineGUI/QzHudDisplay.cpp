/*
 * Draws the HUD's boxes, strips, lines and text through ClDraw2D, keeps a stack of clipping
 * rectangles, and copies the frame into textures. Open strips live in sStrip; scissors, texture
 * buffers and saved display widths live in sDisplay, so these functions depend on call order. For
 * off-screen drawing that order is initBackBufferCopy(), initOffScreenBuffer(),
 * setDrawToOffScreenBuffer(), the drawing itself, getOffScreenBufferAsTexture() and
 * restoreFrameBuffer(). termBackBufferCopy() must run before the buffers' memory is reused,
 * because it drops the pointers into it.
 */
#include "QzEngine/EngineGUI/QzHudDisplay.h"

#include <cmath>
#include <cstring>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzEngine/Assets/ClTextureAssetWii.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/EngineGUI/Assets/ClFont.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClFrameTextures.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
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

// The strip being drawn. STRIP_NONE means that none is open; otherwise mGiven counts the vertices
// sent so far towards the mAnnounced promised to the graphics library.
struct ClStripState
{
    eStripType mType = STRIP_NONE;
    unsigned int mAnnounced = 0;
    unsigned int mGiven = 0;
    ClHudVertex mLast;
};
ClStripState sStrip;
QzHudDisplay::HostStripObserver* spStripObserver = nullptr;

void putStripVertex(const ClHudVertex& vertex)
{
    // Vertices outside a strip, or beyond the announced count, are dropped here, so a caller that
    // sends too many cannot upset the count.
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

void finishStrip()
{
    if (sStrip.mType == STRIP_NONE)
    {
        return;
    }
    // A short strip is finished with copies of its last vertex (degenerate
    // triangles): the graphics library drops a list whose count is wrong.
    const ClHudVertex last = sStrip.mLast;
    // Announced 4 and given 3, one copy is added. With no vertex given there is nothing to repeat,
    // and the strip is closed as it stands.
    while (sStrip.mGiven > 0 && sStrip.mGiven < sStrip.mAnnounced)
    {
        putStripVertex(last);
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

struct ClScissor
{
    // Edges in display pixels, not a corner with a size.
    unsigned int mLeft, mTop, mRight, mBottom;
};

// A texture over memory the caller owns: the texture object and the image
// header live in console memory beside it.
struct ClTextureBuffer
{
    GXTexObj* mpObject = nullptr;
    ClImageWii* mpImage = nullptr;
    ClTextureAssetWii mAsset;
    // The mark of a usable buffer: the copying and texture functions test this pointer, not the
    // headers, which can exist while it is still null.
    void* mpMemory = nullptr;
    uint16_t mWidth = 0;
    uint16_t mHeight = 0;
};

struct ClHudDisplayData
{
    ClScissor maScissors[QzHudDisplay::scScissorCount];
    unsigned int mScissorCount = 0;
    // Pushes beyond the stack's ten, each popped before a stored one.
    unsigned int mIgnoredScissors = 0;
    ClTextureBuffer mFrameCopy;
    ClTextureBuffer maOffScreen[2];
    // Above zero only between setDrawToOffScreenBuffer() and restoreFrameBuffer(); that is how the
    // latter knows there are widths to put back.
    int mSavedWidthInt = 0;
    float mSavedWidth = 0.0f;
    int mSavedHalfWidthInt = 0;
};
ClHudDisplayData sDisplay;

constexpr float scDepthClearZ = -0.99999988f;

// Also keeps divisors away from zero in the ratio functions below.
float atLeast(float value, float least)
{
    return value > least ? value : least;
}

uint32_t bufferSize(uint16_t width, uint16_t height)
{
    // RGB565 is stored in tiles of 4 x 4 pixels and 32 bytes, so sizes round up to whole tiles: 5
    // x 4 pixels take two tiles, 64 bytes, not 40.
    return GXGetTexBufferSize(width, height, GX_TF_RGB565, false, 0);
}

// Texture object and header for `buffer`, once; false without memory.
bool prepareHeaders(ClTextureBuffer& buffer)
{
    // Later calls reuse the first allocation, which lets setUp() lay a buffer out again without
    // touching the heap.
    if (!buffer.mpObject)
    {
        buffer.mpObject = static_cast<GXTexObj*>(ClMemory::allocate(sizeof(GXTexObj), 32));
        buffer.mpImage = static_cast<ClImageWii*>(ClMemory::allocate(sizeof(ClImageWii), 32));
    }
    return buffer.mpObject && buffer.mpImage;
}

// Lays `buffer` over `memory` as an RGB565 texture of that size.
void setUp(ClTextureBuffer& buffer, void* memory, uint16_t width, uint16_t height)
{
    if (!prepareHeaders(buffer))
    {
        buffer.mpMemory = nullptr;
        return;
    }
    // One level without mipmaps, clamped at the edges and filtered linearly. The size and format
    // given here must agree with the image header below, which describes the same texels.
    GXInitTexObj(buffer.mpObject, memory, width, height, GX_TF_RGB565, GX_CLAMP, GX_CLAMP, false);
    GXInitTexObjLOD(buffer.mpObject, GX_LINEAR, GX_LINEAR, 0.0f, 0.0f, 0.0f, false, false, GX_ANISO_1);
    // The inert header leaves the fields it does not name alone: start from zero.
    std::memset(static_cast<void*>(buffer.mpImage), 0, sizeof(ClImageWii));
    buffer.mpImage->createInertHeader(1, width, height, GX_TF_RGB565);
    buffer.mpImage->mpTexObj.set(buffer.mpObject);
    buffer.mpImage->mpTexel.set(static_cast<uint8_t*>(memory));
    buffer.mpImage->mTexelSize = bufferSize(width, height);
    buffer.mAsset = ClTextureAssetWii(buffer.mpImage);
    buffer.mpMemory = memory;
    buffer.mWidth = width;
    buffer.mHeight = height;
}

void copyInto(const ClTextureBuffer& buffer)
{
    // Takes the frame's top left corner at its own size, without scaling. A buffer that was never
    // laid out is skipped.
    if (buffer.mpMemory)
    {
        ClFrameTextures::copy(buffer.mpMemory, 0, 0, buffer.mWidth, buffer.mHeight, buffer.mWidth, buffer.mHeight,
                              GX_TF_RGB565);
    }
}

// Intersects the whole display with each stored rectangle, so a nested one can narrow the region
// but not widen it. {100, 50, 300, 200} followed by {200, 100, 400, 300} leaves {200, 100, 300,
// 200}.
void applyScissor()
{
    // A negative size becomes 0 before the conversion; as an unsigned number it would turn into a
    // huge one.
    const unsigned int width = unsigned(ClDisplay::smWidthInt > 0 ? ClDisplay::smWidthInt : 0);
    const unsigned int height = unsigned(ClDisplay::smHeightInt > 0 ? ClDisplay::smHeightInt : 0);
    ClScissor active = {0, 0, width, height};
    for (unsigned int i = 0; i < sDisplay.mScissorCount; ++i)
    {
        const ClScissor& s = sDisplay.maScissors[i];
        active.mLeft = s.mLeft > active.mLeft ? s.mLeft : active.mLeft;
        active.mTop = s.mTop > active.mTop ? s.mTop : active.mTop;
        active.mRight = s.mRight < active.mRight ? s.mRight : active.mRight;
        active.mBottom = s.mBottom < active.mBottom ? s.mBottom : active.mBottom;
    }
    // Rectangles that do not overlap leave left beyond right. With 0 to 100 and 200 to 300 the
    // result is left 200, right 100; left is pulled back to 100, which makes an empty region
    // instead of an inverted one.
    active.mLeft = active.mLeft > active.mRight ? active.mRight : active.mLeft;
    active.mTop = active.mTop > active.mBottom ? active.mBottom : active.mTop;
    ClDraw2D::setScissor(active.mLeft, active.mTop, active.mRight, active.mBottom);
}

ClDrawParams drawParams(QzHudDisplay::eDrawMode mode, int reference)
{
    ClDrawParams params{};
    params.mReference = reference;
    // Apart from the no-alpha mode, which is texture mode with alpha writes turned off, the mode's
    // number is passed through unchanged. The values of eDrawMode and of the ClDrawParams modes
    // must therefore stay in step.
    params.mMode = mode == QzHudDisplay::DRAW_MODE_TEXTURE_NO_ALPHA ? ClDrawParams::eTexture : uint32_t(mode);
    params.mField2 = 1;
    params.mField3 = 1;
    params.mbAlphaWrite = mode != QzHudDisplay::DRAW_MODE_TEXTURE_NO_ALPHA;
    return params;
}

ClSpriteVertex spriteVertex(const ClHudVertex& vertex, float width, float height)
{
    // Turns texture coordinates given as fractions into texels: U 0.5 on a texture 128 wide
    // becomes 64.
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

float QzHudDisplay::getResolvedSafeZoneLeftEdge()
{
    // A border wider than the display is cut to the display's width, so the edge stays on screen.
    return float(ClDisplay::smBorderSizeX < ClDisplay::smWidthInt ? ClDisplay::smBorderSizeX : ClDisplay::smWidthInt);
}

float QzHudDisplay::getResolvedSafeZoneTopEdge()
{
    return float(ClDisplay::smBorderSizeY < ClDisplay::smHeightInt ? ClDisplay::smBorderSizeY : ClDisplay::smHeightInt);
}

float QzHudDisplay::getResolvedSafeZoneRightEdge()
{
    // Never left of the left edge: with width 640 and border 400, left is 400 and 640 - 400 = 240
    // is raised to 400, giving a zone of width 0 rather than a negative one.
    return atLeast(float(ClDisplay::smWidthInt - ClDisplay::smBorderSizeX), getResolvedSafeZoneLeftEdge());
}

float QzHudDisplay::getResolvedSafeZoneBottomEdge()
{
    return atLeast(float(ClDisplay::smHeightInt - ClDisplay::smBorderSizeY), getResolvedSafeZoneTopEdge());
}

float QzHudDisplay::getSafeZoneLeftEdge()
{
    // The unresolved versions are fractions of the display: a border of 32 on a width of 640 gives
    // 0.05. The floor on the divisor covers a display whose size is still 0.
    return getResolvedSafeZoneLeftEdge() / atLeast(getDisplayWidth(), 0.001f);
}

float QzHudDisplay::getSafeZoneTopEdge()
{
    return getResolvedSafeZoneTopEdge() / atLeast(getDisplayHeight(), 0.001f);
}

float QzHudDisplay::getSafeZoneWidth()
{
    return (getResolvedSafeZoneRightEdge() - getResolvedSafeZoneLeftEdge()) / atLeast(getDisplayWidth(), 0.001f);
}

float QzHudDisplay::getSafeZoneHeight()
{
    return (getResolvedSafeZoneBottomEdge() - getResolvedSafeZoneTopEdge()) / atLeast(getDisplayHeight(), 0.001f);
}

float QzHudDisplay::getSafeZoneAspectRatio()
{
    // The display's ratio times the ratio of the two fractions is the zone's width over its height
    // in pixels. On 640 x 480 with borders of 64 and 24 the fractions are 0.8 and 0.9, and 1.333 *
    // 0.889 = 1.185, the same as 512 / 432.
    float ratio = getDisplayWidth() / atLeast(getDisplayHeight(), 0.001f) *
                  (getSafeZoneWidth() / atLeast(getSafeZoneHeight(), 0.001f));
    if (ClDisplay::smAspectRatioMode == ClDisplay::ASPECT_RATIO_16X9 ||
        ClDisplay::smAspectRatioMode == ClDisplay::ASPECT_RATIO_CROPPED_4X3)
    {
        ratio *= 0.75f;
    }
    return ratio;
}

float QzHudDisplay::getLetterBoxRatio()
{
    return ClDisplay::smHeightInt > 0 ? float(ClDisplay::smInsetInt) / float(ClDisplay::smHeightInt) : 0.0f;
}

void QzHudDisplay::drawBox(const ClHudVertex& topLeft, const ClHudVertex& bottomRight, const ClTextureAsset* texture,
                           eDrawMode mode)
{
    // Without a texture the box is plain colour and the mode plays no part.
    if (!texture)
    {
        ClDraw2D::sprite(spriteVertex(topLeft, 0.0f, 0.0f), spriteVertex(bottomRight, 0.0f, 0.0f));
        return;
    }
    // The texture interface's queries are not const; reading them changes nothing.
    auto* asset = const_cast<ClTextureAsset*>(texture);
    ClImageWii* image = asset->getImage();
    int width = 0, height = 0;
    // A texture whose image or size is not available draws nothing; it does not fall back to a
    // plain box.
    if (!image || !asset->getSize(width, height))
    {
        return;
    }
    ClSpriteVertex a = spriteVertex(topLeft, float(width), float(height));
    ClSpriteVertex b = spriteVertex(bottomRight, float(width), float(height));
    int reference = 0;
    // In alpha test mode the bottom right vertex carries the threshold in its alpha. Its colour is
    // then replaced by the top left one, or the threshold would also show as a gradient across the
    // box.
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
    // Covers the whole texture. Since both corners share one colour, its alpha is the threshold as
    // well as the drawn alpha in alpha test mode.
    drawBox(ClHudVertex(left, top, 0.0f, 0.0f, colour), ClHudVertex(right, bottom, 1.0f, 1.0f, colour), texture, mode);
}

void QzHudDisplay::beginStrip(unsigned int count, ClTextureAsset* texture, eDrawMode mode,
                              eTextureSharingMode sharing)
{
    if (spStripObserver)
    {
        spStripObserver->onBeginStrip(count, texture, mode, sharing);
    }
    // Closes a strip the caller left open, padding it if needed, before the next one is announced.
    // The observer is not told of this.
    finishStrip();
    ClImageWii* image = texture ? texture->getImage() : nullptr;
    if (texture && !image)
    {
        // Nothing to draw with: the vertices are dropped.
        return;
    }
    // Reset before the first vertex, since putStripVertex() compares the two counts. On the early
    // return above, the type stays STRIP_NONE and that alone makes it drop the vertices.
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

// The observer sees what the caller sends, including vertices that are then dropped. The padding
// of finishStrip() goes straight to putStripVertex() and does not reach it.
void QzHudDisplay::stripVertex(const ClHudVertex& vertex)
{
    if (spStripObserver)
    {
        spStripObserver->onStripVertex(vertex);
    }
    putStripVertex(vertex);
}

void QzHudDisplay::endStrip(eTextureSharingMode sharing)
{
    if (spStripObserver)
    {
        spStripObserver->onEndStrip(sharing);
    }
    finishStrip();
}

void QzHudDisplay::hostSetStripObserver(HostStripObserver* observer)
{
    // Held as a plain pointer and called until replaced, so an observer must be taken out with
    // null before it is destroyed.
    spStripObserver = observer;
}

void QzHudDisplay::setReferenceAlpha(unsigned char alpha)
{
    ClDraw2D::setAlphaTestValue(alpha);
}

namespace
{
// Only the line itself: the development font would print on to the end of
// the text, over the lines below. Its own colour markup is escaped, and it
// knows printable ASCII only.
void drawDevString(float x, float y, const ClStringExpander& from, const ClStringExpander& to,
                   ClStringExpander::Context* context)
{
    char line[512];
    unsigned int used = 0;
    ClStringExpander at = from;
    // Each round writes up to two characters and the end needs one more. The last round starts at
    // 508 at the latest and leaves at most 510 characters, with the terminating zero at index 510.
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
    // The development font takes opacity from 0 to 1; the text style holds it as 0 to 255.
    ClDevFont::draw(float(QzTextStyleManagement::getColor().maRgba[3]) / 255.0f);
    ClDevFont::endDraw();
}
} // namespace

void QzHudDisplay::platform::setFontSheet(const ClTextureAsset* sheet)
{
    // Opens a chain of sprites on the sheet's image, to be closed by unsetFontSheet() with the
    // same sheet. The sheet must not be null.
    ClDraw2D::beginTexturedSpriteChain(sheet->getImage());
}

void QzHudDisplay::platform::unsetFontSheet(const ClTextureAsset* sheet)
{
    ClDraw2D::endTexturedSpriteChain(sheet->getImage());
}

void QzHudDisplay::drawString(float x, float y, const ClStringExpander& from, const ClStringExpander& to,
                              ClStringExpander::Context* context)
{
    // Remembers the style at the start of the line. Each pass unwinds to this marker, so style
    // changes met in the text are replayed from the same beginning.
    QzTextStyleManagement::setMarker(QzTextStyleManagement::MARKER_LINE);
    const ClFont* font = QzTextStyleManagement::getFont();
    // A missing font, or one without sheets, still shows its text through the development font.
    if (!font || font->getSheetCount() == 0)
    {
        drawDevString(x, y, from, to, context);
        return;
    }
    // One pass a sheet, sheet 0 first; pass 0 collects the sheets the line needs.
    const ClTextureAsset* sheets[ClFont::scMaxSheets] = {font->getSheet(0)};
    unsigned int sheetCount = 1;
    // The bound grows while pass 0 runs. If the line needs a second sheet, sheetCount goes from 1
    // to 2 and the loop makes one more pass; a line that needs only sheet 0 is finished after one.
    for (unsigned int pass = 0; pass < sheetCount; ++pass)
    {
        // Pen, style and text position all start over in each pass, so glyphs from different
        // sheets land in their places on the same line.
        float pen = x;
        QzTextStyleManagement::unwindMarker(QzTextStyleManagement::MARKER_LINE);
        platform::setFontSheet(sheets[pass]);
        ClStringExpander at = from;
        while (at != to)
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
            const ClTextureAsset* wanted = QzTextStyleManagement::renderGlyph(c, pen, y, sheets[pass]);
            // The list is complete after pass 0; later passes walk the same text and have nothing
            // to add.
            if (pass != 0 || !wanted)
            {
                continue;
            }
            bool known = false;
            for (unsigned int i = 0; i < sheetCount; ++i)
            {
                known = known || sheets[i] == wanted;
            }
            // Guards the array: a sheet beyond the limit is left out and gets no pass of its own.
            if (!known && sheetCount < ClFont::scMaxSheets)
            {
                sheets[sheetCount++] = wanted;
            }
        }
        platform::unsetFontSheet(sheets[pass]);
    }
}

void QzHudDisplay::drawLine(float x0, float y0, float x1, float y1, const ClColor& colour)
{
    // std::lround rounds halves away from zero.
    ClDraw2D::line(int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)), int(std::lround(y1)), colour);
}

void QzHudDisplay::pushScissor(unsigned int left, unsigned int top, unsigned int right, unsigned int bottom)
{
    // A push that does not fit leaves the region as it was, but is counted so that its pop does
    // not remove someone else's rectangle.
    if (sDisplay.mScissorCount >= scScissorCount)
    {
        ++sDisplay.mIgnoredScissors;
        return;
    }
    sDisplay.maScissors[sDisplay.mScissorCount++] = {left, top, right, bottom};
    applyScissor();
}

void QzHudDisplay::popScissor()
{
    if (sDisplay.mIgnoredScissors > 0)
    {
        // The pop of a push that was not stored.
        --sDisplay.mIgnoredScissors;
        return;
    }
    if (sDisplay.mScissorCount == 0)
    {
        return;
    }
    // Dropping the newest rectangle means intersecting the remaining ones again, because the wider
    // region cannot be worked out from the narrower one.
    --sDisplay.mScissorCount;
    applyScissor();
}

// Empties the stack without touching the active clipping region; callers that need the full
// display set the default scissor afterwards.
void QzHudDisplay::resetScissor()
{
    sDisplay.mScissorCount = 0;
    sDisplay.mIgnoredScissors = 0;
}

// Overwrites depth by drawing one quad over the whole display with colour and alpha writes off, so
// the picture itself stays. Does nothing without an active camera.
void QzHudDisplay::clearDepthBuffer()
{
    if (!ClCamera::getActive())
    {
        return;
    }
    const float width = getDisplayWidth();
    const float height = getDisplayHeight();
    Mtx44 projection;
    // Top is 0 and bottom is the height, so the quad's corners can be given in display pixels with
    // y running down.
    C_MTXOrtho(projection, 0.0f, height, 0.0f, width, 1.0f, 0.0f);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    Mtx identity;
    PSMTXIdentity(identity);
    GXLoadPosMtxImm(identity, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    GXSetColorUpdate(false);
    GXSetAlphaUpdate(false);
    // The comparison must pass whatever depth is already stored, or parts of the old depth would
    // survive.
    GXSetZMode(true, GX_ALWAYS, true);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTexGens(0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    // Vertices carry a position and nothing else; colour does not matter while its writes are off.
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
    GXPosition3f32(0.0f, 0.0f, scDepthClearZ);
    GXPosition3f32(width, 0.0f, scDepthClearZ);
    GXPosition3f32(0.0f, height, scDepthClearZ);
    GXPosition3f32(width, height, scDepthClearZ);
    GXEnd();
    // Only colour and alpha writes are switched back on. Projection, matrix, depth mode and vertex
    // format stay as set above, so whatever draws next must set up its own.
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(true);
}

void QzHudDisplay::initBackBufferCopy()
{
    ClTextureBuffer& copy = sDisplay.mFrameCopy;
    // A second call keeps the existing copy, at the size it was first made with.
    if (copy.mpMemory)
    {
        return;
    }
    const uint16_t width = uint16_t(ClDisplay::smWidthInt);
    const uint16_t height = uint16_t(ClDisplay::smHeightInt);
    void* memory = ClMemory::allocate(bufferSize(width, height), 32);
    if (memory)
    {
        setUp(copy, memory, width, height);
    }
    // The off-screen buffers are laid out while drawing, when the heap is
    // locked: their headers are taken now.
    if (!copy.mpMemory || !prepareHeaders(sDisplay.maOffScreen[0]) || !prepareHeaders(sDisplay.maOffScreen[1]))
    {
        ClDevConsole::printf("QzHudDisplay: {rERROR}: no memory for the frame copy\n");
        copy = ClTextureBuffer();
    }
}

void QzHudDisplay::tickBackBufferCopy()
{
    copyInto(sDisplay.mFrameCopy);
}

void QzHudDisplay::termBackBufferCopy()
{
    // Its memory, and the headers beside it, belong to the frame the caller rolls back.
    sDisplay.mFrameCopy = ClTextureBuffer();
    sDisplay.maOffScreen[0] = ClTextureBuffer();
    sDisplay.maOffScreen[1] = ClTextureBuffer();
}

ClTextureAsset* QzHudDisplay::getFrontBufferAsTexture()
{
    // Points at shared storage whose picture changes with each tickBackBufferCopy(); it is null
    // before a successful init and after term.
    return sDisplay.mFrameCopy.mpMemory ? &sDisplay.mFrameCopy.mAsset : nullptr;
}

// Lays both off-screen buffers over the frame copy's memory, so filling them overwrites the copied
// frame. With a 640 x 480 copy of 614400 bytes, the first buffer of 320 x 480 takes 307200; scales
// of 1 and 1 need the other 307200 and fit, while 1.5 and 1 need 460800 and are refused.
bool QzHudDisplay::initOffScreenBuffer(float sx, float sy)
{
    ClTextureBuffer& copy = sDisplay.mFrameCopy;
    if (!copy.mpMemory)
    {
        return false;
    }
    const uint16_t half = uint16_t(ClDisplay::smHalfWidthInt);
    const uint16_t height = uint16_t(ClDisplay::smHeightInt);
    const uint32_t available = bufferSize(copy.mWidth, copy.mHeight);
    const uint32_t first = bufferSize(half, height);
    const float wide = std::trunc(float(half) * sx);
    const float high = std::trunc(float(height) * sy);
    // Buffer 2 is carved out of the frame copy right after buffer 1: it must fit there.
    const bool sized = wide >= 1.0f && high >= 1.0f && wide <= 1024.0f && high <= 1024.0f;
    // The size is converted to 16 bits only after its range was checked, as a negative or
    // oversized value would not survive the conversion.
    const uint32_t second = sized ? bufferSize(uint16_t(wide), uint16_t(high)) : 0;
    // The order matters: first > available is ruled out before the subtraction, which would
    // otherwise wrap around.
    if (!sized || first > available || second > available - first)
    {
        ClDevConsole::printf("QzHudDisplay: {rERROR}: an off-screen buffer of %.0f x %.0f does not fit the frame "
                             "copy\n",
                             wide, high);
        // Makes getOffScreenBufferAsTexture() answer null instead of a layout from an earlier
        // call.
        sDisplay.maOffScreen[1].mpMemory = nullptr;
        return false;
    }
    uint8_t* memory = static_cast<uint8_t*>(copy.mpMemory);
    setUp(sDisplay.maOffScreen[0], memory, half, height);
    setUp(sDisplay.maOffScreen[1], memory + first, uint16_t(wide), uint16_t(high));
    return sDisplay.maOffScreen[1].mpMemory != nullptr;
}

// Borrows the left half of the frame as a drawing surface. Its picture is saved in buffer 0, then
// the display is made to look half as wide, so 640 with half 320 becomes 320 with half 160, and
// HUD code lays itself out in that space.
void QzHudDisplay::setDrawToOffScreenBuffer()
{
    copyInto(sDisplay.maOffScreen[0]);
    // Saved before the lines below overwrite them. A second call without a restore in between
    // would save the halved widths, and the full ones would be lost.
    sDisplay.mSavedWidthInt = ClDisplay::smWidthInt;
    sDisplay.mSavedWidth = ClDisplay::smWidth;
    sDisplay.mSavedHalfWidthInt = ClDisplay::smHalfWidthInt;
    ClDisplay::smWidthInt = sDisplay.mSavedHalfWidthInt;
    ClDisplay::smWidth = float(sDisplay.mSavedHalfWidthInt);
    ClDisplay::smHalfWidthInt = sDisplay.mSavedHalfWidthInt / 2;
    GXSetViewport(0.0f, 0.0f, ClDisplay::smWidth, ClDisplay::smHeight, 0.0f, 1.0f);
    // Rectangles pushed for the full width no longer fit this surface, so the stack starts empty.
    resetScissor();
    ClDraw2D::setDefaultScissor();
}

ClTextureAsset* QzHudDisplay::getOffScreenBufferAsTexture()
{
    ClTextureBuffer& buffer = sDisplay.maOffScreen[1];
    if (!buffer.mpMemory)
    {
        return nullptr;
    }
    // Copies on each call, so the texture holds what has been drawn up to now. Call it before
    // restoreFrameBuffer(), which paints over that area.
    copyInto(buffer);
    return &buffer.mAsset;
}

void QzHudDisplay::restoreFrameBuffer()
{
    if (sDisplay.mSavedWidthInt > 0)
    {
        ClDisplay::smWidthInt = sDisplay.mSavedWidthInt;
        ClDisplay::smWidth = sDisplay.mSavedWidth;
        ClDisplay::smHalfWidthInt = sDisplay.mSavedHalfWidthInt;
        // Cleared so that a later call cannot put these widths back a second time.
        sDisplay.mSavedWidthInt = 0;
    }
    GXSetViewport(0.0f, 0.0f, ClDisplay::smWidth, ClDisplay::smHeight, 0.0f, 1.0f);
    resetScissor();
    ClDraw2D::setDefaultScissor();
    const ClTextureBuffer& saved = sDisplay.maOffScreen[0];
    // Drawn only after the widths, viewport and scissor are back, so the saved half returns at its
    // original size and place.
    if (saved.mpMemory)
    {
        drawBox(0.0f, 0.0f, float(saved.mWidth), float(saved.mHeight), ClColor{{255, 255, 255, 255}}, &saved.mAsset,
                DRAW_MODE_TEXTURE);
    }
}

void QzHudDisplay::hostReset()
{
    sDisplay.maScissors[0] = {};
    sDisplay.mScissorCount = 0;
    sDisplay.mIgnoredScissors = 0;
    termBackBufferCopy();
    // Forgets a pending switch without undoing it: a restoreFrameBuffer() after this leaves the
    // display widths as they are.
    sDisplay.mSavedWidthInt = 0;
}
