#pragma once
#include "QzMachine/Dev/ClLinkedList.h"

class ClAttributeObj;

// One attacker on an attacker list. Every node comes from one static pool.
class ClTarget : public ClListElement
{
public:
    static constexpr int scPoolSize = 320;

    // Every node free and cleared, whatever list held it.
    static void initializePools();
    // Null when the pool is exhausted.
    static ClTarget* createTarget();
    // Back at the head of the free list; null is ignored.
    static void releaseTarget(ClTarget* target);
    static int getNumFree();

    ClTarget* getNext() const { return static_cast<ClTarget*>(mpNext); }

    ClAttributeObj* mpTargetObj = nullptr;
};
