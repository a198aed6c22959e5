#include "Tarvo/GameObjs/ClZapperObj.h"

const ClRTTI ClZapperObj::msRTTI = {"ClZapperObj", &ClScriptObj::msRTTI};

ClZapperObj::ClZapperObj()
{
    mpRTTI = &msRTTI;
}
