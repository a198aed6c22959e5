#pragma once
#include "QzMath/ClColor.h"
#include "QzMath/ClHashedString.h"
#include "QzMath/ClVector3d.h"

class ClFont;
class ClTextStyle;
class ClTextureAsset;

// The named text styles, filled from the text-style table, and the style stack
// that text is measured and drawn in: entry 1 is the base style of a text,
// pushes above it inherit what the pushed style does not set. Four markers
// save the stack's top while the layout looks ahead. Whoever measures or
// draws text holds the text-style mutex throughout (the loading screen draws
// from its own thread).
class QzTextStyleManagement
{
public:
    static constexpr unsigned int scMaxStyles = 33;
    static constexpr unsigned int scStackDepth = 8;

    enum eMarker
    {
        MARKER_LINE = 0, // the start of the line being drawn
        MARKER_LOOK_AHEAD = 1,
        MARKER_BREAK = 2, // the last place the line may break
        MARKER_SPARE = 3,
        MARKER_COUNT = 4
    };

    static void clearList();
    // False (logged) when the registry is full; a name given twice keeps the first.
    static bool registerStyle(const ClHashedString& name, const ClTextStyle* style);
    static const ClTextStyle* getByName(const char* name);
    static const ClTextStyle* getByName(SYMBOL name);
    static unsigned int getCount();

    // A null style inherits everything. Refused at the top of the stack.
    static void push(const ClTextStyle* style);
    // Never below the base style.
    static void pop();
    // The base style resolved against the defaults; every marker at it.
    static void resetStack(const ClTextStyle* style);
    static void setMarker(eMarker marker);
    static void unwindMarker(eMarker marker);
    static void copyMarker(eMarker from, eMarker to);
    static void modulateAlpha(float factor);
    static void modulateColor(const ClVector3d& factors);

    static float getScaleX();
    static float getScaleY();
    static float getBonusLeading();
    static float getBonusKerning();
    static float getStrokeWidth();
    // Null when the style names no font that is loaded: text then takes the
    // development font.
    static const ClFont* getFont();
    static const ClColor& getColor();
    static const ClVector3d& getColorModulation();
    static float getAlphaModulation();
    // Stack entries above the base style (0 right after resetStack).
    static unsigned int getDepth();

    // The op of a markup code point (U+E000..U+EFFF): its low 8 bits; else 0.
    static unsigned int getMarkupOp(unsigned int codepoint)
    {
        return codepoint >= 0xE000 && codepoint <= 0xEFFF ? codepoint & 0xFF : 0;
    }

    // Width, advance, height, line height and ascent of a code point in the
    // current style; true only when the current font has the glyph.
    static bool getGlyphMetrics(unsigned int codepoint, float& width, float& advance, float& height, float& lineHeight,
                                float& ascent);

    // Draws the glyph at the pen (x, the baseline y) when it lies on the bound
    // sheet, and advances the pen either way. Answers the glyph's sheet when
    // that is another one, for a later pass; null otherwise.
    static const ClTextureAsset* renderGlyph(unsigned int codepoint, float& x, float y, const ClTextureAsset* bound);

    static void lock();
    static void unlock();
};
