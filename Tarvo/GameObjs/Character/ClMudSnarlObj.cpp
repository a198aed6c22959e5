#include "Tarvo/GameObjs/Character/ClMudSnarlObj.h"

const ClRTTI ClMudSnarlObj::msRTTI = {"ClMudSnarlObj", &ClCharacterObj::msRTTI};

ClMudSnarlObj::ClMudSnarlObj()
{
    mpRTTI = &msRTTI;
}
