#include "Tarvo/AI/Actions/ClActionWireScramble.h"

void ClActionWireScrambleInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
}
