#pragma once
#include <cstdint>

#include "QzEngine/Assets/ClEngineAsset.h"

// An asset of type "AudioEffects": the reverb settings the sound interface
// reads ("EFW", version 3).
class ClAudioEffectsAssetWii final : public ClEngineAsset
{
public:
    static constexpr uint32_t scVersion = 3;
    static constexpr uint32_t scPresetSize = 92;

    explicit ClAudioEffectsAssetWii(void* data) : mpData(static_cast<uint8_t*>(data)) {}

    bool initialize(InMemoryAllocator* allocator) override;

    int32_t getReverbCount() const { return mReverbCount; }
    const void* getReverbSettings() const { return mpReverbSettings; }

private:
    uint8_t* mpData;
    int32_t mReverbCount = 0;
    const void* mpReverbSettings = nullptr;
};
