#pragma once
#include "QzEngine/AssetRepository/InAsset.h"

// An asset of type "Animation": the key data of one animation (a
// ClAnimDataHeader), checked when the asset is spawned.
class ClAnimationAsset final : public InAsset
{
public:
    explicit ClAnimationAsset(void* data) : mpData(data) {}

    bool initialize(InMemoryAllocator*) override;
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override { return true; }
    bool terminate() override { return true; }

    // The key data, null when they were refused.
    void* getHeader() const { return mbValid ? mpData : nullptr; }

private:
    void* mpData;
    bool mbValid = false;
};
