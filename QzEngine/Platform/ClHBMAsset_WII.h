#pragma once
#include "QzEngine/Assets/ClEngineAsset.h"

// The HOME-button menu's data (types "HbmAsssetCsw", "HbmAsssetArc",
// "HbmAsssetBrs" and "HbmAsssetTxt", spelled as the data spells them), kept as
// loaded for the menu driver.
class ClHBMAsset_WII final : public ClEngineAsset
{
public:
    explicit ClHBMAsset_WII(void* data) : mpData(data) {}

    void* getData() const { return mpData; }

private:
    void* mpData;
};
