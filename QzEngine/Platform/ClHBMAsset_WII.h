#pragma once
#include "QzEngine/Assets/ClEngineAsset.h"

// The HOME-button menu's data (types "HbmAsssetCsw", "HbmAsssetArc",
// "HbmAsssetBrs" and "HbmAsssetTxt", spelled as the data spells them), kept as
// loaded for the menu driver.
class ClHBMAsset_WII final : public ClEngineAsset
{
public:
    explicit ClHBMAsset_WII(void* data) : mpData(data) {}

    // Keeps the item name the asset is bound to.
    bool resolve(SYMBOL collection, SYMBOL item) override;
    // The asset bound to "txt_menu" hands the menu driver every item of the
    // "HBM_Assets" collection; without the collection or one of the items the
    // menu uses, the driver's own menu stays.
    bool postInitialize() override;

    void* getData() const { return mpData; }

private:
    void* mpData;
    SYMBOL mItem = SYMBOL_NULL;
};
