#pragma once
#include "QzEngine/AssetRepository/InAsset.h"

// An asset of type "LoadedCinematic": a cinematic instruction stream, checked
// and relocated by the cinematic player's format.
class ClLoadedCinematicAsset final : public InAsset
{
public:
    explicit ClLoadedCinematicAsset(void* data) : mpData(data) {}

    bool initialize(InMemoryAllocator* allocator) override;
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override { return true; }
    bool terminate() override { return true; }

    void* getData() const { return mpData; }
    void* getBrxData() const { return mpData; }

private:
    void* mpData;
};
