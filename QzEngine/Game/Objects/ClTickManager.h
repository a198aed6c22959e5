#pragma once
#include "QzEngine/Game/Objects/ClAttributeManager.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"

// Runs seven tick phases each frame: every object's function of one phase runs
// before any object's function of the next. Attributes come from a pool sized
// once per level.
class ClTickManager : public ClAttributeManager
{
public:
    static constexpr int scNumPhases = 7;

    static ClTickManager smManager;

    ClTickManager();

    // n attributes from the main heap's current frame.
    void initializePool(int n);
    // Null when the pool is empty.
    ClTickAttrib* allocateFromPool();
    // Deferred: back in the pool only at the end of the next process.
    void releaseToPool(ClTickAttrib* attribute, bool deferred);

    void addAttribute(ClAttribute* attribute, ClAttributeObj* owner, bool deferred) override;
    void removeAttribute(ClAttribute* attribute, bool deferred) override;
    // Also empties the phase lists and cursors; the pool stays.
    void reset() override;

    void process(float dt);

    ClTickAttrib* mapAttribHead[scNumPhases];
    unsigned int mPoolSize;
    unsigned int mPoolUsed;
    unsigned int mMaxAllocated;
    ClTickAttrib* mpAttributePool;
    ClTickAttrib* mpPendingPool;
    ClTickAttrib* mpNextAttrib[scNumPhases];
};
