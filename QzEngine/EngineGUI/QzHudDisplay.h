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

    static float getDisplayWidth();
    static float getDisplayHeight();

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

    // The reference of DRAW_MODE_ALPHA_TEST for all later drawing.
    static void setReferenceAlpha(unsigned char alpha);
};
