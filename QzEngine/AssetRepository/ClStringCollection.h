#pragma once
#include <cstdint>

#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/ClSymbol.h"

class ClImageView;

// A hashed collection of localized texts ("STRI", version 1), used in place:
// a bucket table whose size is a power of two, each bucket a run of
// {string id, text} entries up to the next bucket's start (the last one up to
// the end of the entry area). Offsets become console addresses on load.
struct ClStringCollection
{
    struct Entry
    {
        QzBE<uint32_t> mId;
        QzBEAddr<const char> mpText;
    };
    static_assert(sizeof(Entry) == 8);

    static constexpr const char* scMagic = "STRI";
    static constexpr uint32_t scVersion = 1;

    char maMagic[4];
    QzBE<uint32_t> mVersion;
    QzBE<uint32_t> mUnused8;
    QzBEAddr<Entry> mpEnd;
    QzBE<uint32_t> mUnused16;
    QzBE<uint32_t> mBucketCount;
    // mBucketCount bucket starts follow.

    // Checks the collection against `image` (its bytes to the end of the block
    // it was loaded into), then relocates it. A wrong magic or version is false
    // without a log line; a collection whose buckets, entries or texts break its
    // bounds is false with one and sets `broken`.
    bool initialize(const ClImageView& image, bool& broken);
    // The text of `id`, or null; looks only in the id's own bucket.
    const char* findString(SYMBOL id) const;

private:
    QzBEAddr<Entry>* buckets() { return reinterpret_cast<QzBEAddr<Entry>*>(this + 1); }
    const QzBEAddr<Entry>* buckets() const { return reinterpret_cast<const QzBEAddr<Entry>*>(this + 1); }
};
static_assert(sizeof(ClStringCollection) == 24);
