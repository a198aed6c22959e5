/*
 * Gives the class a runtime type record chained to ClPropObj's, and stamps it on each new object.
 */
#include "Tarvo/GameObjs/ClRuvoPropObj.h"

const ClRTTI ClRuvoPropObj::msRTTI = {"ClRuvoPropObj", &ClPropObj::msRTTI};

ClRuvoPropObj::ClRuvoPropObj()
{
    mpRTTI = &msRTTI;
}
