#pragma once
#include <cstdint>

#include "QzEngine/AssetRepository/InAsset.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMath/QzBE.h"

class ClAssetBuffer;

// The asset being spawned: the block of its data (its wad from the data on, or
// its file) and the load buffer it is carved from. While the scope lives it is
// what QzAssetRepository::getDataSize, getDataView and getScratch answer from,
// and refuseWad marks it; scopes nest, the innermost answers.
class ClAssetSpawnScope
{
public:
    ClAssetSpawnScope(const ClImageView& block, ClAssetBuffer* buffer);
    ~ClAssetSpawnScope();
    ClAssetSpawnScope(const ClAssetSpawnScope&) = delete;
    ClAssetSpawnScope& operator=(const ClAssetSpawnScope&) = delete;

    // The innermost scope, or null outside any spawn.
    static ClAssetSpawnScope* current();

    const ClImageView& getBlock() const { return mBlock; }
    ClAssetBuffer* getBuffer() const { return mpBuffer; }
    void refuse() { mbRefused = true; }
    bool isRefused() const { return mbRefused; }

private:
    // Wads load on the main thread only.
    static ClAssetSpawnScope* smpCurrent;

    ClImageView mBlock;
    ClAssetBuffer* mpBuffer;
    ClAssetSpawnScope* mpOuter;
    bool mbRefused;
};

// Spawns an asset over the start of `block` with the type's spawn function and
// initializes it, its memory carved from `buffer`. The asset, or null when the
// spawn or the initialize failed or the asset lies outside console memory;
// `refused` is set when the asset refused its data as corrupt.
InAsset* QzSpawnAsset(QzAssetSpawnFunc spawn, const ClImageView& block, ClAssetBuffer* buffer, bool& refused);

// The word of a wad record that holds its asset once initialized (the inline
// record's data offset, the file record's alignment before), 0 when the asset
// failed or was terminated. The asset, or null.
InAsset* QzRecordAsset(const QzBE<uint32_t>& word);
// The asset's postInitialize; true without an asset.
bool QzPostInitializeRecordAsset(const QzBE<uint32_t>& word);
// Terminates the asset, if any, and clears the word.
bool QzTerminateRecordAsset(QzBE<uint32_t>& word);
