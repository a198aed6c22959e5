#pragma once
#include <cstdint>

#include "QzEngine/AssetRepository/InAsset.h"

// An asset of type "AudioEffects": the reverb settings the sound interface
// reads ("EFW", version 3).
class ClAudioEffectsAssetWii final : public InAsset
{
public:
    static constexpr uint32_t scVersion = 3;

    explicit ClAudioEffectsAssetWii(void* data) : mpData(static_cast<uint8_t*>(data)) {}

    bool initialize(InMemoryAllocator* allocator) override;
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override { return true; }
    bool terminate() override { return true; }

    int32_t getReverbCount() const { return mReverbCount; }
    const void* getReverbSettings() const { return mpReverbSettings; }

private:
    uint8_t* mpData;
    int32_t mReverbCount = 0;
    const void* mpReverbSettings = nullptr;
};
