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

const char* OSGetFontTexture(const char* string, void** image, int32_t* x, int32_t* y, int32_t* width)
{
    if (!spFont || !string)
    {
        return string;
    }
    const uint32_t code = static_cast<uint8_t>(*string);
    uint32_t index =
        code >= spFont->mFirstChar && code <= spFont->mLastChar ? code - spFont->mFirstChar : spFont->mInvalidChar;
    const uint32_t perSheet = uint32_t(spFont->mSheetColumns) * spFont->mSheetRows;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(spFont);
    *image = const_cast<uint8_t*>(base + spFont->mSheetImage + size_t(index / perSheet) * spFont->mSheetSize);
    *x = int32_t((index % perSheet) % spFont->mSheetColumns) * spFont->mCellWidth;
    *y = int32_t((index % perSheet) / spFont->mSheetColumns) * spFont->mCellHeight;
    *width = base[spFont->mWidthTable + index];
    return *string ? string + 1 : string;
}
