#include "Tarvo/AI/Actions/ClActionRoofScramble.h"

void ClActionRoofScrambleInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
}
