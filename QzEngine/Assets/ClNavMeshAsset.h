#pragma once
#include <cstdint>

#include "QzEngine/Assets/ClEngineAsset.h"
#include "QzMachine/Memory/ClImageView.h"

// An asset of type "NavMesh": the navigation mesh (the navigation layer checks
// it), kept as loaded, with the bounds of its bytes taken at spawn.
class ClNavMeshAsset final : public ClEngineAsset
{
public:
    explicit ClNavMeshAsset(void* data) : mpData(data) {}
    // Over bytes the caller holds (no wad around them).
    ClNavMeshAsset(void* data, uint32_t size) : mpData(data), mView(data, size, "ClNavMeshAsset") {}

    bool initialize(InMemoryAllocator*) override;

    void* getData() const { return mpData; }
    // The asset's bytes; empty when their bounds are not known.
    const ClImageView& getView() const { return mView; }

private:
    void* mpData;
    ClImageView mView;
};
