#pragma once
#include "QzMath/ClSymbol.h"

class InMemoryAllocator;

// Every asset of a wad. The spawn function of its type constructs it over its
// data; the repository then drives it through these steps.
class InAsset
{
public:
    // Once, right after spawning; the allocator carves from the wad's load buffer.
    virtual bool initialize(InMemoryAllocator* allocator) = 0;
    // For every collection item of an asset map that is bound to this asset.
    virtual bool resolve(SYMBOL collection, SYMBOL item) = 0;
    // After every part of the wad is in and every asset map is resolved.
    virtual bool postInitialize() = 0;
    // When the wad unloads.
    virtual bool terminate() = 0;

protected:
    ~InAsset() = default;
};

using QzAssetSpawnFunc = InAsset* (*)(InMemoryAllocator* allocator, void* data);
