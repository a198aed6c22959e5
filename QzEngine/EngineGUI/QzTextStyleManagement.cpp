/*
 * Keeps a list of named styles and a small stack of resolved ones, and measures or draws single
 * glyphs with the entry on top. push copies the entry below and then overwrites what the style's
 * property mask names, so a getter reads one entry and never searches down the stack. Markers hold
 * stack indices, not copies, so unwinding restores the depth but not values changed since.
 * clearList, registerStyle and getByName take the mutex themselves; the stack and glyph functions
 * leave that to their caller.
 */
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"

#include "QzEngine/Assets/ClFontAsset.h"
#include "QzEngine/EngineGUI/Assets/ClFont.h"
#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/Graphics/ClDraw2D.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "QzMachine/Memory/ClMutex.h"

namespace
{
struct ClStyleEntry
{
    SYMBOL mName;
    // Borrowed: nothing here frees the style, so it must stay alive until clearList.
    const ClTextStyle* mpStyle;
};

// One fully resolved entry of the style stack.
struct ClResolvedStyle
{
    ClVector3d mColorModulation{1.0f, 1.0f, 1.0f};
    ClColor mColor{{255, 255, 255, 255}};
    const ClFont* mpFont = nullptr;
    float mAlphaModulation = 1.0f;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    float mBonusLeading = 0.0f;
    float mBonusKerning = 0.0f;
    float mStrokeWidth = 0.0f;
};

// Scales are given for a display of this many lines.
constexpr float scReferenceLines = 480.0f;
// An outline is drawn only for a stroke above this.
constexpr float scOutlineThreshold = 0.1f;

struct ClTextStyleData
{
    unsigned int mCount = 0;
    ClStyleEntry maEntries[QzTextStyleManagement::scMaxStyles] = {};
    // Entry 0 keeps the defaults and is never written.
    ClResolvedStyle maStack[QzTextStyleManagement::scStackDepth];
    // Index of the current entry. It is 0 only inside resetStack, so the defaults in entry 0 are
    // not modified through top().
    unsigned int mTop = 1;
    unsigned int maMarkers[QzTextStyleManagement::MARKER_COUNT] = {1, 1, 1, 1};
    ClMutex mMutex;
};
ClTextStyleData sStyles;

ClResolvedStyle& top()
{
    return sStyles.maStack[sStyles.mTop];
}
} // namespace

// The list changes under the mutex: the loading screen measures text while
// the tables load.
void QzTextStyleManagement::clearList()
{
    lock();
    sStyles.mCount = 0;
    unlock();
}

bool QzTextStyleManagement::registerStyle(const ClHashedString& name, const ClTextStyle* style)
{
    lock();
    // Releases the mutex on both ways out, the refusal and the normal return.
    struct Unlock
    {
        ~Unlock() { QzTextStyleManagement::unlock(); }
    } unlockAtEnd;
    if (sStyles.mCount >= scMaxStyles)
    {
        ClDevConsole::printf("QzTextStyleManagement: {yWARNING}: no room for another text style\n");
        return false;
    }
    sStyles.maEntries[sStyles.mCount++] = {name.getSymbol(), style};
    return true;
}

const ClTextStyle* QzTextStyleManagement::getByName(SYMBOL name)
{
    const ClTextStyle* found = nullptr;
    lock();
    for (unsigned int i = 0; i < sStyles.mCount && !found; ++i)
    {
        if (sStyles.maEntries[i].mName == name)
        {
            found = sStyles.maEntries[i].mpStyle;
        }
    }
    unlock();
    return found;
}

const ClTextStyle* QzTextStyleManagement::getByName(const char* name)
{
    return getByName(QzMakeSymbol(name));
}

unsigned int QzTextStyleManagement::getCount()
{
    return sStyles.mCount;
}

