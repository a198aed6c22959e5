#pragma once
#include "QzEngine/EngineGUI/ClHudVertex.h"
#include "QzEngine/EngineGUI/ClStringExpander.h"

class ClTextureAsset;

// The 2D drawing every widget draws through: display pixels from the top
// left, boxes and strips, plain or textured, in one of five draw modes. Used by
// the main thread and by the loading screen's thread, never at once.
class QzHudDisplay
{
public:
    enum eDrawMode
    {
        DRAW_MODE_TEXTURE = 0,
        DRAW_MODE_TEXTURE_NO_ALPHA = 1,
        DRAW_MODE_ALPHA_MASK = 2,
        DRAW_MODE_DEST_ALPHA_BLEND = 3,
        DRAW_MODE_ALPHA_TEST = 4,
    };
    // How strips share a bound texture; the same on this host.
    enum eTextureSharingMode
    {
        TEXTURE_SHARING_NONE = 0,
        TEXTURE_SHARING_BEGIN = 1,
        TEXTURE_SHARING_CONTINUE = 2,
        TEXTURE_SHARING_END = 3,
    };

    static constexpr unsigned int scScissorCount = 10;

    static float getDisplayWidth();
    static float getDisplayHeight();
    // The title-safe zone in pixels, and as fractions of the display.
    static float getResolvedSafeZoneLeftEdge();
    static float getResolvedSafeZoneTopEdge();
    static float getResolvedSafeZoneRightEdge();
    static float getResolvedSafeZoneBottomEdge();
    static float getSafeZoneLeftEdge();
    static float getSafeZoneTopEdge();
    static float getSafeZoneWidth();
    static float getSafeZoneHeight();
    static float getSafeZoneAspectRatio();
    // The letterbox inset over the height; 0 unless letterboxed.
    static float getLetterBoxRatio();

    // From the top-left vertex to the bottom-right one. A texture without an
    // image draws nothing.
    static void drawBox(const ClHudVertex& topLeft, const ClHudVertex& bottomRight, const ClTextureAsset* texture,
                        eDrawMode mode);
    static void drawBox(float left, float top, float right, float bottom, const ClColor& colour,
                        const ClTextureAsset* texture, eDrawMode mode);

    // A triangle strip of `count` vertices; vertices beyond the count are dropped.
    static void beginStrip(unsigned int count, ClTextureAsset* texture, eDrawMode mode,
                           eTextureSharingMode sharing = TEXTURE_SHARING_NONE);
    static void stripVertex(const ClHudVertex& vertex);
    static void endStrip(eTextureSharingMode sharing = TEXTURE_SHARING_NONE);

    // The text from `from` up to `to` in the current text style, the pen at x
    // and the baseline at y. Without a font with glyph sheets it is printed in
    // the development font, top left at (x, y).
    static void drawString(float x, float y, const ClStringExpander& from, const ClStringExpander& to,
                           ClStringExpander::Context* context);

    // What the console's drawing does per sheet of a font.
    struct platform
    {
        // Begins a textured sprite chain on the sheet's image.
        static void setFontSheet(const ClTextureAsset* sheet);
        static void unsetFontSheet(const ClTextureAsset* sheet);
    };

    // The reference of DRAW_MODE_ALPHA_TEST for all later drawing.
    static void setReferenceAlpha(unsigned char alpha);

    // One pixel wide, the ends rounded to whole pixels.
    static void drawLine(float x0, float y0, float x1, float y1, const ClColor& colour);

    // The active scissor is the intersection of the stack with the display.
    // Pushes beyond ten are counted, not stored, so that pops balance.
    static void pushScissor(unsigned int left, unsigned int top, unsigned int right, unsigned int bottom);
    static void popScissor();
    // Empties the stack; the active scissor stays.
    static void resetScissor();

    // With a camera active: the depth buffer to its nearest, nothing else drawn.
    static void clearDepthBuffer();

    // A display-sized RGB565 copy of the frame, in the current memory frame.
    static void initBackBufferCopy();
    static void tickBackBufferCopy();
    // Forgets the copy (its memory is the caller's frame).
    static void termBackBufferCopy();
    static ClTextureAsset* getFrontBufferAsTexture();
    static void releaseFrontBuffer() {}

    // Drawing a part of the HUD into a texture, inside the frame copy's
    // memory: buffer 1 saves the left half of the frame, buffer 2 of
    // (half width x sx) by (height x sy) receives the drawing. A buffer 2 that
    // does not fit beside buffer 1 is refused (false).
    static bool initOffScreenBuffer(float sx, float sy);
    static void setDrawToOffScreenBuffer();
    // Null while buffer 2 is not set up.
    static ClTextureAsset* getOffScreenBufferAsTexture();
    static void restoreFrameBuffer();

    // Host tests: no copy, no buffers, no scissors.
    static void hostReset();

    // Host tests: told every strip call as it is made (before it is drawn);
    // null stops it.
    class HostStripObserver
    {
    public:
        virtual void onBeginStrip(unsigned int count, const ClTextureAsset* texture, eDrawMode mode,
                                  eTextureSharingMode sharing) = 0;
        virtual void onStripVertex(const ClHudVertex& vertex) = 0;
        virtual void onEndStrip(eTextureSharingMode sharing) = 0;

    protected:
        ~HostStripObserver() = default;
    };
    static void hostSetStripObserver(HostStripObserver* observer);
};
