#include "Tarvo/GameObjs/Character/ClMountedOperatorObj.h"

const ClRTTI ClMountedOperatorObj::msRTTI = {"ClMountedOperatorObj", &ClAttributeObj::msRTTI};

ClMountedOperatorObj::ClMountedOperatorObj()
{
    mpRTTI = &msRTTI;
}
