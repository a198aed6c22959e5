/*
 * Checks an asset map image, turns its offsets into addresses in place, and then answers lookups
 * from it. ClMapAsset::initialize starts this when the asset is loaded and registers the map with
 * the repository only on success. check reads raw offsets and therefore has to run before
 * relocation, while resolve and the lookups follow addresses and have to run after it. The map
 * stays in the image it came in; only the ClMapAsset that points to it is allocated.
 */
#include "QzEngine/AssetRepository/ClAssetMap.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "QzMachine/Memory/InMemoryAllocator.h"

namespace
{
using ClNameTable = ClSortedHashMap<char>;
using ClCollectionTable = ClSortedHashMap<ClAssetCollection>;

// Turns an offset from the image's start into an address: offset 0x40 with base 0x1000 becomes
// 0x1040. It must run once per field, as a second call would add the base again.
template <typename T> void relocate(QzBEAddr<T>& field, QzAddress base)
{
    field.setRaw(base + field.raw());
}

InAsset* spawnAssetMap(InMemoryAllocator* allocator, void* data)
{
    void* memory = allocator->allocate(sizeof(ClMapAsset), 16);
    return memory ? new (memory) ClMapAsset(data) : nullptr;
}

// The static object declared with this type runs the constructor during static initialization,
// which registers the type without an explicit call.
struct ClAssetMapRegistration
{
    ClAssetMapRegistration() { QzAssetRepository::registerType(QzMakeSymbol("AssetMap"), spawnAssetMap); }
} sAssetMapRegistration;
} // namespace

bool ClAssetMap::isMap(const ClImageView& image)
{
    const ClAssetMap* map = image.at<ClAssetMap>(0);
    // The null test has to come first: an image shorter than the header has no magic or version to
    // read.
    return map && QzHasTag(map->maMagic, scMagic) && map->mVersion == scVersion;
}

bool ClAssetMap::check(const ClImageView& image, uint32_t at, ClImageSpans& spans)
{
    // The header is read here without a null test, so the caller must already know that it fits,
    // as initialize makes sure.
    const ClAssetMap* map = image.at<ClAssetMap>(0);
    const uint32_t namesOffset = map->mpNames.raw();
    const ClNameTable* names = ClNameTable::check(image, namesOffset);
    if (!names)
    {
        return image.fail("asset map name table at 0x%x does not fit in %u bytes", namesOffset, image.size());
    }
    // Proves that each name is terminated inside the image; the strlen further down depends on it.
    for (uint32_t i = 0; i < names->getCount(); ++i)
    {
        const uint32_t text = names->getRecords()[i].mpValue.raw();
        if (!image.string(text))
        {
            return image.fail("asset map name %u at 0x%x is outside the map or has no terminator", i, text);
        }
    }
    const uint32_t collectionsOffset = map->mpCollections.raw();
    const ClCollectionTable* collections = ClCollectionTable::check(image, collectionsOffset);
    if (!collections)
    {
        return image.fail("asset map collection table at 0x%x does not fit in %u bytes", collectionsOffset,
                          image.size());
    }
    for (uint32_t i = 0; i < collections->getCount(); ++i)
    {
        const uint32_t offset = collections->getRecords()[i].mpValue.raw();
        const ClAssetCollection* collection = image.at<ClAssetCollection>(offset);
        // The order of the tests matters: the item count may be read only once the collection's
        // own 8 bytes are known to fit, and that also keeps offset + sizeof(ClAssetCollection)
        // within the image size.
        if (!collection || collection->mItems.getCount() > 0x7FFFFFFFu ||
            !image.containsArray(offset + sizeof(ClAssetCollection), collection->mItems.getCount(),
                                 sizeof(ClSortedHashMap<InAsset>::Record)))
        {
            return image.fail("asset map collection %u at 0x%x does not fit in %u bytes", i, offset, image.size());
        }
    }
    // Relocation rewrites the header and both tables, resolution the collections'
    // items; the name texts are only read.
    const auto tableEnd = [](uint32_t offset, uint32_t count)
    { return offset + sizeof(ClNameTable) + count * sizeof(ClNameTable::Record); };
    spans.addWritten(at, at + sizeof(ClAssetMap));
    spans.addWritten(at + namesOffset, at + tableEnd(namesOffset, names->getCount()));
    spans.addWritten(at + collectionsOffset, at + tableEnd(collectionsOffset, collections->getCount()));
    for (uint32_t i = 0; i < collections->getCount(); ++i)
    {
        const uint32_t offset = collections->getRecords()[i].mpValue.raw();
        const uint32_t items = image.at<ClAssetCollection>(offset)->mItems.getCount();
        // The item table starts 4 bytes into the collection, after mType. A collection at 0x100
        // with 3 items covers 0x100 to 0x108 plus three records; an empty one still claims its 8
        // bytes.
        spans.addWritten(at + offset, at + tableEnd(offset + offsetof(ClAssetCollection, mItems), items));
    }
    for (uint32_t i = 0; i < names->getCount(); ++i)
    {
        const uint32_t offset = names->getRecords()[i].mpValue.raw();
        // The added 1 covers the terminator: "abc" at 0x20 adds 0x20 to 0x24.
        spans.addRead(at + offset, at + offset + static_cast<uint32_t>(std::strlen(image.string(offset))) + 1);
    }
    // Overlaps can only be ruled out over a complete list, so running out of room counts as a
    // failure.
    if (spans.isFull())
    {
        return image.fail("asset map at 0x%x has more tables than can be checked", at);
    }
    return true;
}

