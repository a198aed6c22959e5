#include "QzEngine/AssetRepository/ClAssetMap.h"

#include <cstring>
#include <new>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Memory/InMemoryAllocator.h"

namespace
{
using ClNameTable = ClSortedHashMap<char>;
using ClCollectionTable = ClSortedHashMap<ClAssetCollection>;

// Every offset the map holds lies inside its `size` bytes, every name ends inside
// them and every collection fits with its items.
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
