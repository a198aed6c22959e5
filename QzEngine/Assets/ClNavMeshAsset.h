#pragma once
#include "QzEngine/AssetRepository/InAsset.h"

// An asset of type "NavMesh": the navigation mesh (the navigation layer checks it), kept as loaded.
class ClNavMeshAsset final : public InAsset
{
public:
    explicit ClNavMeshAsset(void* data) : mpData(data) {}

    bool initialize(InMemoryAllocator*) override { return true; }
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override { return true; }
    bool terminate() override { return true; }

    void* getData() const { return mpData; }

private:
    void* mpData;
};
