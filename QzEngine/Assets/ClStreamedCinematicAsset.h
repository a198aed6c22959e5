#pragma once
#include "QzEngine/AssetRepository/InAsset.h"

// An asset of type "StreamedCinematic": the header of a streamed cinematic
// ("BSH", version 1).
class ClStreamedCinematicAsset final : public InAsset
{
public:
    explicit ClStreamedCinematicAsset(void* data) : mpData(data) {}

    bool initialize(InMemoryAllocator* allocator) override;
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override { return true; }
    bool terminate() override { return true; }

    void* getData() const { return mpData; }

private:
    void* mpData;
};
