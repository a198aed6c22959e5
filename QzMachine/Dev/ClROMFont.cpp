/*
 * Draws formatted text at once with the boot-ROM font, one textured quad per visible glyph. The
 * first printf() loads the font, and each call then formats into a fixed buffer, remembers text
 * and position for the host queries, and switches the 2D state on for the glyphs and off after
 * them. The pen moves in sixteenths of a pixel.
 */
#include "QzMachine/Dev/ClROMFont.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSError.h"
#include "HostSdk/OS/OSFont.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClGraphics.h"
#include "QzMachine/Memory/ClMemoryArena1.h"

namespace
{
struct ClROMFontData
{
    OSFontHeader* mpFont = nullptr;
    // In sixteenths of a pixel: glyphs are drawn at three quarters of their
    // cell, one pixel closer than their advance.
    int mGlyphSize = 0;
    int mSpacing = 0;
    char maLast[ClROMFont::scTextSize] = {};
    int mX = 0;
    int mY = 0;
};
ClROMFontData sData;

// The font stays in arena 1's permanent end once loaded.
void loadFont()
{
    if (sData.mpFont)
    {
        return;
    }
    void* buffer = ClMemoryArena1::permanentAllocate(OSFontBufferSize, 32);
    if (!buffer)
    {
        OSPanic(__FILE__, __LINE__, "Ins. memory to load ROM font.");
    }
    if (!OSInitFont(static_cast<OSFontHeader*>(buffer)))
    {
        OSPanic(__FILE__, __LINE__, "ROM font is available in boot ROM ver 0.8 or later.");
    }
    sData.mpFont = static_cast<OSFontHeader*>(buffer);
    // Three quarters of the cell times 16 is a factor of 12: a 24-pixel cell gives 288 sixteenths,
    // or 18 pixels.
    sData.mGlyphSize = sData.mpFont->mCellWidth * 12;
    sData.mSpacing = -16;
}

void setDrawState()
{
    ClGraphics::setState2d(true);
    // Depth is neither tested nor written, so the text covers whatever the frame drew before it.
    GXSetZMode(false, GX_ALWAYS, false);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetTevOp(GX_TEVSTAGE0, GX_REPLACE);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    // Four fraction bits make 16 units one pixel, the scale of the pen.
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_S16, 4);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
}

int16_t fixed(int value)
{
    // Clamped, because a plain cast would wrap a large coordinate to the opposite sign; 32767 is
    // just under 2048 pixels.
    return static_cast<int16_t>(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
}
} // namespace

int ClROMFont::printf(short x, short y, short z, const char* format, ...)
{
    loadFont();
    char text[scTextSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    std::memcpy(sData.maLast, text, sizeof(text));
    sData.mX = x;
    sData.mY = y;

    const OSFontHeader& font = *sData.mpFont;
    const int size = sData.mGlyphSize;
    const int advanceUnit = font.mCellWidth;
    const int right = int(ClDisplay::smWidthInt) * 16;
    int penX = x * 16;
    int penY = y * 16;
    const int depth = z * 16;
    const void* bound = nullptr;
    GXTexObj sheet;
    setDrawState();
    for (const char* p = text; *p;)
    {
        if (*p == '\n')
        {
            penX = x * 16;
            // Scales the leading like the glyphs: 24 in a 24-pixel cell gives 24 * 288 / 24 = 288
            // sixteenths. Multiplying first keeps the fraction from being lost.
            penY += font.mLeading * size / advanceUnit;
            ++p;
            continue;
        }
        if (*p == '\t')
        {
            const int stop = 8 * (size + sData.mSpacing);
            // Stops lie eight full advances apart, counted from x. With a 24-pixel cell that is 8
            // * (288 - 16) = 2176 sixteenths: a pen 500 past x moves to 2176, and one exactly on a
            // stop moves to the next.
            penX = x * 16 + ((penX - x * 16) / stop + 1) * stop;
            ++p;
            continue;
        }
        void* image = nullptr;
        int32_t cellX = 0, cellY = 0, width = 0;
        p = OSGetFontTexture(p, &image, &cellX, &cellY, &width);
        if (penX + size > right)
        {
            // Whole characters only: the rest of this line is not drawn.
            while (*p && *p != '\n')
            {
                ++p;
            }
            // A newline is left for the loop, which then moves the pen to the next line.
            continue;
        }
        // Glyphs on the same sheet share one loaded texture, so it is set up again only when the
        // image changes.
        if (image != bound)
        {
            GXInitTexObj(&sheet, image, font.mSheetWidth, font.mSheetHeight, GX_TF_I4, GX_CLAMP, GX_CLAMP, false);
            GXInitTexObjLOD(&sheet, GX_NEAR, GX_NEAR, 0.0f, 0.0f, 0.0f, false, false, GX_ANISO_1);
            GXLoadTexObj(&sheet, GX_TEXMAP0);
            bound = image;
        }
        const float u0 = float(cellX) / float(font.mSheetWidth);
        const float v0 = float(cellY) / float(font.mSheetHeight);
        const float u1 = float(cellX + font.mCellWidth) / float(font.mSheetWidth);
        const float v1 = float(cellY + font.mCellHeight) / float(font.mSheetHeight);
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        GXPosition3s16(fixed(penX), fixed(penY), fixed(depth));
        GXTexCoord2f32(u0, v0);
        GXPosition3s16(fixed(penX + size), fixed(penY), fixed(depth));
        GXTexCoord2f32(u1, v0);
        GXPosition3s16(fixed(penX + size), fixed(penY + size), fixed(depth));
        GXTexCoord2f32(u1, v1);
        GXPosition3s16(fixed(penX), fixed(penY + size), fixed(depth));
        GXTexCoord2f32(u0, v1);
        GXEnd();
        // The quad has the full cell size, but the pen moves by the glyph's own width: 12 in a
        // 24-pixel cell gives 288 * 12 / 24 - 16 = 128 sixteenths, 8 pixels.
        penX += size * width / advanceUnit + sData.mSpacing;
    }
    ClGraphics::setState2d(false);
    return (penX + 15) / 16;
}

const char* ClROMFont::hostGetLastText()
{
    return sData.maLast;
}

void ClROMFont::hostGetLastPosition(int& x, int& y)
{
    x = sData.mX;
    y = sData.mY;
}

void ClROMFont::hostReset()
{
    // A test's arenas start afresh: the font is loaded again on first use.
    sData = ClROMFontData();
}
