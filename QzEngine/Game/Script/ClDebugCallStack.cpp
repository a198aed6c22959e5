/*
 * Moves a fixed set of 32 call records between a list of running calls, newest at the head, and a
 * free list, so a push never needs a new record.
 */
#include "QzEngine/Game/Script/ClDebugCallStack.h"

ClDebugCallStack::ClCallInfo ClDebugCallStack::smaCalls[scCallCount];
ClLinkedList ClDebugCallStack::smCallList;
ClLinkedList ClDebugCallStack::smFreeList;

void ClDebugCallStack::reset()
{
    smCallList = ClLinkedList();
    smFreeList = ClLinkedList();
    for (ClCallInfo& call : smaCalls)
    {
        call = ClCallInfo();
        smFreeList.addAtTail(&call);
    }
}

void ClDebugCallStack::pushCall(int id)
{
    if (smFreeList.getElementCount() == 0 && smCallList.getElementCount() == 0)
    {
        reset();
    }
    ClListElement* e = smFreeList.removeFirstElement();
    if (!e)
    {
        // With all 32 in use, the oldest call at the tail gives up its record, so deep nesting
        // loses the outermost entries.
        e = smCallList.removeLastElement();
    }
    static_cast<ClCallInfo*>(e)->mFunctionId = id;
    smCallList.addAtHead(e);
}

void ClDebugCallStack::popCall()
{
    if (ClListElement* e = smCallList.removeFirstElement())
    {
        smFreeList.addAtTail(e);
    }
}

ClLinkedList& ClDebugCallStack::getCallList()
{
    return smCallList;
}
