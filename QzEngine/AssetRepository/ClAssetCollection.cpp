/*
 * Looks items up by key and turns the names stored in a collection into asset addresses. resolve
 * overwrites the values in place, so findAsset gives a usable pointer only after resolve has run.
 */
#include "QzEngine/AssetRepository/ClAssetCollection.h"

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Dev/ClDevConsole.h"

InAsset* ClAssetCollection::findAsset(SYMBOL item) const
{
    const ClSortedHashMap<InAsset>::Record* record = mItems.findRecord(item);
    return record ? QzFromAddressAs<InAsset>(record->mpValue.raw()) : nullptr;
}

bool ClAssetCollection::resolve(SYMBOL name)
{
    bool result = true;
    ClSortedHashMap<InAsset>::Record* items = mItems.getRecords();
    for (uint32_t i = 0; i < mItems.getCount(); ++i)
    {
        const SYMBOL item = static_cast<SYMBOL>(items[i].mKey.get());
        InAsset* asset = QzAssetRepository::getAsset(static_cast<SYMBOL>(items[i].mpValue.raw()));
        // The slot held the asset's name until this write, so a second pass would look up an
        // address as if it were a name. A missing asset leaves null here.
        items[i].mpValue.set(asset);
        if (!asset)
        {
            ClDevConsole::printf("{rError:} Unable to resolve container {g\"%s\"} item {g\"%s\"}\n",
                                 QzAssetRepository::resolveHash(name), QzAssetRepository::resolveHash(item));
            result = false;
            continue;
        }
        asset->resolve(name, item);
    }
    return result;
}
