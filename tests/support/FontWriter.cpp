/*
 * Builds font files in two separate steps. rasterise renders characters with FreeType, packs them
 * into one or two sheets, draws the named icons by formula on a sheet of their own and returns a
 * filled FontWriter. write then lays such a font out as one big-endian buffer: header, bucket
 * table, glyph records, named records and 32-byte aligned images. The header refers to these parts
 * by their offset from the start of the buffer, so it is filled in last, once the images have
 * their places.
 */
#include "support/FontWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "HostSdk/GX/GXEnum.h"
#include "QzMath/ClSymbol.h"
#include "support/ImageBytes.h"
#include "support/ImageWriter.h"

#ifndef TARVO_TEXT_FONT
// Used unless the build defines its own font path.
#define TARVO_TEXT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace F = FontOffsets;

void FontWriter::writeHeader(std::vector<uint8_t>& out, const FontWriter& font, uint32_t glyphs, uint32_t named,
                             uint32_t namedSheet, const std::vector<uint32_t>& sheets)
{
    QzImageWrite16(out, F::kVersion, font.mVersion);
    QzImageWrite16(out, F::kGlyphCount, uint16_t(font.maGlyph.size()));
    QzImageWrite16(out, F::kAscent, uint16_t(font.mAscent));
    QzImageWrite16(out, F::kDescent, uint16_t(font.mDescent));
    QzImageWrite16(out, F::kSheetCount, uint16_t(sheets.size()));
    QzImageWrite16(out, F::kNamedCount, uint16_t(font.maNamed.size()));
    QzImageWrite16(out, F::kBucketCount, font.mBucketCount);
    QzImageWrite32(out, F::kGlyphs, glyphs);
    QzImageWrite32(out, F::kNamed, named);
    QzImageWrite32(out, F::kNamedSheet, namedSheet);
    // The header takes at most eight sheet offsets.
    for (size_t i = 0; i < sheets.size() && i < 8; ++i)
    {
        QzImageWrite32(out, F::kSheets + uint32_t(i) * 4, sheets[i]);
    }
}

void FontWriter::writeGlyph(std::vector<uint8_t>& out, uint32_t at, const Glyph& glyph)
{
    // Signed values are stored as their two's complement bits, so an x offset of -1 becomes the
    // byte 255.
    QzImageWrite32(out, at, uint32_t(glyph.mLeft));
    QzImageWrite32(out, at + 4, uint32_t(glyph.mTop));
    QzImageWrite32(out, at + 8, uint32_t(glyph.mRight));
    QzImageWrite32(out, at + 12, uint32_t(glyph.mBottom));
    QzImageWrite16(out, at + F::kGlyphHeight, glyph.mHeight);
    out[at + F::kGlyphWidth] = glyph.mWidth;
    out[at + F::kGlyphSheet] = glyph.mSheet;
    QzImageWrite16(out, at + F::kGlyphCodepoint, glyph.mCodepoint);
    out[at + F::kGlyphXOffset] = uint8_t(glyph.mXOffset);
    out[at + F::kGlyphYOffset] = uint8_t(glyph.mYOffset);
    out[at + F::kGlyphAdvance] = uint8_t(glyph.mAdvance);
}

void FontWriter::writeNamedGlyph(std::vector<uint8_t>& out, uint32_t at, const NamedGlyph& glyph)
{
    // A named record begins with an ordinary glyph record. The name itself is not stored, just its
    // 32-bit symbol.
    writeGlyph(out, at, glyph.mGlyph);
    QzImageWrite32(out, at + F::kNamedName, uint32_t(QzMakeSymbol(glyph.mName.c_str())));
}

