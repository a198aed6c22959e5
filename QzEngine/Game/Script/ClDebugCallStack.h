#pragma once

#include "QzMachine/Dev/ClLinkedList.h"

// The remote script debugger's list of running script functions. The engine
// keeps it up to date and never reads it.
class ClDebugCallStack
{
public:
    static constexpr int scCallCount = 32;

    struct ClCallInfo : ClListElement
    {
        int mFunctionId = 0;
    };

    static void reset();
    static void pushCall(int id);
    static void popCall();

    static ClLinkedList& getCallList();

private:
    static ClCallInfo smaCalls[scCallCount];
    static ClLinkedList smCallList;
    static ClLinkedList smFreeList;
};
