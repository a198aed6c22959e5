/*
 * Collects diagnostic text while a frame is built and turns it into textured quads in one pass.
 * The print and printf forms copy their text into a fixed buffer in sData and put an entry on the
 * queue of the current font type. Drawing walks those queues type by type, interprets the colour
 * markup as it goes, and ends with a purge that empties everything for the next frame. The fonts
 * are big-endian blocks checked by loadBlock before any glyph is looked up, and the measuring
 * calls read the same glyph records as the drawing.
 */
#include "QzMachine/Dev/ClDevFont.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClGraphics.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "QzMath/QzBE.h"

extern const uint8_t gaDevFontSmallData[];
extern const uint32_t gaDevFontSmallDataSize;
extern const uint8_t gaDevFontData[];
extern const uint32_t gaDevFontDataSize;

namespace
{
// Laid directly over the start of a font block, so field order and sizes are the file format. Both
// offsets count from the start of the block.
struct ClFontHeader
{
    char maMagic[2];
    QzBE<uint16_t> mVersion;
    QzBE<uint32_t> mSize;
    QzBE<uint16_t> mOne;
    QzBE<uint16_t> mHeight;
    QzBE<uint32_t> mTableOffset;
    QzBE<uint32_t> mImageOffset;
};
static_assert(sizeof(ClFontHeader) == 20);

struct ClFontTable
{
    QzBE<uint32_t> mCount;
    QzBE<uint32_t> mFirst;
    QzBE<uint32_t> mCharacterOffset;
};
static_assert(sizeof(ClFontTable) == 12);

// The four floats are texture coordinates handed to GX as they are; width and height are the
// glyph's size in pixels, and the width is also its advance.
struct ClCharacter
{
    QzBE<float> mLeft;
    QzBE<float> mTop;
    QzBE<float> mRight;
    QzBE<float> mBottom;
    QzBE<uint16_t> mWidth;
    QzBE<uint16_t> mHeight;
};
static_assert(sizeof(ClCharacter) == 20);

// Codes 32 to 126, the printable ASCII range. loadBlock refuses a table with another range, so
// glyph() can index with these constants.
constexpr uint32_t scFirstCode = 32;
constexpr uint32_t scCodeCount = 95;

struct ClType
{
    // The three pointers point into the font block, which must outlive the type. A null header
    // marks a type that is not loaded.
    const ClFontHeader* mpHeader;
    const ClCharacter* mpCharacters;
    ClImageWii* mpImage;
    int mHeight;
    int mUseCount;
};

// One queued text. The pointer leads into sData.maText, so it holds good until the next purge lets
// that space be reused.
struct ClEntry
{
    int16_t mX;
    int16_t mY;
    const char* mpText;
};

struct ClData
{
    ClType maTypes[ClDevFont::scTypeCount];
    int mQueuedCount;
    int mStyle;
    // Maps a style to a font type. There is one style, so mStyle must stay 0; initialize points it
    // at type 1.
    int maStyleTypes[1];
    int mColorDepth;
    int mLastX;
    int mLastY;
    // Level 0 is the colour outside any tag, which leaves 15 levels for nested tags.
    ClColor maColorStack[ClDevFont::scColorDepth];
    ClColor maPalette[10];
    float mBlinkTimer;
    int mBlinkPhase;
    int maQueueCounts[ClDevFont::scTypeCount];
    // Each type has room for as many pointers as there are entries, so queue() needs no bound
    // check of its own here even if one type takes them all.
    ClEntry* maQueues[ClDevFont::scTypeCount][ClDevFont::scEntryCount];
    ClEntry maEntries[ClDevFont::scEntryCount];
    // Handed out downward from the end, so a frame's text is one run.
    int mTextUsed;
    char maText[ClDevFont::scTextSize];
    char maFormat[ClDevFont::scFormatSize];
    bool mbEntriesWarned;
    bool mbTextWarned;
};
ClData sData;

constexpr ClColor colour(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    ClColor result{};
    result.maRgba[0] = r;
    result.maRgba[1] = g;
    result.maRgba[2] = b;
    result.maRgba[3] = a;
    return result;
}

constexpr ClColor scDefault = colour(240, 240, 240);

ClType& currentType()
{
    return sData.maTypes[sData.maStyleTypes[sData.mStyle]];
}

// Null for a character the font lacks or a type that is not loaded. The cast through unsigned char
// turns bytes above 127 into 128 to 255, which the range check rejects. 'A' is 65 and gives record
// 33.
const ClCharacter* glyph(const ClType& type, char character)
{
    const auto code = uint32_t(static_cast<unsigned char>(character));
    if (!type.mpCharacters || code < scFirstCode || code >= scFirstCode + scCodeCount)
    {
        return nullptr;
    }
    return &type.mpCharacters[code - scFirstCode];
}

// The colour a tag selects; false leaves the level's colour as it was.
bool tagColor(char tag, ClColor& result)
{
    if (tag >= '0' && tag <= '9')
    {
        result = sData.maPalette[tag - '0'];
        return true;
    }
    // Setting bit 0x20 folds capitals onto small letters: 'R' (0x52) becomes 'r' (0x72).
    switch (tag | 0x20)
    {
    case 'r':
        result = colour(240, 32, 32);
        return true;
    case 'o':
        result = colour(240, 128, 0);
        return true;
    case 'y':
        result = colour(240, 240, 0);
        return true;
    case 'g':
        result = colour(0, 240, 0);
        return true;
    case 'b':
        result = colour(0, 0, 240);
        return true;
    case 'v':
        result = colour(240, 0, 240);
        return true;
    case 'c':
        result = colour(0, 240, 240);
        return true;
    case 'w':
        result = scDefault;
        return true;
    case 'a':
        result = colour(240, 240, 240, 32);
        return true;
    case 'd':
        result = colour(128, 128, 128);
        return true;
    case 'f':
        // Read while drawing, so the text blinks with the phase at draw time, not the one when it
        // was queued.
        result = colour(240, 240, 240, sData.mBlinkPhase ? 255 : 0);
        return true;
    default:
        return false;
    }
}

// Resets the unused levels too: a push with an unknown tag shows whatever its level already holds.
void resetColors()
{
    sData.mColorDepth = 0;
    for (ClColor& level : sData.maColorStack)
    {
        level = scDefault;
    }
}

// Emits the corners clockwise from the top left. Each vertex gives position, colour and texture
// coordinate, matching the vertex description that draw() sets up.
void quad(float x, float y, const ClCharacter& character, const ClColor& colour)
{
    const float right = x + float(character.mWidth.get());
    const float bottom = y + float(character.mHeight.get());
    const float u0 = character.mLeft.get();
    const float v0 = character.mTop.get();
    const float u1 = character.mRight.get();
    const float v1 = character.mBottom.get();
    const uint8_t r = colour.maRgba[0], g = colour.maRgba[1], b = colour.maRgba[2], a = colour.maRgba[3];
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    GXPosition3f32(x, y, 0.0f);
    GXColor4u8(r, g, b, a);
    GXTexCoord2f32(u0, v0);
    GXPosition3f32(right, y, 0.0f);
    GXColor4u8(r, g, b, a);
    GXTexCoord2f32(u1, v0);
    GXPosition3f32(right, bottom, 0.0f);
    GXColor4u8(r, g, b, a);
    GXTexCoord2f32(u1, v1);
    GXPosition3f32(x, bottom, 0.0f);
    GXColor4u8(r, g, b, a);
    GXTexCoord2f32(u0, v1);
    GXEnd();
}

// Draws one text and interprets its markup. The colour level lives in sData and is not reset here,
// so a tag left open carries on into the next entry drawn.
void drawEntry(const ClType& type, const ClEntry& entry, float alpha)
{
    const int height = type.mHeight;
    if (entry.mY + height <= 0 || entry.mY >= ClDisplay::smHeightInt)
    {
        return;
    }
    int x = entry.mX;
    for (const char* p = entry.mpText; *p; ++p)
    {
        if (*p == '\t')
        {
            const int offset = x - entry.mX;
            // Stops are measured from the entry's own x, not the screen's edge. An offset of 40
            // goes to (40 / 32 + 1) * 32 = 64, and an offset of exactly 32 also moves on to 64.
            x = entry.mX + (offset / ClDevFont::scTabSize + 1) * ClDevFont::scTabSize;
            continue;
        }
        // The position never moves left, so nothing after this point could be visible.
        if (x >= ClDisplay::smWidthInt)
        {
            break;
        }
        char character = *p;
        if (character == '}')
        {
            if (p[1] != '}')
            {
                // The comparison counts as 0 or 1, so a surplus closing brace leaves the level at
                // 0.
                sData.mColorDepth -= sData.mColorDepth > 0;
                continue;
            }
            ++p;
        }
        else if (character == '{')
        {
            if (p[1] != '{')
            {
                const char tag = p[1];
                // A lone brace at the end of the text: stepping over it would carry the loop past
                // the terminator.
                if (tag == '\0')
                {
                    break;
                }
                ++p;
                if (tag == '}')
                {
                    // An empty tag: the new level is left at once, so it acts as a pop.
                    sData.mColorDepth -= sData.mColorDepth > 0;
                    continue;
                }
                // Deeper tags than the stack holds replace the top colour.
                if (sData.mColorDepth < ClDevFont::scColorDepth - 1)
                {
                    ++sData.mColorDepth;
                }
                // The level has been pushed whether or not the tag is known, so the matching
                // closing brace still has something to pop.
                tagColor(tag, sData.maColorStack[sData.mColorDepth]);
                continue;
            }
            ++p;
        }
        else if (static_cast<unsigned char>(character) < 32)
        {
            continue;
        }
        // The left edge of the character, before its width is added; recorded even when the font
        // has no glyph for it.
        sData.mLastX = x;
        const ClCharacter* found = glyph(type, character);
        if (!found)
        {
            continue;
        }
        const int width = found->mWidth.get();
        // Spaces and glyphs wholly left of the screen need no quad but still advance x below.
        if (character != ' ' && x + width > 0)
        {
            ClColor tinted = sData.maColorStack[sData.mColorDepth];
            // Adding 0.5 rounds to nearest: 255 at half alpha gives 127.5 + 0.5 = 128. The factor
            // must lie between 0 and 1 for the result to fit a byte.
            tinted.maRgba[3] = uint8_t(float(tinted.maRgba[3]) * alpha + 0.5f);
            quad(float(x), float(entry.mY), *found, tinted);
        }
        x += width;
    }
    sData.mLastY = entry.mY;
}

// Copies the text, so the caller may reuse its buffer at once. Text that does not fit is dropped
// whole, before any counter changes, and reported once until the next purge.
void queue(int x, int y, const char* text)
{
    if (!text)
    {
        return;
    }
    if (sData.mQueuedCount >= ClDevFont::scEntryCount)
    {
        if (!sData.mbEntriesWarned)
        {
            ClDevConsole::printf("{rDevFont: more than %d texts this frame; the rest are dropped}\n",
                                 ClDevFont::scEntryCount);
            sData.mbEntriesWarned = true;
        }
        return;
    }
    const size_t length = std::strlen(text) + 1;
    // mTextUsed never exceeds scTextSize, so the difference is not negative and the cast is sound.
    // With 16380 bytes used, "abc" and its terminator still fit exactly.
    if (length > size_t(ClDevFont::scTextSize - sData.mTextUsed))
    {
        if (!sData.mbTextWarned)
        {
            ClDevConsole::printf("{rDevFont: more than %d bytes of text this frame; the rest are dropped}\n",
                                 ClDevFont::scTextSize);
            sData.mbTextWarned = true;
        }
        return;
    }
    sData.mTextUsed += int(length);
    // The first text of a frame, if 4 bytes long with its terminator, starts at 16384 - 4 = 16380;
    // the next one ends where it begins.
    char* copy = sData.maText + ClDevFont::scTextSize - sData.mTextUsed;
    std::memcpy(copy, text, length);
    ClEntry& entry = sData.maEntries[sData.mQueuedCount++];
    // Positions are narrowed to 16 bits, so coordinates must lie within -32768 to 32767.
    entry = ClEntry{int16_t(x), int16_t(y), copy};
    const int type = sData.maStyleTypes[sData.mStyle];
    sData.maQueues[type][sData.maQueueCounts[type]++] = &entry;
}

// The built-in types' blocks lie in console memory: when it starts again they
// are gone, and the font measures and draws nothing until it loads them again.
void forgetTypes()
{
    for (ClType& type : sData.maTypes)
    {
        type = ClType{};
    }
}

// False for an encoding error or an empty result, which leaves nothing to queue. A result too long
// for the buffer is cut to 255 characters and still counts as success.
bool formatText(const char* format, va_list arguments)
{
    // vsnprintf keeps a long result inside the buffer.
    const int written = std::vsnprintf(sData.maFormat, sizeof(sData.maFormat), format, arguments);
    return written > 0;
}
} // namespace

