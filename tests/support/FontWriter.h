#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Field offsets of a font file (version 6): a 64-byte header, the bucket
// starts, the glyph table (28-byte records), the named-glyph table (92-byte
// records) and the sheet images. Offsets count from the header's first byte;
// bucket starts from the glyph table.
namespace FontOffsets
{
constexpr uint32_t kVersion = 0x02;
constexpr uint32_t kGlyphCount = 0x08;
constexpr uint32_t kAscent = 0x0A;
constexpr uint32_t kDescent = 0x0C;
constexpr uint32_t kSheetCount = 0x0E;
constexpr uint32_t kNamedCount = 0x10;
constexpr uint32_t kBucketCount = 0x12;
constexpr uint32_t kGlyphs = 0x14;
constexpr uint32_t kNamed = 0x18;
constexpr uint32_t kNamedSheet = 0x1C;
constexpr uint32_t kSheets = 0x20;
constexpr uint32_t kBuckets = 0x40;
constexpr uint32_t kHeaderSize = 0x40;
constexpr uint32_t kGlyphSize = 28;
constexpr uint32_t kNamedSize = 92;
// Inside a glyph record.
constexpr uint32_t kGlyphHeight = 0x10;
constexpr uint32_t kGlyphWidth = 0x12;
constexpr uint32_t kGlyphSheet = 0x13;
constexpr uint32_t kGlyphCodepoint = 0x14;
constexpr uint32_t kGlyphXOffset = 0x16;
constexpr uint32_t kGlyphYOffset = 0x17;
constexpr uint32_t kGlyphAdvance = 0x18;
// Inside a named-glyph record, after its glyph.
constexpr uint32_t kNamedName = 0x1C;
} // namespace FontOffsets

// Writes font files as the console stores them, apart from the engine's
// records. `rasterise` makes one from DejaVu Sans with FreeType: printable
// ASCII and Latin-1, white with coverage as alpha, and button icons drawn as
// shapes on the named-glyph sheet.
class FontWriter
{
public:
    struct Glyph
    {
        uint16_t mCodepoint = 0;
        int32_t mLeft = 0, mTop = 0, mRight = 0, mBottom = 0; // texels on the sheet
        uint16_t mHeight = 0;
        uint8_t mWidth = 0;
        uint8_t mSheet = 0; // 100: the named-glyph sheet
        int8_t mXOffset = 0;
        int8_t mYOffset = 0; // baseline up to the top
        int8_t mAdvance = 0;
    };
    struct NamedGlyph
    {
        Glyph mGlyph;
        std::string mName;
    };
    // Where write put each part.
    struct Layout
    {
        uint32_t mGlyphs = 0;
        uint32_t mNamed = 0;
        uint32_t mNamedSheet = 0;
        std::vector<uint32_t> maSheet;
    };

    uint16_t mVersion = 6;
    int16_t mAscent = 0;
    int16_t mDescent = 0;
    uint16_t mBucketCount = 32;
    std::vector<Glyph> maGlyph;
    std::vector<NamedGlyph> maNamed;
    std::vector<std::vector<uint8_t>> maSheet; // image records
    std::vector<uint8_t> mNamedSheet;          // an image record, with named glyphs

    // Glyphs are ordered by bucket; images start on 32 bytes.
    std::vector<uint8_t> write(Layout* layout = nullptr) const;

    static void writeHeader(std::vector<uint8_t>& out, const FontWriter& font, uint32_t glyphs, uint32_t named,
                            uint32_t namedSheet, const std::vector<uint32_t>& sheets);
    static void writeGlyph(std::vector<uint8_t>& out, uint32_t at, const Glyph& glyph);
    static void writeNamedGlyph(std::vector<uint8_t>& out, uint32_t at, const NamedGlyph& glyph);

    struct Options
    {
        uint16_t mPixels = 20;
        // Upper-case letters and Latin-1 on a second sheet.
        bool mTwoSheets = false;
        bool mNamedGlyphs = true;
    };
    // The icons' names: "wii_a", "wii_b", "wii_1", "wii_2", "wii_plus",
    // "wii_minus", "wii_home", from U+F000 on, and "unknown" at U+F3FF.
    static FontWriter rasterise(const Options& options);
    static FontWriter rasterise() { return rasterise(Options()); }
};
