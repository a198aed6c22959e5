/*
 * Gives cover objects their own runtime type, derived from ClScriptObj's.
 */
#include "Tarvo/AI/ClCoverObj.h"

const ClRTTI ClCoverObj::msRTTI = {"ClCoverObj", &ClScriptObj::msRTTI};

ClCoverObj::ClCoverObj()
{
    mpRTTI = &msRTTI;
}
