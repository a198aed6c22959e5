#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

// A spot a level designer placed for AI characters to run to.
class ClFleeObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClFleeObj();

    // Active markers are exactly those on the flee manager's list.
    void activate() override;
    void deactivate() override;

    static void registerScriptMethods();

    bool mbIsInActiveFleeObjList;
    ClFleeObj* mpNextActiveFleeObj;
};
