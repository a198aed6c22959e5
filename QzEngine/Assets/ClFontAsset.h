#pragma once
#include "QzEngine/Assets/ClEngineAsset.h"

class ClFont;

// An asset of type "Font": a font object built over the font header.
class ClFontAsset final : public ClEngineAsset
{
public:
    explicit ClFontAsset(void* data) : mpData(data) {}

    // True when the font was built.
    bool initialize(InMemoryAllocator* allocator) override;

    void* getData() const { return mpData; }
    ClFont* getFont() const { return mpFont; }

private:
    void* mpData;
    ClFont* mpFont = nullptr;
};
