/*
 * Declares an action whose trigger bits are chosen by its owner through setMask().
 */
#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"

// Saves the video configuration on its mask.
class ClVideoConfigSaveAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"videoconfigsave"};

    void setMask(unsigned int mask) { mMask = mask; }

private:
    // Zero meets no input, so nothing is saved until a mask is set.
    unsigned int mMask = 0;
};
