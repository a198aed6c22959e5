#include "Tarvo/GameObjs/Prop/ClAnimPropObj.h"

const ClRTTI ClAnimPropObj::msRTTI = {"ClAnimPropObj", &ClPropObj::msRTTI};

ClAnimPropObj::ClAnimPropObj()
{
    mpRTTI = &msRTTI;
}
