/*
 * Clears the phase slots of a new attribute up to smNumPhases, so setNumPhases has to run first:
 * at the initial 0 no slot is cleared.
 */
#include "QzEngine/Game/Objects/ClTickAttrib.h"

int ClTickAttrib::smNumPhases = 0;

void ClTickAttrib::setNumPhases(int phases)
{
    // ClTickManager passes 7, which gives 8, the array size.
    smNumPhases = phases + 1 < scMaxPhases ? phases + 1 : scMaxPhases;
}

ClTickAttrib::ClTickAttrib() : ClAttribute(eAttribTick), mpManagerNextAttribInPool(nullptr)
{
    for (int i = 0; i < smNumPhases; ++i)
    {
        mapTickFunc[i] = nullptr;
        mapNextAttrib[i] = nullptr;
        mapPrevAttrib[i] = nullptr;
    }
}
