/*
 * Links static props to ClPropObj in the type chain and stamps that type on each.
 */
#include "Tarvo/GameObjs/ClStaticPropObj.h"

const ClRTTI ClStaticPropObj::msRTTI = {"ClStaticPropObj", &ClPropObj::msRTTI};

ClStaticPropObj::ClStaticPropObj()
{
    mpRTTI = &msRTTI;
}
