#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"

// A placed marker that AI targeting can pick like a character: a faction, an
// attacker list and a view test for the targeting searches.
class ClTargetObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClTargetObj();

    bool handleMessage(const ClMsg* msg) override;
    void activate() override;
    void deactivate() override;

    // Whether the marker lies inside a viewer's wedge (heading as the
    // characters keep it); strictly inside the radius and height.
    bool isInView(const ClVector3d& viewer, float heading, float radius, float maxHeight, float fov) const;

    // Script methods bound under "ClTargetObj".
    void sauInit();
    static void registerScriptMethods();

    ClTargetableAttrib mTargetableAttrib;
    int mFactionID = 0;
    bool mbIsInActiveTargetObjList = false;
    ClTargetObj* mpNextActiveTargetObj = nullptr;
};
