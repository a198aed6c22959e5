/*
 * The queue is a singly linked list threaded through the requests' own mpNext, so queuing
 * allocates nothing and a request must be removed before it is destroyed. Combining and ticking
 * both walk it from the head.
 */
#include "QzEngine/EngineGUI/ClRequestHandler.h"

bool ClRequestHandler::isQueued(const ClRequest* request) const
{
    for (const ClRequest* r = mpFirstRequest; r; r = r->mpNext)
    {
        if (r == request)
        {
            return true;
        }
    }
    return false;
}

void ClRequestHandler::addRequest(ClRequest* request)
{
    // Queued twice, the list would loop.
    if (!request || isQueued(request))
    {
        return;
    }
    request->mpNext = nullptr;
    if (!mpFirstRequest)
    {
        // The first request becomes the head whatever its priority, and later ones are sorted only
        // behind it.
        mpFirstRequest = request;
        return;
    }
    ClRequest** slot = &mpFirstRequest->mpNext;
    // Equal priorities stop the walk, so the newcomer goes before its equals: behind the head, a
    // new 2 lands between 4 and an older 2.
    while (*slot && (*slot)->mPriority > request->mPriority)
    {
        slot = &(*slot)->mpNext;
    }
    request->mpNext = *slot;
    *slot = request;
}

void ClRequestHandler::removeRequest(ClRequest* request)
{
    // Walking the links rather than the requests lets one assignment unlink the head or a later
    // request.
    for (ClRequest** slot = &mpFirstRequest; *slot; slot = &(*slot)->mpNext)
    {
        if (*slot == request)
        {
            *slot = request->mpNext;
            request->mpNext = nullptr;
            return;
        }
    }
}

void ClRequestHandler::getCombinedResult(ClRequest* result) const
{
    result->clear();
    for (ClRequest* r = mpFirstRequest; r; r = r->mpNext)
    {
        result->combine(r);
    }
}

void ClRequestHandler::tick(float machineDt, float gameDt) const
{
    for (ClRequest* r = mpFirstRequest; r; r = r->mpNext)
    {
        r->tick(machineDt, gameDt);
    }
}