bool ClDevFont::initialize()
{
    OSHostAddArenaResetHook(forgetTypes);
    // Must come before the loads, which fill maTypes, and before the colours, which would
    // otherwise stay zeroed.
    sData = ClData{};
    sData.maStyleTypes[0] = 1;
    resetColors();
    for (ClColor& entry : sData.maPalette)
    {
        entry = scDefault;
    }
    // A type that fails to load is left empty: its text is skipped by draw() and its characters
    // measure 0.
    loadType(0, nullptr);
    loadType(1, nullptr);
    return true;
}

bool ClDevFont::loadType(int type, const char* name)
{
    if (type < 0 || type >= scTypeCount || name)
    {
        return false;
    }
    const uint8_t* data = type == 0 ? gaDevFontSmallData : gaDevFontData;
    const uint32_t size = type == 0 ? gaDevFontSmallDataSize : gaDevFontDataSize;
    // Program data lies in console memory below the arenas; the host copies it
    // there so that the glyph image can be relocated and bound like any other.
    void* block = OSAllocFromMEM1ArenaLo(size, 32);
    if (!block)
    {
        ClDevConsole::printf("{rDevFont: no memory for font type %d}\n", type);
        return false;
    }
    std::memcpy(block, data, size);
    return loadBlock(type, block, size);
}

