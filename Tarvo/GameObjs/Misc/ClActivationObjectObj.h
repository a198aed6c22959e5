#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "Tarvo/GameAttribs/ClHeadTrackableManager.h"

// A point a script ticks ("Tick" every frame while active) that can be a
// character's current activation object and a subject heads turn to.
class ClActivationObjectObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr int scTickPhase = 4;

    ClActivationObjectObj();

    void removeAllAttributesAndServices() override;
    void activate() override;
    void deactivate() override;
    virtual void tickAction(float deltaSec);

    // A character: its current activation object becomes this one.
    void sauMakeCurrentForCharacter();
    // Visible, parent object: registered for head tracking with the parent
    // as subject, or taken out.
    void sauMarkAsVisibleByPlayer();
    static void registerScriptMethods();

    ClTickAttrib* mpTickAttrib = nullptr;
    ClHeadTrackableAttrib mHeadTrackableAttrib;
};
