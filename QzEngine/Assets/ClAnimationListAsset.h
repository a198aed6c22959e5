#pragma once
#include <cstdint>

#include "QzEngine/Assets/ClEngineAsset.h"

class ClAnimBin;

// An asset of type "AnimationList": an animation binary whose key data live in
// animation assets. It is checked whole, then resolved, once the whole wad is in.
class ClAnimationListAsset final : public ClEngineAsset
{
public:
    explicit ClAnimationListAsset(void* data) : mpData(data) {}
    // A loose binary read whole (the character viewer's), its key data inline.
    ClAnimationListAsset(void* data, uint32_t size) : mpData(data), mSize(size), mbInlineData(true) {}

    bool initialize(InMemoryAllocator*) override;
    bool postInitialize() override;

    // The binary, null until it has been checked and resolved.
    ClAnimBin* getData() const { return mbValid ? static_cast<ClAnimBin*>(mpData) : nullptr; }

private:
    void* mpData;
    uint32_t mSize = 0;
    bool mbInlineData = false;
    bool mbValid = false;
};
