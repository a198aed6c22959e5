#pragma once
#include <cstdint>

// The boot-ROM font of the OS stand-in: single-byte (Latin-1) characters in
// square cells on I4 texture sheets. The host's font is rasterised at build
// time from a packaged TrueType font.
struct OSFontHeader
{
    uint16_t mFirstChar;
    uint16_t mLastChar;
    // Index (from the first character) drawn for codes outside the font.
    uint16_t mInvalidChar;
    uint16_t mAscent;
    uint16_t mDescent;
    uint16_t mLeading;
    uint16_t mCellWidth;
    uint16_t mCellHeight;
    // Cells per sheet across and down, and the sheet's size in texels.
    uint16_t mSheetColumns;
    uint16_t mSheetRows;
    uint16_t mSheetWidth;
    uint16_t mSheetHeight;
    uint32_t mSheetSize;
    uint32_t mSheetCount;
    // Offsets from the header: one advance width a character, then the sheets
    // (32-byte aligned). Set by OSInitFont.
    uint32_t mWidthTable;
    uint32_t mSheetImage;
};

// What a buffer given to OSInitFont must hold, 32-byte aligned.
constexpr uint32_t OSFontBufferSize = 131360;

// Loads the font into `font`, a buffer of OSFontBufferSize bytes; false when
// the buffer is null or misaligned.
bool OSInitFont(OSFontHeader* font);
// The glyph of the first character of `string` in the last font loaded: its
// sheet, the cell's texel position in the sheet and the advance width. Returns
// the next character; null (and nothing written) before any font is loaded.
const char* OSGetFontTexture(const char* string, void** image, int32_t* x, int32_t* y, int32_t* width);

// Host: the same glyph looked up in the font as built in, which needs no
// loading (the stand-ins' own screens, the HOME menu, draw with it); the
// header gives the sheets' layout. Returns the next character.
const OSFontHeader& OSHostBuiltInFont();
const char* OSHostGetBuiltInGlyph(const char* string, const void** image, int32_t* x, int32_t* y, int32_t* width);
