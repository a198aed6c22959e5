#include "Tarvo/GameObjs/Character/ClKnockerObj.h"

const ClRTTI ClKnockerObj::msRTTI = {"ClKnockerObj", &ClCharacterObj::msRTTI};

ClKnockerObj::ClKnockerObj()
{
    mpRTTI = &msRTTI;
}
