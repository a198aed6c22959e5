#pragma once
#include "QzEngine/AssetRepository/InAsset.h"

// The HOME-button menu's data (types "HbmAsssetCsw", "HbmAsssetArc",
// "HbmAsssetBrs" and "HbmAsssetTxt", spelled as the data spells them), kept as
// loaded for the menu driver.
class ClHBMAsset_WII final : public InAsset
{
public:
    explicit ClHBMAsset_WII(void* data) : mpData(data) {}

    bool initialize(InMemoryAllocator*) override { return true; }
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override { return true; }
    bool terminate() override { return true; }

    void* getData() const { return mpData; }

private:
    void* mpData;
};
