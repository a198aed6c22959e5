/*
 * Spawns and initializes an asset inside a scope reachable through a static pointer, and serves
 * the record word that later holds the asset's address. Scopes form a stack through mpOuter, so
 * they must end in reverse order of their construction.
 */
#include "QzEngine/AssetRepository/Impl/QzAssetLoad.h"

#include "QzEngine/AssetRepository/ClAssetBuffer.h"
#include "QzMachine/Memory/QzAddress.h"

ClAssetSpawnScope* ClAssetSpawnScope::smpCurrent = nullptr;

ClAssetSpawnScope::ClAssetSpawnScope(const ClImageView& block, ClAssetBuffer* buffer)
    : mBlock(block), mpBuffer(buffer), mpOuter(smpCurrent), mbRefused(false)
{
    smpCurrent = this;
}

ClAssetSpawnScope::~ClAssetSpawnScope()
{
    smpCurrent = mpOuter;
}

ClAssetSpawnScope* ClAssetSpawnScope::current()
{
    return smpCurrent;
}

InAsset* QzSpawnAsset(QzAssetSpawnFunc spawn, const ClImageView& block, ClAssetBuffer* buffer, bool& refused)
{
    ClAssetSpawnScope scope(block, buffer);
    ClAssetAllocator allocator(buffer);
    InAsset* asset = spawn(&allocator, block.base());
    const bool initialized = asset && asset->initialize(&allocator);
    // Keeps a refusal the caller already had, and counts one even when the spawn or initialize
    // failed.
    refused = refused || scope.isRefused();
    // The record word holds a 32-bit console address, so an asset without one is dropped.
    return initialized && QzToAddress(asset) ? asset : nullptr;
}

InAsset* QzRecordAsset(const QzBE<uint32_t>& word)
{
    return static_cast<InAsset*>(QzFromAddress(word.get()));
}

bool QzPostInitializeRecordAsset(const QzBE<uint32_t>& word)
{
    InAsset* asset = QzRecordAsset(word);
    return asset ? asset->postInitialize() : true;
}

bool QzTerminateRecordAsset(QzBE<uint32_t>& word)
{
    InAsset* asset = QzRecordAsset(word);
    if (!asset)
    {
        return true;
    }
    const bool result = asset->terminate();
    word.set(0);
    return result;
}
