#pragma once
#include "QzEngine/AssetRepository/InAsset.h"

// A "Database" asset: one table's image inside its wad. Resolving it under the
// table's name loads the table; terminating it unloads the table.
class ClDatabaseAsset : public InAsset
{
public:
    explicit ClDatabaseAsset(void* data);

    static InAsset* spawn(InMemoryAllocator* allocator, void* data);

    bool initialize(InMemoryAllocator* allocator) override;
    bool resolve(SYMBOL name, SYMBOL item) override;
    bool postInitialize() override { return true; }
    bool terminate() override;

    SYMBOL mName;
    void* mpData;
    // The bytes from the image to the end of its block, known while it initializes.
    unsigned int mSize;
};
