#pragma once
#include "QzEngine/AssetRepository/InAsset.h"

class ClFont;

// An asset of type "Font": a font object built over the font header.
class ClFontAsset final : public InAsset
{
public:
    explicit ClFontAsset(void* data) : mpData(data) {}

    // True when the font was built.
    bool initialize(InMemoryAllocator* allocator) override;
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override { return true; }
    bool terminate() override { return true; }

    void* getData() const { return mpData; }
    ClFont* getFont() const { return mpFont; }

private:
    void* mpData;
    ClFont* mpFont = nullptr;
};
