#pragma once
#include "QzEngine/Assets/ClEngineAsset.h"

// An asset of type "Playlist": a sound playlist ("play", version 4), relocated
// by the sound interface's format.
class ClPlaylistAsset final : public ClEngineAsset
{
public:
    explicit ClPlaylistAsset(void* data) : mpData(data) {}

    bool initialize(InMemoryAllocator* allocator) override;

    void* getHeader() const { return mpData; }

private:
    void* mpData;
};
