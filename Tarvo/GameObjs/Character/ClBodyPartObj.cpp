/*
 * Ties ClBodyPartObj into the run-time type chain beneath ClAttributeObj.
 */
#include "Tarvo/GameObjs/Character/ClBodyPartObj.h"

const ClRTTI ClBodyPartObj::msRTTI = {"ClBodyPartObj", &ClAttributeObj::msRTTI};

ClBodyPartObj::ClBodyPartObj()
{
    mpRTTI = &msRTTI;
}
