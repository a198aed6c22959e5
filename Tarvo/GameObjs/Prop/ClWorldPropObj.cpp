#include "Tarvo/GameObjs/Prop/ClWorldPropObj.h"

const ClRTTI ClWorldPropObj::msRTTI = {"ClWorldPropObj", &ClPropObj::msRTTI};

ClWorldPropObj::ClWorldPropObj()
{
    mpRTTI = &msRTTI;
}
