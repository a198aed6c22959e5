/*
 * Binds font files that a writer helper builds in memory and checks glyph lookup, the refusal of
 * damaged files and the rule that one block of data is bound once. Binding works on the data in
 * place, so the tests copy the file into a heap block first and hand that block to the font. A
 * font that has not been bound still answers lookups, with null for a character and 0xF3FF for a
 * name.
 */
#include "QzEngine/EngineGUI/Assets/ClFont.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "QzMachine/Memory/ClMemory.h"
#include "support/FontWriter.h"
#include "support/ImageBytes.h"
#include "support/MachineFixtures.h"

namespace
{
namespace F = FontOffsets;

// Fonts bound from console memory, as a wad holds them.
class ClFontTest : public HeapTest
{
protected:
    // Copies the file into a 32-byte aligned heap block, which stays allocated because the font
    // goes on using it after binding.
    ClFont::ClHeader* place(const std::vector<uint8_t>& file)
    {
        void* data = ClMemory::allocate(uint32_t(file.size()), 32);
        std::memcpy(data, file.data(), file.size());
        return static_cast<ClFont::ClHeader*>(data);
    }
    // Makes a new copy on each call, so two fonts bound this way never share data, even when made
    // from equal files.
    bool bind(ClFont& font, const std::vector<uint8_t>& file)
    {
        return font.initialize(ClMemory::getAllocator(), place(file), uint32_t(file.size()));
    }
    static FontWriter small(bool twoSheets = false, bool named = true)
    {
        return FontWriter::rasterise({12, twoSheets, named});
    }
};

TEST_F(ClFontTest, LooksGlyphsUpByBucketAndNamedGlyphsByName)
{
    ClFont font;
    ASSERT_TRUE(bind(font, small().write()));
    EXPECT_GT(font.getAscent(), 0);
    EXPECT_LT(font.getDescent(), 0);
    // The sheet of the named glyphs is not counted here; getNamedSheet answers it separately.
    EXPECT_EQ(font.getSheetCount(), 1u);
    ASSERT_NE(font.getNamedSheet(), nullptr);
    // 0x10041 has the low 16 bits of 'A' and must still miss, so the lookup may not cut the
    // codepoint to 16 bits. 0xF000 and 0xF3FF are named glyphs, while 0xF3FE lies in the same
    // range without having one.
    struct Case
    {
        uint32_t mCodepoint;
        bool mFound;
    } const cases[] = {
        {'A', true}, {'z', true}, {0xE9, true}, {' ', true}, {0x0100, false}, {0x10041, false},
        {0xF000, true}, {0xF3FF, true}, {0xF3FE, false},
    };
    for (const Case& c : cases)
    {
        const ClFont::ClGlyph* glyph = font.getCharacter(c.mCodepoint);
        ASSERT_EQ(glyph != nullptr, c.mFound) << std::hex << c.mCodepoint;
        if (glyph)
        {
            EXPECT_EQ(glyph->mCodepoint.get(), c.mCodepoint & 0xFFFF);
        }
    }
    EXPECT_EQ(font.getCharacter('A')->mSheet, 0);
    EXPECT_EQ(font.getCharacter(0xF000)->mSheet, ClFont::scNamedSheet);
    EXPECT_EQ(font.getCodepointFromName(QzMakeSymbol("wii_b")), 0xF001u);
    // An unknown name answers 0xF3FF, which is a real glyph in this font, so the text still has
    // something to draw.
    EXPECT_EQ(font.getCodepointFromName(QzMakeSymbol("wii_z")), 0xF3FFu);

    ClFont plain;
    ASSERT_TRUE(bind(plain, small(true, false).write()));
    EXPECT_EQ(plain.getNamedSheet(), nullptr);
    EXPECT_EQ(plain.getSheetCount(), 2u);
    // With two sheets the capital sits on sheet 1 and the small letter on sheet 0, which shows
    // that the sheet comes from the glyph's own record.
    EXPECT_EQ(plain.getCharacter('A')->mSheet, 1);
    EXPECT_EQ(plain.getCharacter('a')->mSheet, 0);
    EXPECT_EQ(plain.getCodepointFromName(QzMakeSymbol("wii_a")), 0xF3FFu);
    // Without named glyphs the name lookup still answers 0xF3FF, but no glyph stands behind it, so
    // a caller has to expect null.
    EXPECT_EQ(plain.getCharacter(0xF3FF), nullptr);
}

TEST_F(ClFontTest, ABadFileIsRefusedBeforeAnythingIsRead)
{
    FontWriter::Layout layout;
    const std::vector<uint8_t> good = small().write(&layout);
    // The count is a 16-bit field. The 32-bit read holds it in the upper half, and the shift drops
    // the field that follows.
    const uint32_t glyphCount = QzImageRead32(good, F::kGlyphCount) >> 16;
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    // Bucket starts are byte offsets into the glyph table: (glyphCount + 1) * kGlyphSize lies
    // beyond its end, and 3 is not the start of a glyph. The edits that need a table's position
    // take it from layout, which the writer filled in.
    struct Case
    {
        const char* mWhat;
        Edit mEdit;
    } const cases[] = {
        {"version 5", [](std::vector<uint8_t>& f) { QzImageWrite16(f, F::kVersion, 5); }},
        {"48 buckets", [](std::vector<uint8_t>& f) { QzImageWrite16(f, F::kBucketCount, 48); }},
        {"no buckets", [](std::vector<uint8_t>& f) { QzImageWrite16(f, F::kBucketCount, 0); }},
        {"9 sheets", [](std::vector<uint8_t>& f) { QzImageWrite16(f, F::kSheetCount, 9); }},
        {"more glyphs than the file holds",
         [](std::vector<uint8_t>& f) { QzImageWrite16(f, F::kGlyphCount, 0xFFFF); }},
        {"more named glyphs than the file holds",
         [](std::vector<uint8_t>& f) { QzImageWrite16(f, F::kNamedCount, 0x4000); }},
        {"a bucket past the table",
         [&](std::vector<uint8_t>& f) { QzImageWrite32(f, F::kBuckets + 4, (glyphCount + 1) * F::kGlyphSize); }},
        {"a bucket between glyphs", [](std::vector<uint8_t>& f) { QzImageWrite32(f, F::kBuckets, 3); }},
        {"a sheet outside", [&](std::vector<uint8_t>& f) { QzImageWrite32(f, F::kSheets, uint32_t(f.size())); }},
        {"a sheet that is no image", [&](std::vector<uint8_t>& f) { QzImageWrite32(f, F::kSheets, layout.mGlyphs); }},
        {"a glyph on sheet 8",
         [&](std::vector<uint8_t>& f) { f[layout.mGlyphs + F::kGlyphSheet] = 8; }},
        {"a glyph on sheet 1 of a one-sheet font",
         [&](std::vector<uint8_t>& f) { f[layout.mGlyphs + F::kGlyphSheet] = 1; }},
        {"a named glyph on sheet 200",
         [&](std::vector<uint8_t>& f) { f[layout.mNamed + F::kGlyphSheet] = 200; }},
        {"a cut header", [](std::vector<uint8_t>& f) { f.resize(40); }},
        // The binding writes the header, bucket starts and sheet records: what
        // it reads may not lie on them.
        {"the glyph table over the bucket starts",
         [](std::vector<uint8_t>& f) { QzImageWrite32(f, F::kGlyphs, F::kBuckets); }},
        {"the named glyphs over a sheet's record",
         [&](std::vector<uint8_t>& f) { QzImageWrite32(f, F::kNamed, layout.maSheet[0]); }},
        {"the named-glyph sheet the same image as sheet 0",
         [&](std::vector<uint8_t>& f) { QzImageWrite32(f, F::kNamedSheet, layout.maSheet[0]); }},
    };
    for (const Case& c : cases)
    {
        // Starts from the good file again, so each case has one defect and a refusal can be put
        // down to it.
        std::vector<uint8_t> file = good;
        c.mEdit(file);
        ClFont font;
        ClFont::ClHeader* data = place(file);
        EXPECT_FALSE(font.initialize(ClMemory::getAllocator(), data, uint32_t(file.size()))) << c.mWhat;
        EXPECT_EQ(std::memcmp(data, file.data(), file.size()), 0) << c.mWhat << ": refused before any write";
        EXPECT_EQ(font.getCharacter('A'), nullptr) << c.mWhat;
        EXPECT_EQ(font.getCodepointFromName(QzMakeSymbol("wii_a")), 0xF3FFu) << c.mWhat;
    }
}

TEST_F(ClFontTest, TheSameDataIsBoundOnce)
{
    const std::vector<uint8_t> file = small().write();
    // Both fonts get this same block. bind() would not do here, since it makes a copy for each
    // font.
    ClFont::ClHeader* data = place(file);
    ClFont first, second;
    ASSERT_TRUE(first.initialize(ClMemory::getAllocator(), data, uint32_t(file.size())));
    // The first binding has already rewritten the header in place, so the block no longer holds
    // what a file holds and has to be refused.
    EXPECT_FALSE(second.initialize(ClMemory::getAllocator(), data, uint32_t(file.size())));
    EXPECT_NE(first.getCharacter('A'), nullptr) << "the first binding stays whole";
}
} // namespace
