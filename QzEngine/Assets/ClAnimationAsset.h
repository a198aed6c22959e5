#pragma once
#include "QzEngine/AssetRepository/InAsset.h"

// An asset of type "Animation": the animation header, kept as loaded.
class ClAnimationAsset final : public InAsset
{
public:
    explicit ClAnimationAsset(void* data) : mpData(data) {}

    bool initialize(InMemoryAllocator*) override { return true; }
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override { return true; }
    bool terminate() override { return true; }

    void* getHeader() const { return mpData; }

private:
    void* mpData;
};
