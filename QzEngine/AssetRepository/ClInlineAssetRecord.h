#pragma once
#include <cstdint>

#include "QzEngine/AssetRepository/ClSortedHashMap.h"
#include "QzEngine/AssetRepository/InAsset.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMath/QzBE.h"

class ClAssetBuffer;
class ClImageSpans;
class ClAssetTypeMap;
class ClWadLayout;

// A record of an inline wad ("AWAD"): the asset's type and its data inside the wad.
struct ClInlineAssetRecord
{
    static constexpr const char* scMagic = "AWAD";
    static constexpr uint32_t scVersion = 1;

    // Adds where each record of `records` and its data start to `layout`.
    static void addToLayout(const ClImageView& wad, const ClSortedHashMap<ClInlineAssetRecord>& records,
                            ClWadLayout& layout);
    // The record at `offset` and the data it names lie inside the wad. Adds the
    // record, and the tables of an asset map it holds, to `spans`; an asset
    // map's tables lie inside its data as `layout` bounds them.
    static bool check(const ClImageView& wad, uint32_t offset, uint32_t tableEnd, uint32_t index, ClImageSpans& spans,
                      const ClWadLayout& layout);

    // Turns the data offset into the data's address; false when the field no
    // longer holds an offset inside the wad (an earlier asset rewrote it).
    bool correctPointers(const ClImageView& wad);
    // The record hands out no asset.
    void forget() { mData.set(0); }
    // Spawns and initializes the record's asset over its data as `layout` bounds
    // them; `refused` is set when the asset refused its data as corrupt.
    bool initialize(ClAssetBuffer* buffer, ClAssetTypeMap& types, const ClImageView& wad, const ClWadLayout& layout,
                    bool& refused);
    bool postInitialize();
    bool terminate();
    InAsset* getAsset() const;

    QzBE<uint32_t> mType;
    // An offset in the file, the data's address once relocated, the asset's
    // address once initialized (0 when that failed).
    QzBE<uint32_t> mData;
};
static_assert(sizeof(ClInlineAssetRecord) == 8);
