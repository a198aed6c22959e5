#pragma once
#include "QzEngine/EngineGUI/InHudElement.h"
#include "QzEngine/EngineGUI/Visitors/InHudVisitor.h"

// Ticks every element of a subtree, parents before children.
class ClTickVisitor : public InHudVisitor
{
public:
    // Machine delta first, as every tick takes them.
    void setDeltaSeconds(float machineDt, float gameDt)
    {
        mMachineDeltaSeconds = machineDt;
        mGameDeltaSeconds = gameDt;
    }
    bool visitChildren(InHudElement*) override { return true; }
    void visit(InHudElement* element) override { element->tick(mMachineDeltaSeconds, mGameDeltaSeconds); }

private:
    float mGameDeltaSeconds = 0.0f;
    float mMachineDeltaSeconds = 0.0f;
};
