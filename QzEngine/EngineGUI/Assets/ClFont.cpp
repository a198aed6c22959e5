/*
 * Checks a font file and binds it in place, then looks up glyphs in it. Binding first runs a check
 * that writes nothing, then turns stored offsets into addresses and creates a texture for each
 * sheet. Lookups rely on the counts, mask and table addresses that binding keeps in members. A
 * failed bind resets the object, so lookups then find no glyph.
 */
#include "QzEngine/EngineGUI/Assets/ClFont.h"

#include <new>

#include "QzEngine/Assets/ClTextureAssetWii.h"
#include "QzMachine/Memory/ClImageCheck.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/InMemoryAllocator.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"

namespace
{
constexpr uint32_t scBucketsOffset = sizeof(ClFont::ClHeader);

// 8 & 7 is 0, so 8 passes, while 6 & 5 is 4. Zero needs its own test because it would pass the
// second one.
bool isPowerOfTwo(uint32_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

const QzBE<uint32_t>* buckets(const ClFont::ClHeader* header)
{
    return reinterpret_cast<const QzBE<uint32_t>*>(reinterpret_cast<const uint8_t*>(header) + scBucketsOffset);
}
} // namespace

namespace
{
// The binding rewrites the header, the bucket starts and each sheet's record
// and texture objects; it reads the glyph tables and texels. Claimed spans keep
// them apart, so no write lands on what was checked.
class ClFontCheck
{
public:
    ClFontCheck(const ClImageView& view, ClImageSpans& spans) : mCheck(view, &spans) {}

    bool sheet(uint32_t offset, const char* what, uint32_t index)
    {
        const ClImageWii* record = mCheck.at<ClImageWii>(offset);
        if (!record)
        {
            return mCheck.fail("%s %u at 0x%x lies outside the file", what, index, offset);
        }
        if (!record->checkMagic() || !record->checkVersion() || record->mInitialized.get() != 0 ||
            !record->checkData(mCheck.size() - offset))
        {
            return mCheck.fail("%s %u at 0x%x is not a usable image", what, index, offset);
        }
        // An image's own offsets count from its record, so the record's offset is added to get
        // offsets in the file.
        const uint32_t objects = offset + record->mpTexObj.raw();
        const uint32_t texels = offset + record->mpTexel.raw();
        const uint32_t frames = record->mFrameCount.get();
        // The image's own check bounds its frames, each rounded up to 32 bytes.
        const QzAddress base = QzToAddress(record) - offset;
        // The end is the start of the last frame plus one unpadded frame: three frames of 100
        // bytes, each padded to 128, end 2 * 128 + 100 = 356 bytes after the first.
        const uint32_t texelEnd =
            ClImageWii::frameTexels(base + texels, record->mTexelSize.get(), frames - 1) - base +
            record->mTexelSize.get();
        return mCheck.claimWritten(offset, sizeof(ClImageWii)) &&
               mCheck.claimWritten(objects, uint64_t(frames) * sizeof(GXTexObj)) &&
               mCheck.claimRead(texels, texelEnd - texels);
    }

