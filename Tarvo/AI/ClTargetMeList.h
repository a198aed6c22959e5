#pragma once
#include "QzMachine/Dev/ClLinkedList.h"
#include "Tarvo/AI/ClTarget.h"

class ClAttributeObj;

// The attackers of one target, in the order they came, re-sorted nearest
// first once a second. Nodes come from the shared pool of ClTarget.
class ClTargetMeList : public ClLinkedList
{
public:
    // Seconds of accumulated time between two re-sorts.
    static constexpr float scSortPeriod = 1.0f;

    // Empty, for the owner, with room for one attacker.
    void initialize(ClAttributeObj* pOwner);
    // Every node back to the pool, last to first.
    void clear();
    // True when added or already there; false when the pool is exhausted.
    bool addToTargetMeList(ClAttributeObj* attacker);
    // False when absent.
    bool removeFromTargetMeList(ClAttributeObj* attacker);
    // Before the first node whose attacker is farther from the owner; equal
    // distances keep the older node first.
    void insert(ClTarget* node);
    // With two or more attackers the timer runs; each full second rebuilds the order.
    void sort(float dt);
    bool contains(const ClAttributeObj* attacker) const { return find(attacker) != nullptr; }

    ClTarget* getFirst() const { return static_cast<ClTarget*>(mpFirstElement); }

    ClAttributeObj* mpOwner = nullptr;
    float mTimer = 0.0f;
    int mMaxAttackers = 1;

private:
    ClTarget* find(const ClAttributeObj* attacker) const;
};