// Clears the type first, so a refused block leaves it unloaded instead of keeping the old font.
// Each offset is checked before a pointer is formed from it. On success the type keeps pointers
// into the block, which must therefore stay in place.
bool ClDevFont::loadBlock(int type, void* block, uint32_t size)
{
    if (type < 0 || type >= scTypeCount || !block)
    {
        return false;
    }
    sData.maTypes[type] = ClType{};
    const auto* bytes = static_cast<uint8_t*>(block);
    const auto* header = static_cast<const ClFontHeader*>(block);
    auto refuse = [type](const char* why)
    {
        ClDevConsole::printf("{rDevFont: font type %d refused: %s}\n", type, why);
        return false;
    };
    if (size < sizeof(ClFontHeader) || header->maMagic[0] != 'F' || header->maMagic[1] != 'T')
    {
        return refuse("not an FT block");
    }
    if (header->mVersion.get() != 1)
    {
        return refuse("unknown version");
    }
    if (header->mSize.get() != size)
    {
        return refuse("block size does not match");
    }
    const int height = header->mHeight.get();
    if (height == 0 || height > 64)
    {
        return refuse("bad character height");
    }
    const uint32_t tableOffset = header->mTableOffset.get();
    // Testing the offset first keeps the subtraction from wrapping. In a block of 1000 bytes,
    // offset 990 leaves 10, too few for the 12-byte table.
    if (tableOffset > size || size - tableOffset < sizeof(ClFontTable))
    {
        return refuse("character table outside the block");
    }
    const auto* table = reinterpret_cast<const ClFontTable*>(bytes + tableOffset);
    if (table->mCount.get() != scCodeCount || table->mFirst.get() != scFirstCode)
    {
        return refuse("not the 95 characters from code 32");
    }
    const uint32_t characterOffset = table->mCharacterOffset.get();
    // Dividing the space left avoids a product or sum that could overflow; the 95 records need
    // 1900 bytes.
    if (characterOffset > size || (size - characterOffset) / sizeof(ClCharacter) < scCodeCount)
    {
        return refuse("character records outside the block");
    }
    const uint32_t imageOffset = header->mImageOffset.get();
    // With the block itself aligned to 32 bytes, as loadType allocates it, a multiple of 32 keeps
    // the image aligned too.
    if (imageOffset > size || size - imageOffset < sizeof(ClImageWii) || imageOffset % 32 != 0)
    {
        return refuse("glyph image outside the block");
    }
    const auto* characters = reinterpret_cast<const ClCharacter*>(bytes + characterOffset);
    for (uint32_t i = 0; i < scCodeCount; ++i)
    {
        if (characters[i].mWidth.get() > 64 || characters[i].mHeight.get() > 64)
        {
            return refuse("glyph larger than 64 pixels");
        }
    }
    auto* image = reinterpret_cast<ClImageWii*>(static_cast<uint8_t*>(block) + imageOffset);
    if (!image->initialize(size - imageOffset))
    {
        return refuse("bad glyph image");
    }
    // Filled in only after the last check, so a type with a header also has its characters and
    // image.
    sData.maTypes[type] = ClType{header, characters, image, height, 0};
    return true;
}