std::vector<uint8_t> FontWriter::write(Layout* layout) const
{
    const uint32_t buckets = std::max<uint32_t>(mBucketCount, 1);
    // The glyph table in bucket order, so a scan from a bucket's start finds its glyphs.
    std::vector<Glyph> ordered = maGlyph;
    // A glyph's bucket is its codepoint masked by the count less one: with 8 buckets, 'A' (65)
    // falls in bucket 1. The mask works only for powers of two; for other counts it is 0 and every
    // glyph lands in bucket 0. The stable sort keeps glyphs of one bucket in the order they were
    // added.
    const uint32_t mask = (buckets & (buckets - 1)) == 0 ? buckets - 1 : 0;
    std::stable_sort(ordered.begin(), ordered.end(), [&](const Glyph& a, const Glyph& b) {
        return (a.mCodepoint & mask) < (b.mCodepoint & mask);
    });
    // The tables are sized at once: growing the buffer step by step draws a
    // false overflow warning from GCC 12 at -O3.
    const uint32_t glyphs = F::kHeaderSize + uint32_t(mBucketCount) * 4;
    // An offset of 0 stands for no named glyphs; the same holds for the named sheet below.
    const uint32_t named = maNamed.empty() ? 0 : glyphs + uint32_t(ordered.size()) * F::kGlyphSize;
    std::vector<uint8_t> out(size_t(glyphs) + ordered.size() * F::kGlyphSize + maNamed.size() * F::kNamedSize, 0);
    for (size_t i = 0; i < ordered.size(); ++i)
    {
        writeGlyph(out, glyphs + uint32_t(i) * F::kGlyphSize, ordered[i]);
    }
    for (uint32_t b = 0; b < mBucketCount; ++b)
    {
        // Finds the first glyph whose bucket is b or later and stores its byte offset within the
        // glyph table. Glyphs in buckets 0, 0 and 2 of 4 give the indices 0, 2, 2 and 3, so an
        // empty bucket points at the start of the next filled one, or at the table's end.
        size_t first = 0;
        while (first < ordered.size() && (ordered[first].mCodepoint & mask) < b)
        {
            ++first;
        }
        QzImageWrite32(out, F::kBuckets + b * 4, uint32_t(first) * F::kGlyphSize);
    }
    for (size_t i = 0; i < maNamed.size(); ++i)
    {
        writeNamedGlyph(out, named + uint32_t(i) * F::kNamedSize, maNamed[i]);
    }
    const auto appendImage = [&](const std::vector<uint8_t>& image) {
        // Padding comes before the offset is taken, so the image starts on a 32-byte boundary.
        QzImagePad(out, 32);
        const uint32_t at = uint32_t(out.size());
        out.insert(out.end(), image.begin(), image.end());
        return at;
    };
    std::vector<uint32_t> sheets;
    for (const std::vector<uint8_t>& sheet : maSheet)
    {
        sheets.push_back(appendImage(sheet));
    }
    const uint32_t namedSheet = mNamedSheet.empty() ? 0 : appendImage(mNamedSheet);
    // Has to follow the images, whose offsets are known only after they are appended.
    writeHeader(out, *this, ordered.empty() ? 0 : glyphs, named, namedSheet, sheets);
    if (ordered.empty())
    {
        QzImageWrite32(out, F::kGlyphs, glyphs);
    }
    // The layout is optional; a null pointer skips it.
    if (layout)
    {
        *layout = {glyphs, named, namedSheet, sheets};
    }
    return out;
}

namespace
{
// A picture that glyphs are packed into, row by row.
struct Sheet
{
    static constexpr uint32_t scWidth = 256;
    // The next free spot and the tallest box of the current row. Starting at 1 leaves an empty
    // texel along the left and top edges.
    uint32_t mX = 1, mY = 1, mRowHeight = 0;
    std::vector<uint8_t> mRgba;

