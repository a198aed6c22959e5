#pragma once
#include "QzEngine/Game/Objects/ClAttributeManager.h"
#include "QzEngine/Game/Objects/ClAttributePool.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"

// Runs seven tick phases each frame: every object's function of one phase runs
// before any object's function of the next. Attributes come from a pool sized
// once per level.
class ClTickManager : public ClAttributeManager, public ClAttributePool<ClTickAttrib>
{
public:
    static constexpr int scNumPhases = 7;

    static ClTickManager smManager;

    // The name heads the pool's warnings; the particle objects have a tick
    // manager of their own.
    explicit ClTickManager(const char* name = "ClTickManager");

    void addAttribute(ClAttribute* attribute, ClAttributeObj* owner, bool deferred) override;
    void removeAttribute(ClAttribute* attribute, bool deferred) override;
    // Also empties the phase lists and cursors; the pool stays.
    void reset() override;

    void process(float dt);

    ClTickAttrib* mapAttribHead[scNumPhases];
    ClTickAttrib* mpNextAttrib[scNumPhases];
};
