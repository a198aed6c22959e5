#pragma once
#include "QzEngine/Assets/ClEngineAsset.h"

// An asset of type "StreamedCinematic": the header of a streamed cinematic
// ("BSH", version 1).
class ClStreamedCinematicAsset final : public ClEngineAsset
{
public:
    explicit ClStreamedCinematicAsset(void* data) : mpData(data) {}

    bool initialize(InMemoryAllocator* allocator) override;

    void* getData() const { return mpData; }

private:
    void* mpData;
};
