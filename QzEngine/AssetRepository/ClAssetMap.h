#pragma once
#include <cstdint>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/InAsset.h"

class ClImageSpans;
class ClImageView;

// An asset map image ("AMAP", version 1): the name texts of the hashes, and the
// named asset collections. Used in place inside its wad.
class ClAssetMap
{
public:
    static constexpr const char* scMagic = "AMAP";
    static constexpr uint8_t scVersion = 1;

    // The image starts with a map's magic and version.
    static bool isMap(const ClImageView& image);
    // Every table, collection and name of the map at the start of `image` (its
    // bytes to the end of its block) lies inside it; logs and returns false
    // otherwise. Adds the tables and collections to `spans` as written and the
    // name texts as read, moved by `at`, the map's offset in the image the spans
    // describe, so that a wad checks its maps against one another.
    static bool check(const ClImageView& image, uint32_t at, ClImageSpans& spans);

    // Checks the map against `image` (its bytes to the end of its block), with
    // `spans` over lent memory, then relocates its tables in place. False for a
    // wrong magic or version (silently, nothing written) or for a table, record or
    // name outside the image or on another (with a log line; the wad is refused).
    bool initialize(const ClImageView& image, ClImageSpans& spans);
    // Resolves every collection, once in the map's life.
    bool resolve();

    // The name text of a hash, or null.
    const char* resolveHash(SYMBOL hash) const;
    uint32_t getAssetCollectionCount() const;
    // The key of the index-th collection; 0 beyond the count.
    SYMBOL getAssetCollectionName(uint32_t index) const;
    ClAssetCollection* getAssetCollection(SYMBOL name) const;

    char maMagic[4];
    uint8_t mVersion;
    uint8_t mbResolved;
    uint8_t maPad[2];
    QzBEAddr<ClSortedHashMap<char>> mpNames;
    QzBEAddr<ClSortedHashMap<ClAssetCollection>> mpCollections;
};
static_assert(sizeof(ClAssetMap) == 16);

// The asset of type "AssetMap": registers its map with the repository while it
// is loaded.
class ClMapAsset : public InAsset
{
public:
    explicit ClMapAsset(void* data) : mpMap(static_cast<ClAssetMap*>(data)) {}

    bool initialize(InMemoryAllocator* allocator) override;
    bool resolve(SYMBOL collection, SYMBOL item) override;
    bool postInitialize() override;
    bool terminate() override;

    ClAssetMap* getMap() const { return mpMap; }

private:
    ClAssetMap* mpMap;
};
