/*
 * Tags the object with its own run-time type under ClPropObj.
 */
#include "Tarvo/GameObjs/ClAnimPropObj.h"

const ClRTTI ClAnimPropObj::msRTTI = {"ClAnimPropObj", &ClPropObj::msRTTI};

ClAnimPropObj::ClAnimPropObj()
{
    mpRTTI = &msRTTI;
}
