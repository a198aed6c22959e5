#pragma once
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

// A fire salamander. Once its script douses it, characters can pick it up;
// only player characters ever target it.
class ClFireSalamanderObj : public ClCharacterObj
{
public:
    static const ClRTTI msRTTI;

    ClFireSalamanderObj();

    static void registerScriptMethods();
    // The doused salamander nearest `vPos`; the first met wins a tie, null
    // when none is doused.
    static ClFireSalamanderObj* getNearestDoused(const ClVector3d& vPos);

    bool handleMessage(const ClMsg* pMsg) override;
    bool isTargetable(const ClCharacterObj* pAttacker) const override;

    void sauSetDoused() { mbDoused = true; }

    bool mbDoused = false;
};
