#pragma once
#include "QzEngine/Assets/ClEngineAsset.h"

// An asset of type "AnimationList": an animation binary, relocated and checked
// by the animation system once the whole wad is in.
class ClAnimationListAsset final : public ClEngineAsset
{
public:
    explicit ClAnimationListAsset(void* data) : mpData(data) {}

    bool postInitialize() override;

    void* getData() const { return mpData; }

private:
    void* mpData;
};