void QzTextStyleManagement::push(const ClTextStyle* style)
{
    // Indices run from 0 to 7, so six pushes fit above the base style at 1; a seventh leaves the
    // stack as it is.
    if (sStyles.mTop + 1 >= scStackDepth)
    {
        return;
    }
    // Bound before mTop moves: taken after the increment, it would be the new entry itself and
    // nothing would be inherited.
    const ClResolvedStyle& below = top();
    ClResolvedStyle& entry = sStyles.maStack[++sStyles.mTop];
    entry = below;
    // A null style gives an empty mask, which leaves the entry an exact copy of the one below.
    const int mask = style ? style->getPropertyMask() : 0;
    if (mask & ClTextStyle::PROPERTY_SCALE)
    {
        // Replaces the inherited scale instead of multiplying it. A style scale of 0.5 on a
        // display 960 high gives 0.5 * (960 / 480) = 1.0, for both axes.
        entry.mScaleX = style->getScale() * (QzHudDisplay::getDisplayHeight() / scReferenceLines);
        entry.mScaleY = entry.mScaleX;
    }
    if (mask & ClTextStyle::PROPERTY_COLOR)
    {
        entry.mColor = style->getColor();
    }
    if (mask & ClTextStyle::PROPERTY_BONUS_KERNING)
    {
        entry.mBonusKerning = style->getBonusKerning();
    }
    if (mask & ClTextStyle::PROPERTY_BONUS_LEADING)
    {
        entry.mBonusLeading = style->getBonusLeading();
    }
    if (mask & ClTextStyle::PROPERTY_STROKE_WIDTH)
    {
        entry.mStrokeWidth = style->getStrokeWidth();
    }
    if (mask & ClTextStyle::PROPERTY_MODULATION)
    {
        // Unlike the other properties, modulation accumulates: 0.5 pushed above 0.5 gives 0.25.
        const ClVector3d& factors = style->getColorModulation();
        entry.mColorModulation = ClVector3d(entry.mColorModulation.x * factors.x, entry.mColorModulation.y * factors.y,
                                            entry.mColorModulation.z * factors.z);
        entry.mAlphaModulation *= style->getAlphaModulation();
    }
    if (mask & ClTextStyle::PROPERTY_FONT)
    {
        // No such font: the development font measures and draws.
        InAssetRetriever* retriever = InAssetRetriever::smpRetriever;
        // A font that is not found sets null over the inherited font, so the text does not fall
        // back to the font of the entry below.
        const ClFontAsset* asset = retriever ? retriever->getFont(style->getFontSymbol()) : nullptr;
        entry.mpFont = asset ? asset->getFont() : nullptr;
    }
}

void QzTextStyleManagement::pop()
{
    if (sStyles.mTop > 1)
    {
        --sStyles.mTop;
    }
}

void QzTextStyleManagement::resetStack(const ClTextStyle* style)
{
    // From 0, push copies the defaults into entry 1, so nothing is left over from the previous
    // text. It cannot be refused here, and every marker becomes 1.
    sStyles.mTop = 0;
    push(style);
    for (unsigned int& marker : sStyles.maMarkers)
    {
        marker = sStyles.mTop;
    }
}

void QzTextStyleManagement::setMarker(eMarker marker)
{
    sStyles.maMarkers[marker] = sStyles.mTop;
}

void QzTextStyleManagement::unwindMarker(eMarker marker)
{
    // This can raise the top as well as lower it: popped entries stay in the array, so a marker at
    // 3 brings entry 3 back after pops to 1, as long as no push has overwritten it.
    sStyles.mTop = sStyles.maMarkers[marker];
}

void QzTextStyleManagement::copyMarker(eMarker from, eMarker to)
{
    sStyles.maMarkers[to] = sStyles.maMarkers[from];
}

void QzTextStyleManagement::modulateAlpha(float factor)
{
    // Changes the top entry only: later pushes inherit the result, and a pop returns to the
    // unchanged entry below.
    top().mAlphaModulation *= factor;
}

void QzTextStyleManagement::modulateColor(const ClVector3d& factors)
{
    ClVector3d& m = top().mColorModulation;
    m = ClVector3d(m.x * factors.x, m.y * factors.y, m.z * factors.z);
}

float QzTextStyleManagement::getScaleX()
{
    return top().mScaleX;
}

float QzTextStyleManagement::getScaleY()
{
    return top().mScaleY;
}

float QzTextStyleManagement::getBonusLeading()
{
    return top().mBonusLeading;
}

float QzTextStyleManagement::getBonusKerning()
{
    return top().mBonusKerning;
}

float QzTextStyleManagement::getStrokeWidth()
{
    return top().mStrokeWidth;
}

const ClFont* QzTextStyleManagement::getFont()
{
    return top().mpFont;
}

const ClColor& QzTextStyleManagement::getColor()
{
    return top().mColor;
}

const ClVector3d& QzTextStyleManagement::getColorModulation()
{
    return top().mColorModulation;
}

float QzTextStyleManagement::getAlphaModulation()
{
    return top().mAlphaModulation;
}

unsigned int QzTextStyleManagement::getDepth()
{
    return sStyles.mTop - 1;
}

