#pragma once

class ClAttributeObj;

// The characters that have an owner as their target, in the order they came,
// re-sorted nearest first now and then. Nodes come from one shared pool.
class ClTargetMeList
{
public:
    static constexpr int scNodePoolSize = 256;
    // Seconds between two re-sorts.
    static constexpr float scSortPeriod = 0.5f;

    struct Node
    {
        ClAttributeObj* mpObj;
        Node* mpNext;
    };

    ClTargetMeList() : mpHead(nullptr), mpOwner(nullptr), mSortTimer(0.0f), mMaxAttackers(1) {}

    // Empties the list for the owner, with room for one attacker.
    void initialize(ClAttributeObj* owner);
    // Every node goes back to the pool.
    void clear();
    // At the tail; true when added or already there, false when the pool is empty.
    bool addToTargetMeList(ClAttributeObj* attacker);
    // False when absent.
    bool removeFromTargetMeList(ClAttributeObj* attacker);
    // Advances the timer; once the period has passed the attackers are
    // ordered nearest the owner first.
    void sort(float dt);
    const Node* getFirst() const { return mpHead; }

    // Back to an all-free pool, for tests.
    static void resetPool();

    Node* mpHead;
    ClAttributeObj* mpOwner;
    float mSortTimer;
    int mMaxAttackers;
};
