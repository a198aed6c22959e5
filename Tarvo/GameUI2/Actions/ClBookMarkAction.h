#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"

// Carries the name of the lorebook page that a list entry stands for, so the
// selected entry's page can be found; it consumes no input.
class ClBookMarkAction : public ClHudAction
{
public:
    int trigger(int mask) override { return mask; }
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"bookmark"};

    static ClBookMarkAction* findInstance(ClHudAction* action)
    {
        return action ? static_cast<ClBookMarkAction*>(action->getAction(scType)) : nullptr;
    }

    void setPageName(const char* name) { mpPageName = name; }
    const char* getPageName() const { return mpPageName; }

private:
    const char* mpPageName = nullptr;
};
