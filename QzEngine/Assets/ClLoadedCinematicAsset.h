#pragma once
#include "QzEngine/Assets/ClEngineAsset.h"

// An asset of type "LoadedCinematic": a cinematic instruction stream, checked
// and relocated by the cinematic player's format.
class ClLoadedCinematicAsset final : public ClEngineAsset
{
public:
    explicit ClLoadedCinematicAsset(void* data) : mpData(data) {}

    bool initialize(InMemoryAllocator* allocator) override;

    void* getData() const { return mpData; }
    void* getBrxData() const { return mpData; }

private:
    void* mpData;
};
