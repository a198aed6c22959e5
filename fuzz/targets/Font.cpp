// Font files: the input is the file, loaded as the one "Font" asset of an
// inline wad (checked, then bound in place); a bound font is asked for the
// glyphs of ASCII, Latin-1 and the named range, for every glyph of its table
// and for its named glyphs by name, and their metrics are taken in a style
// that uses it.
#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClFontAsset.h"
#include "QzEngine/EngineGUI/Assets/ClFont.h"
#include "QzMath/ClSymbol.h"
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/FontWriter.h"

namespace
{
void walk(const ClFont& font)
{
    volatile unsigned int sum = 0;
    const auto ask = [&](unsigned int codepoint) {
        if (const ClFont::ClGlyph* glyph = font.getCharacter(codepoint))
        {
            sum = sum + glyph->mWidth + glyph->mHeight.get() + unsigned(glyph->mAdvance);
            sum = sum + (font.getSheetOf(*glyph) != nullptr);
        }
    };
    for (unsigned int c = 0; c < 0x180; ++c)
    {
        ask(c);
    }
    for (unsigned int c = ClFont::scFirstNamed; c < ClFont::scFirstNamed + 16; ++c)
    {
        ask(c);
    }
    ask(ClFont::scUnknownGlyph);
    ask(0x10000);
    for (const char* name : {"wii_a", "wii_b", "wii_home", "unknown", ""})
    {
        ask(font.getCodepointFromName(QzMakeSymbol(name)));
    }
    sum = sum + unsigned(font.getAscent() - font.getDescent());
}

void run(const uint8_t* data, size_t size)
{
    const ClAssetCollection* collection = QzFuzzLoadCollection("Font", "font", data, size);
    const ClFontAsset* asset = collection ? collection->getAsset<ClFontAsset>("font") : nullptr;
    if (asset && asset->getFont())
    {
        walk(*asset->getFont());
    }
    QzAssetRepository::unloadWad("Fuzz");
}

std::vector<std::vector<uint8_t>> seeds()
{
    FontWriter few;
    few.mAscent = 10;
    few.mDescent = -3;
    few.mBucketCount = 4;
    few.maGlyph = {{'A', 0, 0, 4, 4, 4, 4, 0, 0, 4, 5}, {'B', 4, 0, 8, 4, 4, 4, 0, 0, 4, 5}};
    few.maSheet = {FontWriter::rasterise({8, false, false}).maSheet[0]};
    return {FontWriter::rasterise({10, false, true}).write(), FontWriter::rasterise({10, true, false}).write(),
            few.write()};
}
} // namespace

TARVO_FUZZ_TARGET(Font, QzFuzzStartAssets, run, seeds)
