#pragma once
#include <cstdint>

#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/QzBE.h"

struct ClImageWii;
class ClTextureAsset;
class InMemoryAllocator;

// A font bound over its file in place: the file's offsets become console
// addresses, each glyph sheet and the sheet of named glyphs (button icons)
// get a texture object, and glyphs are found by a masked bucket index and a
// short forward scan.
class ClFont final : public InPromptFont
{
public:
    static constexpr uint16_t scVersion = 6;
    static constexpr unsigned int scMaxSheets = 8;
    // The sheet index of a glyph on the named-glyph sheet.
    static constexpr uint8_t scNamedSheet = 100;
    static constexpr uint32_t scFirstNamed = 0xF000;
    static constexpr uint32_t scLastNamed = 0xF3FF;
    // What a name the font lacks, and unknown markup, show.
    static constexpr uint32_t scUnknownGlyph = 0xF3FF;

    struct ClGlyph
    {
        // The glyph's rectangle on its sheet, in texels.
        QzBE<int32_t> mLeft;
        QzBE<int32_t> mTop;
        QzBE<int32_t> mRight;
        QzBE<int32_t> mBottom;
        QzBE<uint16_t> mHeight;
        uint8_t mWidth;
        uint8_t mSheet; // 0-7, or scNamedSheet
        QzBE<uint16_t> mCodepoint;
        int8_t mXOffset; // pen to the rectangle's left
        int8_t mYOffset; // baseline up to the rectangle's top
        int8_t mAdvance;
        uint8_t maUnused[3];
    };
    static_assert(sizeof(ClGlyph) == 28);

    struct ClNamedGlyph
    {
        ClGlyph mGlyph;
        QzBE<uint32_t> mName; // SYMBOL
        uint8_t maUnused[60];
    };
    static_assert(sizeof(ClNamedGlyph) == 92);

    // The file's first 64 bytes; the bucket starts follow, offsets from the
    // glyph table.
    struct ClHeader
    {
        QzBE<uint16_t> mUnused0;
        QzBE<uint16_t> mVersion;
        QzBE<uint32_t> mUnused4;
        QzBE<uint16_t> mGlyphCount;
        QzBE<int16_t> mAscent;
        QzBE<int16_t> mDescent; // below the baseline, so negative
        QzBE<uint16_t> mSheetCount;
        QzBE<uint16_t> mNamedCount;
        QzBE<uint16_t> mBucketCount;
        QzBEAddr<ClGlyph> mpGlyphs;
        QzBEAddr<ClNamedGlyph> mpNamed;
        QzBEAddr<ClImageWii> mpNamedSheet;
        QzBEAddr<ClImageWii> mapSheets[scMaxSheets];
    };
    static_assert(sizeof(ClHeader) == 64);

    // Binds the `size` bytes of a font file: every count, offset, bucket start,
    // image and glyph sheet index is checked first, and a file that fails, or
    // that was bound already, is refused with a log line. The allocator gives
    // the texture objects.
    bool initialize(InMemoryAllocator* allocator, ClHeader* header, uint32_t size);

    // The glyph of a code point, or null.
    const ClGlyph* getCharacter(unsigned int codepoint) const;
    // The code point of the named glyph, or scUnknownGlyph.
    uint32_t getCodepointFromName(SYMBOL name) const override;

    const ClHeader* getHeader() const { return mpHeader; }
    int getAscent() const { return mpHeader ? mpHeader->mAscent.get() : 0; }
    int getDescent() const { return mpHeader ? mpHeader->mDescent.get() : 0; }
    unsigned int getSheetCount() const { return mSheetCount; }
    // Null beyond the sheet count.
    ClTextureAsset* getSheet(unsigned int index) const { return index < scMaxSheets ? mapSheets[index] : nullptr; }
    ClTextureAsset* getNamedSheet() const { return mpNamedSheet; }
    // The sheet a glyph is drawn from.
    ClTextureAsset* getSheetOf(const ClGlyph& glyph) const
    {
        return glyph.mSheet == scNamedSheet ? mpNamedSheet : getSheet(glyph.mSheet);
    }

private:
    bool check(const ClHeader* header, uint32_t size) const;
    ClTextureAsset* bindSheet(InMemoryAllocator* allocator, QzBEAddr<ClImageWii>& image, uint32_t size);
    bool refuse();

    ClHeader* mpHeader = nullptr;
    ClTextureAsset* mapSheets[scMaxSheets] = {};
    ClTextureAsset* mpNamedSheet = nullptr;
    const ClGlyph* mpGlyphEnd = nullptr;
    // What the checks found, kept so that lookups never read a count again.
    const ClGlyph* mpGlyphs = nullptr;
    const ClNamedGlyph* mpNamed = nullptr;
    const QzBE<uint32_t>* mpBuckets = nullptr;
    QzAddress mGlyphsAddress = 0;
    uint32_t mGlyphBytes = 0;
    uint32_t mBucketMask = 0;
    unsigned int mNamedCount = 0;
    unsigned int mSheetCount = 0;
};