void ClDevFont::print(int x, int y, const char* text)
{
    queue(x, y, text);
}

void ClDevFont::print(float x, float y, const char* text)
{
    // Fractions are cut toward zero: 10.9 becomes 10 and -0.5 becomes 0.
    queue(int(x), int(y), text);
}

void ClDevFont::printf(float x, float y, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const bool any = formatText(format, arguments);
    va_end(arguments);
    if (any)
    {
        queue(int(x), int(y), sData.maFormat);
    }
}

void ClDevFont::printf(int x, int y, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const bool any = formatText(format, arguments);
    va_end(arguments);
    // Script text printed on screen comes through here: queue it like the float form.
    if (any)
    {
        queue(x, y, sData.maFormat);
    }
}

// Draws the queue of type 0 before that of type 1, so text of different types may not appear in
// the order it was queued.
void ClDevFont::draw(float alpha)
{
    ClGraphics::setState2d(true);
    // Drops whatever attributes earlier drawing enabled; a leftover one would make GX expect data
    // that quad() does not send.
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    for (int type = 0; type < scTypeCount; ++type)
    {
        const ClType& font = sData.maTypes[type];
        // Text for an unloaded type is passed over here and discarded by the purge below.
        if (sData.maQueueCounts[type] == 0 || !font.mpImage)
        {
            continue;
        }
        // Bound once per type, which is why the entries are queued by type.
        font.mpImage->set(0, 0);
        for (int i = 0; i < sData.maQueueCounts[type]; ++i)
        {
            drawEntry(font, *sData.maQueues[type][i], alpha);
        }
    }
    ClGraphics::setState2d(false);
    purge();
}

