#include "Tarvo/GameObjs/ClDumbwaiterObj.h"

const ClRTTI ClDumbwaiterObj::msRTTI = {"ClDumbwaiterObj", &ClScriptObj::msRTTI};

ClDumbwaiterObj::ClDumbwaiterObj()
{
    mpRTTI = &msRTTI;
}
