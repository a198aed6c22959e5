#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

// A teleport destination: while active it heads the one list of active
// destinations (newest first), with its ranged flag and enemy filter.
class ClTeleportTargetObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClTeleportTargetObj();

    void activate() override;
    void deactivate() override;

    // Both empty the list: before the level loads and in its set-up.
    static void staticInitialize();
    static void staticReset();
    static void addToActiveTeleportTargetObjList(ClTeleportTargetObj* object);
    static void removeFromActiveTeleportTargetObjList(ClTeleportTargetObj* object);
    static ClTeleportTargetObj* getFirstActive() { return smpActiveTeleportTargetObjRoot; }

    void sauInitialize();
    // An enemy record's name; a name the table lacks keeps the filter.
    void sauSetFilter();
    static void registerScriptMethods();

    int mbRanged = 0;
    int mEnemyDBID = -1;
    bool mbIsInActiveTeleportTargetObjList = false;
    ClTeleportTargetObj* mpNextActiveTeleportTargetObj = nullptr;

    static ClTeleportTargetObj* smpActiveTeleportTargetObjRoot;
};
