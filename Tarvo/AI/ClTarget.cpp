/*
 * Hands out list nodes from one static array, so tracking an attacker allocates nothing. Free
 * nodes wait on sTargetFreeList: createTarget takes the first, and the caller links it into a list
 * of its own. The caller must unlink a node there before releaseTarget, which clears its links and
 * puts it back.
 */
#include "Tarvo/AI/ClTarget.h"

#include "QzMachine/Dev/QzCallLog.h"

namespace
{
ClTarget saTargetStorage[ClTarget::scPoolSize];
ClLinkedList sTargetFreeList;

void clearNode(ClTarget& node)
{
    node.mOnList = 0;
    node.mpNext = nullptr;
    node.mpPrevious = nullptr;
    node.mpTargetObj = nullptr;
}

void fillPool()
{
    sTargetFreeList = ClLinkedList();
    for (ClTarget& node : saTargetStorage)
    {
        clearNode(node);
        sTargetFreeList.addAtTail(&node);
    }
}

// Ready before anything runs, without a call at start-up.
struct PoolInit
{
    PoolInit() { fillPool(); }
} sPoolInit;
} // namespace

void ClTarget::initializePools()
{
    QzCallLog::record("ClTarget::initializePools");
    fillPool();
}

ClTarget* ClTarget::createTarget()
{
    return static_cast<ClTarget*>(sTargetFreeList.removeFirstElement());
}

void ClTarget::releaseTarget(ClTarget* target)
{
    if (!target)
    {
        return;
    }
    clearNode(*target);
    sTargetFreeList.addAtHead(target);
}

int ClTarget::getNumFree()
{
    return sTargetFreeList.getElementCount();
}
