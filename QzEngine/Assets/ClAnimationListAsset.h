#pragma once
#include "QzEngine/AssetRepository/InAsset.h"

// An asset of type "AnimationList": an animation binary, relocated and checked
// by the animation system once the whole wad is in.
class ClAnimationListAsset final : public InAsset
{
public:
    explicit ClAnimationListAsset(void* data) : mpData(data) {}

    bool initialize(InMemoryAllocator*) override { return true; }
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override;
    bool terminate() override { return true; }

    void* getData() const { return mpData; }

private:
    void* mpData;
};
