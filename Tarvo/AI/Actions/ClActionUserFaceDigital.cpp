#include "Tarvo/AI/Actions/ClActionUserFaceDigital.h"

void ClActionUserFaceDigitalInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.integer(mAiInputLeft);
    aux.integer(mAiInputRight);
    aux.integer(mAiInputUp);
    aux.integer(mAiInputDown);
    aux.boolean(mLooping);
    aux.boolean(mInstant);
}
