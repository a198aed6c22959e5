#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

class ClPropObj;
class ClTickAttrib;

// Watches one prop's hit points and raises "OnDamage" (damage, current,
// maximum) on its own script whenever they changed since the last tick, so a
// level script can follow a prop it does not own.
class ClPropDamageManagerObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClPropDamageManagerObj();

    void removeAllAttributesAndServices() override;
    // Takes the watched prop's current hit points as the start; without a prop
    // the watcher ticks but reads nothing.
    void activate() override;
    void deactivate() override;
    virtual void tickAction(float dt);

    void setPropObj(ClPropObj* prop);

    // Forgets the watched prop and deactivates.
    void sauInit();
    // The prop object to watch (an object that is no prop clears it); an active
    // watcher starts again from the new prop's hit points.
    void sauSetPropObj();
    void sauActivate() { activate(); }
    void sauDeactivate() { deactivate(); }
    static void registerScriptMethods();

    ClTickAttrib* mpTickAttrib;
    ClPropObj* mpPropObj;
    int mPreviousHitPoints;
};
