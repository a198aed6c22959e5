#pragma once
#include "QzEngine/Game/Objects/ClAttribute.h"

// A member function of the owner called in one tick phase with the frame time;
// it may be virtual. Null means no call in that phase.
typedef void (ClAttributeObj::*ClTickFunc)(float);

// Names, for each tick phase, the owner's function to call.
class ClTickAttrib : public ClAttribute
{
public:
    static constexpr int scMaxPhases = 8;

    // The number of slots construction clears: phases + 1, at most 8.
    static int smNumPhases;
    static void setNumPhases(int phases);

    ClTickAttrib();

    // Before the attribute is added: the phase lists are built at addition.
    void setPhasedTick(int phase, ClTickFunc func) { mapTickFunc[phase] = func; }
    ClTickFunc getPhasedTick(int phase) const { return mapTickFunc[phase]; }

    ClTickAttrib* mpManagerNextAttribInPool;
    ClTickFunc mapTickFunc[scMaxPhases];
    ClTickAttrib* mapNextAttrib[scMaxPhases];
    ClTickAttrib* mapPrevAttrib[scMaxPhases];
};
