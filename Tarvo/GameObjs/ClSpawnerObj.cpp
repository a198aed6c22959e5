#include "Tarvo/GameObjs/ClSpawnerObj.h"

const ClRTTI ClSpawnerObj::msRTTI = {"ClSpawnerObj", &ClScriptObj::msRTTI};

ClSpawnerObj::ClSpawnerObj()
{
    mpRTTI = &msRTTI;
}
