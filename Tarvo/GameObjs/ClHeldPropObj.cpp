/*
 * Sets up the runtime type record, with ClAttributeObj as its base.
 */
#include "Tarvo/GameObjs/ClHeldPropObj.h"

const ClRTTI ClHeldPropObj::msRTTI = {"ClHeldPropObj", &ClAttributeObj::msRTTI};

ClHeldPropObj::ClHeldPropObj()
{
    mpRTTI = &msRTTI;
}