    // Adds one empty row below the last boxes and rounds up to a multiple of 4: a single row of
    // 20-high boxes gives 24. A sheet without boxes is still 4 high.
    uint32_t height() const { return (mY + mRowHeight + 1 + 3) / 4 * 4; }
    // Where a w x h box goes.
    void place(uint32_t w, uint32_t h, uint32_t& x, uint32_t& y)
    {
        // Boxes go left to right with one empty texel between them, which keeps neighbours from
        // touching. At mX 240 a box 20 wide would need 261 columns, so it opens a new row below
        // the tallest box so far. A box may be at most 254 wide, as a new row does not make more
        // room than that.
        if (mX + w + 1 > scWidth)
        {
            mX = 1;
            mY += mRowHeight + 1;
            mRowHeight = 0;
        }
        x = mX;
        y = mY;
        mX += w + 1;
        mRowHeight = std::max(mRowHeight, h);
        // The width is fixed, so adding rows at the end leaves the pixels already drawn in place.
        // The 8 spare rows cover the rounding in height.
        const size_t needed = size_t(scWidth) * (mY + mRowHeight + 8) * 4;
        if (mRgba.size() < needed)
        {
            mRgba.resize(needed, 0);
        }
    }
    void set(uint32_t x, uint32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        // The texel must lie in a box that place has handed out, since the buffer grows only
        // there.
        uint8_t* p = &mRgba[(size_t(y) * scWidth + x) * 4];
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = a;
    }
    std::vector<uint8_t> write(GXTexFmt format, const char* name) const
    {
        const uint32_t h = height();
        std::vector<uint8_t> picture(size_t(scWidth) * h * 4, 0);
        // The buffer usually has more rows than the picture, or is empty when nothing was placed;
        // the smaller size bounds the copy and the rest stays transparent.
        std::copy_n(mRgba.begin(), std::min(picture.size(), mRgba.size()), picture.begin());
        return ImageWriter(uint16_t(scWidth), uint16_t(h), format).setName(name).addFrame(picture).write();
    }
};

// The icons: a shape each, in its own colour.
enum class Shape
{
    Circle,
    Square,
    One,
    Two,
    Plus,
    Minus,
    House,
    Box
};

bool inside(Shape shape, float u, float v)
{
    // Measured from the centre of the icon, with u and v running from 0 to 1 and v growing
    // downwards.
    const float du = u - 0.5f, dv = v - 0.5f;
    switch (shape)
    {
    case Shape::Circle:
        return du * du + dv * dv < 0.2f;
    case Shape::Square:
        return std::fabs(du) < 0.4f && std::fabs(dv) < 0.4f;
    case Shape::One:
        return std::fabs(du) < 0.1f && std::fabs(dv) < 0.4f;
    case Shape::Two:
        // Two upright bars, centred at u = 0.3 and u = 0.7.
        return std::fabs(dv) < 0.4f && (std::fabs(du + 0.2f) < 0.08f || std::fabs(du - 0.2f) < 0.08f);
    case Shape::Plus:
        return (std::fabs(du) < 0.1f && std::fabs(dv) < 0.4f) || (std::fabs(dv) < 0.1f && std::fabs(du) < 0.4f);
    case Shape::Minus:
        return std::fabs(dv) < 0.1f && std::fabs(du) < 0.4f;
    case Shape::House:
        // The roof slopes from its tip at dv = -0.4 in the middle down to dv = 0 at the walls.
        return std::fabs(du) < 0.4f && dv < 0.4f && dv > std::fabs(du) - 0.4f;
    case Shape::Box:
        // A hollow frame: inside the 0.45 square but outside the 0.35 one.
        return std::fabs(du) < 0.45f && std::fabs(dv) < 0.45f && (std::fabs(du) > 0.35f || std::fabs(dv) > 0.35f);
    }
    return false;
}
} // namespace

