#pragma once
#include "QzEngine/Assets/ClEngineAsset.h"

// A "Particles" asset: the level's particle binary. It is checked when the wad
// spawns it and taken in place by the particle machine once the wad is in,
// with the level's particle pool size.
class ClParticleAsset final : public ClEngineAsset
{
public:
    static constexpr unsigned int scDefaultPoolSize = 2560;

    explicit ClParticleAsset(void* data) : mpData(static_cast<unsigned char*>(data)) {}

    bool initialize(InMemoryAllocator* allocator) override;
    bool postInitialize() override;
    bool terminate() override;

    unsigned char* mpData;
};
