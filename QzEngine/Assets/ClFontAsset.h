#pragma once
#include "QzEngine/Assets/ClEngineAsset.h"

class ClFont;

// An asset of type "Font": a font object built over the font header.
class ClFontAsset final : public ClEngineAsset
{
public:
    explicit ClFontAsset(void* data) : mpData(data) {}

    // A font file that is refused leaves the asset without a font (logged).
    bool initialize(InMemoryAllocator* allocator) override;

    void* getData() const { return mpData; }
    // Null for a refused font.
    ClFont* getFont() const { return mpFont; }

private:
    void* mpData;
    ClFont* mpFont = nullptr;
};
