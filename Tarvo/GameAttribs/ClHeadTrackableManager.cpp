/*
 * Resolves what a registered attribute stands for, and finds the nearest such object to a point by
 * walking the whole list.
 */
#include "Tarvo/GameAttribs/ClHeadTrackableManager.h"

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

ClHeadTrackableManager ClHeadTrackableManager::smManager;

void ClHeadTrackableAttrib::setSubject(const ClAttributeObj* subject)
{
    if (!subject)
    {
        return;
    }
    mpSubject = subject;
    // Worked out now, while the subject is known to exist: getSubject may not read a character
    // that could be freed just to learn its kind.
    mbSubjectIsDynamicCharacter =
        subject->isKindOf(&ClCharacterObj::msRTTI) && static_cast<const ClCharacterObj*>(subject)->mIsDynamic;
}

const ClAttributeObj* ClHeadTrackableAttrib::getSubject()
{
    if (mpSubject && mbSubjectIsDynamicCharacter &&
        !ClCharacterManager::isValidCharacter(static_cast<const ClCharacterObj*>(mpSubject)))
    {
        // The drop lasts: later calls return the owner until setSubject names a new subject.
        mpSubject = nullptr;
    }
    return mpSubject ? mpSubject : mpOwner;
}

const ClAttributeObj* ClHeadTrackableManager::getNearest(const ClVector3d& point)
{
    const ClAttributeObj* nearest = nullptr;
    float best = 0.0f;
    for (ClAttribute* a = mpAttributes; a; a = a->mpManagerNextAttrib)
    {
        const ClAttributeObj* subject = static_cast<ClHeadTrackableAttrib*>(a)->getSubject();
        if (!subject)
        {
            continue;
        }
        const ClVector3d d = subject->mLocation.mPosition - point;
        // Squared distances sort the same way without a root: an offset of (3, 4, 0) gives 25.
        const float distance = dotProduct3d(d, d);
        // The null test lets the first candidate in whatever best holds.
        if (!nearest || distance < best)
        {
            nearest = subject;
            best = distance;
        }
    }
    return nearest;
}

void ClHeadTrackableManager::processQueues()
{
    QzCallLog::record("ClHeadTrackableManager::processQueues");
    ClAttributeManager::processQueues();
}

void ClHeadTrackableManager::reset()
{
    QzCallLog::record("ClHeadTrackableManager::reset");
    ClAttributeManager::reset();
}
