#pragma once
#include <cstdint>

#include "QzEngine/AssetRepository/InAsset.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMath/QzBE.h"

class ClAssetBuffer;
class ClImageSpans;
class ClAssetTypeMap;
class ClWadLayout;
template <typename T> struct ClSortedHashMap;

// A record of a file-list wad ("ALST"): the asset's type, the alignment of its
// file's data and the file's name, or, with alignment scInlineText, the asset's
// own text in place of the name.
struct ClFileAssetRecord
{
    static constexpr const char* scMagic = "ALST";
    static constexpr uint32_t scVersion = 1;
    static constexpr uint32_t scInlineText = 0xFFFFFFFFu;

    // The record at `offset` and its terminated name lie inside the wad. Adds the
    // record with its name to `spans`.
    static bool check(const ClImageView& wad, uint32_t offset, uint32_t tableEnd, uint32_t index, ClImageSpans& spans,
                      const ClWadLayout& layout);
    // A file's data are its own: nothing to lay out.
    static void addToLayout(const ClImageView&, const ClSortedHashMap<ClFileAssetRecord>&, ClWadLayout&) {}

    bool correctPointers(const ClImageView&) { return true; }
    // The record hands out no asset.
    void forget() { mAlignment.set(0); }
    // Spawns and initializes the record's asset; `refused` is set when the asset
    // refused its data as corrupt.
    bool initialize(ClAssetBuffer* buffer, ClAssetTypeMap& types, const ClImageView& wad, const ClWadLayout& layout,
                    bool& refused);
    bool postInitialize();
    bool terminate();
    InAsset* getAsset() const;

    // Reads the named file into the buffer at the record's alignment; the data, or null.
    void* loadFile(ClAssetBuffer* buffer, uint32_t& size);

    const char* getName() const { return reinterpret_cast<const char*>(this) + sizeof(*this); }

    QzBE<uint32_t> mType;
    // The alignment in the file, the asset's address once initialized (0 when that failed).
    QzBE<uint32_t> mAlignment;
    // Followed by the terminated name.
};
static_assert(sizeof(ClFileAssetRecord) == 8);
