#pragma once
#include "QzEngine/Assets/ClEngineAsset.h"

// An asset of type "Animation": the animation header, kept as loaded.
class ClAnimationAsset final : public ClEngineAsset
{
public:
    explicit ClAnimationAsset(void* data) : mpData(data) {}

    void* getHeader() const { return mpData; }

private:
    void* mpData;
};