    ClImageCheck mCheck;
};
} // namespace

// Works from the outside in: size, header fields, table bounds, sheets, overlaps, and last the
// glyphs, whose sheet indices are tested against the counts accepted earlier.
bool ClFont::check(const ClHeader* header, uint32_t size) const
{
    const ClImageView view(const_cast<ClHeader*>(header), size, "ClFont");
    // Must come first, as the tests below read header fields.
    if (size < sizeof(ClHeader))
    {
        return view.fail("a font file of %u bytes has no header", size);
    }
    if (QzToAddress(header) == 0 || !QzIsConsoleMemory(header, size))
    {
        return view.fail("the font does not lie in console memory");
    }
    // Bound offsets are console addresses, which no offset inside a file reaches.
    if (ClImageCheck::isAddress(header->mpGlyphs.raw()))
    {
        return view.fail("the font is bound already");
    }
    if (header->mVersion.get() != scVersion)
    {
        return view.fail("version %u, not %u", header->mVersion.get(), scVersion);
    }
    const uint32_t bucketCount = header->mBucketCount.get();
    // getCharacter picks a bucket by masking with the count minus one, which reaches each bucket
    // only for a power of two.
    if (!isPowerOfTwo(bucketCount))
    {
        return view.fail("%u buckets, not a power of two", bucketCount);
    }
    const uint32_t sheetCount = header->mSheetCount.get();
    // Bounds the index into the header's and the object's sheet arrays, and the span storage
    // below.
    if (sheetCount > scMaxSheets)
    {
        return view.fail("%u sheets, more than %u", sheetCount, scMaxSheets);
    }
    // Room for three spans for the header with its buckets and the two tables, and three for each
    // of eight sheets and the named sheet: 3 + 3 * 9 = 30.
    alignas(8) uint8_t storage[ClImageSpans::bytesFor(3 + 3 * (scMaxSheets + 1))];
    ClImageSpans spans(storage, sizeof(storage));
    ClFontCheck font(view, spans);
    ClImageCheck& check = font.mCheck;
    if (!check.inside(scBucketsOffset, bucketCount, 4))
    {
        return view.fail("%u buckets run past the end", bucketCount);
    }
    if (!check.claimWritten(0, scBucketsOffset + uint64_t(bucketCount) * 4))
    {
        return false;
    }
    const uint32_t glyphCount = header->mGlyphCount.get();
    const uint32_t namedCount = header->mNamedCount.get();
    if (!check.read(header->mpGlyphs.raw(), glyphCount, sizeof(ClGlyph), "the glyph table") ||
        !check.read(header->mpNamed.raw(), namedCount, sizeof(ClNamedGlyph), "the named-glyph table"))
    {
        return false;
    }
    const QzBE<uint32_t>* starts = buckets(header);
    for (uint32_t i = 0; i < bucketCount; ++i)
    {
        const uint32_t start = starts[i].get();
        // A start equal to the table's end is accepted and means nothing to scan. With 10 glyphs
        // of 28 bytes, 280 passes, 281 is not on a glyph and 308 is past the end.
        if (start % sizeof(ClGlyph) != 0 || start / sizeof(ClGlyph) > glyphCount)
        {
            return view.fail("bucket %u starts at 0x%x, not at a glyph", i, start);
        }
    }
    for (uint32_t i = 0; i < sheetCount; ++i)
    {
        if (!font.sheet(header->mapSheets[i].raw(), "sheet", i))
        {
            return false;
        }
    }
    // Without named glyphs the named sheet's offset is neither checked here nor bound later.
    if (namedCount != 0 && !font.sheet(header->mpNamedSheet.raw(), "named-glyph sheet", 0))
    {
        return false;
    }
    // Waits until the header, tables and sheets have all been claimed, since an overlap can
    // involve any two of them.
    if (!check.apart("the font's header, tables and sheets meet at 0x%x"))
    {
        return false;
    }
    // Index 100 needs named glyphs, because only then is their sheet bound; other indices must be
    // below the sheet count.
    const auto usable = [&](const ClGlyph& glyph) {
        return glyph.mSheet == scNamedSheet ? namedCount != 0 : glyph.mSheet < sheetCount;
    };
    const auto* glyphs = check.records<const ClGlyph>(header->mpGlyphs.raw(), glyphCount);
    for (uint32_t i = 0; i < glyphCount; ++i)
    {
        if (!usable(glyphs[i]))
        {
            return view.fail("glyph U+%04X is on sheet %u, which the font lacks", glyphs[i].mCodepoint.get(),
                             glyphs[i].mSheet);
        }
    }
    const auto* named = check.records<const ClNamedGlyph>(header->mpNamed.raw(), namedCount);
    for (uint32_t i = 0; i < namedCount; ++i)
    {
        if (!usable(named[i].mGlyph))
        {
            return view.fail("named glyph U+%04X is on sheet %u, which the font lacks",
                             named[i].mGlyph.mCodepoint.get(), named[i].mGlyph.mSheet);
        }
    }
    return true;
}

// Expects mpHeader to be set, and the image field to hold its file offset still: relocating
// replaces it with an address and hands back the old offset.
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
    // Checked with the font; the image may run to the end of the file.
    if (!record->initialize(size - offset))
    {
        ClImageView(mpHeader, size, "ClFont").fail("the sheet at 0x%x is not a usable image", offset);
        return nullptr;
    }
    return new (block) ClTextureAssetWii(record);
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
    // Set before any sheet is bound, because bindSheet finds its records through it.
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
        // Adds the table's address to each start; getCharacter subtracts the same address to get
        // the offset back.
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
    return true;
}

// Named code points are searched only in the named table; the others go through the buckets. An
// unbound font gives null.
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
    // Glyphs store 16-bit code points, so a larger one cannot match.
    if (codepoint > 0xFFFF)
    {
        return nullptr;
    }
    // With 16 buckets, 0x41 & 15 picks bucket 1; if that starts 56 bytes into the table, the scan
    // begins at glyph 2. The subtraction is unsigned, so an address below the table wraps to a
    // large value and fails the next test.
    const uint32_t start = mpBuckets[codepoint & mBucketMask].get() - mGlyphsAddress;
    if (start > mGlyphBytes)
    {
        return nullptr;
    }
    // Runs to the end of the table, not of the bucket, so a glyph must lie at or after its
    // bucket's start, and a missing one costs a scan of all that follow.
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
    // Also the answer for an unbound font, whose named count is 0. The value lies in the named
    // range, so getCharacter looks for it in the named table and gives null if it is not there.
    return scUnknownGlyph;
}