bool QzTextStyleManagement::getGlyphMetrics(unsigned int codepoint, float& width, float& advance, float& height,
                                            float& lineHeight, float& ascent)
{
    const ClResolvedStyle& style = top();
    if (const ClFont* font = style.mpFont)
    {
        const ClFont::ClGlyph* glyph = font->getCharacter(codepoint);
        if (!glyph)
        {
            // A loaded font that lacks the glyph gives it no room at all; the development font
            // steps in only when the style has no font.
            width = advance = height = lineHeight = ascent = 0.0f;
            return false;
        }
        width = float(glyph->mWidth) * style.mScaleX;
        height = float(glyph->mHeight.get()) * style.mScaleY;
        // Kerning is in font units and added before scaling: advance 10 with kerning 2 at scale
        // 1.5 gives 18.
        advance = style.mScaleX * (float(glyph->mAdvance) + style.mBonusKerning);
        // The descent is subtracted, so a negative one adds height: ascent 20 and descent -5 give
        // 25 before leading and scale.
        lineHeight = style.mScaleY * (float(font->getAscent() - font->getDescent()) + style.mBonusLeading);
        ascent = float(font->getAscent()) * style.mScaleY;
        return true;
    }
    // Without a font the development font measures: it knows printable ASCII
    // only, anything else is taken as a space.
    const char character = codepoint >= 32 && codepoint <= 127 ? char(codepoint) : ' ';
    // These sizes ignore the style's scale, kerning and leading. The outputs are filled although
    // the result is false.
    width = float(ClDevFont::getWidth(character));
    advance = width;
    height = float(ClDevFont::getHeight());
    lineHeight = height;
    ascent = 0.0f;
    return false;
}

const ClTextureAsset* QzTextStyleManagement::renderGlyph(unsigned int codepoint, float& x, float y,
                                                        const ClTextureAsset* bound)
{
    const ClResolvedStyle& style = top();
    const ClFont::ClGlyph* glyph = style.mpFont ? style.mpFont->getCharacter(codepoint) : nullptr;
    if (!glyph)
    {
        // The pen stays where it is, which agrees with the zero advance getGlyphMetrics gives for
        // a glyph the font lacks.
        return nullptr;
    }
    const ClTextureAsset* sheet = style.mpFont->getSheetOf(*glyph);
    const bool named = glyph->mSheet == ClFont::scNamedSheet;
    // One pass draws the glyphs of one sheet. Those on other sheets still move the pen, so each
    // pass puts its glyphs in the same places.
    if (sheet == bound)
    {
        const float left = x + float(glyph->mXOffset) * style.mScaleX;
        // The offset goes up from the baseline, and y grows downwards: baseline 100, offset 20 and
        // height 24 at scale 1 span 80 to 104.
        const float top = y - float(glyph->mYOffset) * style.mScaleY;
        const float right = left + float(glyph->mWidth) * style.mScaleX;
        const float bottom = top + float(glyph->mHeight.get()) * style.mScaleY;
        const float u0 = float(glyph->mLeft.get());
        const float v0 = float(glyph->mTop.get());
        const float u1 = float(glyph->mRight.get());
        const float v1 = float(glyph->mBottom.get());
        const auto quad = [&](float dx, float dy, const ClColor& colour) {
            ClDraw2D::texturedSpriteChain({left + dx, top + dy, u0, v0, colour},
                                          {right + dx, bottom + dy, u1, v1, colour});
        };
        const ClColor& c = style.mColor;
        if (style.mStrokeWidth > scOutlineThreshold && !named)
        {
            // The inverted text colour at half its alpha: opaque white gets a black outline of
            // alpha 127. Colour modulation does not reach it, alpha modulation does.
            const ClColor outline{{uint8_t(255 - c.maRgba[0]), uint8_t(255 - c.maRgba[1]), uint8_t(255 - c.maRgba[2]),
                                   uint8_t(float(c.maRgba[3]) * 0.5f * style.mAlphaModulation)}};
            const float sx = style.mScaleX * style.mStrokeWidth;
            const float sy = style.mScaleY * style.mStrokeWidth;
            // Four copies shifted diagonally go down first so that the glyph covers their middle.
            // Stroke 2 at scale 1.5 shifts them by 3.
            quad(-sx, -sy, outline);
            quad(sx, -sy, outline);
            quad(-sx, sy, outline);
            quad(sx, sy, outline);
        }
        if (named)
        {
            // Icons keep their own colours.
            quad(0.0f, 0.0f, ClColor{{255, 255, 255, uint8_t(255.0f * style.mAlphaModulation)}});
        }
        else
        {
            // Each product must stay within 0 to 255, since converting a float outside the range
            // of uint8_t is undefined; 200 * 0.5 gives 100.
            const ClVector3d& m = style.mColorModulation;
            quad(0.0f, 0.0f,
                 ClColor{{uint8_t(float(c.maRgba[0]) * m.x), uint8_t(float(c.maRgba[1]) * m.y),
                          uint8_t(float(c.maRgba[2]) * m.z), uint8_t(float(c.maRgba[3]) * style.mAlphaModulation)}});
        }
    }
    // The same formula as the advance in getGlyphMetrics; if they differed, drawn text would not
    // match its measured width.
    x += style.mScaleX * (float(glyph->mAdvance) + style.mBonusKerning);
    return sheet == bound ? nullptr : sheet;
}

void QzTextStyleManagement::lock()
{
    sStyles.mMutex.lock();
}

void QzTextStyleManagement::unlock()
{
    sStyles.mMutex.unlock();
}
