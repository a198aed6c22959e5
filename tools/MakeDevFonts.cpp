// Writes the two built-in development fonts as C++ data: each an "FT" block
// (header, character table, 95 character records for codes 32 to 126, then a
// WIMG image of the glyphs, white with coverage as alpha), rasterised from a
// TrueType font with FreeType. Usage: make_dev_fonts FONT.ttf OUT.cpp
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/ImageBytes.h"
#include "support/ImageWriter.h"

namespace
{
constexpr uint32_t scFirst = 32;
constexpr uint32_t scCount = 95;
constexpr uint32_t scColumns = 16;
// Rounded up: (95 + 15) / 16 = 6 rows, the last holding 15 glyphs.
constexpr uint32_t scRows = (scCount + scColumns - 1) / scColumns;
constexpr uint32_t scTableOffset = 32;
constexpr uint32_t scRecordOffset = 64;
constexpr uint32_t scRecordSize = 20;

uint32_t roundUp(uint32_t value, uint32_t to)
{
    // Integer division drops the remainder: 1964 to a multiple of 32 gives 1995 / 32 = 62, so
    // 1984. `to` must not be 0.
    return (value + to - 1) / to * to;
}

// The largest pixel size whose line (ascender to descender) fits the cell.
bool setSize(FT_Face face, int cellHeight, int& baseline)
{
    for (int pixels = cellHeight; pixels > 4; --pixels)
    {
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) != 0)
        {
            return false;
        }
        // FreeType metrics are in 1/64 pixel, so adding 63 before the shift rounds up to whole
        // pixels. The descender is negative below the baseline, hence the sign change in the next
        // line.
        const long ascender = (face->size->metrics.ascender + 63) >> 6;
        const long descender = (-face->size->metrics.descender + 63) >> 6;
        if (ascender + descender <= cellHeight)
        {
            // Spare rows are split above and below, an odd one going below: in a cell of 15 with
            // ascender 9 and descender 3, the baseline is 9 + 3 / 2 = 10.
            baseline = int(ascender) + (cellHeight - int(ascender + descender)) / 2;
            return true;
        }
    }
    return false;
}

