#pragma once
#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Game/Objects/ClAttributeManager.h"

class ClAttributeObj;
struct ClVector3d;

// Something characters may turn their heads toward: the subject, or the
// owner when there is none.
class ClHeadTrackableAttrib : public ClAttribute
{
public:
    ClHeadTrackableAttrib() : ClAttribute(eAttribHeadTrackable), mpSubject(nullptr), mbSubjectIsDynamicCharacter(false)
    {
    }

    // Null changes nothing.
    void setSubject(const ClAttributeObj* subject);
    // A freed run-time character is dropped, and the owner stands in.
    const ClAttributeObj* getSubject();

    const ClAttributeObj* mpSubject;
    bool mbSubjectIsDynamicCharacter;
};

class ClHeadTrackableManager : public ClAttributeManager
{
public:
    static ClHeadTrackableManager smManager;

    ClHeadTrackableManager() : ClAttributeManager(eAttribHeadTrackable) {}

    // The subject of the registered attribute nearest the point; on ties
    // the newest registered. Null when nothing is registered.
    const ClAttributeObj* getNearest(const ClVector3d& point);
    void processQueues();
    void reset() override;
};
