/*
 * Declares a stateless action, found by its type name "quit", that needs no setup.
 */
#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"

// Leaves the game on select.
class ClQuitAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"quit"};
};