bool ClAssetMap::initialize(const ClImageView& image, ClImageSpans& spans)
{
    // Tested apart from isMap, which returns the same false for a short image as for a wrong
    // magic; only the short image is logged.
    if (!image.at<ClAssetMap>(0))
    {
        return image.fail("asset map of %u bytes is too small", image.size());
    }
    // Nothing is written before the map is known to be one.
    if (!isMap(image))
    {
        return false;
    }
    uint32_t at = 0;
    // areApart can only judge the spans that check has added, so it runs second. When it fails, it
    // has left the offset to log in `at`.
    if (!check(image, 0, spans) || !(spans.areApart(at) || image.fail("asset map tables overlap at 0x%x", at)))
    {
        QzAssetRepository::refuseWad();
        return false;
    }
    // This byte comes from the image. Left nonzero, it would make resolve return true without
    // resolving a single collection.
    mbResolved = 0;
    const QzAddress base = image.address();
    // Both header fields go first, because the records below are reached through the relocated
    // addresses.
    relocate(mpNames, base);
    relocate(mpCollections, base);
    ClNameTable* names = mpNames.get();
    for (uint32_t i = 0; i < names->getCount(); ++i)
    {
        relocate(names->getRecords()[i].mpValue, base);
    }
    ClCollectionTable* collections = mpCollections.get();
    for (uint32_t i = 0; i < collections->getCount(); ++i)
    {
        relocate(collections->getRecords()[i].mpValue, base);
    }
    return true;
}

bool ClAssetMap::resolve()
{
    if (mbResolved)
    {
        return true;
    }
    // Set whatever the outcome, because the pass replaces the item names and cannot be repeated.
    // Later calls therefore return true even if this one returns false.
    mbResolved = 1;
    bool result = true;
    ClCollectionTable* collections = mpCollections.get();
    for (uint32_t i = 0; i < collections->getCount(); ++i)
    {
        const ClCollectionTable::Record& record = collections->getRecords()[i];
        // A failed collection does not end the loop, so the remaining ones still get their assets.
        if (!record.mpValue.get()->resolve(static_cast<SYMBOL>(record.mKey.get())))
        {
            result = false;
        }
    }
    return result;
}

const char* ClAssetMap::resolveHash(SYMBOL hash) const
{
    return mpNames.get()->find(hash);
}

uint32_t ClAssetMap::getAssetCollectionCount() const
{
    return mpCollections.get()->getCount();
}

SYMBOL ClAssetMap::getAssetCollectionName(uint32_t index) const
{
    const ClCollectionTable* collections = mpCollections.get();
    return index < collections->getCount() ? static_cast<SYMBOL>(collections->getRecords()[index].mKey.get())
                                           : SYMBOL_NULL;
}

ClAssetCollection* ClAssetMap::getAssetCollection(SYMBOL name) const
{
    return mpCollections.get()->find(name);
}

bool ClMapAsset::initialize(InMemoryAllocator*)
{
    uint32_t scratchBytes = 0;
    // The span list lives in memory lent by the repository and is needed only during this call.
    void* scratch = QzAssetRepository::getScratch(scratchBytes);
    ClImageSpans spans(scratch, scratchBytes);
    if (!mpMap->initialize(QzAssetRepository::getDataView(mpMap, "ClAssetMap"), spans))
    {
        // Keeps terminate from unregistering a map that was never registered.
        mpMap = nullptr;
        return false;
    }
    QzAssetRepository::registerMap(mpMap);
    return true;
}

// Being bound as an item changes nothing for a map; its collections are resolved through
// ClAssetMap::resolve.
bool ClMapAsset::resolve(SYMBOL, SYMBOL)
{
    return true;
}

bool ClMapAsset::postInitialize()
{
    return true;
}

bool ClMapAsset::terminate()
{
    if (mpMap)
    {
        QzAssetRepository::unregisterMap(mpMap);
    }
    return true;
}
