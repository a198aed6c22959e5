#include "Tarvo/GameObjs/Prop/ClHeldPropObj.h"

const ClRTTI ClHeldPropObj::msRTTI = {"ClHeldPropObj", &ClAttributeObj::msRTTI};

ClHeldPropObj::ClHeldPropObj()
{
    mpRTTI = &msRTTI;
}