FontWriter FontWriter::rasterise(const Options& options)
{
    FontWriter font;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The calls run in order and stop at the first failure, after which the caller gets a font
    // without glyphs or sheets. Closing the library also frees a face that was opened from it.
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, TARVO_TEXT_FONT, 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, options.mPixels) != 0)
    {
        std::fprintf(stderr, "FontWriter: cannot rasterise %s\n", TARVO_TEXT_FONT);
        if (library)
        {
            FT_Done_FreeType(library);
        }
        return font;
    }
    // FreeType gives these in 1/64 pixel. Both round away from zero, so no part of a line is cut:
    // an ascender of 1190 becomes 19 and a descender of -300 becomes -5.
    font.mAscent = int16_t((face->size->metrics.ascender + 63) >> 6);
    font.mDescent = int16_t(-((-face->size->metrics.descender + 63) >> 6));
    Sheet sheets[2];
    // Line ends measure as an empty glyph, so an empty line has a height.
    for (uint16_t c : {uint16_t('\n'), uint16_t('\r')})
    {
        Glyph empty;
        empty.mCodepoint = c;
        font.maGlyph.push_back(empty);
    }
    std::vector<uint32_t> codepoints;
    // Printable ASCII, then the upper half of Latin-1 from 160; the control codes 127 to 159
    // between them are left out.
    for (uint32_t c = 32; c < 127; ++c)
    {
        codepoints.push_back(c);
    }
    for (uint32_t c = 160; c < 256; ++c)
    {
        codepoints.push_back(c);
    }
    for (uint32_t c : codepoints)
    {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        {
            // A character that fails to load is simply missing from the font.
            continue;
        }
        // The next FT_Load_Char overwrites this slot, so the metrics and the bitmap must be copied
        // out within this pass.
        const FT_GlyphSlot slot = face->glyph;
        // With two sheets, capitals and the codes from 160 up go to the second, so ordinary mixed
        // text draws from both.
        const uint8_t sheet = options.mTwoSheets && ((c >= 'A' && c <= 'Z') || c >= 160) ? 1 : 0;
        Glyph glyph;
        glyph.mCodepoint = uint16_t(c);
        glyph.mSheet = sheet;
        glyph.mWidth = uint8_t(slot->bitmap.width);
        glyph.mHeight = uint16_t(slot->bitmap.rows);
        glyph.mXOffset = int8_t(slot->bitmap_left);
        glyph.mYOffset = int8_t(slot->bitmap_top);
        // Rounds to the nearest pixel: 600/64 becomes 9.
        glyph.mAdvance = int8_t((slot->advance.x + 32) >> 6);
        uint32_t x = 0, y = 0;
        // A blank such as the space has an empty bitmap, so the loops below do nothing, but it
        // still gets a record with its advance.
        sheets[sheet].place(slot->bitmap.width, slot->bitmap.rows, x, y);
        for (unsigned row = 0; row < slot->bitmap.rows; ++row)
        {
            for (unsigned column = 0; column < slot->bitmap.width; ++column)
            {
                // Rows lie pitch bytes apart, which may be more than the width. The coverage goes
                // into alpha over plain white.
                const uint8_t coverage = slot->bitmap.buffer[row * unsigned(slot->bitmap.pitch) + column];
                sheets[sheet].set(x + column, y + row, 255, 255, 255, coverage);
            }
        }
        glyph.mLeft = int32_t(x);
        glyph.mTop = int32_t(y);
        glyph.mRight = int32_t(x + slot->bitmap.width);
        glyph.mBottom = int32_t(y + slot->bitmap.rows);
        font.maGlyph.push_back(glyph);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    // The order of these sheets must match the mSheet numbers given to the glyphs above.
    font.maSheet.push_back(sheets[0].write(GX_TF_IA8, "FontSheet0"));
    if (options.mTwoSheets)
    {
        font.maSheet.push_back(sheets[1].write(GX_TF_IA8, "FontSheet1"));
    }
    if (options.mNamedGlyphs)
    {
        // The codepoints lie in Unicode's private use area, clear of the characters rasterised
        // above.
        struct Icon
        {
            const char* mName;
            uint16_t mCodepoint;
            Shape mShape;
            uint8_t mRgb[3];
        } const icons[] = {
            {"wii_a", 0xF000, Shape::Circle, {90, 160, 255}},  {"wii_b", 0xF001, Shape::Square, {255, 90, 90}},
            {"wii_1", 0xF002, Shape::One, {255, 255, 255}},    {"wii_2", 0xF003, Shape::Two, {255, 255, 255}},
            {"wii_plus", 0xF004, Shape::Plus, {90, 255, 90}},  {"wii_minus", 0xF005, Shape::Minus, {90, 255, 90}},
            {"wii_home", 0xF006, Shape::House, {255, 255, 90}}, {"unknown", 0xF3FF, Shape::Box, {255, 0, 255}},
        };
        Sheet named;
        const uint32_t size = options.mPixels;
        for (const Icon& icon : icons)
        {
            uint32_t x = 0, y = 0;
            named.place(size, size, x, y);
            for (uint32_t row = 0; row < size; ++row)
            {
                for (uint32_t column = 0; column < size; ++column)
                {
                    // Tests the centre of the pixel: at size 20, column 0 gives u = 0.025.
                    if (inside(icon.mShape, (float(column) + 0.5f) / float(size), (float(row) + 0.5f) / float(size)))
                    {
                        named.set(x + column, y + row, icon.mRgb[0], icon.mRgb[1], icon.mRgb[2], 255);
                    }
                }
            }
            NamedGlyph glyph;
            glyph.mName = icon.mName;
            // The size must be 125 or less, or size + 2 no longer fits in int8_t.
            glyph.mGlyph = {icon.mCodepoint, int32_t(x), int32_t(y), int32_t(x + size), int32_t(y + size),
                            uint16_t(size), uint8_t(size), 100, 0, int8_t(font.mAscent), int8_t(size + 2)};
            font.maNamed.push_back(glyph);
        }
        // The icons have colours of their own, so they need a full RGBA format, unlike the white
        // text sheets.
        font.mNamedSheet = named.write(GX_TF_RGBA8, "FontIcons");
    }
    return font;
}
