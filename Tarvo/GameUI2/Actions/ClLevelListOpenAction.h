#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"

class ClListWidget;

// When a level or chapter list gets the focus: its entries slide in again,
// and play started from the list saves to "thorn02.sav" with autosave off.
class ClLevelListOpenAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"levellistopen"};

    void setList(ClListWidget* list) { mpList = list; }

private:
    ClListWidget* mpList = nullptr;
};
