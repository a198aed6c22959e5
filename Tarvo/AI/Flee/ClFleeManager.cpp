/*
 * Keeps the active flee markers in a linked list threaded through the markers, which ClFleeObj
 * joins and leaves as it is activated and deactivated. findBestFleeObj collects the near ones in a
 * local array and draws one at random.
 */
#include "Tarvo/AI/Flee/ClFleeManager.h"

#include "QzMachine/Dev/QzCallLog.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/Flee/ClFleeObj.h"

namespace
{
ClFleeObj* spActiveFleeObjRoot = nullptr;
} // namespace

void ClFleeManager::initialize()
{
    QzCallLog::record("ClFleeManager::initialize");
    spActiveFleeObjRoot = nullptr;
}

ClFleeObj* ClFleeManager::getFirstActiveFleeObj()
{
    return spActiveFleeObjRoot;
}

void ClFleeManager::addToActiveFleeObjList(ClFleeObj* flee)
{
    if (!flee || flee->mbIsInActiveFleeObjList)
    {
        return;
    }
    flee->mpNextActiveFleeObj = spActiveFleeObjRoot;
    flee->mbIsInActiveFleeObjList = true;
    spActiveFleeObjRoot = flee;
}

void ClFleeManager::removeFromActiveFleeObjList(ClFleeObj* flee)
{
    if (!flee || !flee->mbIsInActiveFleeObjList)
    {
        return;
    }
    // The link pointer lets the root be replaced like any marker's next pointer.
    for (ClFleeObj** link = &spActiveFleeObjRoot; *link; link = &(*link)->mpNextActiveFleeObj)
    {
        if (*link == flee)
        {
            *link = flee->mpNextActiveFleeObj;
            break;
        }
    }
    flee->mpNextActiveFleeObj = nullptr;
    flee->mbIsInActiveFleeObjList = false;
}

ClFleeObj* ClFleeManager::findBestFleeObj(ClAttributeObj* object, float range)
{
    if (!object)
    {
        return nullptr;
    }
    ClFleeObj* candidates[scMaxCandidates];
    int count = 0;
    // The count limit keeps the array from overflowing; new markers go to the head, so the most
    // recently activated fill it first.
    for (ClFleeObj* f = spActiveFleeObjRoot; f && count < scMaxCandidates; f = f->mpNextActiveFleeObj)
    {
        const ClVector3d v = f->mLocation.mPosition - object->mLocation.mPosition;
        if (dotProduct3d(v, v) < range * range)
        {
            candidates[count++] = f;
        }
    }
    // The empty case is tested first because a modulo by zero is undefined.
    return count > 0 ? candidates[QzRand() % count] : nullptr;
}
