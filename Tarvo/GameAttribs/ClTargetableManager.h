#pragma once
#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Game/Objects/ClAttributeManager.h"
#include "Tarvo/AI/ClTargetMeList.h"

class ClAttributeObj;
class ClTargeting;

// Something characters may target: its faction and the characters that have
// it as their target.
class ClTargetableAttrib : public ClAttribute
{
public:
    ClTargetableAttrib() : ClAttribute(eAttribTargetable), mFactionID(0), mpTargeting(nullptr) {}

    // Tells every attacker on the list that the target is gone, then empties it.
    void prepForDestroy();
    // The listed characters of another faction that take part in the turns
    // and have the owner as their current target.
    int getNumAttackers() const;

    int mFactionID;
    ClTargetMeList mTargetMeList;
    ClTargeting* mpTargeting;
};

// Grants attack permission each frame to the nearest attackers of each
// target, at most its maximum, so that enemies take turns.
class ClTargetableManager : public ClAttributeManager
{
public:
    static ClTargetableManager smManager;

    ClTargetableManager() : ClAttributeManager(eAttribTargetable) {}

    // Attackers hear of it even when the removal is deferred.
    void removeAttribute(ClAttribute* attribute, bool deferred) override;
    void reset() override;
    void process(float dt);
    // Registered (not merely queued) with the object as owner.
    bool isTargetable(const ClAttributeObj* object) const;
    // Every registered target's character chooses its target again at once.
    void forceEncounterUpdate();

    // The input id is looked up once; tests start again here.
    static void resetNamedIds();
};
