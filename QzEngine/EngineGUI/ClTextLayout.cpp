/*
 * Finds where lines start and end by reading ahead and adding up glyph metrics in the current
 * style. Reading applies style markup to the shared stack, so markers are set on it along the way,
 * and unwinding to one undoes the markup read past the position handed back. The stack then
 * matches that position, and the next line can be read on from it.
 */
#include "QzEngine/EngineGUI/ClTextLayout.h"

#include <algorithm>

#include "QzEngine/EngineGUI/QzTextStyleManagement.h"

using Tsm = QzTextStyleManagement;

int ClTextLayout::isWordBreak(unsigned int codepoint, unsigned int previous)
{
    switch (codepoint)
    {
    case 0x09:
    case 0x0A:
    case 0x0C:
    case 0x0D:
    case 0x20:
        return 2;
    default:
        // The break is reported on the character after the hyphen: in "a-b" at the b. Two hyphens
        // in a row are not parted.
        return previous == '-' && codepoint != '-' ? 1 : 0;
    }
}

void ClTextLayout::getWordStart(const ClStringExpander& from, ClStringExpander& start,
                                ClStringExpander::Context* context) const
{
    start = from;
    ClStringExpander ahead;
    for (;;)
    {
        // Set again before each read, so the unwinding below undoes only the markup read with the
        // code point that ended the skipping.
        Tsm::setMarker(Tsm::MARKER_LOOK_AHEAD);
        const uint32_t c = start.getCodepoint(ahead, context);
        if (c == 0 || !ClUtf8Ptr::isWhitespace(c) || ClUtf8Ptr::isNewline(c))
        {
            break;
        }
        start = ahead;
    }
    Tsm::unwindMarker(Tsm::MARKER_LOOK_AHEAD);
}

void ClTextLayout::getLineBreak(const ClStringExpander& start, ClStringExpander& next, float maxWidth, float,
                                float& width, float& height, float& ascent, ClStringExpander::Context* context) const
{
    width = 0.0f;
    height = 0.0f;
    ascent = 0.0f;
    next = start;
    if (start.isNull())
    {
        return;
    }
    ClStringExpander cur = start;
    ClStringExpander lastBreak = start;
    float x = 0.0f;
    float widthAtBreak = 0.0f;
    uint32_t previous = 0;
    for (;;)
    {
        const ClStringExpander before = cur;
        Tsm::setMarker(Tsm::MARKER_LOOK_AHEAD);
        const uint32_t c = cur.getCodepointAndIncrement(context);
        if (c == 0)
        {
            next = before;
            Tsm::unwindMarker(Tsm::MARKER_LOOK_AHEAD);
            return;
        }
        const int kind = isWordBreak(c, previous);
        previous = c;
        if (kind == 1)
        {
            // This break lies before the character just read, so it needs the stack as it was
            // before that read, which the look-ahead marker holds.
            Tsm::copyMarker(Tsm::MARKER_LOOK_AHEAD, Tsm::MARKER_BREAK);
            lastBreak = before;
        }
        else if (kind == 2)
        {
            // White space belongs to the line it ends: the break lies after it, with the stack as
            // it is now.
            Tsm::setMarker(Tsm::MARKER_BREAK);
            lastBreak = cur;
        }
        float w = 0.0f;
        float advance = 0.0f;
        float glyphHeight = 0.0f;
        float lineHeight = 0.0f;
        float glyphAscent = 0.0f;
        if (kind != 0)
        {
            widthAtBreak = width;
            if (ClUtf8Ptr::isNewline(c))
            {
                // An empty line takes its height from the newline; otherwise the newline adds
                // nothing.
                if (height == 0.0f)
                {
                    Tsm::getGlyphMetrics(c, w, advance, glyphHeight, lineHeight, glyphAscent);
                    height = lineHeight;
                }
                next = cur;
                return;
            }
        }
        Tsm::getGlyphMetrics(c, w, advance, glyphHeight, lineHeight, glyphAscent);
        // A break beyond the start is required, so each wrapped line moves forward. With glyphs 10
        // wide and a limit of 40, "ab cd" overflows at d (30 + 10 for c fits, 40 + 10 does not);
        // the line ends after the space with the width 20 noted before it.
        if (mWrap != WRAP_OVERFLOW && x + w > maxWidth && lastBreak > start)
        {
            width = widthAtBreak;
            next = lastBreak;
            Tsm::unwindMarker(Tsm::MARKER_BREAK);
            return;
        }
        height = std::max(height, lineHeight);
        ascent = std::max(ascent, glyphAscent);
        width = std::max(width, x + w);
        x += advance;
    }
}
