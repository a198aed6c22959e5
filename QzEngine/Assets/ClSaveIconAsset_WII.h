#pragma once
#include <cstdint>

#include "QzEngine/Assets/ClEngineAsset.h"

// An asset of type "SaveIcon": the save banner or icon texture. The asset
// bound to "save_game_banner" hands both, with the save data's title and
// subtitle, to the storage manager once the wad is in.
class ClSaveIconAsset_WII final : public ClEngineAsset
{
public:
    explicit ClSaveIconAsset_WII(void* data) : mpData(data) {}

    bool initialize(InMemoryAllocator* allocator) override;
    // Keeps the item name the asset is bound to.
    bool resolve(SYMBOL collection, SYMBOL item) override;
    bool postInitialize() override;

    const void* getData() const { return mpData; }
    unsigned int getSize() const { return mSize; }

private:
    void* mpData;
    SYMBOL mItem = SYMBOL_NULL;
    unsigned int mSize = 0;
};
