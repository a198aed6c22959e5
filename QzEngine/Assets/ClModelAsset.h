#pragma once
#include <cstdint>

#include "QzEngine/Assets/ClEngineAsset.h"

// An asset of type "Mesh": a model binary ("NM40"), relocated in place by the
// figure renderer's format.
class ClModelAsset final : public ClEngineAsset
{
public:
    explicit ClModelAsset(void* data) : mpData(static_cast<uint8_t*>(data)) {}

    bool initialize(InMemoryAllocator* allocator) override;

    void* getData() const { return mpData; }
    // The bone count of LOD 0 or 1, 0 for any other.
    int getNumBonesLOD(int lod) const;
    // Whether any part of the model needs the morpher. Lists that lie outside
    // the model's data count as empty.
    bool requiresMorpher() const;

private:
    uint8_t* mpData;
    uint32_t mSize = 0;
};
