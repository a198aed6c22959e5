#include "Tarvo/GameObjs/Character/ClBogMawObj.h"

const ClRTTI ClBogMawObj::msRTTI = {"ClBogMawObj", &ClCharacterObj::msRTTI};

ClBogMawObj::ClBogMawObj()
{
    mpRTTI = &msRTTI;
}
