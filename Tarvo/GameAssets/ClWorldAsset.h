#pragma once
#include "QzEngine/AssetRepository/InAsset.h"

// A "World" asset: the name of a level's world file. Once its wad is in, the
// world is loaded from that file; when the wad unloads the world is reset.
class ClWorldAsset : public InAsset
{
public:
    static constexpr unsigned int scNameSize = 64;

    explicit ClWorldAsset(void* data);

    static InAsset* spawn(InMemoryAllocator* allocator, void* data);

    bool initialize(InMemoryAllocator* allocator) override;
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override;
    bool terminate() override;

    const char* mpName;
    char maResolvedName[scNameSize];
};
