#pragma once
#include "QzEngine/AssetRepository/InAsset.h"

// An asset of type "Playlist": a sound playlist ("play", version 4), relocated
// by the sound interface's format.
class ClPlaylistAsset final : public InAsset
{
public:
    explicit ClPlaylistAsset(void* data) : mpData(data) {}

    bool initialize(InMemoryAllocator* allocator) override;
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override { return true; }
    bool terminate() override { return true; }

    void* getHeader() const { return mpData; }

private:
    void* mpData;
};
