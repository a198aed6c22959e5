#include "Tarvo/GameObjs/Character/ClCockroachObj.h"

const ClRTTI ClCockroachObj::msRTTI = {"ClCockroachObj", &ClScriptObj::msRTTI};

ClCockroachObj::ClCockroachObj()
{
    mpRTTI = &msRTTI;
}
