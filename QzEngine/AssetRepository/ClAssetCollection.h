#pragma once
#include <cstdint>

#include "QzEngine/AssetRepository/ClSortedHashMap.h"
#include "QzEngine/AssetRepository/InAsset.h"

// A typed set of items inside an asset map: each item name maps to the name of an
// asset in some loaded wad, replaced by the asset itself when the map resolves.
struct ClAssetCollection
{
    QzBE<uint32_t> mType;
    ClSortedHashMap<InAsset> mItems;

    SYMBOL getType() const { return static_cast<SYMBOL>(mType.get()); }

    // The item's asset when it is a T; null when the item is unknown, did not
    // resolve or names an asset of another type (the map is data, not trusted).
    template <typename T> T* getAsset(SYMBOL item) const { return dynamic_cast<T*>(findAsset(item)); }
    template <typename T> T* getAsset(const char* item) const { return getAsset<T>(QzMakeSymbol(item)); }

    // Replaces every item's asset name by the loaded asset and tells the asset
    // where it is bound; false when any item is not loaded.
    bool resolve(SYMBOL name);

    InAsset* findAsset(SYMBOL item) const;
};
static_assert(sizeof(ClAssetCollection) == 8);
