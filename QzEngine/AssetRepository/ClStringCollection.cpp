/*
 * Validates a string collection in place, turns its offsets into console addresses and finds texts
 * by id. initialize has checkBuckets test the bucket starts, the end and the text offsets before
 * it rewrites the first of them, so a collection that fails is left unchanged. findString relies
 * on a successful initialize, because it compares the stored words as addresses.
 */
#include "QzEngine/AssetRepository/ClStringCollection.h"

#include <cstring>

#include "QzMachine/Memory/ClImageView.h"

namespace
{
// The entries of a bucket run from its start to the next bucket's start (or the
// end); every start lies behind the bucket table, in order, whole entries apart.
bool checkBuckets(const ClImageView& image, const ClStringCollection& collection)
{
    const uint32_t count = collection.mBucketCount.get();
    const QzBE<uint32_t>* starts = image.array<QzBE<uint32_t>>(sizeof(ClStringCollection), count);
    if (!starts)
    {
        return image.fail("%u buckets do not fit", count);
    }
    // The header takes 24 bytes and each start 4, so 4 buckets end the table at 40.
    const uint32_t tableEnd = sizeof(ClStringCollection) + count * sizeof(QzBEAddr<ClStringCollection::Entry>);
    const uint32_t end = collection.mpEnd.raw();
    if (end < tableEnd || end > image.size())
    {
        return image.fail("entry area end 0x%x lies outside 0x%x..0x%x", end, tableEnd, image.size());
    }
    uint32_t previous = tableEnd;
    // The extra round at i == count tests the end itself, so the last bucket holds whole entries
    // too. With a table end of 40, starts 40, 56, 56, 64 and end 80 pass; the equal starts make an
    // empty bucket.
    for (uint32_t i = 0; i <= count; ++i)
    {
        const uint32_t start = i < count ? starts[i].get() : end;
        // The order test comes first, so the unsigned subtraction cannot wrap.
        if (start < previous || start > end || (start - previous) % sizeof(ClStringCollection::Entry) != 0)
        {
            return image.fail("bucket %u at 0x%x does not follow 0x%x in whole entries", i, start, previous);
        }
        previous = start;
    }
    // Every text is terminated in the collection, behind the entries that relocation rewrites.
    const auto* entries = reinterpret_cast<const ClStringCollection::Entry*>(image.base() + tableEnd);
    const uint32_t entryCount = (end - tableEnd) / sizeof(ClStringCollection::Entry);
    for (uint32_t i = 0; i < entryCount; ++i)
    {
        const uint32_t text = entries[i].mpText.raw();
        if (text < end || !image.string(text))
        {
            return image.fail("text of entry %u at 0x%x is not a terminated text behind the entries", i, text);
        }
    }
    return true;
}
} // namespace

bool ClStringCollection::initialize(const ClImageView& image, bool& broken)
{
    broken = false;
    if (!image.at<ClStringCollection>(0))
    {
        broken = true;
        return image.fail("string collection of %u bytes is too small", image.size());
    }
    if (!QzHasTag(maMagic, scMagic) || mVersion.get() != scVersion)
    {
        return false;
    }
    const uint32_t count = mBucketCount.get();
    // Zero needs its own test, as 0 & (0 - 1) is 0 and would pass; 6 fails with 6 & 5 = 4.
    // findString masks ids with count - 1, which reaches every bucket only for a power of two.
    if (count == 0 || (count & (count - 1)) != 0)
    {
        broken = true;
        return image.fail("bucket count %u is not a power of two", count);
    }
    if (!checkBuckets(image, *this))
    {
        broken = true;
        return false;
    }
    const QzAddress base = image.address();
    const uint32_t tableEnd = sizeof(ClStringCollection) + count * sizeof(QzBEAddr<ClStringCollection::Entry>);
    auto* entries = reinterpret_cast<Entry*>(image.base() + tableEnd);
    // mpEnd must still be an offset here: 4 buckets and an end of 80 give (80 - 40) / 8 = 5
    // entries.
    const uint32_t entryCount = (mpEnd.raw() - tableEnd) / sizeof(Entry);
    for (uint32_t i = 0; i < entryCount; ++i)
    {
        entries[i].mpText.setRaw(base + entries[i].mpText.raw());
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        buckets()[i].setRaw(base + buckets()[i].raw());
    }
    mpEnd.setRaw(base + mpEnd.raw());
    return true;
}

const char* ClStringCollection::findString(SYMBOL id) const
{
    // With 4 buckets, id 0x1236 falls into bucket 0x1236 & 3 = 2.
    const uint32_t bucket = id & (mBucketCount.get() - 1);
    const QzAddress first = buckets()[bucket].raw();
    const QzAddress last = bucket + 1 < mBucketCount.get() ? buckets()[bucket + 1].raw() : mpEnd.raw();
    const uint8_t* self = reinterpret_cast<const uint8_t*>(this);
    const QzAddress base = QzToAddress(this);
    // Steps through console addresses and reaches each entry by its distance from this object. An
    // empty bucket has first == last and yields null.
    for (QzAddress at = first; at < last; at += sizeof(Entry))
    {
        const Entry* entry = reinterpret_cast<const Entry*>(self + (at - base));
        if (entry->mId.get() == id)
        {
            return entry->mpText.get();
        }
    }
    return nullptr;
}
