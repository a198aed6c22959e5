#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"

// Saves player 1's settings on its mask; never after cheats.
class ClProfileSaveAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"profilesave"};

    void setMask(unsigned int mask) { mMask = mask; }

private:
    unsigned int mMask = 0;
};