// Goes over the characters twice: the first pass finds the widest advance, which fixes the cell
// and picture size, and the second draws the glyphs and fills their records. On failure `block`
// may be partly filled, so the caller must not use it.
bool makeType(FT_Face face, int cellHeight, std::vector<uint8_t>& block)
{
    int baseline = 0;
    if (!setSize(face, cellHeight, baseline))
    {
        return false;
    }
    int cellWidth = 0;
    for (uint32_t c = scFirst; c < scFirst + scCount; ++c)
    {
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0)
        {
            return false;
        }
        cellWidth = std::max(cellWidth, int((face->glyph->advance.x + 63) >> 6));
    }
    // Padded to multiples of 4: six rows of 13 make 78, stored as 80.
    const uint32_t width = roundUp(scColumns * uint32_t(cellWidth), 4);
    const uint32_t height = roundUp(scRows * uint32_t(cellHeight), 4);
    std::vector<uint8_t> picture(size_t(width) * height * 4, 0);
    for (size_t i = 0; i < picture.size(); i += 4)
    {
        // Colour is white even where alpha stays 0, so filtering at glyph edges blends in no dark
        // fringe.
        picture[i] = picture[i + 1] = picture[i + 2] = 255;
    }

    // The records end at 64 + 95 * 20 = 1964, so the image starts at 1984; the zero fill covers
    // the gaps.
    const uint32_t imageOffset = roundUp(scRecordOffset + scCount * scRecordSize, 32);
    block.assign(imageOffset, 0);
    block[0] = 'F';
    block[1] = 'T';
    QzImageWrite16(block, 2, 1);
    QzImageWrite16(block, 8, 1);
    QzImageWrite16(block, 10, uint16_t(cellHeight));
    QzImageWrite32(block, 12, scTableOffset);
    QzImageWrite32(block, 16, imageOffset);
    // These three values lead from a code to its record: 'A' is 65, so its record is at 64 + (65 -
    // 32) * 20 = 724.
    QzImageWrite32(block, scTableOffset, scCount);
    QzImageWrite32(block, scTableOffset + 4, scFirst);
    QzImageWrite32(block, scTableOffset + 8, scRecordOffset);

    for (uint32_t i = 0; i < scCount; ++i)
    {
        if (FT_Load_Char(face, scFirst + i, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        {
            return false;
        }
        const FT_GlyphSlot glyph = face->glyph;
        // Cells run left to right, then down: 'A' has index 33, so column 1 of row 2.
        const int cellX = int(i % scColumns) * cellWidth;
        const int cellY = int(i / scColumns) * cellHeight;
        for (unsigned row = 0; row < glyph->bitmap.rows; ++row)
        {
            for (unsigned column = 0; column < glyph->bitmap.width; ++column)
            {
                const int x = int(column) + glyph->bitmap_left;
                // bitmap_top counts upwards from the baseline while y counts down: with baseline
                // 10 and top 9, the bitmap starts in row 1.
                const int y = baseline - glyph->bitmap_top + int(row);
                // Clips whatever sticks out of the cell, which would otherwise show up in a
                // neighbouring glyph.
                if (x < 0 || x >= cellWidth || y < 0 || y >= cellHeight)
                {
                    continue;
                }
                // Rows are stepped by pitch because they can be wider in memory than the bitmap.
                const uint8_t coverage = glyph->bitmap.buffer[row * unsigned(glyph->bitmap.pitch) + column];
                picture[(size_t(cellY + y) * width + size_t(cellX + x)) * 4 + 3] = coverage;
            }
        }
        const uint32_t record = scRecordOffset + i * scRecordSize;
        // The corners are fractions of the padded picture, not of the cell grid: in one 80 high, a
        // cell starting at row 26 has its top at 0.325.
        QzImageWriteFloat(block, record, float(cellX) / float(width));
        QzImageWriteFloat(block, record + 4, float(cellY) / float(height));
        QzImageWriteFloat(block, record + 8, float(cellX + cellWidth) / float(width));
        QzImageWriteFloat(block, record + 12, float(cellY + cellHeight) / float(height));
        QzImageWrite16(block, record + 16, uint16_t(cellWidth));
        QzImageWrite16(block, record + 18, uint16_t(cellHeight));
    }
    const std::vector<uint8_t> image = ImageWriter(uint16_t(width), uint16_t(height), GX_TF_IA8)
                                           .setName(cellHeight == 13 ? "DevFontSmall" : "DevFont")
                                           .addFrame(picture)
                                           .write();
    // The block is exactly imageOffset bytes long until now, so appending puts the image where the
    // header says.
    block.insert(block.end(), image.begin(), image.end());
    // The total size is known only after the image has been added.
    QzImageWrite32(block, 4, uint32_t(block.size()));
    return true;
}

void writeArray(FILE* out, const char* name, const std::vector<uint8_t>& block)
{
    // A const at namespace scope is local to its source file in C++; extern makes it visible to
    // the linker.
    std::fprintf(out, "alignas(32) extern const uint8_t %s[] = {", name);
    for (size_t i = 0; i < block.size(); ++i)
    {
        std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n    " : "", block[i]);
    }
    std::fprintf(out, "\n};\nextern const uint32_t %sSize = %zu;\n\n", name, block.size());
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: make_dev_fonts FONT.ttf OUT.cpp\n");
        return 2;
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0)
    {
        std::fprintf(stderr, "make_dev_fonts: cannot open %s\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> small;
    std::vector<uint8_t> large;
    // Both fonts are built before the output is opened, so a failure here leaves an existing file
    // as it was.
    if (!makeType(face, 13, small) || !makeType(face, 15, large))
    {
        std::fprintf(stderr, "make_dev_fonts: cannot rasterise %s\n", argv[1]);
        return 1;
    }
    FILE* out = std::fopen(argv[2], "w");
    if (!out)
    {
        std::fprintf(stderr, "make_dev_fonts: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(out, "// Generated by tools/MakeDevFonts.cpp from %s.\n#include <cstdint>\n\n", argv[1]);
    writeArray(out, "gaDevFontSmallData", small);
    writeArray(out, "gaDevFontData", large);
    // Closing flushes what is still buffered, so a write that fails at this point gives exit
    // status 1.
    const bool written = std::fclose(out) == 0;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return written ? 0 : 1;
}
