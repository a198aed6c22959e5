#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"

class ClGameModePlay;

// On select the play mode respawns; the select is consumed with or without a mode.
class ClRespawnAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"respawn"};
    static ClRespawnAction* findInstance(ClHudAction* action)
    {
        return action ? static_cast<ClRespawnAction*>(action->getAction(scType)) : nullptr;
    }

    ClGameModePlay* mpGameMode = nullptr;
};
