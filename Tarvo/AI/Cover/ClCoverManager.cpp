/*
 * Keeps the active cover markers in a singly linked list threaded through the markers themselves,
 * so listing one allocates nothing and the list never frees one. ClCoverObj enters on activation
 * and leaves on deactivation, and findBestCoverObj walks the list for a character and a threat.
 */
#include "Tarvo/AI/Cover/ClCoverManager.h"

#include <limits>

#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/AI/Cover/ClCoverObj.h"

namespace
{
ClCoverObj* spActiveCoverObjRoot = nullptr;
} // namespace

void ClCoverManager::initialize()
{
    QzCallLog::record("ClCoverManager::initialize");
    spActiveCoverObjRoot = nullptr;
}

ClCoverObj* ClCoverManager::getFirstActiveCoverObj()
{
    return spActiveCoverObjRoot;
}

void ClCoverManager::addToActiveCoverObjList(ClCoverObj* cover)
{
    if (!cover || cover->mbIsInActiveCoverObjList)
    {
        return;
    }
    cover->mpNextActiveCoverObj = spActiveCoverObjRoot;
    cover->mbIsInActiveCoverObjList = true;
    spActiveCoverObjRoot = cover;
}

void ClCoverManager::removeFromActiveCoverObjList(ClCoverObj* cover)
{
    if (!cover || !cover->mbIsInActiveCoverObjList)
    {
        return;
    }
    // Walking the links instead of the markers lets the root and a middle marker be unlinked by
    // the same assignment.
    for (ClCoverObj** link = &spActiveCoverObjRoot; *link; link = &(*link)->mpNextActiveCoverObj)
    {
        if (*link == cover)
        {
            *link = cover->mpNextActiveCoverObj;
            break;
        }
    }
    cover->mpNextActiveCoverObj = nullptr;
    cover->mbIsInActiveCoverObjList = false;
}

ClCoverObj* ClCoverManager::findBestCoverObj(ClAttributeObj* character, ClAttributeObj* threat)
{
    if (!character || !threat)
    {
        return nullptr;
    }
    ClCoverObj* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (ClCoverObj* c = spActiveCoverObjRoot; c; c = c->mpNextActiveCoverObj)
    {
        ClVector3d v = threat->mLocation.mPosition - c->mLocation.mPosition;
        // Squared lengths spare a root here; a threat exactly at the range is rejected.
        if (dotProduct3d(v, v) >= c->mRange * c->mRange)
        {
            continue;
        }
        normalize3d(v);
        // The product is a cosine only at unit length, hence the normalisation first. A 90-degree
        // opening gives a limit of about 0.707, so a threat 50 degrees off the axis (0.643) is
        // passed over.
        if (dotProduct3d(v, c->mLocation.mMatrix.getRow0()) < c->mCosHalfAngle)
        {
            continue;
        }
        const float d = (character->mLocation.mPosition - c->mLocation.mPosition).magnitude3d();
        if (d < bestDistance)
        {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}
