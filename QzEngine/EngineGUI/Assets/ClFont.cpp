#include "QzEngine/EngineGUI/Assets/ClFont.h"

#include <new>

#include "QzEngine/Assets/ClTextureAssetWii.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/InMemoryAllocator.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"

namespace
{
constexpr uint32_t scBucketsOffset = sizeof(ClFont::ClHeader);

bool isPowerOfTwo(uint32_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

const QzBE<uint32_t>* buckets(const ClFont::ClHeader* header)
{
    return reinterpret_cast<const QzBE<uint32_t>*>(reinterpret_cast<const uint8_t*>(header) + scBucketsOffset);
}
} // namespace

bool ClFont::check(const ClHeader* header, uint32_t size) const
{
    const ClImageView view(const_cast<ClHeader*>(header), size, "ClFont");
    if (size < sizeof(ClHeader))
    {
        return view.fail("a font file of %u bytes has no header", size);
    }
    // Bound offsets are console addresses, which no offset inside a file reaches.
    if (header->mpGlyphs.raw() >= 0x80000000u)
    {
        return view.fail("the font is bound already");
    }
    if (header->mVersion.get() != scVersion)
    {
        return view.fail("version %u, not %u", header->mVersion.get(), scVersion);
    }
    const uint32_t bucketCount = header->mBucketCount.get();
    if (!isPowerOfTwo(bucketCount))
    {
        return view.fail("%u buckets, not a power of two", bucketCount);
    }
    if (!view.containsArray(scBucketsOffset, bucketCount, 4))
    {
        return view.fail("%u buckets run past the end", bucketCount);
    }
    const uint32_t sheetCount = header->mSheetCount.get();
    if (sheetCount > scMaxSheets)
    {
        return view.fail("%u sheets, more than %u", sheetCount, scMaxSheets);
    }
    const uint32_t glyphCount = header->mGlyphCount.get();
    const uint32_t glyphs = header->mpGlyphs.raw();
    if ((glyphs == 0 && glyphCount != 0) || !view.containsArray(glyphs, glyphCount, sizeof(ClGlyph)))
    {
        return view.fail("%u glyphs at 0x%x lie outside the file", glyphCount, glyphs);
    }
    const uint32_t namedCount = header->mNamedCount.get();
    if (namedCount != 0)
    {
        const uint32_t named = header->mpNamed.raw();
        if (named == 0 || !view.containsArray(named, namedCount, sizeof(ClNamedGlyph)))
        {
            return view.fail("%u named glyphs at 0x%x lie outside the file", namedCount, named);
        }
        const uint32_t sheet = header->mpNamedSheet.raw();
        if (sheet == 0 || !view.contains(sheet, sizeof(ClImageWii)))
        {
            return view.fail("the named-glyph sheet at 0x%x lies outside the file", sheet);
        }
    }
    const QzBE<uint32_t>* starts = buckets(header);
    for (uint32_t i = 0; i < bucketCount; ++i)
    {
        const uint32_t start = starts[i].get();
        if (start % sizeof(ClGlyph) != 0 || start / sizeof(ClGlyph) > glyphCount)
        {
            return view.fail("bucket %u starts at 0x%x, not at a glyph", i, start);
        }
    }
    for (uint32_t i = 0; i < sheetCount; ++i)
    {
        const uint32_t sheet = header->mapSheets[i].raw();
        if (sheet == 0 || !view.contains(sheet, sizeof(ClImageWii)))
        {
            return view.fail("sheet %u at 0x%x lies outside the file", i, sheet);
        }
    }
    if (QzToAddress(header) == 0 || !QzIsConsoleMemory(header, size))
    {
        return view.fail("the font does not lie in console memory");
    }
    return true;
}

ClTextureAsset* ClFont::bindSheet(InMemoryAllocator* allocator, QzBEAddr<ClImageWii>& image, uint32_t size)
{
    const uint32_t offset = image.relocate(QzToAddress(mpHeader));
    auto* record = reinterpret_cast<ClImageWii*>(reinterpret_cast<uint8_t*>(mpHeader) + offset);
    void* block = allocator ? allocator->allocate(sizeof(ClTextureAssetWii), alignof(ClTextureAssetWii)) : nullptr;
    if (!block)
    {
        ClImageView(mpHeader, size, "ClFont").fail("no memory for a sheet's texture");
        return nullptr;
    }
    // The image may run to the end of the file; its own checks bound it.
    if (!record->checkMagic() || !record->checkVersion() || !record->initialize(size - offset))
    {
        ClImageView(mpHeader, size, "ClFont").fail("the sheet at 0x%x is not a usable image", offset);
        return nullptr;
    }
    return new (block) ClTextureAssetWii(record);
}

bool ClFont::glyphsUseTheirSheets() const
{
    const auto usable = [&](const ClGlyph& glyph) {
        return glyph.mSheet == scNamedSheet ? mpNamedSheet != nullptr : glyph.mSheet < mSheetCount;
    };
    for (const ClGlyph* glyph = mpGlyphs; glyph < mpGlyphEnd; ++glyph)
    {
        if (!usable(*glyph))
        {
            return ClImageView(mpHeader, 0, "ClFont")
                .fail("glyph U+%04X is on sheet %u, which the font lacks", glyph->mCodepoint.get(), glyph->mSheet);
        }
    }
    for (unsigned int i = 0; i < mNamedCount; ++i)
    {
        if (!usable(mpNamed[i].mGlyph))
        {
            return ClImageView(mpHeader, 0, "ClFont")
                .fail("named glyph U+%04X is on sheet %u, which the font lacks", mpNamed[i].mGlyph.mCodepoint.get(),
                      mpNamed[i].mGlyph.mSheet);
        }
    }
    return true;
}

bool ClFont::refuse()
{
    // The file stays half bound, which a second bind sees and refuses.
    *this = ClFont();
    return false;
}

bool ClFont::initialize(InMemoryAllocator* allocator, ClHeader* header, uint32_t size)
{
    *this = ClFont();
    if (!header || !check(header, size))
    {
        return false;
    }
    // What the checks passed, read once: the binding below writes into the file.
    const uint32_t glyphCount = header->mGlyphCount.get();
    const uint32_t namedCount = header->mNamedCount.get();
    const uint32_t bucketCount = header->mBucketCount.get();
    mSheetCount = header->mSheetCount.get();
    mpHeader = header;
    const QzAddress base = QzToAddress(header);
    const uint32_t glyphs = header->mpGlyphs.relocate(base);
    mGlyphsAddress = base + glyphs;
    mGlyphBytes = glyphCount * uint32_t(sizeof(ClGlyph));
    auto* bytes = reinterpret_cast<uint8_t*>(header);
    mpGlyphs = reinterpret_cast<const ClGlyph*>(bytes + glyphs);
    mpGlyphEnd = mpGlyphs + glyphCount;
    if (namedCount != 0)
    {
        mpNamed = reinterpret_cast<const ClNamedGlyph*>(bytes + header->mpNamed.relocate(base));
        mNamedCount = namedCount;
    }
    // Bucket starts count from the glyph table, so a start of 0 is its first glyph.
    auto* starts = reinterpret_cast<QzBE<uint32_t>*>(bytes + scBucketsOffset);
    for (uint32_t i = 0; i < bucketCount; ++i)
    {
        starts[i].set(starts[i].get() + mGlyphsAddress);
    }
    mpBuckets = starts;
    mBucketMask = bucketCount - 1;
    for (unsigned int i = 0; i < mSheetCount; ++i)
    {
        mapSheets[i] = bindSheet(allocator, header->mapSheets[i], size);
        if (!mapSheets[i])
        {
            return refuse();
        }
    }
    if (namedCount != 0)
    {
        mpNamedSheet = bindSheet(allocator, header->mpNamedSheet, size);
        if (!mpNamedSheet)
        {
            return refuse();
        }
    }
    // Read after every write of the binding, which may have landed on them.
    if (!glyphsUseTheirSheets())
    {
        return refuse();
    }
    return true;
}

const ClFont::ClGlyph* ClFont::getCharacter(unsigned int codepoint) const
{
    if (!mpHeader)
    {
        return nullptr;
    }
    if (codepoint >= scFirstNamed && codepoint <= scLastNamed)
    {
        for (unsigned int i = 0; i < mNamedCount; ++i)
        {
            if (mpNamed[i].mGlyph.mCodepoint.get() == codepoint)
            {
                return &mpNamed[i].mGlyph;
            }
        }
        return nullptr;
    }
    if (codepoint > 0xFFFF)
    {
        return nullptr;
    }
    const uint32_t start = mpBuckets[codepoint & mBucketMask].get() - mGlyphsAddress;
    if (start > mGlyphBytes)
    {
        return nullptr;
    }
    for (const ClGlyph* glyph = mpGlyphs + start / sizeof(ClGlyph); glyph < mpGlyphEnd; ++glyph)
    {
        if (glyph->mCodepoint.get() == codepoint)
        {
            return glyph;
        }
    }
    return nullptr;
}

uint32_t ClFont::getCodepointFromName(SYMBOL name) const
{
    for (unsigned int i = 0; i < mNamedCount; ++i)
    {
        if (mpNamed[i].mName.get() == uint32_t(name))
        {
            return mpNamed[i].mGlyph.mCodepoint.get();
        }
    }
    return scUnknownGlyph;
}
