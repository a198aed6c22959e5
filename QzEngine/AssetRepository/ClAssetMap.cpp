#include "QzEngine/AssetRepository/ClAssetMap.h"

#include <cstring>
#include <new>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Memory/InMemoryAllocator.h"

namespace
{
using ClNameTable = ClSortedHashMap<char>;
using ClCollectionTable = ClSortedHashMap<ClAssetCollection>;

// [begin, end) of the words that relocation or resolution rewrites, or of a name text.
struct ClSpan
{
    uint32_t begin;
    uint32_t end;
    bool overlaps(const ClSpan& other) const { return begin < other.end && other.begin < end; }
};

ClSpan tableSpan(uint32_t offset, uint32_t count)
{
    return {offset, offset + 4 + count * 8};
}

// Every offset the map holds lies inside its `size` bytes, every name ends inside
// them and every collection fits with its items. The header, the two tables and
// the collections do not share bytes, and no name text lies on any of them:
// relocating or resolving one must never rewrite another's count or a text.
bool checkMap(const ClImageView& image)
{
    const ClAssetMap* map = image.at<ClAssetMap>(0);
    const uint32_t namesOffset = map->mpNames.raw();
    const ClNameTable* names = ClNameTable::check(image, namesOffset);
    if (!names)
    {
        return image.fail("asset map name table at 0x%x does not fit in %u bytes", namesOffset, image.size());
    }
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
    const ClSpan header = {0, sizeof(ClAssetMap)};
    const ClSpan nameTable = tableSpan(namesOffset, names->getCount());
    const ClSpan collectionTable = tableSpan(collectionsOffset, collections->getCount());
    if (nameTable.overlaps(header) || collectionTable.overlaps(header) || nameTable.overlaps(collectionTable))
    {
        return image.fail("asset map tables at 0x%x and 0x%x overlap each other or the header", namesOffset,
                          collectionsOffset);
    }
    const auto collectionSpan = [&](uint32_t i)
    {
        const uint32_t offset = collections->getRecords()[i].mpValue.raw();
        return ClSpan{offset, offset + 8 + image.at<ClAssetCollection>(offset)->mItems.getCount() * 8};
    };
    for (uint32_t i = 0; i < collections->getCount(); ++i)
    {
        const uint32_t offset = collections->getRecords()[i].mpValue.raw();
        const ClAssetCollection* collection = image.at<ClAssetCollection>(offset);
        if (!collection || collection->mItems.getCount() > 0x7FFFFFFFu ||
            !image.containsArray(offset + sizeof(ClAssetCollection), collection->mItems.getCount(),
                                 sizeof(ClSortedHashMap<InAsset>::Record)))
        {
            return image.fail("asset map collection %u at 0x%x does not fit in %u bytes", i, offset, image.size());
        }
        const ClSpan span = collectionSpan(i);
        bool shared = span.overlaps(header) || span.overlaps(nameTable) || span.overlaps(collectionTable);
        for (uint32_t j = 0; j < i && !shared; ++j)
        {
            shared = span.overlaps(collectionSpan(j));
        }
        if (shared)
        {
            return image.fail("asset map collection %u at 0x%x overlaps another table", i, offset);
        }
    }
    for (uint32_t i = 0; i < names->getCount(); ++i)
    {
        const uint32_t offset = names->getRecords()[i].mpValue.raw();
        const ClSpan text = {offset, offset + static_cast<uint32_t>(std::strlen(image.string(offset))) + 1};
        bool shared = text.overlaps(header) || text.overlaps(nameTable) || text.overlaps(collectionTable);
        for (uint32_t j = 0; j < collections->getCount() && !shared; ++j)
        {
            shared = text.overlaps(collectionSpan(j));
        }
        if (shared)
        {
            return image.fail("asset map name %u at 0x%x lies on a table", i, offset);
        }
    }
    return true;
}

template <typename T> void relocate(QzBEAddr<T>& field, QzAddress base)
{
    field.setRaw(base + field.raw());
}

InAsset* spawnAssetMap(InMemoryAllocator* allocator, void* data)
{
    void* memory = allocator->allocate(sizeof(ClMapAsset), 16);
    return memory ? new (memory) ClMapAsset(data) : nullptr;
}

struct ClAssetMapRegistration
{
    ClAssetMapRegistration() { QzAssetRepository::registerType(QzMakeSymbol("AssetMap"), spawnAssetMap); }
} sAssetMapRegistration;
} // namespace

bool ClAssetMap::initialize(uint32_t size)
{
    ClImageView image(this, size, "ClAssetMap");
    if (!image.at<ClAssetMap>(0))
    {
        return image.fail("asset map of %u bytes is too small", size);
    }
    mbResolved = 0;
    if (std::memcmp(maMagic, scMagic, sizeof(scMagic)) != 0 || mVersion != scVersion)
    {
        return false;
    }
    if (!checkMap(image))
    {
        QzAssetRepository::refuseWad();
        return false;
    }
    const QzAddress base = QzToAddress(this);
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
    mbResolved = 1;
    bool result = true;
    ClCollectionTable* collections = mpCollections.get();
    for (uint32_t i = 0; i < collections->getCount(); ++i)
    {
        const ClCollectionTable::Record& record = collections->getRecords()[i];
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
    if (!mpMap->initialize(QzAssetRepository::getDataSize(mpMap)))
    {
        mpMap = nullptr;
        return false;
    }
    QzAssetRepository::registerMap(mpMap);
    return true;
}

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
