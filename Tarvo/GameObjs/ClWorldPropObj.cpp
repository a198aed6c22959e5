/*
 * Links world props to ClPropObj in the type chain and stamps that type on each.
 */
#include "Tarvo/GameObjs/ClWorldPropObj.h"

const ClRTTI ClWorldPropObj::msRTTI = {"ClWorldPropObj", &ClPropObj::msRTTI};

ClWorldPropObj::ClWorldPropObj()
{
    mpRTTI = &msRTTI;
}
