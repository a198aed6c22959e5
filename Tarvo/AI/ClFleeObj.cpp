/*
 * Gives flee objects their own runtime type, derived from ClScriptObj's.
 */
#include "Tarvo/AI/ClFleeObj.h"

const ClRTTI ClFleeObj::msRTTI = {"ClFleeObj", &ClScriptObj::msRTTI};

ClFleeObj::ClFleeObj()
{
    mpRTTI = &msRTTI;
}
