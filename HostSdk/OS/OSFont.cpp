/*
 * Lays the built-in font out in a caller's buffer and finds single characters in it. The buffer
 * holds the header, the width table and the sheets, in that order; spFont points to the one loaded
 * last, which must stay valid while OSGetFontTexture is used. The built-in lookup shares the glyph
 * arithmetic but reads the constant arrays directly.
 */
#include "HostSdk/OS/OSFont.h"

#include <cstring>

extern const OSFontHeader gOSFontHeader;
extern const uint8_t gaOSFontWidths[];
extern const uint8_t gaOSFontSheets[];

namespace
{
const OSFontHeader* spFont = nullptr;

uint32_t roundUp32(uint32_t value)
{
    return (value + 31u) & ~31u;
}
} // namespace

bool OSInitFont(OSFontHeader* font)
{
    if (!font || (reinterpret_cast<uintptr_t>(font) & 31u) != 0)
    {
        return false;
    }
    const uint32_t count = uint32_t(gOSFontHeader.mLastChar - gOSFontHeader.mFirstChar + 1);
    // The header is 40 bytes, so the widths start at 64; with 224 characters they would end at
    // 288, already a multiple of 32, and the sheets would start there.
    const uint32_t widths = roundUp32(sizeof(OSFontHeader));
    const uint32_t sheets = roundUp32(widths + count);
    *font = gOSFontHeader;
    font->mWidthTable = widths;
    font->mSheetImage = sheets;
    uint8_t* base = reinterpret_cast<uint8_t*>(font);
    std::memcpy(base + widths, gaOSFontWidths, count);
    std::memcpy(base + sheets, gaOSFontSheets, size_t(gOSFontHeader.mSheetSize) * gOSFontHeader.mSheetCount);
    spFont = font;
    return true;
}

namespace
{
// One character's glyph in a font whose width table and sheets lie at `widths` and `sheets`.
const char* glyph(const OSFontHeader& font, const uint8_t* widths, const uint8_t* sheets, const char* string,
                  const void** image, int32_t* x, int32_t* y, int32_t* width)
{
    const uint32_t code = static_cast<uint8_t>(*string);
    uint32_t index = code >= font.mFirstChar && code <= font.mLastChar ? code - font.mFirstChar : font.mInvalidChar;
    // Cells run left to right, then down, then on to the next sheet: with 8 columns and 4 rows,
    // index 37 is on sheet 1, column 5, row 0.
    const uint32_t perSheet = uint32_t(font.mSheetColumns) * font.mSheetRows;
    *image = sheets + size_t(index / perSheet) * font.mSheetSize;
    *x = int32_t((index % perSheet) % font.mSheetColumns) * font.mCellWidth;
    *y = int32_t((index % perSheet) / font.mSheetColumns) * font.mCellHeight;
    *width = widths[index];
    // At the terminator the pointer stays put, so a caller's loop cannot step past the end.
    return *string ? string + 1 : string;
}
} // namespace

const char* OSGetFontTexture(const char* string, void** image, int32_t* x, int32_t* y, int32_t* width)
{
    if (!spFont || !string)
    {
        return string;
    }
    const uint8_t* base = reinterpret_cast<const uint8_t*>(spFont);
    const void* sheet = nullptr;
    const char* next =
        glyph(*spFont, base + spFont->mWidthTable, base + spFont->mSheetImage, string, &sheet, x, y, width);
    *image = const_cast<void*>(sheet);
    return next;
}

const OSFontHeader& OSHostBuiltInFont()
{
    return gOSFontHeader;
}

const char* OSHostGetBuiltInGlyph(const char* string, const void** image, int32_t* x, int32_t* y, int32_t* width)
{
    return string ? glyph(gOSFontHeader, gaOSFontWidths, gaOSFontSheets, string, image, x, y, width) : string;
}
