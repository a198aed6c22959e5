#pragma once
#include "QzEngine/Assets/ClEngineAsset.h"

// An asset of type "Animation": the key data of one animation (a
// ClAnimDataHeader), checked when the asset is spawned.
class ClAnimationAsset final : public ClEngineAsset
{
public:
    explicit ClAnimationAsset(void* data) : mpData(data) {}

    bool initialize(InMemoryAllocator*) override;

    // The key data, null when they were refused.
    void* getHeader() const { return mbValid ? mpData : nullptr; }

private:
    void* mpData;
    bool mbValid = false;
};