// Resets the counters and colours but not the palette. Old entries and text bytes remain until
// overwritten, so no entry pointer may be kept across this call.
void ClDevFont::purge()
{
    sData.mQueuedCount = 0;
    for (int& count : sData.maQueueCounts)
    {
        count = 0;
    }
    sData.mTextUsed = 0;
    sData.mbEntriesWarned = false;
    sData.mbTextWarned = false;
    resetColors();
}

void ClDevFont::tick(float seconds)
{
    sData.mBlinkTimer += seconds;
    if (sData.mBlinkTimer >= 0.5f)
    {
        // Starts again from zero without carrying the excess, so one long step of 1.3 seconds
        // flips the phase once.
        sData.mBlinkTimer = 0.0f;
        sData.mBlinkPhase ^= 1;
    }
}

void ClDevFont::beginDraw()
{
    for (ClType& type : sData.maTypes)
    {
        // The comparison adds 1 for a loaded type and 0 for an empty one.
        type.mUseCount += type.mpHeader != nullptr;
    }
}

void ClDevFont::endDraw()
{
    for (ClType& type : sData.maTypes)
    {
        // Stops at 0, so a type loaded between beginDraw and endDraw does not end up with a
        // negative count.
        type.mUseCount -= type.mUseCount > 0;
    }
}

int ClDevFont::getWidth(char character)
{
    const ClCharacter* found = glyph(currentType(), character);
    return found ? int(found->mWidth.get()) : 0;
}

// Sums the raw bytes in the current type: braces and tag letters count like other characters,
// while tabs and other control characters add 0. Null or empty text gives 0.
int ClDevFont::getStringWidth(const char* text)
{
    int width = 0;
    for (const char* p = text; p && *p; ++p)
    {
        width += getWidth(*p);
    }
    return width;
}

int ClDevFont::getHeight()
{
    const ClType& type = currentType();
    // The fallback keeps the height nonzero before a font is loaded; the console page divides by
    // it.
    return type.mpHeader ? type.mHeight : 15;
}

// Tags are resolved while drawing, so a change through this reference also affects text already
// queued, and it lasts until initialize.
ClColor& ClDevFont::getColor(char digit)
{
    return sData.maPalette[digit >= '0' && digit <= '9' ? digit - '0' : 0];
}

// Changed by drawing, not by print, which merely queues.
int ClDevFont::getLastCharacterX()
{
    return sData.mLastX;
}

int ClDevFont::getLastCharacterY()
{
    return sData.mLastY;
}

int ClDevFont::getUseCount(int type)
{
    return type >= 0 && type < scTypeCount ? sData.maTypes[type].mUseCount : 0;
}
