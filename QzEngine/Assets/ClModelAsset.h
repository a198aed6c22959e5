#pragma once
#include <cstdint>

#include "QzEngine/Assets/ClEngineAsset.h"

class ClModelBin;

// An asset of type "Mesh": a model binary ("RM40"), checked and relocated in
// place when the asset initializes.
class ClModelAsset final : public ClEngineAsset
{
public:
    explicit ClModelAsset(void* data) : mpData(static_cast<uint8_t*>(data)) {}

    // False for data without the magic or (with a log line) a binary that does
    // not fit its data.
    bool initialize(InMemoryAllocator* allocator) override;

    void* getData() const { return mpData; }
    // The checked model; null until initialize succeeded.
    ClModelBin* getModel() const { return mpModel; }
    // The bone count of LOD 0 or 1, 0 for any other.
    int getNumBonesLOD(int lod) const;
    // Whether any piece of any mesh has morph targets.
    bool requiresMorpher() const;

private:
    uint8_t* mpData;
    ClModelBin* mpModel = nullptr;
};
