#pragma once
#include "QzEngine/Game/Objects/ClAttributeManager.h"
#include "QzMath/ClVector3d.h"

class ClCharacterObj;

// The level's trigger volumes (newest first), registered by scripts under
// their owners. Each frame every active character's collision centre moves
// from where it was to where it is, and the volumes it enters, leaves or stays
// in are reported. The level's unload calls the base reset: the volumes go
// with the level memory.
class ClTriggerManager : public ClAttributeManager
{
public:
    static ClTriggerManager smManager;

    ClTriggerManager();

    static void process();
    // The kinds of a character as detection bits.
    static unsigned int generateTypeMask(ClCharacterObj* character);
    // Tests the segment before -> now of object (of the kinds in mask) against every volume.
    void checkTriggers(const ClVector3d& now, const ClVector3d& before, ClAttributeObj* object, unsigned int mask);
    // The nearest AI-visible cylinder of the kinds in mask along from -> to;
    // ratio is the fraction of the segment to it (1 when none).
    bool findAiVisibleTrigger(const ClVector3d& from, const ClVector3d& to, unsigned int mask, float& ratio) const;
};

// Whether the segment from -> to crosses the quad c0..c3 against its normal.
bool QzIsPointCollisionQuad(const ClVector3d& c0, const ClVector3d& c1, const ClVector3d& c2, const ClVector3d& c3,
                            const ClVector3d& normal, const ClVector3d& from, const ClVector3d& to);
