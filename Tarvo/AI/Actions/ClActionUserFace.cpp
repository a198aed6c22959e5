#include "Tarvo/AI/Actions/ClActionUserFace.h"

void ClActionUserFaceInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.boolean(mInstant);
}
