/*
 * Keeps callbacks in a singly linked list threaded through their own mpNext, and combines their
 * answers when called.
 */
#include "QzMachine/Signals/Callbacks/ClBoolCallback.h"

void ClBoolCallbackList::add(ClBoolCallback* callback)
{
    // Walking the links' addresses lets an empty list and a later position be filled the same way.
    ClBoolCallback** slot = &mpFirst;
    while (*slot)
    {
        // Re-linking a member at the end would close the list into a loop.
        if (*slot == callback)
        {
            return;
        }
        slot = &(*slot)->mpNext;
    }
    // A callback removed earlier may still carry its old link.
    callback->mpNext = nullptr;
    *slot = callback;
}

void ClBoolCallbackList::remove(ClBoolCallback* callback)
{
    for (ClBoolCallback** slot = &mpFirst; *slot; slot = &(*slot)->mpNext)
    {
        if (*slot == callback)
        {
            *slot = callback->mpNext;
            return;
        }
    }
}

bool ClBoolCallbackList::operator()()
{
    return QzCombineAnswers(mpFirst, mDefaultValue, mShortCircuit,
                            [](ClBoolCallback* callback) { return (*callback)(); });
}
