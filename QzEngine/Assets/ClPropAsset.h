#pragma once
#include "QzEngine/AssetRepository/InAsset.h"

// An asset of type "Prop": a prop binary, relocated by the props' format.
class ClPropAsset final : public InAsset
{
public:
    explicit ClPropAsset(void* data) : mpData(data) {}

    bool initialize(InMemoryAllocator* allocator) override;
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override { return true; }
    bool terminate() override { return true; }

    void* getData() const { return mpData; }

private:
    void* mpData;
};
