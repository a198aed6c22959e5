#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "Tarvo/GameAttribs/ClDebugDrawManager.h"

class ClCamera;

// An object the player's targeting may lock onto (never an AI's); its charge
// delay and targetability count are kept for scripts and the target list.
class ClPlayerTargetableObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClPlayerTargetableObj();

    void initializeAttributes() override;
    void removeAllAttributesAndServices() override;
    void activate() override;
    void deactivate() override;

    void debugDraw(const ClCamera&) {}

    void sauSetChargeDelay();
    void sauSetTargetabilityCount();
    static void registerScriptMethods();

    ClDebugDrawAttrib mDebugDrawAttrib;
    float mChargeDelay = 2.0f;
    int mTargetabilityCount = -1;
};
