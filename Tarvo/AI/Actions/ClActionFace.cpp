#include "Tarvo/AI/Actions/ClActionFace.h"

#include "Tarvo/AI/ClAiConstants.h"

void ClActionFaceInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    int navType = 0;
    if (aux.integer(navType))
    {
        mNavTypeSymbol = ClAiConstants::idToSymbol(ClAiConstants::eNavTargets, navType);
    }
    aux.real(mFadeInTime);
    aux.boolean(mbSteer);
    aux.real(mAngularOffset);
    aux.real(mReachedRange);
}
