#pragma once
#include "QzEngine/Assets/ClEngineAsset.h"

// An asset of type "Prop": a prop binary, relocated by the props' format.
class ClPropAsset final : public ClEngineAsset
{
public:
    explicit ClPropAsset(void* data) : mpData(data) {}

    bool initialize(InMemoryAllocator* allocator) override;

    void* getData() const { return mpData; }

private:
    void* mpData;
};
