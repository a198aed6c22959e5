#pragma once
#include "QzEngine/Assets/ClEngineAsset.h"

// An asset of type "NavMesh": the navigation mesh (the navigation layer checks it), kept as loaded.
class ClNavMeshAsset final : public ClEngineAsset
{
public:
    explicit ClNavMeshAsset(void* data) : mpData(data) {}

    void* getData() const { return mpData; }

private:
    void* mpData;
};
